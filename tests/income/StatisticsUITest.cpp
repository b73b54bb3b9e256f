/*
 * Tests the statistics panel: when it may open and close, how the wait for a price is worded, and
 * how the wait under an upgrade's button keeps up with the game. The panel takes the settings'
 * place and shares one static flag with other panels, UIManager::PanelIsOpen, which says that a
 * panel holds the game. The wording is tested through AffordableText, a static function of price,
 * balance and income, so its table needs no frames. The live test lets frames run and reads the
 * view's text instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "balance/FirebaseParser.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "income/PassiveEnergy.h"
#include "income/StatisticsUI.h"
#include "localization/LanguageLocalizationBase.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "support/TestWorld.h"
#include "ui/SettingsPanel.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

class StatisticsUITest : public ::testing::Test {
protected:
    void SetUp() override { world.Boot(); }
    View& V(const std::string& path) { return world.world().Views().Get(path); }
    bool Shown() { return V("StatisticsUI/panel").GetBool("IsOpen"); }

    test::TestWorld world;
};

TEST_F(StatisticsUITest, OpensFromTheSettingsInTheirPlaceAndItsButtonsAreDeadWhileClosed) {
    ASSERT_FALSE(UIManager::PanelIsOpen());
    V("StatisticsUI/openButton").Click();
    EXPECT_FALSE(Shown()) << "the way in sits on the settings, which are closed";
    V("StatisticsUI/closeButton").Click();
    EXPECT_FALSE(UIManager::PanelIsOpen()) << "a closed panel's cross does nothing";

    V("UIManager/openSettingsPanelButton").Click();
    world.Frames(2);
    ASSERT_TRUE(SettingsPanel::Instance()->IsShown());
    V("StatisticsUI/openButton").Click();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(SettingsPanel::Instance()->IsShown()) << "the settings made way";
    EXPECT_TRUE(UIManager::PanelIsOpen());
    world.Frames(2);
    EXPECT_FALSE(V("StatisticsUI/totalText").text.empty());
    EXPECT_FALSE(V("StatisticsUI/lifetimeTexts/4").text.empty());

    V("StatisticsUI/closeButton").Click();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(UIManager::PanelIsOpen());
    // A second click on the cross finds the panel closed and must leave the flag down.
    V("StatisticsUI/closeButton").Click();
    EXPECT_FALSE(UIManager::PanelIsOpen());

    // Another panel holding the game: the statistics do not open over it.
    UIManager::PanelIsOpen(true);
    // Called directly, because the button works only while the settings are shown.
    StatisticsUI::Instance()->OpenPanel();
    EXPECT_FALSE(Shown());
    // Closing a panel that is not shown must not clear the shared flag, or the game would be
    // released under the panel that set it.
    StatisticsUI::Instance()->ClosePanel();
    EXPECT_TRUE(UIManager::PanelIsOpen()) << "the flag stays with the panel that holds it";
}

TEST_F(StatisticsUITest, TheWaitForAPriceIsTheShortfallOverTheIncomeRoundedUp) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double price, balance, income;
        std::string expected;
    };
    // The shortfall is price minus balance: (100 - 16) / 2 = 42 seconds. Rounding up comes before
    // the split into units, so 59.5 becomes 60 and reads "1 min". Units that come to zero are left
    // out, as in 7200 seconds, "2 h". A covered price is settled ahead of the income, which may
    // then be 0.
    const Case cases[] = {
        {"covered", 100, 100, 5, ""},
        {"covered with room", 100, 250, 0, ""},
        {"no price shown", nan, 0, 5, ""},
        {"a negative price is no price", -1, 0, 5, ""},
        {"no income", 100, 10, 0, "no income yet"},
        {"income not a number", 100, 10, nan, "no income yet"},
        {"42 seconds", 100, 16, 2, "in 42 sec"},
        {"a part of a second is a whole one", 100, 99.5, 1, "in 1 sec"},
        {"59.5 s is a minute", 119.5, 60, 1, "in 1 min"},
        {"minutes and seconds", 190, 100, 1, "in 1 min 30 sec"},
        {"hours and minutes", 7500, 0, 1, "in 2 h 5 min"},
        {"whole hours", 7200, 0, 1, "in 2 h"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatisticsUI::AffordableText(c.price, c.balance, c.income), c.expected) << c.name;
    }
}

TEST_F(StatisticsUITest, TheWaitUnderAnUpgradesButtonFollowsTheBalanceLive) {
    PersonUpgradeData& first =
        FirebaseParser::Instance()->personsUpgradeDatas.at(0).prestige[1].personUpgradesData[0];
    PersonUpgradeState& firstState = PersonUpgrades::Instance()->FindState(0, 1)->upgrades[0];
    firstState.currentLevel = 3;
    // Frames run between setting the level and reading the price, so that the cached cost belongs
    // to level 3.
    world.Frames(5);
    const double price = firstState.cacheTotalEnergyCost;
    ASSERT_TRUE(std::isfinite(price) && price > 0.0);
    // An income that needs minutes for the price, from an empty balance.
    first.ips = price / 1000.0;
    // Three levels at price / 1000 earn 0.003 of the price a second before any group bonus: about
    // 334 seconds from an empty balance.
    MainData& data = *MainData::Instance();
    ASSERT_TRUE(data.SpendEnergy(data.StoredEnergy(), "the test's empty balance"));
    world.Frames(30);
    View& wait = V("StatisticsUI/personUpgradeAffordTexts/0");
    // A copy, since wait refers to the live view, whose text changes as frames run.
    const std::string before = wait.text;
    // rfind from position 0 tests the start of the string alone: 0 for a match, npos otherwise.
    EXPECT_EQ(before.rfind("in ", 0), 0u) << before;
    EXPECT_NE(before.find("min"), std::string::npos) << before;

    world.Seconds(30.0f);
    EXPECT_NE(wait.text, before) << "the wait comes down with the balance, the panel closed";
    // The words follow the language, though the wait's seconds stand for a moment.
    LanguageLocalizationBase::currentLanguage(Language::French);
    world.Frames(15);
    EXPECT_EQ(wait.text.rfind("dans ", 0), 0u) << wait.text;
    LanguageLocalizationBase::currentLanguage(Language::English);
    world.Frames(15);
    EXPECT_EQ(wait.text.rfind("in ", 0), 0u) << wait.text;
    // The full price comes on top of what was earned meanwhile, so the balance covers it.
    data.AddEnergy(price, false, false);
    world.Frames(30);
    EXPECT_EQ(wait.text, "") << "a covered price needs no wait";
}

}  // namespace
}  // namespace qv
