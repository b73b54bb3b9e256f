#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/Haptics.h"

namespace qv {
namespace {

// The strength of the i-th impulse: mostly taps, a purchase now and then, a rare decor unlock and naming.
HapticStrength StrengthOf(int i) {
    if (i % 97 == 0) {
        return HapticStrength::Success;
    }
    if (i % 31 == 0) {
        return HapticStrength::Heavy;
    }
    return i % 5 == 0 ? HapticStrength::Medium : HapticStrength::Light;
}

TEST(HapticsTest, ALongRunKeepsTheNewestImpulsesButCountsThemAll) {
    Haptics haptics;
    const int total = static_cast<int>(Haptics::kKeep) * 9 + 13;
    std::array<int64_t, 4> expected{};
    for (int i = 0; i < total; ++i) {
        haptics.Play(StrengthOf(i));
        ++expected[static_cast<size_t>(StrengthOf(i))];
        const size_t kept = haptics.Played().size();
        ASSERT_LE(kept, Haptics::kKeep * 2) << "after impulse " << i;
        ASSERT_GE(kept, std::min<size_t>(static_cast<size_t>(i) + 1, Haptics::kKeep))
            << "after impulse " << i;
    }
    EXPECT_EQ(haptics.Count(), total);
    for (HapticStrength s :
         {HapticStrength::Light, HapticStrength::Medium, HapticStrength::Heavy, HapticStrength::Success}) {
        EXPECT_EQ(haptics.Count(s), expected[static_cast<size_t>(s)]) << "strength " << static_cast<int>(s);
    }
    // What is kept is the tail of what was played, in order.
    const std::vector<HapticStrength>& kept = haptics.Played();
    for (size_t k = 0; k < kept.size(); ++k) {
        const int i = total - static_cast<int>(kept.size()) + static_cast<int>(k);
        ASSERT_EQ(kept[k], StrengthOf(i)) << "kept impulse " << k << " is impulse " << i;
    }

    haptics.Clear();
    EXPECT_TRUE(haptics.Played().empty());
    EXPECT_EQ(haptics.Count(), 0);
    EXPECT_EQ(haptics.Count(HapticStrength::Light), 0);
    haptics.Play(HapticStrength::Heavy);
    EXPECT_EQ(haptics.Count(), 1);
    EXPECT_EQ(haptics.Played().back(), HapticStrength::Heavy);
}

}  // namespace
}  // namespace qv
