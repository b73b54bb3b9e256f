#include "upgrades/GroupsUpgradesUI.h"

#include <fmt/format.h>

#include "core/CoreSaveKeys.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "core/Utility.h"
#include "localization/LanguageLocalizationGame.h"
#include "platform/NumberFormat.h"
#include "progression/Person.h"
#include "upgrades/GroupsUpgradesOnOffUI.h"

namespace qv {

namespace {

using Group = GroupsUpgrades::Group;

const char* DescriptionEntry(Group group) {
    switch (group) {
        case Group::Diet:
            return "groupUpgrades.rationGroupBonus";
        case Group::Leisure:
            return "groupUpgrades.leisureGroupBonus";
        case Group::Physical:
            return "groupUpgrades.physicalGroupBonus";
        case Group::Relaxation:
            break;
    }
    return "groupUpgrades.relaxationGroupBonus";
}

}  // namespace

std::string GroupsUpgradesUI::OneDecimal(float value) {
    // The separator the device writes between "0" and "5".
    const std::string half = NumberFormat::Format(0.5, 1, NumberLanguage());
    const std::string separator = half.size() > 2 ? half.substr(1, half.size() - 2) : ".";
    std::string text = fmt::format("{:.1f}", value);
    if (const size_t dot = text.find('.'); dot != std::string::npos) {
        text.replace(dot, 1, separator);
    }
    return text;
}

void GroupsUpgradesUI::Initialize() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    BindViews();
    panelIsOpen = false;
    toggleUIManager = gameObject()->GetComponent<GroupsUpgradesOnOffUI>();
    WireButtons();
    RefreshInfo();
    RefreshButtons();
}

void GroupsUpgradesUI::BindViews() {
    ViewRegistry& views = world().Views();
    auto bind = [&](View*& field, const char* name) {
        if (!field) {
            field = &views.Get(kOwner, name);
        }
    };
    bind(dietUprgadeButton, "dietUprgadeButton");
    bind(leisureUpgradeButton, "leisureUpgradeButton");
    bind(physicalUpgradeButton, "physicalUpgradeButton");
    bind(relaxationUpgradeButton, "relaxationUpgradeButton");
    bind(dietUgradePriceText, "dietUgradePriceText");
    bind(leisureUpgradePriceText, "leisureUpgradePriceText");
    bind(physicalUpgradePriceText, "physicalUpgradePriceText");
    bind(relaxationUpgradePriceText, "relaxationUpgradePriceText");
    bind(dietDescriptionText, "dietDescriptionText");
    bind(leisureDescriptionText, "leisureDescriptionText");
    bind(physicalDescriptionText, "physicalDescriptionText");
    bind(relaxationDescriptionText, "relaxationDescriptionText");
    bind(dietRequirementsText, "dietRequirementsText");
    bind(leisureRequirementsText, "leisureRequirementsText");
    bind(physicalRequirementsText, "physicalRequirementsText");
    bind(relaxationRequirementsText, "relaxationRequirementsText");
    bind(dietUpragdeIconImage, "dietUpragdeIconImage");
    bind(leisureUpragdeIconImage, "leisureUpragdeIconImage");
    bind(physicalUpragdeIconImage, "physicalUpragdeIconImage");
    bind(relaxationUpragdeIconImage, "relaxationUpragdeIconImage");
    bind(dietGreenValueText, "dietGreenValueText");
    bind(leisureGreenValueText, "leisureGreenValueText");
    bind(physicalGreenValueText, "physicalGreenValueText");
    bind(relaxationGreenValueText, "relaxationGreenValueText");
    bind(dietCurrentValueText, "dietCurrentValueText");
    bind(leisureCurrentValueText, "leisureCurrentValueText");
    bind(physicalCurrentValueText, "physicalCurrentValueText");
    bind(relaxationCurrentValueText, "relaxationCurrentValueText");

    m_rows = {{
        {Group::Diet, dietUprgadeButton, dietUgradePriceText, dietDescriptionText, dietRequirementsText,
         dietUpragdeIconImage, dietGreenValueText, &views.Get(kOwner, "dietGreenValuePlate"),
         dietCurrentValueText},
        {Group::Leisure, leisureUpgradeButton, leisureUpgradePriceText, leisureDescriptionText,
         leisureRequirementsText, leisureUpragdeIconImage, leisureGreenValueText,
         &views.Get(kOwner, "leisureGreenValuePlate"), leisureCurrentValueText},
        {Group::Physical, physicalUpgradeButton, physicalUpgradePriceText, physicalDescriptionText,
         physicalRequirementsText, physicalUpragdeIconImage, physicalGreenValueText,
         &views.Get(kOwner, "physicalGreenValuePlate"), physicalCurrentValueText},
        {Group::Relaxation, relaxationUpgradeButton, relaxationUpgradePriceText, relaxationDescriptionText,
         relaxationRequirementsText, relaxationUpragdeIconImage, relaxationGreenValueText,
         &views.Get(kOwner, "relaxationGreenValuePlate"), relaxationCurrentValueText},
    }};
}

