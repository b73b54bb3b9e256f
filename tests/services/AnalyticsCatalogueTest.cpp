#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/AdService.h"
#include "progression/MaxBuyManager.h"
#include "progression/ProgressionTestSupport.h"
#include "rewards/MyIronSource.h"
#include "rewards/RewardPanel.h"
#include "rewards/ShowAds.h"
#include "services/AnalyticsReporter.h"

namespace qv {
namespace {

std::set<std::string> Standard(std::initializer_list<std::string> more = {}) {
    std::set<std::string> keys = {"event_timestamp", "level_number", "character", "energy_level",
                                  "gems_level"};
    keys.insert(more.begin(), more.end());
    return keys;
}

// One row of the catalogue: what the player (or the game) does, and the event it must send, to which sink,
// with exactly which parameter keys.
struct Row {
    std::string event;
    std::string sink;
    std::set<std::string> keys;
    std::function<void(test::TestWorld&, test::GameView&)> action;  // empty: the start of the game sends it
};

std::function<void(test::TestWorld&, test::GameView&)> Video(AdOutcome outcome) {
    return [outcome](test::TestWorld& world, test::GameView&) {
        world.world().Ads().SetNextOutcome(outcome);
        ShowAds::Instance()->ShowRewardAd(BonusTypeEnum::free_item, [] {});
        world.Seconds(8.0f);
    };
}

TEST(AnalyticsCatalogue, EachActionSendsItsEventToItsSinkWithItsKeys) {
    using R = AnalyticsReporter;
    const std::vector<Row> rows = {
        {"start_game", R::kSuite, {}, nullptr},
        {"sessions_start_1", R::kAttribution, {}, nullptr},
        {"sessions_start_1", R::kSuite, {}, nullptr},
        {"day_1_session", R::kAttribution, {}, nullptr},
        {"day_1_session", R::kSuite, {}, nullptr},
        {"character_select", R::kEvents, Standard(), nullptr},
        {"game_start", R::kSocial, {}, [](test::TestWorld& w, test::GameView&) { w.Seconds(6.0f); }},
        {"game_end", R::kSocial, {}, [](test::TestWorld& w, test::GameView&) { w.world().Pause(true); }},
        {"energy_earned", R::kEvents, Standard({"taps_count", "energy_plus"}),
         [](test::TestWorld& w, test::GameView&) { w.Seconds(15.5f); }},
        {"vibro_button", R::kEvents, Standard({"vibro_enabled"}),
         [](test::TestWorld&, test::GameView& g) { g.view("UIManager/vibrationButtonAndroid").Click(); }},
        {"upgrade_menu", R::kEvents, Standard(),
         [](test::TestWorld&, test::GameView& g) {
             g.view("UIManager/openGeneralUpgradesPanelButton").Click();
         }},
        {"rewarded_start", R::kEvents, Standard({"placement"}), Video(AdOutcome::Watch)},
        {"rewarded_show", R::kEvents, Standard({"placement"}), Video(AdOutcome::Watch)},
        {"rewarded_failed", R::kEvents, Standard({"placement", "error"}), Video(AdOutcome::Fail)},
        {"rewarded_shown", R::kSocial, {}, Video(AdOutcome::Watch)},
        {"interstitial_shown",
         R::kSocial,
         {},
         [](test::TestWorld& w, test::GameView&) {
             ShowAds::Instance()->ShowInterstitialAd();
             w.Seconds(5.0f);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.event + " to " + row.sink);
        test::TestWorld world;
        test::GameView game(world.world());
        world.Boot();
        Analytics& analytics = world.world().GetAnalytics();
        std::vector<AnalyticsEvent> sent = analytics.TakeNew();
        if (row.action) {
            row.action(world, game);
            sent = analytics.TakeNew();  // only what the action sent
        }
        const AnalyticsEvent* found = nullptr;
        for (const auto& e : sent) {
            if (e.name == row.event && e.sink == row.sink) {
                found = &e;
                break;
            }
        }
        ASSERT_NE(found, nullptr) << "not sent";
        std::set<std::string> keys;
        for (const auto& [key, value] : found->params) {
            keys.insert(key);
        }
        EXPECT_EQ(keys, row.keys);
        if (row.keys.contains("placement")) {
            EXPECT_EQ(std::get<std::string>(found->params.at("placement")), "free_item");
        }
    }
}

// The first choice on a week's reward sends "level_start" and the offer's outcome; the same reward taken
// again in that week, for that woman, sends neither.
class NextWeekOffer : public test::BootedGame {};

TEST_F(NextWeekOffer, TakenTwiceInAWeekSendsTheStartAndTheSkipOnce) {
    while (MaxBuyManager::Instance()->GetAmountCap() != MaxBuyManager::kMax) {
        ASSERT_TRUE(g().view("UIManager/m_maxBuyButton").Click());
    }
    g().GiveEnergy(1e9);
    for (int i = 0; i < 200 && !g().WeekRewardAsked(); ++i) {
        for (int t = 0; t < 12 && !g().Buy(t); ++t) {
        }
    }
    View* panel = g().OpenWeekRewardPanel();
    ASSERT_NE(panel, nullptr);
    const std::string owner = panel->Path().substr(0, panel->Path().find('/'));
    Analytics& analytics = world.world().GetAnalytics();
    const int startsBefore = analytics.Count("level_start");
    const std::string skip = owner == "RewardPanel.NextWeek" ? "offer_energy_for_ad_next_level_skip"
                                                             : "offer_gems_for_ad_next_level_skip";
    ASSERT_TRUE(g().view(owner + "/closePanelButton").Click());
    world.Frames(2);
    EXPECT_EQ(analytics.Count("level_start"), startsBefore + 1);
    EXPECT_EQ(analytics.Count(skip), 1);

    // The same week's reward once more (a second opening of its panel), taken the same way.
    RewardPanel* again = nullptr;
    for (Scene* scene : {world.world().ActiveScene()}) {
        if (SceneObject* object = scene ? scene->FindObject(owner) : nullptr) {
            again = object->GetComponent<RewardPanel>();
        }
    }
    ASSERT_NE(again, nullptr);
    again->OpenPanel("second opening");
    world.Frames(2);
    ASSERT_TRUE(g().view(owner + "/panelAnimator").GetBool("IsOpen"));
    ASSERT_TRUE(g().view(owner + "/closePanelButton").Click());
    world.Frames(2);
    EXPECT_EQ(analytics.Count("level_start"), startsBefore + 1)
        << "a second choice in the week sent it again";
    EXPECT_EQ(analytics.Count(skip), 1);
}

}  // namespace
}  // namespace qv
