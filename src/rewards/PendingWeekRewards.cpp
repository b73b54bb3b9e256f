#include "rewards/PendingWeekRewards.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "platform/JsonText.h"
#include "platform/SaveStore.h"
#include "rewards/RewardsSaveKeys.h"

namespace qv {

std::string PendingWeekRewards::ListKey(int person) {
    return RewardsSaveKeys::WeekRewardsPending(person);
}

std::string PendingWeekRewards::PaidKey(int person) {
    return RewardsSaveKeys::WeekRewardPaidUpTo(person);
}

std::vector<WeekRewardOffer>& PendingWeekRewards::Load(int person) {
    auto found = m_lists.find(person);
    if (found != m_lists.end()) {
        return found->second;
    }
    std::vector<WeekRewardOffer>& list = m_lists[person];
    const std::string key = ListKey(person);
    if (!m_store.HasKey(key)) {
        return list;
    }
    const std::string text = m_store.GetString(key);
    nlohmann::json parsed;
    std::string why;
    bool good = text.size() <= kMaxTextLength && ParseJson(text, parsed, why) && parsed.is_array();
    if (good) {
        for (const nlohmann::json& entry : parsed) {
            if (!entry.is_array() || entry.size() != 4 || !entry[0].is_number_integer() ||
                !entry[1].is_number() || !entry[2].is_number_integer() || !entry[3].is_number_integer()) {
                good = false;
                break;
            }
            const int kind = entry[0].get<int>();
            const double amount = entry[1].get<double>();
            if ((kind != static_cast<int>(RewardPanelType::NextWeek) &&
                 kind != static_cast<int>(RewardPanelType::DiamondsReward)) ||
                !std::isfinite(amount) || amount < 0.0) {
                good = false;
                break;
            }
            list.push_back(
                {static_cast<RewardPanelType>(kind), amount, entry[2].get<int>(), entry[3].get<int>()});
        }
    }
    if (!good) {
        list.clear();
        // Left in the save as it is; the mark still offers a reward for the week (as a save from before the
        // list would).
        World::Current().GetLog().Error("save key \"" + key + "\" holds a damaged list of week rewards" +
                                        (why.empty() ? std::string() : " (" + why + ")") +
                                        "; the pending mark alone is kept");
    }
    return list;
}

const std::vector<WeekRewardOffer>& PendingWeekRewards::Offers(int person) {
    return Load(person);
}

bool PendingWeekRewards::Knows(int person, int baby, int week) {
    if (m_store.GetInt(PaidKey(person), -1) >= Code(baby, week)) {
        return true;
    }
    for (const WeekRewardOffer& offer : Load(person)) {
        if (offer.baby == baby && offer.week == week) {
            return true;
        }
    }
    return false;
}

bool PendingWeekRewards::HasUnlistedMark(int person) {
    return m_store.GetInt(RewardsSaveKeys::IsShowNextWeek(person), 0) == 1 && Load(person).empty();
}

void PendingWeekRewards::Add(int person, const WeekRewardOffer& offer) {
    Load(person).push_back(offer);
    Save(person);
}

void PendingWeekRewards::RemovePaid(int person, const WeekRewardOffer& offer) {
    std::vector<WeekRewardOffer>& list = Load(person);
    std::erase(list, offer);
    const int code = Code(offer.baby, offer.week);
    if (m_store.GetInt(PaidKey(person), -1) < code) {
        m_store.SetInt(PaidKey(person), code);
    }
    Save(person);
}

void PendingWeekRewards::Save(int person) {
    const std::vector<WeekRewardOffer>& list = Load(person);
    nlohmann::json out = nlohmann::json::array();
    for (const WeekRewardOffer& offer : list) {
        out.push_back({static_cast<int>(offer.kind), offer.amount, offer.baby, offer.week});
    }
    m_store.SetString(ListKey(person), out.dump());
    m_store.SetInt(RewardsSaveKeys::IsShowNextWeek(person), list.empty() ? 0 : 1);
}

}  // namespace qv
