#pragma once

#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "engine/View.h"
#include "ui/PanelGate.h"

namespace qv {

class ViewRegistry;

// The statistics panel: the income per second by source and by woman, the lifetime figures, and on every
// price button the time until it is affordable at the current income.
//
// A front end reads StatisticsUI/panel (bool "IsOpen"), /totalText, /partTexts/0..4 (upgrades, group
// bonus, general upgrades, decor, boosters), /personNames/i and /personTexts/i (`active` while she is
// counted), /lifetimeTexts/0..4 (taps, energy earned, videos, babies, time played), the texts under the
// price buttons /personUpgradeAffordTexts/t, /generalUpgradeAffordTexts/0..2 and
// /groupUpgradeAffordTexts/0..3 (empty when nothing is to wait for), and clicks /openButton (on the
// settings, its text the label) and /closeButton.
class StatisticsUI : public Singleton<StatisticsUI> {
public:
    static constexpr const char* kOwner = "StatisticsUI";
    static constexpr int kParts = 5;
    static constexpr int kPersons = 5;
    static constexpr int kLifetimeFigures = 5;
    static constexpr int kPersonUpgrades = 12;
    static constexpr int kGeneralUpgrades = 3;
    static constexpr int kGroupUpgrades = 4;
    // The texts follow the balance and the income this often.
    static constexpr float kRefreshSeconds = 0.25f;

    View* panel = nullptr;
    View* openButton = nullptr;
    View* closeButton = nullptr;
    View* totalText = nullptr;
    std::vector<View*> partTexts;
    std::vector<View*> personNames;
    std::vector<View*> personTexts;
    std::vector<View*> lifetimeTexts;
    std::vector<View*> personUpgradeAffordTexts;
    std::vector<View*> generalUpgradeAffordTexts;
    std::vector<View*> groupUpgradeAffordTexts;

    void Bind(ViewRegistry& views);
    void Update() override;

    // Opens over the game (closing the settings it was opened from); nothing while another panel covers it.
    void OpenPanel();
    void ClosePanel();
    bool IsShown() const { return m_gate.IsOpen(); }

    // "in 42 sec" for a price not yet covered by the balance at an income per second; empty when the
    // price is covered or is no price.
    static std::string AffordableText(double price, double balance, double incomePerSecond);
    // A span of play as the statistics write it: "42 sec", "3 min 20 sec", "2 h 5 min".
    static std::string DurationText(double seconds);

protected:
    void Initialize() override;

private:
    // What a wait text says, reduced to what decides its words: none, never, or a number of whole seconds,
    // in a language. A text is written again only when this changes (the balance moves every frame).
    struct AffordKey {
        enum Kind { None, Never, Seconds } kind = None;
        double seconds = 0.0;
        int language = -1;
        bool operator==(const AffordKey&) const = default;
    };
    static AffordKey AffordableKey(double price, double balance, double incomePerSecond, int language);
    static std::string AffordableText(const AffordKey& key);
    void SetAffordText(size_t slot, View& view, double price, double balance, double income, int language);

    void Refresh();
    void RefreshAffordTexts(double income);

    PanelGate m_gate;
    std::vector<AffordKey> m_affordShown;  // by slot: the person rows, then the general, then the groups
    int m_openLabelLanguage = -1;
    float m_sinceRefresh = kRefreshSeconds;
};

}  // namespace qv
