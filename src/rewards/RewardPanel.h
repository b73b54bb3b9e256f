#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/View.h"
#include "engine/ViewRegistry.h"
#include "rewards/PendingWeekRewards.h"
#include "rewards/RewardPanelType.h"
#include "ui/PanelGate.h"

namespace qv {

struct RewardBase;

// The pop-up that pays a one-off reward: take it once, or watch a video and take it three times.
// One component per panel: the week's energy, the energy for time away, the week's diamonds.
class RewardPanel : public Behaviour {
public:
    using RewardType = RewardPanelType;

    RewardType rewardType = RewardType::NextWeek;
    View* rewardText = nullptr;
    View* reward2Text = nullptr;
    View* rewardButton = nullptr;
    View* closePanelButton = nullptr;
    View* panelAnimator = nullptr;
    View* titleText = nullptr;
    bool panelIsOpen = false;

    // Builds the panel's views under `owner` ("RewardPanel.NextWeek", …).
    void Bind(ViewRegistry& views, const std::string& owner);

    void Start() override;
    void Update() override;

    // Shows the reward the game would pay now (the week's formula, the last time away).
    void OpenPanel(const std::string& memberName);
    // Shows the energy of one return: the amount that return measured.
    void OpenPanel(const std::string& memberName, double amount);
    // Shows a week reward of `person` that waits to be taken; paying it takes it off her list.
    void OpenWeekReward(const std::string& memberName, int person, const WeekRewardOffer& offer);
    void GetReward();
    void GetDoubleReward();
    // Hides the panel. A week reward closed without being paid stays on its person's list.
    void ClosePanel();

    // What this opening shows and pays.
    double ShownAmount() const { return m_shownAmount; }
    // How often the panel has opened in this run.
    uint64_t Openings() const { return m_gate.Opening(); }

    // The owner name of a kind's views.
    static std::string OwnerName(RewardType type);

private:
    void Show(const std::string& memberName, double amount, int titleWeek);
    // Pays this opening's reward `multiplier` times and closes, in one change of the save.
    void Pay(int multiplier);
    // Reports the week's offer outcome once per week and person; `outcome` is "skip" or "done".
    void ReportOutcome(const char* outcome);
    void RateUsHook();

    PanelGate m_gate;
    // The amount shown at opening: what taking it pays. The week's formula reads the shown week, which
    // moves on between a purchase opening the panel and the player taking the reward.
    double m_shownAmount = 0.0;
    // The week reward on show and whose it is (-1: a reward that is on no list).
    int m_person = -1;
    WeekRewardOffer m_offer;
};

// The unit word after a prize's value, in the current language.
std::string GetUnits(const RewardBase& reward);

}  // namespace qv
