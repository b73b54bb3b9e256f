#pragma once

#include <map>
#include <string>
#include <vector>

#include "rewards/RewardPanelType.h"

namespace qv {

class SaveStore;

// A week reward earned and not paid yet: what it is and the amount it showed, kept in the save so that
// after a restart it is offered again as the same reward.
struct WeekRewardOffer {
    RewardPanelType kind = RewardPanelType::NextWeek;  // energy, or DiamondsReward for a room week
    double amount = 0.0;
    int baby = 1;  // the person's prestige level when the week was completed
    int week = 0;  // the completed week

    bool operator==(const WeekRewardOffer&) const = default;
};

// The week rewards of each person that wait to be taken, oldest first. A week reward is earned once: it
// is kept from the moment its week is completed until it is paid, and a week already paid or waiting is
// never added again. Save keys per person: the list, the pending mark "isShowNextWeek_{0}" (1 while the
// list is not empty) and the last week paid.
class PendingWeekRewards {
public:
    static constexpr size_t kMaxTextLength = 4096;  // a longer stored list is damaged

    explicit PendingWeekRewards(SaveStore& store) : m_store(store) {}

    static std::string ListKey(int person);
    static std::string PaidKey(int person);

    const std::vector<WeekRewardOffer>& Offers(int person);
    bool Any(int person) { return !Offers(person).empty(); }
    // Waiting or already paid.
    bool Knows(int person, int baby, int week);
    // A pending mark from a save of before the list: the mark says a reward waits but not which.
    bool HasUnlistedMark(int person);

    // Each writes the list and the mark; the caller puts them in the change of the player's action.
    void Add(int person, const WeekRewardOffer& offer);
    void RemovePaid(int person, const WeekRewardOffer& offer);
    // Reads the lists from the save again (after a change that was rolled back).
    void Forget() { m_lists.clear(); }

private:
    std::vector<WeekRewardOffer>& Load(int person);
    void Save(int person);
    static int Code(int baby, int week) { return baby * 64 + week; }

    SaveStore& m_store;
    std::map<int, std::vector<WeekRewardOffer>> m_lists;
};

}  // namespace qv
