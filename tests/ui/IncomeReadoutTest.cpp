// The income readout: an income below one a second still reads as an income, never as nothing.
#include <gtest/gtest.h>

#include <string>

#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

TEST(IncomeReadout, ASmallIncomeNeverReadsAsZero) {
    test::TestWorld world;
    world.Boot();
    struct Case {
        double ips;
        const char* shown;
    };
    const Case cases[] = {{0.0, "0/sec"}, {0.004, "<1/sec"}, {0.45, "<1/sec"}, {48.4, "48/sec"}};
    for (const Case& c : cases) {
        UIManager::Instance()->UpdatePassiveEnergy(c.ips);
        EXPECT_EQ(world.world().Views().Get("UIManager/passiveEnergyText").text, c.shown) << c.ips;
    }
}

}  // namespace
}  // namespace qv
