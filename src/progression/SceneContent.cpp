#include "progression/SceneContent.h"

#include <fmt/format.h>

#include <fstream>
#include <set>
#include <sstream>

#include "balance/BalanceDatabase.h"
#include "balance/BalanceFields.h"
#include "balance/ContentError.h"
#include "core/MainData.h"
#include "localization/TextCatalogue.h"
#include "platform/JsonText.h"

namespace qv {

namespace {

// The two files as read, before the checks that span several fields.
struct PersonsFile {
    std::vector<PersonSceneData> persons;
    PersonSceneData man;
    PersonRotationSettings personRotation;
};

struct BabiesFile {
    std::string source;
    NewBabySizesData newBabySizesData;
    BabyUISceneData babyUI;
    BabyInfoSceneData babyInfoPanel;
};

}  // namespace

const char* SpecialAnimationName(SpecialAnimation animation) {
    static constexpr const char* kNames[kSpecialAnimationCount] = {
        "None",      "EatApple", "DrinkWater", "EatVitamins", "Exercise1", "Exercise2",
        "Exercise3", "Sleep",    "Read",       "Music",       "Laptop",
    };
    const int i = static_cast<int>(animation);
    return i >= 0 && i < kSpecialAnimationCount ? kNames[i] : "None";
}

template <>
struct EnumInfo<SpecialAnimation> {
    static constexpr int kCount = kSpecialAnimationCount;
    static const char* Name(SpecialAnimation v) { return SpecialAnimationName(v); }
};

#define QV_SCENE_FIELD_TABLE(Record)                  \
    template <>                                       \
    struct HasFieldTable<Record> : std::true_type {}; \
    template <>                                       \
    const FieldTable<Record>& FieldsOf<Record>();

QV_SCENE_FIELD_TABLE(UpgradeViewData)
QV_SCENE_FIELD_TABLE(PersonSceneData)
QV_SCENE_FIELD_TABLE(PersonRotationSettings)
QV_SCENE_FIELD_TABLE(EmbryoModelData)
QV_SCENE_FIELD_TABLE(BabyUISceneData)
QV_SCENE_FIELD_TABLE(BabyInfoSceneData)
QV_SCENE_FIELD_TABLE(PersonsFile)
QV_SCENE_FIELD_TABLE(BabiesFile)

#undef QV_SCENE_FIELD_TABLE

namespace {

constexpr FieldRule kText = FieldRule{}.NonEmpty();
constexpr size_t kWeeks = BalanceDatabase::kWeekCount;

}  // namespace

template <>
const FieldTable<UpgradeViewData>& FieldsOf<UpgradeViewData>() {
    using R = UpgradeViewData;
    static const FieldTable<R> table = FieldTable<R>()
                                           .Field("upgradeName", &R::upgradeName, kText)
                                           .Field("nameEntry", &R::nameEntry, kText)
                                           .Field("icon", &R::icon, kText)
                                           .Field("animation", &R::animation);
    return table;
}

template <>
const FieldTable<PersonSceneData>& FieldsOf<PersonSceneData>() {
    using R = PersonSceneData;
    static const FieldTable<R> table =
        FieldTable<R>()
            .Field("name", &R::name, kText)
            .Field("personNum", &R::personNum, FieldRule{}.Between(0, BalanceDatabase::kPersonCount - 1))
            .Field("nameEntry", &R::nameEntry, kText)
            .Field("unlockNameEntry", &R::unlockNameEntry, kText)
            .Field("sprite", &R::sprite, kText)
            .Field("upgrades", &R::upgrades, FieldRule{}.Count(BalanceDatabase::kUpgradeCount))
            .Field("weekRewardsList", &R::weekRewardsList,
                   FieldRule{}.AtLeast(0).Count(MainData::daysOfPregnancy + 1));
    return table;
}

template <>
const FieldTable<PersonRotationSettings>& FieldsOf<PersonRotationSettings>() {
    using R = PersonRotationSettings;
    static const FieldTable<R> table = FieldTable<R>()
                                           .Field("sensitivity", &R::sensitivity)
                                           .Field("clampRotate", &R::clampRotate, FieldRule{}.Count(2))
                                           .Field("IgnoreName", &R::IgnoreName, kText);
    return table;
}

template <>
const FieldTable<EmbryoModelData>& FieldsOf<EmbryoModelData>() {
    using R = EmbryoModelData;
    static const FieldTable<R> table =
        FieldTable<R>().Field("model", &R::model, kText).Field("phase", &R::phase, FieldRule{}.AtLeast(0));
    return table;
}

template <>
const FieldTable<BabyUISceneData>& FieldsOf<BabyUISceneData>() {
    using R = BabyUISceneData;
    static const FieldTable<R> table =
        FieldTable<R>()
            .Field("babyEmbrions", &R::babyEmbrions, FieldRule{}.MinCount(1))
            .Field("babyEmbrionsPhases", &R::babyEmbrionsPhases, FieldRule{}.AtLeast(0).Count(kWeeks));
    return table;
}

template <>
const FieldTable<BabyInfoSceneData>& FieldsOf<BabyInfoSceneData>() {
    using R = BabyInfoSceneData;
    static const FieldTable<R> table =
        FieldTable<R>()
            .Field("sizeLikeWeekSetting", &R::sizeLikeWeekSetting, FieldRule{}.AtLeast(1).Count(kWeeks))
            .Field("sizeLikeImages", &R::sizeLikeImages, kText.MinCount(1))
            .Field("sizesTextData", &R::sizesTextData, kText.MinCount(1))
            .Field("infoTextData", &R::infoTextData, kText.Count(kWeeks));
    return table;
}

template <>
const FieldTable<PersonsFile>& FieldsOf<PersonsFile>() {
    using R = PersonsFile;
    static const FieldTable<R> table =
        FieldTable<R>()
            .Field("persons", &R::persons, FieldRule{}.Count(BalanceDatabase::kPersonCount))
            .Field("man", &R::man)
            .Field("personRotation", &R::personRotation);
    return table;
}

template <>
const FieldTable<BabiesFile>& FieldsOf<BabiesFile>() {
    using R = BabiesFile;
    static const FieldTable<R> table = FieldTable<R>()
                                           .Field("source", &R::source, kText)
                                           .Field("newBabySizesData", &R::newBabySizesData)
                                           .Field("babyUI", &R::babyUI)
                                           .Field("babyInfoPanel", &R::babyInfoPanel);
    return table;
}

namespace {

// Reads one file as JSON; a fault is added to `errors` and the result is then null.
nlohmann::json ReadJson(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(file.string() + ": cannot be read");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j;
    if (std::string why; !ParseJson(text.str(), j, why)) {
        errors.push_back(file.string() + ": not valid JSON: " + why);
        return nullptr;
    }
    if (!j.is_object()) {
        errors.push_back(file.string() + ": must be a JSON object");
        return nullptr;
    }
    return j;
}

class Checks {
public:
    Checks(std::string source, std::vector<std::string>& errors)
        : m_source(std::move(source)), m_errors(errors) {}

