#include "upgrades/GroupsUpgradesOnOffUI.h"

#include "engine/World.h"

namespace qv {

void GroupsUpgradesOnOffUI::BindViews() {
    ViewRegistry& views = world().Views();
    auto bind = [&](View*& field, const char* owner, const char* name) {
        if (!field) {
            field = &views.Get(owner, name);
        }
    };
    bind(dietPanelImage, kOwner, "dietPanelImage");
    bind(leisurePanelImage, kOwner, "leisurePanelImage");
    bind(physicalPanelImage, kOwner, "physicalPanelImage");
    bind(relaxationPanelImage, kOwner, "relaxationPanelImage");
    bind(dietCircleImage, kOwner, "dietCircleImage");
    bind(leisureCircleImage, kOwner, "leisureCircleImage");
    bind(physicalCircleImage, kOwner, "physicalCircleImage");
    bind(relaxationCircleImage, kOwner, "relaxationCircleImage");
    bind(dietUpragdeIconImage, "GroupsUpgradesUI", "dietUpragdeIconImage");
    bind(leisureUpragdeIconImage, "GroupsUpgradesUI", "leisureUpragdeIconImage");
    bind(physicalUpragdeIconImage, "GroupsUpgradesUI", "physicalUpragdeIconImage");
    bind(relaxationUpragdeIconImage, "GroupsUpgradesUI", "relaxationUpragdeIconImage");
}

void GroupsUpgradesOnOffUI::SetLooks(View* panel, View* circle, View* icon, bool on,
                                     const std::string& onIcon, const std::string& offIcon) {
    panel->sprite = on ? panelOnSprite : panelOffSprite;
    circle->sprite = on ? circleOnSprite : circlelOffSprite;
    icon->sprite = on ? onIcon : offIcon;
}

void GroupsUpgradesOnOffUI::DietPanelOn() {
    BindViews();
    SetLooks(dietPanelImage, dietCircleImage, dietUpragdeIconImage, true, dietOnSprite, dietOffSprite);
}

void GroupsUpgradesOnOffUI::DietPanelOff() {
    BindViews();
    SetLooks(dietPanelImage, dietCircleImage, dietUpragdeIconImage, false, dietOnSprite, dietOffSprite);
}

void GroupsUpgradesOnOffUI::LeisurePanelOn() {
    BindViews();
    SetLooks(leisurePanelImage, leisureCircleImage, leisureUpragdeIconImage, true, leisureOnSprite,
             leisureOffSprite);
}

void GroupsUpgradesOnOffUI::LeisurePanelOff() {
    BindViews();
    SetLooks(leisurePanelImage, leisureCircleImage, leisureUpragdeIconImage, false, leisureOnSprite,
             leisureOffSprite);
}

void GroupsUpgradesOnOffUI::PhysicalPanelOn() {
    BindViews();
    SetLooks(physicalPanelImage, physicalCircleImage, physicalUpragdeIconImage, true, physicalOnSprite,
             physicalOffSprite);
}

void GroupsUpgradesOnOffUI::PhysicalPanelOff() {
    BindViews();
    SetLooks(physicalPanelImage, physicalCircleImage, physicalUpragdeIconImage, false, physicalOnSprite,
             physicalOffSprite);
}

void GroupsUpgradesOnOffUI::RelaxationPanelOn() {
    BindViews();
    SetLooks(relaxationPanelImage, relaxationCircleImage, relaxationUpragdeIconImage, true,
             relaxationOnSprite, relaxationOffSprite);
}

void GroupsUpgradesOnOffUI::RelaxationPanelOff() {
    BindViews();
    SetLooks(relaxationPanelImage, relaxationCircleImage, relaxationUpragdeIconImage, false,
             relaxationOnSprite, relaxationOffSprite);
}

}  // namespace qv
