// The upgrade list on screen: with the rows above it finished, the first row the player can still buy is
// brought fully into view, both when the game moves the list (a person chosen) and when a row is finished
// while the list is open; the rows keep the game's order.
#include <gtest/gtest.h>

#include <memory>

#include "HeadlessScreen.h"
#include "Layout.h"
#include "contracts/PersonUpgradesContract.h"
#include "core/GameManager.h"
#include "progression/PersonUpgrades.h"
#include "progression/PersonUpgradesUI.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

using namespace person_upgrades;

class UpgradeListScroll : public ::testing::Test {
protected:
    void SetUp() override {
        world.Boot();
        screen = std::make_unique<test::HeadlessScreen>(world.world());
        world.Frames(30);
        scale = Layout::Compute(ImVec2(test::HeadlessScreen::kWidth, test::HeadlessScreen::kHeight)).scale;
    }
    void TearDown() override { screen.reset(); }
    void Finish(int rows) {
        const std::vector<PersonUpgradeData>& upgrades =
            PersonUpgrades::Instance()->Current().personUpgradesData;
        std::vector<PersonUpgradeState>& levels = PersonUpgrades::Instance()->CurrentState().upgrades;
        for (int t = 0; t < rows; ++t) {
            levels[static_cast<size_t>(t)].currentLevel = upgrades[static_cast<size_t>(t)].LevelCap();
        }
    }
    // Whether the row is drawn whole (its element is cut to the list where it leaves it).
    bool Whole(int row) {
        const HitMap::Element* e = screen->OnScreen(kRowPanels.At(row));
        return e && e->max.y - e->min.y >= 73.0f * scale;
    }
    int FirstOpen() {
        const std::vector<PersonUpgradeData>& upgrades =
            PersonUpgrades::Instance()->Current().personUpgradesData;
        const std::vector<PersonUpgradeState>& levels = PersonUpgrades::Instance()->CurrentState().upgrades;
        for (size_t t = 0; t < upgrades.size() && t < levels.size(); ++t) {
            if (levels[t].currentLevel < upgrades[t].LevelCap()) {
                return static_cast<int>(t);
            }
        }
        return -1;
    }

    test::TestWorld world;
    std::unique_ptr<test::HeadlessScreen> screen;
    float scale = 1.0f;
};

TEST_F(UpgradeListScroll, TheFirstBuyableRowIsInViewWhenThePersonIsChosen) {
    for (int finished : {3, 6, 8, 10}) {
        SCOPED_TRACE(std::to_string(finished) + " rows finished");
        Finish(finished);
        GameManager::Instance()->SelectPerson(0);  // the game moves the list
        world.Frames(90);
        const int first = FirstOpen();
        ASSERT_EQ(first, finished);
        EXPECT_TRUE(Whole(first)) << "row " << first << " is drawn whole";
    }
}

TEST_F(UpgradeListScroll, FinishingTheRowsAboveWhileTheListIsOpenBringsTheNextIntoView) {
    GameManager::Instance()->SelectPerson(0);
    world.Frames(60);
    ASSERT_TRUE(Whole(0));
    Finish(7);
    PersonUpgradesUI::Instance()->RefreshInfo();
    world.Frames(90);
    EXPECT_TRUE(Whole(7));
    // The order is the game's: the finished rows are still above it.
    const HitMap::Element* above = screen->OnScreen(kRowPanels.At(6));
    const HitMap::Element* row = screen->OnScreen(kRowPanels.At(7));
    ASSERT_NE(row, nullptr);
    if (above) {
        EXPECT_LT(above->min.y, row->min.y);
    }
}

}  // namespace
}  // namespace qv
