#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "balance/FirebaseParser.h"
#include "core/MainData.h"
#include "income/OfflineBonus.h"
#include "income/PassiveEnergy.h"
#include "progression/Person.h"
#include "rewards/AddEnergyBonusScript.h"
#include "rewards/AutoclickScript.h"
#include "rewards/BonusController.h"
#include "rewards/EnergyX2Script.h"
#include "sim/Simulator.h"
#include "upgrades/GeneralUpgrades.h"

namespace qv {
namespace {

constexpr double kMinute = 60.0;
constexpr double kHour = 3600.0;

SimOptions Options(const std::string& profile, SimVideos videos = SimVideos::None) {
    SimOptions o;
    o.profile = profile;
    o.videos = videos;
    return o;
}

// The first woman's first baby, played by the bot through the real game, against the first milestones of
// the balance design: the first week within about a minute of play, the baby within 30 to 90 minutes of
// play in one sitting (the model player). The default player's first sitting ends after 20 minutes; the
// offline earnings of her first break may finish the baby, but not before she is back: it is born in her
// second session, within the same 90 minutes of play.
struct FirstBabyCase {
    const char* profile;
    double firstWeekMin;
    double firstWeekMax;
    double babyMinPlay;   // play seconds
    double babyMinTotal;  // play and breaks
};

void PrintTo(const FirstBabyCase& c, std::ostream* os) {
    *os << c.profile;
}

class FirstBaby : public ::testing::TestWithParam<FirstBabyCase> {};

TEST_P(FirstBaby, MeetsTheFirstMilestonesOfTheCurve) {
    const FirstBabyCase& c = GetParam();
    SimOptions options = Options(c.profile);
    options.SetUntil("0:1");
    Simulator sim(options);
    const SimReport& report = sim.Run();

    EXPECT_EQ(report.summary.stopReason, "woman 0's baby 1 was born");
    ASSERT_FALSE(report.babies.empty());
    const SimReport::BabyMark& baby = report.babies.front();
    ASSERT_TRUE(baby.Born());
    EXPECT_EQ(baby.person, 0);
    EXPECT_EQ(baby.baby, 1);

    const std::vector<const SimReport::WeekMark*> weeks = report.WeeksOf(0, 1);
    double previous = 0.0;
    for (int week = 1; week <= 40; ++week) {
        const SimReport::WeekMark* w = weeks[static_cast<size_t>(week - 1)];
        ASSERT_NE(w, nullptr) << "week " << week;
        EXPECT_GE(w->active, previous) << "week " << week;
        EXPECT_NEAR(w->weekActive, w->active - previous, 1e-6) << "week " << week;
        previous = w->active;
    }
    const double firstWeek = weeks[0]->active;
    EXPECT_GE(firstWeek, c.firstWeekMin);
    EXPECT_LE(firstWeek, c.firstWeekMax) << "the first week within about a minute of play";
    EXPECT_GE(baby.bornActive, c.babyMinPlay);
    EXPECT_GE(baby.bornTotal, c.babyMinTotal);
    EXPECT_LE(baby.bornActive, 90 * kMinute) << "the first baby within the first sitting's budget of play";
    EXPECT_DOUBLE_EQ(baby.bornActive, weeks[39]->active);

    // Every week's panel was taken; the bot's name went into the save for the born baby.
    const SimReport::Summary& s = report.summary;
    EXPECT_GE(s.counters.weekRewards, 39);
    EXPECT_GT(s.counters.taps, 0);
    World& world = sim.GetWorld();
    EXPECT_EQ(world.Store().GetInt("Person0IsComplete"), 1);
    // Play and breaks add up to the wall clock the game saw.
    EXPECT_EQ(world.Clock().NowUnixMs(), Simulator::kStartClockMs + std::llround(s.total * 1000.0));
}

INSTANTIATE_TEST_SUITE_P(Profiles, FirstBaby,
                         ::testing::Values(FirstBabyCase{"active", 5.0, 90.0, 20 * kMinute,
                                                         20 * kMinute + 3 * kHour},
                                           FirstBabyCase{"model", 20.0, 90.0, 30 * kMinute, 30 * kMinute}),
                         [](const auto& tested) { return std::string(tested.param.profile); });

// The babies after the first, by the default player (20 minutes of play, 3 hours away, no videos): the
// balance's curve gives the second woman's baby 8 hours after the first birth and each further baby 25 %
// more. A birth comes during a session, so the times come in steps of about one session and break.
TEST(Simulator, TheNextBabiesFollowTheCurveOfTheBalance) {
    SimOptions options = Options("active");
    options.SetUntil("2:1");
    Simulator sim(options);
    const SimReport& report = sim.Run();
    ASSERT_EQ(report.babies.size(), 3u);
    const double cycle = 20 * kMinute + 3 * kHour;
    const double goals[] = {8 * kHour, 10 * kHour};
    for (size_t i = 1; i < report.babies.size(); ++i) {
        ASSERT_TRUE(report.babies[i].Born()) << i;
        const double took = report.babies[i].bornTotal - report.babies[i - 1].bornTotal;
        EXPECT_NEAR(took, goals[i - 1], 0.55 * cycle) << "woman " << report.babies[i].person;
    }
}

// A break is the app in the background while the wall clock moves on: on return the offline panel offers
// the share of the income for the minutes away, up to the cap, and the bot takes it.
TEST(Simulator, ABreakPaysTheOfflineEarningsOnReturn) {
    Simulator sim(Options("active"));
    sim.Play(20 * kMinute);
    World& world = sim.GetWorld();
    World::Scope scope(world);
    const double income = PassiveEnergy::Instance()->addEnergy;
    // The values of the moment the app went away: back in the game the bot may buy an offline level at once.
    const double percent = GeneralUpgrades::Instance()->bonusInMinValue;
    const double minutes = GeneralUpgrades::Instance()->offlineTimeValue;
    const int64_t clockBefore = world.Clock().NowUnixMs();
    sim.Break(3 * kHour);
    EXPECT_EQ(world.Clock().NowUnixMs() - clockBefore, 3 * 3'600'000);
    EXPECT_DOUBLE_EQ(sim.TotalSeconds(), sim.ActiveSeconds() + 3 * kHour);
    EXPECT_EQ(sim.Bot().counters().offlineRewards, 0);

    sim.Play(10.0);
    EXPECT_EQ(sim.Bot().counters().offlineRewards, 1);
    const OfflineBonus& offline = *OfflineBonus::Instance();
    EXPECT_NEAR(offline.timeToReward, 180.0, 0.01);
    // Paid for the capped minutes only, at the income of the moment the app went away.
    ASSERT_LT(minutes, 180.0);
    ASSERT_GT(income, 0.0);
    // Within a thousandth: a purchase in the bot's last look before the break raises the income the game
    // pays from above the last tick's (a wrong percent, cap or time would be far off).
    EXPECT_NEAR(offline.reward, percent * income * 60.0 * minutes / 100.0, 1e-3 * offline.reward);
    const SimReport& report = sim.Report();
    EXPECT_GE(report.summary.sessions, 2);
}

// The time limit cuts a break short and ends the run there, with the app left in the background.
TEST(Simulator, TheTimeLimitEndsTheRunInsideABreak) {
    SimOptions options = Options("active");
    options.hours = 1.0;
    Simulator sim(options);
    const SimReport& report = sim.Run();
    EXPECT_EQ(report.summary.stopReason, "the time limit of 1 hours");
    EXPECT_NEAR(report.summary.active, 20 * kMinute, 1e-6);
    EXPECT_NEAR(report.summary.total, kHour, 1e-6);
    EXPECT_TRUE(sim.GetWorld().IsPaused());
}

// Which videos the bot watches decides the general upgrades' video levels (a video level hides the row's
// buy button) and whether week rewards are tripled.
struct VideosCase {
    SimVideos videos;
    bool pastFirstTapVideoLevel;
    bool tripledWeeks;
};

void PrintTo(const VideosCase& c, std::ostream* os) {
    *os << SimOptions::VideosName(c.videos);
}

class Videos : public ::testing::TestWithParam<VideosCase> {};

TEST_P(Videos, DecideVideoLevelsAndTripledRewards) {
    const VideosCase& c = GetParam();
    SimOptions options = Options("model", c.videos);
    options.SetUntil("0:1");
    Simulator sim(options);
    const SimReport& report = sim.Run();
    World::Scope scope(sim.GetWorld());
    const GeneralUpgrades& general = *GeneralUpgrades::Instance();
    const int firstVideoLevel = general.data->tapBeginAdsLevel;
    if (c.pastFirstTapVideoLevel) {
        EXPECT_GT(general.tapLevel, firstVideoLevel);
        EXPECT_GT(report.summary.videosWatched, 0);
    } else {
        EXPECT_EQ(general.tapLevel, firstVideoLevel) << "stuck at the first video level";
        EXPECT_EQ(report.summary.videosWatched, 0);
        EXPECT_EQ(report.summary.counters.videoRequests, 0);
    }
    EXPECT_EQ(report.summary.counters.weekRewardsByVideo > 0, c.tripledWeeks);
}

INSTANTIATE_TEST_SUITE_P(Choices, Videos,
                         ::testing::Values(VideosCase{SimVideos::None, false, false},
                                           VideosCase{SimVideos::Upgrades, true, false},
                                           VideosCase{SimVideos::All, true, true}),
                         [](const auto& tested) {
                             return std::string(SimOptions::VideosName(tested.param.videos));
                         });

// Through every first baby into the second round: women are unlocked in order and the first woman's next
// baby is started (through the game manager: the restart offer has no button yet).
TEST(Simulator, UnlocksEveryWomanAndStartsTheFirstWomansSecondBaby) {
    SimOptions options = Options("model", SimVideos::Upgrades);
    options.SetUntil("0:2");
    Simulator sim(options);
    const SimReport& report = sim.Run();
    ASSERT_EQ(report.summary.stopReason, "woman 0's baby 2 was born");
    const int expected[][2] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {0, 2}};
    ASSERT_EQ(report.babies.size(), std::size(expected));
    for (size_t i = 0; i < report.babies.size(); ++i) {
        const SimReport::BabyMark& b = report.babies[i];
        EXPECT_EQ(b.person, expected[i][0]);
        EXPECT_EQ(b.baby, expected[i][1]);
        EXPECT_TRUE(b.Born());
        if (i > 0) {
            EXPECT_GE(b.startTotal, report.babies[i - 1].bornTotal) << "the next baby after the one before";
        }
    }
    const SimReport::Summary& s = report.summary;
    EXPECT_EQ(s.counters.unlocks, 4);
    EXPECT_EQ(s.counters.newBabies, 1);
    EXPECT_EQ(s.counters.listReopened, 0);
    // Each baby born before the last one got her name before her mother moved on.
    SaveStore& save = sim.GetWorld().Store();
    for (size_t i = 0; i + 1 < std::size(expected); ++i) {
        EXPECT_FALSE(save.GetString(Person::NameKey(expected[i][0], expected[i][1])).empty()) << i;
    }
    EXPECT_EQ(save.GetInt("Person0PrestigeLevel"), 2);
}

// Same options, same report, byte for byte: the bot, the game and the ad network draw from the seed only.
TEST(Simulator, TheSameSeedGivesTheSameReport) {
    SimOptions options = Options("active", SimVideos::All);
    options.hours = 4.0;
    Simulator first(options);
    Simulator second(options);
    const SimReport& a = first.Run();
    const SimReport& b = second.Run();
    ASSERT_FALSE(a.weeks.empty());
    EXPECT_GT(a.summary.videosWatched, 0);
    EXPECT_EQ(a.Markdown(), b.Markdown());
    EXPECT_EQ(a.WeeksCsv(), b.WeeksCsv());
    EXPECT_EQ(a.TimelineCsv(), b.TimelineCsv());
    EXPECT_EQ(a.SessionsCsv(), b.SessionsCsv());
    EXPECT_EQ(a.WaitsCsv(), b.WaitsCsv());
    EXPECT_EQ(a.Svg(), b.Svg());
}

// The waits between purchases cover each finished session's play end to end, add up to its purchases, and
// the time with nothing affordable is a part of the play: some of it right after a purchase, never all.
TEST(Simulator, TheWaitsBetweenPurchasesCoverEverySession) {
    SimOptions options = Options("active");
    options.hours = 3.5;  // the first session, the break and a part of the second
    Simulator sim(options);
    const SimReport& report = sim.Run();
    ASSERT_EQ(report.sessions.size(), 2u);
    int64_t purchases = 0;
    for (const SimReport::SessionMark& s : report.sessions) {
        purchases += s.purchases;
        double covered = 0.0;
        double longest = 0.0;
        double at = s.startActive;
        for (const SimReport::Wait& w : report.waits) {
            if (w.session == s.index) {
                EXPECT_NEAR(w.start, at, 1e-6) << "session " << s.index << ": the waits follow each other";
                at = w.start + w.length;
                covered += w.length;
                longest = std::max(longest, w.length);
            }
        }
        EXPECT_GT(s.nothingAffordable, 0.0) << "session " << s.index;
        EXPECT_LT(s.nothingAffordable, s.play) << "session " << s.index;
        if (s.index == 1) {
            EXPECT_NEAR(covered, s.play, 1e-6) << "the first session's waits fill it";
            EXPECT_DOUBLE_EQ(longest, report.summary.longestWaitFirstSession);
            EXPECT_GT(s.purchases, 50);
        }
    }
    EXPECT_EQ(purchases, sim.Bot().Purchases());
    const std::string md = report.Markdown();
    EXPECT_NE(md.find("## Pacing"), std::string::npos);
    EXPECT_NE(md.find("| 2 | "), std::string::npos) << "a row for the second session";
}

// The boosters as players use them, over the first session (every booster is introduced in it): one who
// watches videos takes each offered booster and its extensions for a video; one who does not takes the free
// first tries and nothing else. Both take the free diamonds; only the one who watches takes more of them
// for videos once the rooms give them a use.
struct BoosterUseCase {
    SimVideos videos;
    bool watches;
};

void PrintTo(const BoosterUseCase& c, std::ostream* os) {
    *os << SimOptions::VideosName(c.videos);
}

class BoosterUse : public ::testing::TestWithParam<BoosterUseCase> {};

TEST_P(BoosterUse, TakesWhatThePlayerWouldAndReportsTheShares) {
    const BoosterUseCase& c = GetParam();
    Simulator sim(Options("active", c.videos));
    sim.Play(20 * kMinute);
    const SimReport& report = sim.Report();
    const SimBot::Counters& n = report.summary.counters;
    const SimReport::Earnings& e = report.summary.earned;
    World::Scope scope(sim.GetWorld());
    const BonusesData& bonuses = FirebaseParser::Instance()->bonusesData;

    for (int b : {SimBot::AutoClick, SimBot::EnergyX2, SimBot::AddEnergy, SimBot::Diamonds}) {
        EXPECT_EQ(n.boostersFree[static_cast<size_t>(b)], 1) << SimBot::BoosterName(b);
    }
    if (!c.watches) {
        EXPECT_EQ(n.boostersByVideo[SimBot::Diamonds], 0) << "diamonds for a video only for one who watches";
    }
    if (c.watches) {
        EXPECT_GE(e.offerDiamonds, 100.0);
    } else {
        EXPECT_DOUBLE_EQ(e.offerDiamonds, 100.0) << "the free diamonds only";
    }
    EXPECT_GE(e.diamonds, e.offerDiamonds);

    // The parts do not overlap and stay within what was earned.
    for (double part : {e.autoclick, e.energyX2, e.addEnergy}) {
        EXPECT_GT(part, 0.0);
    }
    EXPECT_LT(e.BoosterEnergy(), e.energy);
    EXPECT_GE(e.energy, MainData::Instance()->energy) << "nothing is in hand that was not earned";

    // Every automatic tap paid between the first tap value and the one at the end.
    const long autoTaps = AutoclickScript::Instance()->Taps();
    EXPECT_LE(e.autoclick, static_cast<double>(autoTaps) * MainData::Instance()->CreateEnergy() * (1 + 1e-9));
    const double lump = AddEnergyBonusScript::Instance()->GetReward();

    if (c.watches) {
        EXPECT_GT(n.boostersByVideo[SimBot::AutoClick], 1) << "a run and its extensions";
        EXPECT_GT(n.boostersByVideo[SimBot::EnergyX2], 1);
        EXPECT_GT(n.boostersByVideo[SimBot::AddEnergy], 0);
        EXPECT_GT(e.BoosterEnergy() / e.energy, 0.05) << "boosters all session long earn a real share";
        EXPECT_GT(e.addEnergy, lump * 1.5 / static_cast<double>(1 + n.boostersByVideo[SimBot::AddEnergy]))
            << "more than the free lump";
    } else {
        for (int b : {SimBot::AutoClick, SimBot::EnergyX2, SimBot::AddEnergy}) {
            EXPECT_EQ(n.boostersByVideo[static_cast<size_t>(b)], 0) << SimBot::BoosterName(b);
        }
        // One free step of each: the autoclick's minutes of taps, one lump at most the size of one now.
        const double step = bonuses.autoclickMin * 60.0;
        EXPECT_LE(autoTaps, std::lround(step / AutoclickScript::kTapInterval) + 1);
        EXPECT_LE(e.addEnergy, lump * (1 + 1e-9));
    }
}

INSTANTIATE_TEST_SUITE_P(Players, BoosterUse,
                         ::testing::Values(BoosterUseCase{SimVideos::None, false},
                                           BoosterUseCase{SimVideos::Upgrades, false},
                                           BoosterUseCase{SimVideos::All, true}),
                         [](const auto& tested) {
                             return std::string(SimOptions::VideosName(tested.param.videos));
                         });

// While energy counts double, half of every gain is energy x2's, and an automatic tap is the autoclick's at
// the single rate: the two parts of one doubled tap add up to the tap.
TEST(Simulator, ADoubledGainIsSplitBetweenEnergyX2AndItsSource) {
    Simulator sim(Options("active"));
    sim.Play(20 * kMinute);  // the free tries are used: the bot takes nothing more
    World& world = sim.GetWorld();
    SimReport::Earnings before;
    long tapsBefore = 0;
    double tapValue = 0.0;
    {
        World::Scope scope(world);
        ASSERT_FALSE(EnergyX2Script::Instance()->isWork);
        ASSERT_FALSE(AutoclickScript::Instance()->isWork);
        BonusController& boosters = *BonusController::Instance();
        boosters.AddWorkTime(BonusController::BonusType::energyX2, 60.0f);
        boosters.AddWorkTime(BonusController::BonusType::autoClick, 30.0f);
        before = sim.Report().summary.earned;
        tapsBefore = AutoclickScript::Instance()->Taps();
        tapValue = MainData::Instance()->CreateEnergy();
    }
    sim.Play(30.0);
    World::Scope scope(world);
    ASSERT_TRUE(EnergyX2Script::Instance()->isWork) << "energy counted double all along";
    const SimReport::Earnings after = sim.Report().summary.earned;
    const double earned = after.energy - before.energy;
    ASSERT_GT(earned, 0.0);
    EXPECT_NEAR(after.energyX2 - before.energyX2, earned / 2.0, 1e-9 * earned);
    EXPECT_DOUBLE_EQ(after.addEnergy, before.addEnergy);
    const long taps = AutoclickScript::Instance()->Taps() - tapsBefore;
    EXPECT_EQ(taps, 100) << "30 s of taps every 0.3 s";
    // The bot may have bought a better tap meanwhile.
    const double autoclick = after.autoclick - before.autoclick;
    EXPECT_GE(autoclick, static_cast<double>(taps) * tapValue * (1 - 1e-9));
    EXPECT_LE(autoclick, static_cast<double>(taps) * MainData::Instance()->CreateEnergy() * (1 + 1e-9));
}

TEST(SimOptions, BadInputIsRefusedWithTheOptionNamed) {
    struct Case {
        const char* what;
        void (*apply)(SimOptions&);
        const char* option;
    };
    const Case cases[] = {
        {"person 5", [](SimOptions& o) { o.SetUntil("5:1"); }, "--until"},
        {"baby 0", [](SimOptions& o) { o.SetUntil("0:0"); }, "--until"},
        {"baby 4", [](SimOptions& o) { o.SetUntil("0:4"); }, "--until"},
        {"no colon", [](SimOptions& o) { o.SetUntil("1"); }, "--until"},
        {"words", [](SimOptions& o) { o.SetUntil("first:baby"); }, "--until"},
        {"unknown profile",
         [](SimOptions& o) {
             o.profile = "lazy";
             o.Validate();
         },
         "--profile"},
        {"no frames",
         [](SimOptions& o) {
             o.fps = 0.0;
             o.Validate();
         },
         "--fps"},
        {"negative hours",
         [](SimOptions& o) {
             o.hours = -1.0;
             o.Validate();
         },
         "--hours"},
        {"videos", [](SimOptions& o) { o.videos = SimOptions::ParseVideos("some"); }, "--videos"},
    };
    for (const Case& c : cases) {
        SimOptions o;
        try {
            c.apply(o);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const SimOptionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.option), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_EQ(o.untilPerson, -1) << c.what << ": a refused value changes nothing";
    }
    EXPECT_THROW(Simulator(Options("lazy")), SimOptionError);
}

// A report that cannot be written says where, and the files of an earlier run stay whole.
TEST(SimReport, AFailedWriteLeavesTheEarlierFilesWhole) {
    const std::filesystem::path dir = std::filesystem::path(QV_TEST_BINARY_DIR) / "sim-report-test" /
                                      std::to_string(::testing::UnitTest::GetInstance()->random_seed());
    std::filesystem::remove_all(dir);
    SimOptions options = Options("active");
    options.hours = 0.05;
    Simulator sim(options);
    const SimReport& report = sim.Run();
    const auto files = report.WriteFiles(dir);
    ASSERT_EQ(files.size(), 6u);
    std::ifstream in(dir / "report.md");
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, report.Markdown());

    // A directory where the CSV should go: that file cannot be replaced.
    std::filesystem::remove(dir / "weeks.csv");
    std::filesystem::create_directories(dir / "weeks.csv" / "blocked");
    try {
        report.WriteFiles(dir);
        ADD_FAILURE() << "wrote over a directory";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("weeks.csv"), std::string::npos) << e.what();
    }
    std::ifstream again(dir / "report.md");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
              written);
    EXPECT_FALSE(std::filesystem::exists(dir / "weeks.csv.part"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qv
