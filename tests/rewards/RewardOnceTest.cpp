// Every reward panel pays once per opening, for what it showed: a closed panel is dead, a video that comes
// late pays nothing, each return pays for its own absence, a reward left for later comes back as it was,
// and the payment and its pending mark reach the save together.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/StoredNumber.h"
#include "core/Utility.h"
#include "income/OfflineBonus.h"
#include "platform/AdService.h"
#include "platform/MemorySaveStore.h"
#include "progression/ProgressionTestSupport.h"
#include "rewards/RewardPanel.h"
#include "ui/UIManager.h"
#include "upgrades/GeneralUpgrades.h"

namespace qv {
namespace {

constexpr int64_t kMinute = 60'000;

// Plays a booted game with plenty of energy and the Max buy amount.
struct Player {
    test::TestWorld& world;
    test::GameView g{world.world()};

    void Prepare() {
        while (MaxBuyManager::Instance()->GetAmountCap() != MaxBuyManager::kMax) {
            ASSERT_TRUE(g.view("UIManager/m_maxBuyButton").Click());
        }
        g.GiveEnergy(1e12);
    }
    // Buys until a week reward panel opens; returns its owner ("RewardPanel.NextWeek", …).
    std::string CompleteWeek() {
        for (int i = 0; i < 200 && !g.WeekRewardAsked(); ++i) {
            for (int t = 0; t < 12 && !g.Buy(t); ++t) {
            }
        }
        View* panel = g.OpenWeekRewardPanel();
        return panel ? panel->Path().substr(0, panel->Path().find('/')) : "";
    }
    // Completes weeks, taking their rewards, until a panel of `owner` opens.
    bool OpenWeekPanel(const std::string& owner) {
        for (int week = 0; week < 12; ++week) {
            if (CompleteWeek() == owner) {
                return true;
            }
            g.TakeWeekReward();
        }
        return false;
    }
    // The app goes to the background for `ms` and comes back; the offer comes 3 s later.
    void Away(int64_t ms) {
        world.world().Pause(true);
        world.clock().Advance(ms);
        world.world().Pause(false);
        world.Seconds(3.5f);
    }
    bool OpenOfflinePanel() {
        Away(600 * kMinute);
        return Shows("RewardPanel.Offline");
    }
    bool Shows(const std::string& owner) { return g.view(owner + "/panelAnimator").GetBool("IsOpen"); }
    double Balance(const std::string& owner) {
        return owner == "RewardPanel.DiamondsReward" ? g.data().diamonds : g.data().energy;
    }
    // No income while a test watches the balance across frames.
    void NoIncome() {
        for (auto& upgrade : g.baby().personUpgradesData) {
            upgrade.ips = 0.0;
        }
    }
    // The offline reward the game pays for `minutes` away at the stored income.
    double OfflineReward(double minutes) {
        const GeneralUpgrades& general = *GeneralUpgrades::Instance();
        const double ips = ParseStoredDouble(world.store().GetString("PassiveEnergy")).value_or(0.0);
        return general.bonusInMinValue * (ips * 60.0 * std::min(minutes, general.offlineTimeValue) / 100.0);
    }
};

class RewardOnceTest : public test::BootedGame {
protected:
    void SetUp() override {
        test::BootedGame::SetUp();
        player.Prepare();
    }
    View& v(const std::string& owner, const std::string& field) { return g().view(owner + "/" + field); }

