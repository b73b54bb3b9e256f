#pragma once

#include <limits>
#include <string>
#include <vector>

#include "balance/BalanceRecords.h"
#include "engine/Singleton.h"
#include "engine/View.h"
#include "progression/MaxBuyManager.h"
#include "progression/PersonUpgradeState.h"
#include "progression/SpecialAnimation.h"

namespace qv {

class GameManager;
class MainData;
class Person;
class PersonUpgrades;

// The scrolling list of the current baby's person upgrades: one row per upgrade with its price, level,
// income, progress and unlock requirements, refreshed every frame while the list is open.
class PersonUpgradesUI : public Singleton<PersonUpgradesUI> {
public:
    static constexpr const char* kOwner = "PersonUpgradesUI";

    // The views of one requirement of a row: the required upgrade's tag and the required level.
    struct RequirementViews {
        View* tag = nullptr;
        View* number = nullptr;
    };
    // The views of one row, by upgrade number.
    struct Row {
        View* upgradePanel = nullptr;
        View* completeUpgradePanel = nullptr;
        View* requirementPanel = nullptr;
        View* upgradeButton = nullptr;
        View* priceText = nullptr;
        View* progressText = nullptr;
        View* energyInSecText = nullptr;
        View* energyInSecAddText = nullptr;  // may be missing
        View* maxIncomeText = nullptr;       // may be missing
        View* progressBarImage = nullptr;
        View* upgradeIconImage = nullptr;
        View* upgradeNameText = nullptr;
        std::vector<RequirementViews> requirements;
        SpecialAnimation animation = SpecialAnimation::None;
    };

    // Scene settings.
    int rowCount = 12;
    int energyInSecAddTextCount = 12;
    int maxIncomeTextCount = 12;
    Color readyColor{0.31f, 0.75f, 0.38f, 1.0f};
    Color notReadyColor{0.89f, 0.33f, 0.31f, 1.0f};

    bool panelIsOpen = false;
    bool isFirstLoop = true;
    // Set after a language change: the texts with words in them are written again.
    bool isLanguageChanged = true;

    void Update() override;

    void RefreshInfo();
    void RefreshButtons();
    // Binds the buttons and writes what stays the same for a baby: icons, names, required levels.
    void ButtonsSetup();
    void OpenPanel();
    void ClosePanel();
    // Scrolls the list to its top.
    void SetNorm();
    int GetCompletedUpgradesCount();

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    const Row& GetRow(int t) const { return m_rows[static_cast<size_t>(t)]; }

protected:
    void Initialize() override;

private:
    bool Bind();
    // A different person or baby is shown: every text is written again.
    void OnBabyChanged(const PersonUpgradesData& baby, PersonUpgradesState& states);
    void WriteNames();
    // Row t of `baby`, whose states are `states`.
    void RefreshRow(size_t t, const PersonUpgradesData& baby, PersonUpgradesState& states, double energy,
                    int untilWeek);
    // The row's affordable amount, solved again only when its level or price changed or the energy left the
    // range that gives the same amount.
    int AmountCanBuy(size_t t, const PersonUpgradeData& upgrade, int level, double energy);
    // The row's price of `amount` levels (GetTotalCost), kept for the last amounts asked at this level.
    double TotalCost(size_t t, const PersonUpgradeData& upgrade, int level, int amount);
    void EvaluateRequirements(Row& row, const PersonUpgradeData& upgrade, PersonUpgradeState& state,
                              const PersonUpgradesData& baby, const PersonUpgradesState& states);
    void WriteIncome(View& text, double value);
    void OnUpgradeButton(int t);

    std::vector<Row> m_rows;
    // The amount depends on the level, the price and the energy alone, a purchase's price on the first two.
    struct BuyMemo {
        static constexpr int kNoAmount = std::numeric_limits<int>::min();  // an amount may be 0 or less
        int level = -1;
        double baseCost = 0.0;
        float coeff = 0.0f;
        MaxBuyManager::Affordable affordable;
        int costAmounts[2] = {kNoAmount, kNoAmount};  // the buttons' test price and the shown price
        double costs[2] = {0.0, 0.0};
        bool Keeps(const PersonUpgradeData& u, int atLevel) const {
            return level == atLevel && baseCost == u.baseCost && coeff == u.coeff;
        }
        void Rekey(const PersonUpgradeData& u, int atLevel, double energy);
    };
    std::vector<BuyMemo> m_buyMemos;  // by row
    View* m_panel = nullptr;
    View* m_scroll = nullptr;
    GameManager* m_game = nullptr;
    MainData* m_data = nullptr;
    MaxBuyManager* m_buy = nullptr;
    PersonUpgrades* m_upgrades = nullptr;
    const PersonUpgradesData* m_shownBaby = nullptr;
    const Person* m_shownPerson = nullptr;
    bool m_forceTexts = true;
    std::string m_secondsWord;
    std::string m_text;  // reused to compose texts
};

}  // namespace qv
