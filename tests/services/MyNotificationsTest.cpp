/*
 * Checks the reminders scheduled when the player leaves the game, and the file that keeps a
 * schedule between runs. The fixture boots a world whose clock the tests set; leaving means moving
 * that clock and then pausing, and what was scheduled is read back grouped by template. Resuming,
 * or booting again on the same save, has to cancel the reminders and clear the HasNotifications
 * flag. The last test needs no world: it opens NotificationService several times on one temporary
 * file.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <map>
#include <string>

#include "income/TimeManager.h"
#include "localization/LanguageLocalizationBase.h"
#include "localization/LanguageLocalizationGame.h"
#include "platform/LocalTime.h"
#include "platform/MemorySaveStore.h"
#include "platform/NotificationService.h"
#include "services/MyNotifications.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

using Type = MyNotifications::NotifcationType;

// Goes through mktime, so the parts are read in the machine's own time zone and the tests hold in
// whichever zone they run. Month is 1 to 12 here and 0 to 11 in tm: June 2026 becomes tm_mon 5 and
// tm_year 126.
int64_t LocalMs(int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // A negative value lets the C library decide whether summer time applies; the 0 left by tm{}
    // would claim standard time and could shift a June time by an hour.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm)) * 1000;
}

constexpr int64_t kMinute = 60'000;

// The scheduled reminders by template, told apart by their text in the current language.
std::map<Type, std::vector<int64_t>> ByTemplate(World& world) {
    std::map<Type, std::vector<int64_t>> out;
    for (const auto& n : world.Notifications().Scheduled()) {
        for (const auto& t : MyNotifications::DefaultTemplates()) {
            // The lookup uses the language current now, so a switch between scheduling and this
            // call would leave reminders unmatched, and unmatched ones are silently left out.
            if (n.text == LLG::Get(t.descriptionData)) {
                out[t.type].push_back(n.fireTimeMs);
            }
        }
    }
    return out;
}

class Reminders : public ::testing::Test {
protected:
    // Takes over the given save. The clock is set before the world boots, so start-up already sees
    // 09:00 on 15 June 2026.
    void Boot(std::unique_ptr<MemorySaveStore> save = nullptr) {
        world.reset();  // one world at a time: each is the current one while it lives
        world = std::make_unique<test::TestWorld>(7, std::move(save));
        world->clock().Set(LocalMs(2026, 6, 15, 9, 0));
        world->Boot();
    }
    World& w() { return world->world(); }
    // The clock moves first because fire times are counted from the moment of the pause.
    void LeaveAt(int64_t when) {
        world->clock().Set(when);
        w().Pause(true);
    }
    // Null until Boot, which a test must call before w() or LeaveAt.
    std::unique_ptr<test::TestWorld> world;
};

// The fixed reminders go by the time the player left; each lands only between 11:00 and 21:59.
TEST_F(Reminders, FixedRemindersAreDroppedOutsideTheAllowedHoursNotMoved) {
    Boot();
    struct Case {
        int hour, minute;
        std::map<Type, int64_t> expected;  // minutes after leaving; a template missing here is dropped
    };
    // The waits are 120, 240, 480 and 960 minutes. Leaving at 9:00 gives 11:00, 13:00, 17:00 and
    // 01:00, so 11:00 sharp is still allowed; leaving at 5:00 puts the first two at 7:00 and 9:00,
    // too early.
    const Case cases[] = {
        {20, 30, {{Type::momMissYou, 960}}},  // 22:30, 00:30, 04:30 dropped; 12:30 the next day kept
        {9,
         0,
         {{Type::checkYourChild, 120},
          {Type::checkYourMom, 240},
          {Type::childGrowing, 480}}},                                     // 01:00 dropped
        {19, 59, {{Type::checkYourChild, 120}, {Type::momMissYou, 960}}},  // 21:59 is the last allowed minute
        {5, 0, {{Type::childGrowing, 480}, {Type::momMissYou, 960}}},      // 13:00 and 21:00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        const int64_t left = LocalMs(2026, 6, 15, c.hour, c.minute);
        LeaveAt(left);
        auto got = ByTemplate(w());
        for (Type fixed : {Type::checkYourMom, Type::checkYourChild, Type::childGrowing, Type::momMissYou}) {
            auto want = c.expected.find(fixed);
            if (want == c.expected.end()) {
                EXPECT_FALSE(got.contains(fixed)) << MyNotifications::TypeName(fixed);
            } else {
                // Indexing an absent type inserts an empty list, so a missing reminder fails here,
                // before element 0 is read.
                ASSERT_EQ(got[fixed].size(), 1u) << MyNotifications::TypeName(fixed);
                EXPECT_EQ(got[fixed][0], left + want->second * kMinute) << MyNotifications::TypeName(fixed);
            }
        }
        // The cases share one world, so this must empty the schedule before the next one leaves.
        w().Pause(false);
        EXPECT_TRUE(w().Notifications().Scheduled().empty()) << "coming back cancels them all";
        EXPECT_EQ(w().Store().GetInt("HasNotifications"), 0);
    }
    const LocalTime at = LocalTime::FromUnixMs(LocalMs(2026, 6, 15, 20, 30) + 960 * kMinute);
    EXPECT_EQ(at.dayOfMonth, 16);
    EXPECT_EQ(at.hour, 12);
    EXPECT_EQ(at.minute, 30);
}

TEST_F(Reminders, TheDailyReminderFollowsItsUnlockAndItsSpecialCases) {
    struct Case {
        const char* what;
        bool unlocked;
        int64_t readyInMinutes;  // the daily reward's wait when the player leaves
        int64_t expected;        // minutes after leaving
        // From 11:00 the waits of 10, 180 and 1440 minutes end at 11:10, 14:00 and 11:00. 18000
        // minutes would end at 23:00, outside the hours, hence 9 for that case.
        int leaveHour = 11;      // so that the expected time falls within the allowed hours
    };
    const Case cases[] = {
        {"ready in 5 minutes: a day later", true, 5, 1440},
        {"ready now: a day later", true, 0, 1440},
        {"ready in 9 minutes: a day later", true, 9, 1440},
        {"ready in 10 minutes: then", true, 10, 10},
        {"ready in 3 hours: then", true, 180, 180},
        {"not unlocked yet: 18000 minutes", false, 180, 18000, 9},  // 21:00 twelve and a half days on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level has to be in the save before the world boots on it, so each case gets its own
        // world.
        auto save = std::make_unique<MemorySaveStore>();
        if (c.unlocked) {
            save->SetInt("Person0PrestigeLevel", 2);  // past her first baby
        }
        Boot(std::move(save));
        TimeManager::DailyReward::Time_DailyTaken();  // the next one a day from now
        const int64_t left = LocalMs(2026, 6, 17, c.leaveHour, 0);
        // The claim is put one day before the wanted ready time. For 5 minutes it falls at 11:05
        // on the 16th, so the next reward is due at 11:05 on the 17th, five minutes after leaving.
        world->clock().Set(left - 1440 * kMinute + c.readyInMinutes * kMinute);
        TimeManager::DailyReward::Time_DailyTaken();
        LeaveAt(left);
        auto got = ByTemplate(w());
        ASSERT_EQ(got[Type::getYourReward].size(), 1u);
        EXPECT_EQ(got[Type::getYourReward][0], left + c.expected * kMinute);
    }
}

TEST_F(Reminders, PausingTwiceSchedulesEachOnceAndAStartCancelsWhatTheLastRunLeft) {
    Boot();
    LeaveAt(LocalMs(2026, 6, 15, 12, 0));
    const size_t once = w().Notifications().Scheduled().size();
    ASSERT_GT(once, 0u);
    w().Pause(true);
    auto got = ByTemplate(w());
    // The total is compared too, since ByTemplate would not show a duplicate whose text matches no
    // template.
    EXPECT_EQ(w().Notifications().Scheduled().size(), once);
    for (const auto& [type, times] : got) {
        EXPECT_EQ(times.size(), 1u) << MyNotifications::TypeName(type);
    }
    EXPECT_EQ(w().Store().GetInt("HasNotifications"), 1);

    // The next start (the app killed in the background): its set-up cancels what is still waiting.
    auto save = std::make_unique<MemorySaveStore>(static_cast<MemorySaveStore&>(w().Store()));
    // Read before Boot destroys this world together with its service and count.
    const int cancelsBefore = w().Notifications().CancelCount();
    EXPECT_GE(cancelsBefore, 2) << "every scheduling starts by cancelling";
    // The copied save still has HasNotifications at 1, as no resume came in between; start-up has
    // to bring it back to 0.
    Boot(std::move(save));
    EXPECT_EQ(w().Notifications().CancelCount(), 1) << "a new service: the set-up cancelled once";
    EXPECT_EQ(w().Store().GetInt("HasNotifications"), 0);
}

TEST_F(Reminders, TextsAreInTheCurrentLanguageAndTheTitleIsNot) {
    Boot();
    // Switched before leaving, because the pause is what produces the texts.
    LanguageLocalizationBase::currentLanguage(Language::German);
    LeaveAt(LocalMs(2026, 6, 15, 12, 0));
    const auto scheduled = w().Notifications().Scheduled();
    ASSERT_FALSE(scheduled.empty());
    bool foundMom = false;
    for (const auto& n : scheduled) {
        EXPECT_EQ(n.title, "Quivanta");
        EXPECT_EQ(n.channel, "default_channel");
        foundMom = foundMom || n.text == "Wie geht es der werdenden Mama? Komm und kümmere dich um sie.";
    }
    EXPECT_TRUE(foundMom);
    ASSERT_EQ(w().Notifications().Channels().size(), 1u);
    EXPECT_EQ(w().Notifications().Channels()[0].name, "Default Channel");
}

TEST(NotificationSchedule, OutlivesTheAppInItsFileAndADamagedFileIsSetAside) {
    test::TempDir dir;
    const std::string path = dir.File("save.db.notifications.json").string();
    {
        NotificationService service(path);
        // Quotes and Cyrillic letters check that the text survives being written to JSON and read
        // back.
        service.Schedule({"Quivanta", "Мама \"скучает\"", "s", "l", "default_channel", 5000});
        service.Schedule({"Quivanta", "two", "s", "l", "default_channel", 9000});
    }
    {
        NotificationService reopened(path);
        ASSERT_EQ(reopened.Scheduled().size(), 2u);
        EXPECT_EQ(reopened.Scheduled()[0].text, "Мама \"скучает\"");
        // At 6000 the reminder for 5000 is due and the one for 9000 is not; taking it must also
        // remove it from the file, which the next opening checks.
        const auto due = reopened.TakeDue(6000);
        ASSERT_EQ(due.size(), 1u);
        EXPECT_EQ(due[0].fireTimeMs, 5000);
    }
    EXPECT_EQ(NotificationService(path).Scheduled().size(), 1u) << "a shown one is off the schedule";
    {
        // The inner block closes the stream, so the cut-off JSON is on disk before the service
        // reads it.
        std::ofstream out(path, std::ios::trunc);
        out << "{\"scheduled\": [";
    }
    // An unreadable file gives an empty schedule and an error text, and its content is kept
    // unchanged beside it under the added ending.
    NotificationService damaged(path);
    EXPECT_TRUE(damaged.Scheduled().empty());
    EXPECT_NE(damaged.LoadError().find("damaged"), std::string::npos);
    std::ifstream kept(path + ".damaged");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{\"scheduled\": [");
}

}  // namespace
}  // namespace qv
