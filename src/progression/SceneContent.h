#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "balance/BalanceRecords.h"
#include "progression/SpecialAnimation.h"

namespace qv {

class BalanceDatabase;
class TextCatalogue;

// One row of a person's upgrade list as the list view shows it.
struct UpgradeViewData {
    std::string upgradeName;  // must match the balance record at the same position
    std::string nameEntry;    // text entry of the name ("womanUpgrades.food")
    std::string icon;         // sprite name
    SpecialAnimation animation = SpecialAnimation::None;
};

// A woman (or the man) of the game scene.
struct PersonSceneData {
    std::string name;  // scene object and view names: "Person.<name>/model"
    int32_t personNum = 0;
    std::string nameEntry;
    std::string unlockNameEntry;
    std::string sprite;  // picture of the unlock panel
    std::vector<UpgradeViewData> upgrades;
    std::vector<float> weekRewardsList;
};

// Dragging the person's model.
struct PersonRotationSettings {
    float sensitivity = 1.0f;
    std::vector<float> clampRotate;  // min and max angle in degrees
    std::vector<std::string> IgnoreName;
};

struct EmbryoModelData {
    std::string model;
    int32_t phase = 0;  // the model animation's "Phase"
};

// The HUD baby panel's scene data.
struct BabyUISceneData {
    std::vector<EmbryoModelData> babyEmbrions;
    std::vector<int32_t> babyEmbrionsPhases;  // per week: which embryo model
};

// The baby info panel's scene data.
struct BabyInfoSceneData {
    std::vector<int32_t> sizeLikeWeekSetting;  // per week: which comparison, 1-based
    std::vector<std::string> sizeLikeImages;   // per comparison: sprite name
    std::vector<std::string> sizesTextData;    // per comparison: text entry
    std::vector<std::string> infoTextData;     // per week: text entry
};

// The scene data of the game scene (content/scene): the persons with their upgrade lists, and the
// per-week baby tables.
class SceneContent {
public:
    static constexpr const char* kPersonsFile = "persons.json";
    static constexpr const char* kBabiesFile = "babies.json";

    // Reads and checks both files of `directory`. With `balance` the upgrade lists are checked against the
    // balance records, with `texts` every text entry against the catalogue. Throws ContentError naming
    // file and field of every fault.
    static SceneContent Load(const std::filesystem::path& directory, const BalanceDatabase* balance,
                             const TextCatalogue* texts);

    std::vector<PersonSceneData> persons;
    PersonSceneData man;  // takes slot 2 when "person_3_is_man" is on
    PersonRotationSettings personRotation;
    std::string source;  // where the size tables come from
    NewBabySizesData newBabySizesData;
    BabyUISceneData babyUI;
    BabyInfoSceneData babyInfoPanel;
};

}  // namespace qv
