#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Singleton.h"
#include "engine/World.h"

namespace qv {
namespace {

class BalanceKeeper : public Singleton<BalanceKeeper> {};
class Cashier : public Singleton<Cashier> {};

class WiringFaultTest : public ::testing::Test {
protected:
    WiringFaultTest() : scope(world) {}
    World world{PlatformServices::WithMemoryStore()};
    World::Scope scope;
};

// A manager a call cannot do without fails loudly and by name while no scene holds it, and is found once
// its scene is loaded; the other managers stay missing, each under its own name.
TEST_F(WiringFaultTest, ARequiredManagerThatIsMissingNamesItsClass) {
    for (bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "after the scene loaded" : "before any scene");
        try {
            Cashier::Require();
            FAIL() << "a missing manager was taken as found";
        } catch (const MissingManager& missing) {
            EXPECT_EQ(missing.Manager(), "Cashier");
            EXPECT_NE(std::string(missing.what()).find("Cashier is missing"), std::string::npos)
                << missing.what();
        }
        if (!loaded) {
            EXPECT_THROW(BalanceKeeper::Require(), MissingManager);
            world.RegisterScene("S",
                                [](Scene& s) { s.CreateObject("balance").AddComponent<BalanceKeeper>(); });
            world.LoadSceneNow("S");
        }
    }
    EXPECT_EQ(&BalanceKeeper::Require(), BalanceKeeper::Instance());
    EXPECT_NE(BalanceKeeper::Instance(), nullptr);
}

// A World never falls back on a save in memory by itself: the player's game would be lost without a word.
TEST(WorldServicesTest, AWorldWithoutASaveStoreIsRefusedAndAMemoryStoreIsAskedFor) {
    try {
        World world{PlatformServices{}};
        FAIL() << "a World was made without a save store";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("no save store"), std::string::npos) << error.what();
    }
    World world{PlatformServices::WithMemoryStore()};
    World::Scope scope(world);
    world.Store().SetInt("key", 41);
    EXPECT_EQ(world.Store().GetInt("key"), 41);
}

}  // namespace
}  // namespace qv
