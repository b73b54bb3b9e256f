#include "progression/PersonUpgradesUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "balance/FirebaseParser.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "core/Utility.h"
#include "localization/LanguageLocalizationGame.h"
#include "progression/MaxBuyManager.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "progression/SceneContent.h"

namespace qv {

namespace {

// The nearest whole number, halves to even.
double RoundEven(double v) {
    return std::nearbyint(v);
}

}  // namespace

void PersonUpgradesUI::Initialize() {
    ViewRegistry& views = world().Views();
    // As many requirement slots per row as the balance ever asks for.
    size_t slots = 0;
    FirebaseParser& balance = FirebaseParser::Require();
    for (const auto& [person, babies] : balance.personsUpgradeDatas) {
        for (const PersonUpgradesData& baby : babies.prestige) {
            for (const PersonUpgradeData& u : baby.personUpgradesData) {
                slots = std::max(slots, u.unlockReqLevels.size());
            }
        }
    }
    m_rows.assign(static_cast<size_t>(std::max(rowCount, 0)), Row{});
    m_buyMemos.assign(m_rows.size(), BuyMemo{});
    for (int t = 0; t < rowCount; ++t) {
        Row& row = m_rows[static_cast<size_t>(t)];
        row.upgradePanel = &views.Get(kOwner, "upgradePanels", t);
        row.completeUpgradePanel = &views.Get(kOwner, "completeUpgradePanels", t);
        row.requirementPanel = &views.Get(kOwner, "requirementPanels", t);
        row.upgradeButton = &views.Get(kOwner, "upgradeButtons", t);
        row.priceText = &views.Get(kOwner, "priceTexts", t);
        row.progressText = &views.Get(kOwner, "progressTexts", t);
        row.energyInSecText = &views.Get(kOwner, "energyInSecTexts", t);
        row.energyInSecAddText =
            t < energyInSecAddTextCount ? &views.Get(kOwner, "energyInSecAddTexts", t) : nullptr;
        row.maxIncomeText = t < maxIncomeTextCount ? &views.Get(kOwner, "maxIncomeTexts", t) : nullptr;
        row.progressBarImage = &views.Get(kOwner, "progressBarsImages", t);
        row.upgradeIconImage = &views.Get(kOwner, "upgradeIconImages", t);
        row.upgradeNameText = &views.Get(kOwner, "upgradeNameTexts", t);
        row.upgradeButton->interactable = false;  // until the open list has tested it against the balance
        for (size_t i = 0; i < slots; ++i) {
            const std::string base = fmt::format("{}/requirementsTexts/{}/{}", kOwner, t, i);
            row.requirements.push_back({&views.Get(base + "/tag"), &views.Get(base + "/number")});
        }
    }
    m_panel = &views.Get(kOwner, "panel");
    m_scroll = &views.Get("UIManager", "srollRect");
    m_panel->SetBool("IsShow", panelIsOpen);
}

bool PersonUpgradesUI::Bind() {
    if (!m_upgrades) {
        m_game = GameManager::Instance();
        m_data = MainData::Instance();
        m_buy = MaxBuyManager::Instance();
        m_upgrades = PersonUpgrades::Instance();
    }
    return m_upgrades && m_game && m_data && m_buy && !m_rows.empty();
}

void PersonUpgradesUI::Update() {
    if (panelIsOpen) {
        RefreshButtons();
        RefreshInfo();
    }
}

void PersonUpgradesUI::OpenPanel() {
    panelIsOpen = true;
    m_panel->SetBool("IsShow", true);
    RefreshButtons();  // no button of another baby stays pressable until the next frame
}

void PersonUpgradesUI::ClosePanel() {
    panelIsOpen = false;
    m_panel->SetBool("IsShow", false);
    for (Row& row : m_rows) {
        row.upgradeButton->interactable = false;  // a closed list has no buttons to press
    }
}

void PersonUpgradesUI::SetNorm() {
    m_scroll->scrollPosition = 1.0f;
}

int PersonUpgradesUI::GetCompletedUpgradesCount() {
    if (!Bind()) {
        return 0;
    }
    int count = 0;
    const auto& list = m_upgrades->Current().personUpgradesData;
    const auto& states = m_upgrades->CurrentState().upgrades;
    for (size_t t = 0; t < list.size() && t < states.size(); ++t) {
        count += states[t].currentLevel == list[t].LevelCap() ? 1 : 0;
    }
    return count;
}

void PersonUpgradesUI::ButtonsSetup() {
    if (!Bind()) {
        return;
    }
    const PersonUpgradesData& baby = m_upgrades->Current();
    const Person* person = m_game->currentPerson;
    const PersonSceneData* scene = person ? person->sceneData : nullptr;
    const size_t n = std::min(m_rows.size(), baby.personUpgradesData.size());
    for (size_t t = 0; t < m_rows.size(); ++t) {
        Row& row = m_rows[t];
        row.upgradeButton->RemoveAllListeners();
        row.upgradeButton->AddListener([this, t] { OnUpgradeButton(static_cast<int>(t)); });
        const UpgradeViewData* look = scene && t < scene->upgrades.size() ? &scene->upgrades[t] : nullptr;
        row.upgradeIconImage->sprite = look ? look->icon : std::string();
        row.animation = look ? look->animation : SpecialAnimation::None;
        for (size_t i = 0; i < row.requirements.size(); ++i) {
            RequirementViews& slot = row.requirements[i];
            const PersonUpgradeData* u = t < n ? &baby.personUpgradesData[t] : nullptr;
            const bool used = u && i < u->unlockReqLevels.size() && i < u->unlockReqUpgradeIndexes.size();
            slot.tag->SetActive(used);
            slot.number->SetActive(used);
            if (!used) {
                continue;
            }
            slot.number->SetText(std::to_string(u->unlockReqLevels[i]));
            slot.number->color = notReadyColor;
            slot.tag->color = notReadyColor;
            const size_t required = static_cast<size_t>(u->unlockReqUpgradeIndexes[i]);
            slot.tag->sprite =
                scene && required < scene->upgrades.size() ? scene->upgrades[required].icon : "";
        }
    }
    WriteNames();
}

void PersonUpgradesUI::WriteNames() {
    const Person* person = m_game ? m_game->currentPerson : nullptr;
    const PersonSceneData* scene = person ? person->sceneData : nullptr;
    for (size_t t = 0; t < m_rows.size(); ++t) {
        m_rows[t].upgradeNameText->SetText(
            scene && t < scene->upgrades.size() ? LLG::Get(scene->upgrades[t].nameEntry) : std::string());
    }
}

void PersonUpgradesUI::OnBabyChanged(const PersonUpgradesData& baby, PersonUpgradesState& states) {
    m_shownBaby = &baby;
    m_shownPerson = m_game->currentPerson;
    // What the rows show belongs to the baby shown before: every text of this one is written afresh.
    constexpr double kNotShown = std::numeric_limits<double>::quiet_NaN();
    for (PersonUpgradeState& u : states.upgrades) {
        u.oldCurrentLevel = -1;
        u.cacheCurrentAdd = kNotShown;
        u.cacheTotalEnergyCost = kNotShown;
        u.cacheEnergyInSec = kNotShown;
    }
    // The rows show another baby now: an upgrade that is open there did not just unlock.
    isFirstLoop = true;
    ButtonsSetup();
}

void PersonUpgradesUI::RefreshButtons() {
    if (!Bind()) {
        return;
    }
    const double energy = m_data->energy;
    const int selection = m_buy->GetAmountCap();
    const auto& list = m_upgrades->Current().personUpgradesData;
    const auto& states = m_upgrades->CurrentState().upgrades;
    const size_t n = std::min({m_rows.size(), list.size(), states.size()});
    const int untilWeek = m_buy->GetAmountUntilNextWeek();
    for (size_t t = 0; t < n; ++t) {
        const PersonUpgradeData& u = list[t];
        const PersonUpgradeState& state = states[t];
        const int L = state.currentLevel;
        const int k = m_buy->GetCombinedCapFor(u, L, AmountCanBuy(t, u, L, energy), untilWeek);
        // With x10 a purchase cut short by the cap or the week still needs the energy for ten levels.
        const double testPrice = TotalCost(t, u, L, selection == 10 ? 10 : k);
        m_rows[t].upgradeButton->interactable =
            state.isOpen && L < u.LevelCap() && k > 0 && energy >= testPrice;
    }
}

void PersonUpgradesUI::RefreshInfo() {
    if (!Bind()) {
        return;
    }
    const PersonUpgradesData& baby = m_upgrades->Current();
    PersonUpgradesState& states = m_upgrades->CurrentState();
    if (&baby != m_shownBaby || m_game->currentPerson != m_shownPerson) {
        OnBabyChanged(baby, states);
    }
    if (isLanguageChanged) {
        m_secondsWord = LLG::Get("global.sec");
        WriteNames();
        m_forceTexts = true;
    }
    const double energy = m_data->energy;
    const size_t n = std::min({m_rows.size(), baby.personUpgradesData.size(), states.upgrades.size()});
    const int untilWeek = m_buy->GetAmountUntilNextWeek();
    for (size_t t = 0; t < n; ++t) {
        RefreshRow(t, baby, states, energy, untilWeek);
    }
    isFirstLoop = false;
    isLanguageChanged = false;
    m_forceTexts = false;
}

void PersonUpgradesUI::WriteIncome(View& text, double value) {
    m_text.clear();
    fmt::format_to(std::back_inserter(m_text), "+{}/{}", Utility::FormatK(value).value_or(""), m_secondsWord);
    text.SetText(m_text);
}

void PersonUpgradesUI::BuyMemo::Rekey(const PersonUpgradeData& u, int atLevel, double energy) {
    level = atLevel;
    baseCost = u.baseCost;
    coeff = u.coeff;
    affordable = MaxBuyManager::AffordableWindow(u, atLevel, energy);
    costAmounts[0] = costAmounts[1] = kNoAmount;
}

int PersonUpgradesUI::AmountCanBuy(size_t t, const PersonUpgradeData& u, int level, double energy) {
    BuyMemo& memo = m_buyMemos[t];
    if (!memo.Keeps(u, level) || !memo.affordable.Holds(energy)) {
        memo.Rekey(u, level, energy);
    }
    return memo.affordable.amount;
}

double PersonUpgradesUI::TotalCost(size_t t, const PersonUpgradeData& u, int level, int amount) {
    BuyMemo& memo = m_buyMemos[t];
    if (!memo.Keeps(u, level)) {
        memo.Rekey(u, level, m_data->energy);
    }
    for (int i = 0; i < 2; ++i) {
        if (memo.costAmounts[i] == amount) {
            return memo.costs[i];
        }
    }
    // The older of the two makes room.
    memo.costAmounts[1] = memo.costAmounts[0];
    memo.costs[1] = memo.costs[0];
    memo.costAmounts[0] = amount;
    memo.costs[0] = u.GetTotalCost(level, amount);
    return memo.costs[0];
}

void PersonUpgradesUI::RefreshRow(size_t t, const PersonUpgradesData& baby, PersonUpgradesState& states,
                                  double energy, int untilWeek) {
    Row& row = m_rows[t];
    const PersonUpgradeData& u = baby.personUpgradesData[t];
    PersonUpgradeState& state = states.upgrades[t];
    const int L = state.currentLevel;
    const int cap = u.LevelCap();
    const double mult = m_data->GetCategoryMultiplier(u.category);
    const double income = u.ips * L * mult;

    if (L == cap) {
        row.upgradePanel->SetActive(false);
        row.completeUpgradePanel->SetActive(true);
        if (row.maxIncomeText && (m_forceTexts || income != state.cacheCurrentAdd)) {
            state.cacheCurrentAdd = income;
            WriteIncome(*row.maxIncomeText, income);
        }
        return;
    }
    if (!state.isOpen) {
        EvaluateRequirements(row, u, state, baby, states);
        row.upgradePanel->SetActive(true);
        row.completeUpgradePanel->SetActive(false);
        return;
    }

    const int k = m_buy->GetCombinedCapFor(u, L, AmountCanBuy(t, u, L, energy), untilWeek);
    const int selection = m_buy->GetAmountCap();
    const double price = TotalCost(t, u, L, selection == MaxBuyManager::kMax ? std::max(k, 1) : selection);
    EvaluateRequirements(row, u, state, baby, states);
    row.upgradePanel->SetActive(true);
    row.completeUpgradePanel->SetActive(false);
    if (m_forceTexts || price != state.cacheTotalEnergyCost) {
        state.cacheTotalEnergyCost = price;
        row.priceText->SetText(Utility::FormatK(price).value_or(""));
    }
    if (L != state.oldCurrentLevel) {
        state.oldCurrentLevel = L;
        m_text.clear();
        fmt::format_to(std::back_inserter(m_text), "{}/{}", L, cap);
        row.progressText->SetText(m_text);
    }
    if (m_forceTexts || income != state.cacheCurrentAdd) {
        state.cacheCurrentAdd = income;
        WriteIncome(*row.energyInSecText, income);
    }
    row.progressBarImage->SetFill(cap > 0 ? static_cast<float>(L) / static_cast<float>(cap) : 0.0f);
    if (row.energyInSecAddText) {
        // What the shown purchase adds to the income, in whole energy.
        const double gain = RoundEven(RoundEven(mult * u.ips * (L + std::max(k, 1))) - u.ips * L * mult);
        if (m_forceTexts || gain != state.cacheEnergyInSec) {
            state.cacheEnergyInSec = gain;
            WriteIncome(*row.energyInSecAddText, gain);
        }
    }
}

void PersonUpgradesUI::EvaluateRequirements(Row& row, const PersonUpgradeData& u, PersonUpgradeState& state,
                                            const PersonUpgradesData& baby,
                                            const PersonUpgradesState& states) {
    bool allMet = true;
    const size_t count = std::min(u.unlockReqUpgrades.size(), u.unlockReqLevels.size());
    for (size_t i = 0; i < count; ++i) {
        const int32_t required = baby.IndexOf(u.unlockReqUpgrades[i]);
        const bool known = required >= 0 && static_cast<size_t>(required) < states.upgrades.size();
        const int level = known ? states.upgrades[static_cast<size_t>(required)].currentLevel : 0;
        const bool met = level >= u.unlockReqLevels[i];
        allMet = allMet && met;
        if (i < row.requirements.size()) {
            const Color& color = met ? readyColor : notReadyColor;
            row.requirements[i].tag->color = color;
            row.requirements[i].number->color = color;
        }
    }
    const bool wasShowing = row.requirementPanel->active;
    state.isOpen = allMet;
    row.requirementPanel->SetActive(!allMet);
    if (allMet && wasShowing && !isFirstLoop) {
        row.upgradePanel->SetTrigger("IsPlay");  // the moment it unlocks
    }
}

void PersonUpgradesUI::OnUpgradeButton(int t) {
    if (!panelIsOpen || !Bind() || t < 0 || static_cast<size_t>(t) >= m_rows.size()) {
        return;  // a closed list has no buttons to press
    }
    m_upgrades->Upgrade(t);
    Row& row = m_rows[static_cast<size_t>(t)];
    row.upgradeButton->SetTrigger("IsPlay");
    row.upgradeIconImage->SetTrigger("IsPlay");
    if (m_game->currentPerson) {
        m_game->currentPerson->SetSpecialAnimation(row.animation);
    }
    RefreshButtons();
    RefreshInfo();
}

}  // namespace qv