    template <class... Args>
    void Fault(const std::string& path, fmt::format_string<Args...> format, Args&&... args) {
        m_errors.push_back(m_source + ": " + path + ": " + fmt::format(format, std::forward<Args>(args)...));
    }

    void Entry(const TextCatalogue* texts, const std::string& path, const std::string& entry) {
        if (texts != nullptr && !texts->Has(entry)) {
            Fault(path, "no text entry \"{}\"", entry);
        }
    }

private:
    std::string m_source;
    std::vector<std::string>& m_errors;
};

void CheckPerson(const PersonSceneData& person, const std::string& path, const BalanceDatabase* balance,
                 const TextCatalogue* texts, Checks& check) {
    check.Entry(texts, JoinPath(path, "nameEntry"), person.nameEntry);
    check.Entry(texts, JoinPath(path, "unlockNameEntry"), person.unlockNameEntry);
    const PersonUpgradePprestigesDataArray* records = nullptr;
    if (balance != nullptr) {
        auto it = balance->personsUpgradeDatas.find(person.personNum);
        records = it == balance->personsUpgradeDatas.end() ? nullptr : &it->second;
    }
    for (size_t j = 0; j < person.upgrades.size(); ++j) {
        const UpgradeViewData& row = person.upgrades[j];
        const std::string rowPath = IndexPath(JoinPath(path, "upgrades"), j);
        check.Entry(texts, JoinPath(rowPath, "nameEntry"), row.nameEntry);
        if (records == nullptr) {
            continue;
        }
        // The list shows the balance's upgrade at the same position: the names must agree for every baby.
        for (size_t k = 1; k < records->prestige.size(); ++k) {
            const auto& list = records->prestige[k].personUpgradesData;
            if (j >= list.size() || list[j].upgradeName != row.upgradeName) {
                check.Fault(JoinPath(rowPath, "upgradeName"),
                            "is \"{}\", but upgrade {} of prestige {} of person {} in the balance is \"{}\"",
                            row.upgradeName, j, k, person.personNum,
                            j < list.size() ? list[j].upgradeName : "");
                break;
            }
        }
    }
}

void CheckPersons(const PersonsFile& file, const BalanceDatabase* balance, const TextCatalogue* texts,
                  Checks& check) {
    std::set<std::string> names;
    for (size_t i = 0; i < file.persons.size(); ++i) {
        const PersonSceneData& person = file.persons[i];
        const std::string path = IndexPath("persons", i);
        if (person.personNum != static_cast<int32_t>(i)) {
            check.Fault(JoinPath(path, "personNum"), "must be {} (its position in the list), is {}", i,
                        person.personNum);
        }
        if (!names.insert(person.name).second) {
            check.Fault(JoinPath(path, "name"), "\"{}\" is used twice", person.name);
        }
        CheckPerson(person, path, balance, texts, check);
    }
    if (file.man.personNum != 2) {
        check.Fault("man.personNum", "must be 2 (the slot the man takes), is {}", file.man.personNum);
    }
    if (!names.insert(file.man.name).second) {
        check.Fault("man.name", "\"{}\" is used twice", file.man.name);
    }
    CheckPerson(file.man, "man", balance, texts, check);
    const auto& clamp = file.personRotation.clampRotate;
    if (clamp.size() == 2 && clamp[0] > clamp[1]) {
        check.Fault("personRotation.clampRotate", "the minimum ({}) must not be above the maximum ({})",
                    clamp[0], clamp[1]);
    }
}

void CheckBabies(const BabiesFile& file, const TextCatalogue* texts, Checks& check) {
    const size_t models = file.babyUI.babyEmbrions.size();
    for (size_t w = 0; w < file.babyUI.babyEmbrionsPhases.size(); ++w) {
        const int32_t m = file.babyUI.babyEmbrionsPhases[w];
        if (m < 0 || static_cast<size_t>(m) >= models) {
            check.Fault(IndexPath("babyUI.babyEmbrionsPhases", w),
                        "must name an embryo model (0 to {}), is {}", models - 1, m);
        }
    }
    const BabyInfoSceneData& info = file.babyInfoPanel;
    if (info.sizeLikeImages.size() != info.sizesTextData.size()) {
        check.Fault("babyInfoPanel.sizesTextData", "must have one entry per size image ({}), has {}",
                    info.sizeLikeImages.size(), info.sizesTextData.size());
    }
    for (size_t w = 0; w < info.sizeLikeWeekSetting.size(); ++w) {
        const int32_t s = info.sizeLikeWeekSetting[w];
        if (s < 1 || static_cast<size_t>(s) > info.sizeLikeImages.size()) {
            check.Fault(IndexPath("babyInfoPanel.sizeLikeWeekSetting", w),
                        "must name a comparison (1 to {}), is {}", info.sizeLikeImages.size(), s);
        }
    }
    for (size_t i = 0; i < info.sizesTextData.size(); ++i) {
        check.Entry(texts, IndexPath("babyInfoPanel.sizesTextData", i), info.sizesTextData[i]);
    }
    for (size_t i = 0; i < info.infoTextData.size(); ++i) {
        check.Entry(texts, IndexPath("babyInfoPanel.infoTextData", i), info.infoTextData[i]);
    }
}

}  // namespace

SceneContent SceneContent::Load(const std::filesystem::path& directory, const BalanceDatabase* balance,
                                const TextCatalogue* texts) {
    std::vector<std::string> errors;
    const std::filesystem::path personsPath = directory / kPersonsFile;
    const std::filesystem::path babiesPath = directory / kBabiesFile;

    PersonsFile persons;
    if (nlohmann::json j = ReadJson(personsPath, errors); !j.is_null()) {
        if (ReadContent(persons, j, personsPath.string(), "", errors)) {
            Checks check(personsPath.string(), errors);
            CheckPersons(persons, balance, texts, check);
        }
    }
    BabiesFile babies;
    if (nlohmann::json j = ReadJson(babiesPath, errors); !j.is_null()) {
        if (ReadContent(babies, j, babiesPath.string(), "", errors)) {
            Checks check(babiesPath.string(), errors);
            CheckBabies(babies, texts, check);
        }
    }
    if (!errors.empty()) {
        throw ContentError(std::move(errors));
    }

    SceneContent content;
    content.persons = std::move(persons.persons);
    content.man = std::move(persons.man);
    content.personRotation = std::move(persons.personRotation);
    content.source = std::move(babies.source);
    content.newBabySizesData = std::move(babies.newBabySizesData);
    content.babyUI = std::move(babies.babyUI);
    content.babyInfoPanel = std::move(babies.babyInfoPanel);
    return content;
}

}  // namespace qv
