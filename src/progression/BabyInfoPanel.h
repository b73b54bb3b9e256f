#pragma once

#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "engine/View.h"
#include "ui/PanelGate.h"

namespace qv {

// The baby information panel: weight, length, the week's text and what the baby is as big as.
class BabyInfoPanel : public Singleton<BabyInfoPanel> {
public:
    static constexpr const char* kOwner = "BabyInfoPanel";

    // Scene data.
    std::vector<int> sizeLikeWeekSetting;      // per week: which comparison, 1-based
    std::vector<std::string> sizesTextData;    // per comparison: text entry
    std::vector<std::string> infoTextData;     // per week: text entry
    std::vector<std::string> sizeLikeSprites;  // per comparison: picture

    bool panelIsOpen = false;

    void OpenPanel();
    void UpdateInfo();
    // Does nothing when the panel is not open: a late click must not clear another panel's modal flag.
    void ClosePanel();
    // Shows or hides the week's text.
    void ToggleInfo();

    View* panel = nullptr;
    View* weightText = nullptr;
    View* heightText = nullptr;
    View* currentWeekNumText = nullptr;
    View* infoText = nullptr;
    View* sizeLikeText = nullptr;
    std::vector<View*> sizeLikeImages;
    View* partsInfo = nullptr;
    View* particles = nullptr;
    View* closeButton = nullptr;
    View* infoButton = nullptr;

protected:
    void Initialize() override;

private:
    // The close and info buttons take clicks only while the panel is open.
    PanelGate m_gate;
};

}  // namespace qv
