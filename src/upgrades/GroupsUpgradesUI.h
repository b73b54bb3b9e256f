#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Singleton.h"
#include "engine/View.h"
#include "ui/PanelGate.h"
#include "upgrades/GroupsUpgrades.h"

namespace qv {

class GroupsUpgradesOnOffUI;

// The four group rows of the upgrades panel: prices, percents, gains, and whether each group is open yet
// (by the first person's week or prestige). Views live under "GroupsUpgradesUI/<field>"; each gain text sits
// on "GroupsUpgradesUI/<group>GreenValuePlate".
class GroupsUpgradesUI : public Singleton<GroupsUpgradesUI> {
public:
    static constexpr const char* kOwner = "GroupsUpgradesUI";

    bool panelIsOpen = false;
    // The looks of the rows: the GroupsUpgradesOnOffUI on the same object.
    GroupsUpgradesOnOffUI* toggleUIManager = nullptr;
    // Person 0's `week` and `prestigeLevel` (not the current person's): GameManager's first person unless
    // replaced; without persons, week 0 and the stored "Person0PrestigeLevel" (default 1).
    std::function<int()> firstPersonWeek;
    std::function<int()> firstPersonPrestigeLevel;

    // Scene references, bound at initialisation.
    View* dietUprgadeButton = nullptr;
    View* leisureUpgradeButton = nullptr;
    View* physicalUpgradeButton = nullptr;
    View* relaxationUpgradeButton = nullptr;
    View* dietUgradePriceText = nullptr;
    View* leisureUpgradePriceText = nullptr;
    View* physicalUpgradePriceText = nullptr;
    View* relaxationUpgradePriceText = nullptr;
    View* dietDescriptionText = nullptr;
    View* leisureDescriptionText = nullptr;
    View* physicalDescriptionText = nullptr;
    View* relaxationDescriptionText = nullptr;
    View* dietRequirementsText = nullptr;
    View* leisureRequirementsText = nullptr;
    View* physicalRequirementsText = nullptr;
    View* relaxationRequirementsText = nullptr;
    View* dietUpragdeIconImage = nullptr;
    View* leisureUpragdeIconImage = nullptr;
    View* physicalUpragdeIconImage = nullptr;
    View* relaxationUpragdeIconImage = nullptr;
    View* dietGreenValueText = nullptr;
    View* leisureGreenValueText = nullptr;
    View* physicalGreenValueText = nullptr;
    View* relaxationGreenValueText = nullptr;
    View* dietCurrentValueText = nullptr;
    View* leisureCurrentValueText = nullptr;
    View* physicalCurrentValueText = nullptr;
    View* relaxationCurrentValueText = nullptr;

    // Prices, descriptions, gains and percents of the rows, then RequirementsCheck.
    void RefreshInfo();
    // Open rows show their button; locked rows show the week they open at.
    void RequirementsCheck();
    void OpenPanel();
    void ClosePanel();
    bool EnoughEnergyToUpgrade(double price) const;
    // Whether a group can be bought yet.
    bool IsGroupOpen(GroupsUpgrades::Group group) const;

    // Every frame, from the first, open or not: each buy button can be pressed while the panel is open and
    // the level and the balance allow it.
    void Update() override;
    void RefreshButtons();

    // "12.3": one decimal of a single-precision number, with the device's decimal separator.
    static std::string OneDecimal(float value);

protected:
    void Initialize() override;

private:
    struct Row {
        GroupsUpgrades::Group group;
        View* button;
        View* priceText;
        View* descriptionText;
        View* requirementsText;
        View* icon;
        View* greenValueText;
        View* greenValuePlate;
        View* currentValueText;
    };

    void BindViews();
    void WireButtons();
    GroupsUpgradesOnOffUI* Looks();
    void SetLooks(GroupsUpgrades::Group group, bool open);

    std::array<Row, GroupsUpgrades::kGroupCount> m_rows{};
    // Open with the panel: a press on a closed panel buys nothing. Only RefreshButtons sets the buttons'
    // interactable state, so the gate holds no buttons of its own.
    PanelGate m_gate;
    bool m_initialized = false;
};

}  // namespace qv
