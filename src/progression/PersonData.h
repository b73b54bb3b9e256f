#pragma once

#include <cstdint>
#include <vector>

namespace qv {

// A person's scene record: which of her babies is current, and the rewards of the old next-week formula.
struct PersonData {
    int32_t prestigeLevel = 1;  // 1..3, loaded at start from "Person{0}PrestigeLevel"
    // Indexed by the baby level (0..275); read only when the remote flag "old_week_rewards" is on.
    std::vector<float> weekRewardsList;
};

}  // namespace qv