void GroupsUpgradesUI::WireButtons() {
    for (const Row& row : m_rows) {
        row.button->RemoveAllListeners();
        row.button->AddListener([group = row.group, button = row.button, icon = row.icon] {
            GroupsUpgradesUI* ui = GroupsUpgradesUI::Instance();
            if (!ui || !ui->m_gate.IsOpen()) {
                return;  // the panel is not on screen
            }
            GroupsUpgrades& groups = GroupsUpgrades::Require();
            groups.Upgrade(group);
            button->SetTrigger("IsPlay");
            icon->SetTrigger("IsPlay");
            ui->RefreshButtons();  // a second press in this frame sees the new price
        });
    }
}

void GroupsUpgradesUI::RefreshInfo() {
    const GroupsUpgrades* groups = GroupsUpgrades::Instance();
    if (!groups) {
        return;
    }
    for (const Row& row : m_rows) {
        if (groups->Level(row.group) < groups->Data(row.group).maxLevel) {
            row.priceText->SetText(
                Utility::FormatK(groups->Price(row.group), "N0", 1000, 1000, false, true).value_or(""));
        } else {
            row.priceText->SetText("MAX");
            row.greenValuePlate->SetActive(false);
        }
        row.descriptionText->SetText(LLG::Get(DescriptionEntry(row.group)));
        row.greenValueText->SetText("+" + OneDecimal(static_cast<float>(groups->NextValue(row.group))));
        row.currentValueText->SetText(OneDecimal(static_cast<float>(groups->Value(row.group))) + "%");
    }
    RequirementsCheck();
}

bool GroupsUpgradesUI::IsGroupOpen(Group group) const {
    const GroupsUpgrades* groups = GroupsUpgrades::Instance();
    if (!groups) {
        return false;
    }
    // Person 0, whoever is current: a group that has opened stays open through her later babies.
    const GameManager* game = GameManager::Instance();
    const Person* first = game && !game->persons.empty() ? game->persons[0] : nullptr;
    int week = 0;
    if (firstPersonWeek) {
        week = firstPersonWeek();
    } else if (first) {
        week = first->week;
    }
    int prestige = 1;
    if (firstPersonPrestigeLevel) {
        prestige = firstPersonPrestigeLevel();
    } else if (first) {
        prestige = first->data.prestigeLevel;
    } else {
        prestige = world().Store().GetInt(CoreSaveKeys::PersonPrestigeLevel(0), 1);
    }
    return week >= groups->Data(group).requirementsWeek || prestige >= 2;
}

void GroupsUpgradesUI::RequirementsCheck() {
    const GroupsUpgrades* groups = GroupsUpgrades::Instance();
    if (!groups) {
        return;
    }
    for (const Row& row : m_rows) {
        const bool open = IsGroupOpen(row.group);
        row.descriptionText->SetActive(open);
        row.button->SetActive(open);
        row.requirementsText->SetActive(!open);
        SetLooks(row.group, open);
        if (open) {
            if (groups->Level(row.group) < groups->Data(row.group).maxLevel) {
                row.greenValuePlate->SetActive(true);
            }
        } else {
            row.requirementsText->SetText(ReplacePlaceholder(
                LLG::Get("inPanels.week"), std::to_string(groups->Data(row.group).requirementsWeek)));
        }
    }
}

GroupsUpgradesOnOffUI* GroupsUpgradesUI::Looks() {
    if (!toggleUIManager) {
        // The looks may have been attached after this component.
        toggleUIManager = gameObject()->GetComponent<GroupsUpgradesOnOffUI>();
    }
    return toggleUIManager;
}

void GroupsUpgradesUI::SetLooks(Group group, bool open) {
    GroupsUpgradesOnOffUI* looks = Looks();
    if (!looks) {
        return;
    }
    switch (group) {
        case Group::Diet:
            open ? looks->DietPanelOn() : looks->DietPanelOff();
            break;
        case Group::Leisure:
            open ? looks->LeisurePanelOn() : looks->LeisurePanelOff();
            break;
        case Group::Physical:
            open ? looks->PhysicalPanelOn() : looks->PhysicalPanelOff();
            break;
        case Group::Relaxation:
            open ? looks->RelaxationPanelOn() : looks->RelaxationPanelOff();
            break;
    }
}

bool GroupsUpgradesUI::EnoughEnergyToUpgrade(double price) const {
    const MainData* main = MainData::Instance();
    return main && price <= main->energy;
}

void GroupsUpgradesUI::Update() {
    RefreshButtons();
}

void GroupsUpgradesUI::RefreshButtons() {
    const GroupsUpgrades* groups = GroupsUpgrades::Instance();
    if (!groups) {
        return;
    }
    const bool open = m_gate.IsOpen();
    for (const Row& row : m_rows) {
        row.button->interactable = open && groups->Level(row.group) < groups->Data(row.group).maxLevel &&
                                   EnoughEnergyToUpgrade(groups->Price(row.group));
    }
}

void GroupsUpgradesUI::OpenPanel() {
    RefreshInfo();
    panelIsOpen = true;
    m_gate.Open();
    RefreshButtons();  // pressable at once where the balance allows, not from the next frame
}

void GroupsUpgradesUI::ClosePanel() {
    panelIsOpen = false;
    m_gate.Close();
    RefreshButtons();  // no press reaches the rows while the panel fades out
}

}  // namespace qv
