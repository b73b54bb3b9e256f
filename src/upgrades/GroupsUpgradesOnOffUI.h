#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/View.h"

namespace qv {

// The looks of the four group rows, open or locked: the row's panel, its circle and its icon. Sits on the
// object of GroupsUpgradesUI. Panels and circles are "GroupsUpgradesOnOffUI/<field>"; the icons are the rows'
// own "GroupsUpgradesUI/<group>UpragdeIconImage".
class GroupsUpgradesOnOffUI : public Behaviour {
public:
    static constexpr const char* kOwner = "GroupsUpgradesOnOffUI";

    // Pictures (scene settings).
    std::string panelOnSprite = "panelOnSprite";
    std::string panelOffSprite = "panelOffSprite";
    std::string circleOnSprite = "circleOnSprite";
    std::string circlelOffSprite = "circlelOffSprite";
    std::string dietOnSprite = "dietOnSprite";
    std::string dietOffSprite = "dietOffSprite";
    std::string leisureOnSprite = "leisureOnSprite";
    std::string leisureOffSprite = "leisureOffSprite";
    std::string physicalOnSprite = "physicalOnSprite";
    std::string physicalOffSprite = "physicalOffSprite";
    std::string relaxationOnSprite = "relaxationOnSprite";
    std::string relaxationOffSprite = "relaxationOffSprite";

    // Scene references, bound on first use.
    View* dietPanelImage = nullptr;
    View* leisurePanelImage = nullptr;
    View* physicalPanelImage = nullptr;
    View* relaxationPanelImage = nullptr;
    View* dietCircleImage = nullptr;
    View* leisureCircleImage = nullptr;
    View* physicalCircleImage = nullptr;
    View* relaxationCircleImage = nullptr;
    View* dietUpragdeIconImage = nullptr;
    View* leisureUpragdeIconImage = nullptr;
    View* physicalUpragdeIconImage = nullptr;
    View* relaxationUpragdeIconImage = nullptr;

    void DietPanelOn();
    void DietPanelOff();
    void LeisurePanelOn();
    void LeisurePanelOff();
    void PhysicalPanelOn();
    void PhysicalPanelOff();
    void RelaxationPanelOn();
    void RelaxationPanelOff();

    void Awake() override { BindViews(); }

private:
    void BindViews();
    void SetLooks(View* panel, View* circle, View* icon, bool on, const std::string& onIcon,
                  const std::string& offIcon);
};

}  // namespace qv
