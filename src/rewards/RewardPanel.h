#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/View.h"
#include "engine/ViewRegistry.h"
#include "rewards/RewardPanelType.h"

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

    void OpenPanel(const std::string& memberName);
    void GetReward();
    void GetDoubleReward();
    void ClosePanel();

    // The owner name of a kind's views.
    static std::string OwnerName(RewardType type);

private:
    // Reports the week's offer outcome once per week and person; `outcome` is "skip" or "done".
    void ReportOutcome(const char* outcome);
    // The amount shown at opening: what taking it pays. The week's formula reads the shown week, which
    // moves on between a purchase opening the panel and the player taking the reward.
    double m_shownAmount = 0.0;
    void RateUsHook();
};

// The unit word after a prize's value, in the current language.
std::string GetUnits(const RewardBase& reward);

}  // namespace qv
