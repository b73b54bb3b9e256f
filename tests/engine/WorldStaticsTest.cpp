#include <gtest/gtest.h>

#include <string>

#include "engine/World.h"

namespace qv {
namespace {

struct Counts {
    int taps = 0;
};
struct Names {
    std::string last = "none";
};

// Class-wide values live in their World: one object per type, kept between reads, never shared.
TEST(WorldStatics, OneObjectPerTypeAndWorldKeptBetweenReads) {
    World first(PlatformServices::WithMemoryStore());
    World second(PlatformServices::WithMemoryStore());
    first.Statics<Counts>().taps = 3;
    first.Statics<Names>().last = "Mila";
    EXPECT_EQ(&first.Statics<Counts>(), &first.Statics<Counts>());
    EXPECT_EQ(first.Statics<Counts>().taps, 3);
    EXPECT_EQ(first.Statics<Names>().last, "Mila") << "another type has its own object";
    EXPECT_EQ(second.Statics<Names>().last, "none") << "a second World starts afresh";
    EXPECT_EQ(second.Statics<Counts>().taps, 0);
    second.Statics<Counts>().taps = 9;
    EXPECT_EQ(first.Statics<Counts>().taps, 3);
}

}  // namespace
}  // namespace qv