    Player player{world};
};

TEST_F(RewardOnceTest, AClosedRewardPanelPaysNothingAndLeavesTheModalFlagAlone) {
    struct Case {
        const char* owner;
        std::function<bool(Player&)> open;
    };
    const Case cases[] = {
        {"RewardPanel.NextWeek", [](Player& p) { return p.CompleteWeek() == "RewardPanel.NextWeek"; }},
        {"RewardPanel.DiamondsReward",
         [](Player& p) { return p.OpenWeekPanel("RewardPanel.DiamondsReward"); }},
        {"RewardPanel.Offline", [](Player& p) { return p.OpenOfflinePanel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        ASSERT_TRUE(c.open(player));
        View& take = v(c.owner, "closePanelButton");
        View& video = v(c.owner, "rewardButton");
        const double before = player.Balance(c.owner);
        ASSERT_TRUE(take.Click());
        const double paid = player.Balance(c.owner) - before;
        EXPECT_GT(paid, 0.0);
        EXPECT_FALSE(take.Click()) << "the second click of a double click, in the same frame";
        EXPECT_FALSE(take.interactable) << "drawn disabled while the panel fades out";
        EXPECT_FALSE(video.interactable);

        // Another panel covers the game; taps that still reach the closed panel's buttons do nothing.
        UIManager::Instance()->OpenBabyInfoPanel();
        ASSERT_TRUE(UIManager::PanelIsOpen());
        for (View* button : {&take, &video, &take}) {
            button->interactable = true;
            button->Click();
        }
        EXPECT_DOUBLE_EQ(player.Balance(c.owner), before + paid) << "paid once";
        EXPECT_FALSE(player.Shows(c.owner));
        EXPECT_TRUE(UIManager::PanelIsOpen()) << "the baby panel still covers the game";
        ASSERT_TRUE(g().view("BabyInfoPanel/closeButton").Click());
        EXPECT_FALSE(UIManager::PanelIsOpen());
        world.Frames(2);
    }
}

TEST_F(RewardOnceTest, AVideoRewardThatArrivesAfterTheRewardWasTakenPaysNothing) {
    ASSERT_EQ(player.CompleteWeek(), "RewardPanel.NextWeek");
    player.NoIncome();
    const std::string owner = "RewardPanel.NextWeek";
    world.world().Ads().SetNextOutcome(AdOutcome::Watch);
    world.Seconds(2.0f);
    ASSERT_TRUE(v(owner, "rewardButton").interactable) << "a video is ready";
    const double before = g().data().energy;
    ASSERT_TRUE(v(owner, "rewardButton").Click());
    world.Frames(2);
    ASSERT_TRUE(world.world().Ads().Playback().Playing());
    // Taken once while the video plays (the console can), then another panel opens before the video's
    // reward arrives.
    v(owner, "closePanelButton").interactable = true;
    ASSERT_TRUE(v(owner, "closePanelButton").Click());
    const double once = g().data().energy - before;
    EXPECT_GT(once, 0.0);
    UIManager::Instance()->OpenBabyInfoPanel();
    for (int i = 0; i < 60 * 60 && world.world().Ads().Playback().Playing(); ++i) {
        world.Frames(1);
    }
    world.Seconds(1.0f);
    ASSERT_GE(world.world().Ads().EmittedCount(AdEventType::RewardedVideoRewarded), 1)
        << "the video paid out";
    EXPECT_DOUBLE_EQ(g().data().energy, before + once) << "the late video reward pays nothing";
    EXPECT_TRUE(UIManager::PanelIsOpen()) << "and does not close the panel that shows now";
    EXPECT_TRUE(g().view("BabyInfoPanel/panel").GetBool("IsOpen"));
}

TEST_F(RewardOnceTest, TwoClicksOnTheVideoButtonPayThreeTimesOnce) {
    ASSERT_EQ(player.CompleteWeek(), "RewardPanel.NextWeek");
    player.NoIncome();
    const std::string owner = "RewardPanel.NextWeek";
    const double shown = UIManager::Instance()->nextWeekRewardPanel->ShownAmount();
    world.world().Ads().SetNextOutcome(AdOutcome::Watch);
    world.Seconds(2.0f);
    const double before = g().data().energy;
    v(owner, "rewardButton").Click();
    v(owner, "rewardButton").Click();
    for (int i = 0; i < 60 * 60 && player.Shows(owner); ++i) {
        world.Frames(1);
    }
    world.Seconds(10.0f);
    EXPECT_FALSE(player.Shows(owner));
    EXPECT_DOUBLE_EQ(g().data().energy, before + 3 * shown);
}

// The offline reward after a watched video pays exactly three times what the panel showed, and taking it
// once pays it once; the energy x2 booster doubles either.
TEST_F(RewardOnceTest, TheOfflineRewardPaysItsShownAmountOnceOrThreeTimesAfterAVideo) {
    struct Case {
        bool video;
        int booster;
        int times;
    };
    const Case cases[] = {{false, 1, 1}, {true, 1, 3}, {false, 2, 2}, {true, 2, 6}};
    ASSERT_FALSE(player.CompleteWeek().empty());
    g().TakeWeekReward();
    world.Seconds(2.0f);  // an income to be paid for
    const auto income = g().baby().personUpgradesData;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.video ? "video" : "take") + ", multiplier " + std::to_string(c.booster));
        MainData::SetEnergyMultiplier(1);
        g().baby().personUpgradesData = income;
        world.Seconds(2.0f);
        ASSERT_TRUE(player.OpenOfflinePanel());
        const double shown = player.OfflineReward(600.0);
        ASSERT_GT(shown, 0.0);
        EXPECT_EQ(v("RewardPanel.Offline", "rewardText").text, Utility::FormatK(shown).value());
        player.NoIncome();
        MainData::SetEnergyMultiplier(c.booster);
        const double before = g().data().energy;
        if (c.video) {
            world.world().Ads().SetNextOutcome(AdOutcome::Watch);
            world.Seconds(2.0f);
            ASSERT_TRUE(v("RewardPanel.Offline", "rewardButton").Click());
            for (int i = 0; i < 60 * 60 && player.Shows("RewardPanel.Offline"); ++i) {
                world.Frames(1);
            }
        } else {
            ASSERT_TRUE(v("RewardPanel.Offline", "closePanelButton").Click());
        }
        EXPECT_FALSE(player.Shows("RewardPanel.Offline"));
        EXPECT_DOUBLE_EQ(g().data().energy - before, c.times * shown);
        world.Seconds(8.0f);  // let the video's closing events pass
    }
    MainData::SetEnergyMultiplier(1);
}

TEST_F(RewardOnceTest, TwoReturnsWhileAWeekRewardShowsArePaidEachForItsOwnAbsence) {
    ASSERT_EQ(player.CompleteWeek(), "RewardPanel.NextWeek");
    world.Seconds(2.0f);  // the income is stored
    const double tenMinutes = player.OfflineReward(10.0);
    const double hour = player.OfflineReward(60.0);
    ASSERT_GT(tenMinutes, OfflineBonus::kMinimumOffer) << "both absences are worth an offer";
    ASSERT_NE(tenMinutes, hour);
    player.Away(10 * kMinute);
    player.Away(60 * kMinute);
    EXPECT_FALSE(player.Shows("RewardPanel.Offline")) << "the week reward still shows";

    player.NoIncome();
    g().TakeWeekReward();
    world.Frames(1);
    ASSERT_TRUE(player.Shows("RewardPanel.Offline"));
    EXPECT_EQ(v("RewardPanel.Offline", "rewardText").text, Utility::FormatK(tenMinutes).value());
    double before = g().data().energy;
    ASSERT_TRUE(v("RewardPanel.Offline", "closePanelButton").Click());
    EXPECT_DOUBLE_EQ(g().data().energy - before, tenMinutes);

    world.Frames(1);
    ASSERT_TRUE(player.Shows("RewardPanel.Offline")) << "the second return's offer";
    EXPECT_EQ(v("RewardPanel.Offline", "rewardText").text, Utility::FormatK(hour).value());
    before = g().data().energy;
    ASSERT_TRUE(v("RewardPanel.Offline", "closePanelButton").Click());
    EXPECT_DOUBLE_EQ(g().data().energy - before, hour);
    world.Frames(3);
    EXPECT_FALSE(player.Shows("RewardPanel.Offline")) << "two returns, two offers";
    EXPECT_FALSE(UIManager::PanelIsOpen());
}

// A week reward not taken before the app ends is offered at the next start as the same reward: the room
// reward as diamonds, each with the amount it showed.
TEST(RewardOnceAfterARestart, APendingWeekRewardComesBackAsWhatItShowed) {
    for (const char* owner : {"RewardPanel.NextWeek", "RewardPanel.DiamondsReward"}) {
        SCOPED_TRACE(owner);
        MemorySaveStore save;
        std::string shown;
        {
            test::TestWorld world(1, std::make_unique<test::SharedStore>(save));
            world.Boot();
            Player player{world};
            player.Prepare();
            ASSERT_TRUE(player.OpenWeekPanel(owner));
            shown = player.g.view(std::string(owner) + "/rewardText").text;
            ASSERT_FALSE(shown.empty());
        }
        test::TestWorld world(2, std::make_unique<test::SharedStore>(save));
        world.Boot();
        world.Frames(2);
        Player player{world};
        View* open = player.g.OpenWeekRewardPanel();
        ASSERT_NE(open, nullptr) << "offered again";
        EXPECT_EQ(open->Path(), std::string(owner) + "/panelAnimator");
        EXPECT_EQ(player.g.view(std::string(owner) + "/rewardText").text, shown);
        player.NoIncome();
        const double before = player.Balance(owner);
        ASSERT_TRUE(player.g.view(std::string(owner) + "/closePanelButton").Click());
        EXPECT_EQ(Utility::FormatK(player.Balance(owner) - before).value(), shown);
        EXPECT_EQ(world.store().GetInt("isShowNextWeek_0"), 0);
        world.Frames(2);
        EXPECT_EQ(player.g.OpenWeekRewardPanel(), nullptr) << "and not again once taken";
    }
}

// A store that notes in which change (the outermost one) each key was last written; 0 is outside any.
class ChangeRecorder : public MemorySaveStore {
public:
    void SetInt(std::string_view key, int32_t value) override {
        Note(key);
        MemorySaveStore::SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        Note(key);
        MemorySaveStore::SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        Note(key);
        MemorySaveStore::SetString(key, value);
    }
    void BeginChange() override {
        if (m_depth++ == 0) {
            ++m_changes;
        }
        MemorySaveStore::BeginChange();
    }
    void CommitChange() override {
        --m_depth;
        MemorySaveStore::CommitChange();
    }
    void RollbackChange() override {
        --m_depth;
        MemorySaveStore::RollbackChange();
    }
    int ChangeOf(const std::string& key) const {
        auto it = m_written.find(key);
        return it == m_written.end() ? -1 : it->second;
    }

private:
    void Note(std::string_view key) { m_written[std::string(key)] = m_depth > 0 ? m_changes : 0; }
    std::map<std::string, int, std::less<>> m_written;
    int m_depth = 0;
    int m_changes = 0;
};

TEST(RewardOnceInTheSave, AWeekRewardAndItsPendingMarkAreOneChange) {
    auto recorder = std::make_unique<ChangeRecorder>();
    ChangeRecorder& store = *recorder;
    test::TestWorld world(1, std::move(recorder));
    world.Boot();
    Player player{world};
    player.Prepare();
    ASSERT_EQ(player.CompleteWeek(), "RewardPanel.NextWeek");
    const int shown = store.ChangeOf("isShowNextWeek_0");
    EXPECT_GT(shown, 0) << "the mark is written with the reward it marks";

    ASSERT_TRUE(player.g.view("RewardPanel.NextWeek/closePanelButton").Click());
    const int taken = store.ChangeOf("energy");
    EXPECT_GT(taken, 0) << "the payment is written in a change";
    EXPECT_EQ(store.ChangeOf("isShowNextWeek_0"), taken) << "with the mark cleared";
    EXPECT_EQ(store.GetInt("isShowNextWeek_0"), 0);
}

}  // namespace
}  // namespace qv
