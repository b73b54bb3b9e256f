#pragma once

#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "engine/View.h"

namespace qv {

class BabyPhaseAnimation;

// The HUD's baby panel: the baby's length and weight and the embryo model of the current week, or the
// new-baby panel once the baby is born.
class BabyUI : public Singleton<BabyUI> {
public:
    static constexpr const char* kOwner = "BabyUI";

    // Scene data.
    std::vector<BabyPhaseAnimation*> babyEmbrions;  // one per embryo model
    std::vector<int> babyEmbrionsPhases;            // per week: which embryo model

    // `_weekNum` is the week - 1; the numbers go into the texts' templates.
    void RefreshInfo(int _weekNum, float _height, float _mass);
    void NewBabyShow();
    void NotNewBabyShow();
    void BabyLevelUpButtonOn();

    // A number in a float's default text form ("51.2", "3462"), with the device's decimal separator.
    static std::string FloatText(float value);
    // The baby's weight as the card shows it: under a gram is "<1", never "0" (she is there, only light).
    static std::string MassText(float grams);

    View* babyHeightText = nullptr;
    View* babyMassText = nullptr;
    View* babyPanel = nullptr;
    View* newBabyPanel = nullptr;
    View* completePanel = nullptr;

protected:
    void Initialize() override;
};

}  // namespace qv
