/*
 * Schedules local reminders when the app is paused or quits and withdraws them when it returns.
 * ScheduleAll empties the service, reads the clock once, asks FireTime for each template's moment
 * and hands on those that AllowedHour accepts. The stored HasNotifications value links one run to
 * the next: scheduling sets it, CancelAll clears it, and Initialize reads it to withdraw what an
 * earlier run left behind.
 */
#include "services/MyNotifications.h"

#include <algorithm>
#include <cmath>

#include "balance/FirebaseParser.h"
#include "income/TimeManager.h"
#include "localization/LanguageLocalizationGame.h"
#include "platform/LocalTime.h"
#include "platform/NotificationService.h"
#include "rewards/DailyGiftRules.h"
#include "services/ServicesSaveKeys.h"

namespace qv {

namespace {

int64_t MinutesFrom(int64_t nowMs, double minutes) {
    // Minutes may be fractional and are rounded to a whole millisecond: 0.5 becomes 30,000 ms.
    return nowMs + static_cast<int64_t>(std::llround(minutes * 60'000.0));
}

// The wait to a wall-clock deadline in minutes; one already due is due now.
double MinutesLeft(const TimeDifference& d) {
    return std::max(0.0, d.TotalMinutes());
}

}  // namespace

std::vector<MyNotifications::NotificationData> MyNotifications::DefaultTemplates() {
    std::vector<NotificationData> out;
    for (NotifcationType type :
         {NotifcationType::giftWaitYou, NotifcationType::getYourReward, NotifcationType::freeSpinAvailable,
          NotifcationType::checkYourMom, NotifcationType::checkYourChild, NotifcationType::childGrowing,
          NotifcationType::momMissYou}) {
        // The second field is a text key, not the text: giftWaitYou gives
        // "notifications.giftWaitYou", which ScheduleAll looks up when it schedules. A string
        // changed in TypeName therefore changes the key too.
        out.push_back(
            {"Quivanta", std::string("notifications.") + TypeName(type), "icon_small", "icon_large", type});
    }
    return out;
}

const char* MyNotifications::TypeName(NotifcationType type) {
    switch (type) {
        case NotifcationType::giftWaitYou:
            return "giftWaitYou";
        case NotifcationType::getYourReward:
            return "getYourReward";
        case NotifcationType::freeSpinAvailable:
            return "freeSpinAvailable";
        case NotifcationType::checkYourMom:
            return "checkYourMom";
        case NotifcationType::checkYourChild:
            return "checkYourChild";
        case NotifcationType::childGrowing:
            return "childGrowing";
        case NotifcationType::momMissYou:
            return "momMissYou";
    }
    return "unknown";
}

void MyNotifications::Initialize() {
    world().Notifications().RegisterChannel({kChannelId, "Default Channel", "Generic notifications", 4});
    // A 1 here was left by a run that scheduled its reminders and ended before it could cancel
    // them.
    if (world().Store().GetInt(ServicesSaveKeys::HasNotifications, 0) == 1) {
        CancelAll();
    }
}

void MyNotifications::CancelAll() {
    world().Notifications().CancelAll();
    world().Store().SetInt(ServicesSaveKeys::HasNotifications, 0);
}

void MyNotifications::OnApplicationPause(bool paused) {
    if (paused) {
        ScheduleAll();
    } else if (world().Store().GetInt(ServicesSaveKeys::HasNotifications, 0) == 1) {
        CancelAll();
    }
}

void MyNotifications::OnApplicationQuit() {
    ScheduleAll();
}

int64_t MyNotifications::FireTime(NotifcationType type, int64_t nowMs) const {
    switch (type) {
        case NotifcationType::giftWaitYou:
            return MinutesFrom(nowMs, MinutesLeft(TimeManager::Gift::GetCurrentTimeToNextGiftDifference()));
        case NotifcationType::freeSpinAvailable:
            return MinutesFrom(nowMs, MinutesLeft(TimeManager::Roulette::GetCurrentTimeDifference()));
        case NotifcationType::getYourReward: {
            FirebaseParser* balance = FirebaseParser::Instance();
            // Without balance data, or while the daily gift is locked, there is no deadline to
            // wait for, so the fixed 18,000 minutes (12.5 days) apply.
            if (!balance || !DailyGiftRules::Unlocked(balance->dailyData.weekToShow)) {
                return MinutesFrom(nowMs, kDailyLockedMinutes);
            }
            const double t = MinutesLeft(TimeManager::DailyReward::GetCurrentTimeDifference());
            // With 9 minutes left, or none, the reminder moves to 1440 minutes from now; with
            // exactly 10 left it stays at 10.
            return MinutesFrom(nowMs, t < kDailySoonMinutes ? kDailyLaterMinutes : t);
        }
        case NotifcationType::checkYourMom:
            return MinutesFrom(nowMs, 240);
        case NotifcationType::checkYourChild:
            return MinutesFrom(nowMs, 120);
        case NotifcationType::childGrowing:
            return MinutesFrom(nowMs, 480);
        case NotifcationType::momMissYou:
            return MinutesFrom(nowMs, 960);
    }
    return nowMs;
}

bool MyNotifications::AllowedHour(int64_t fireTimeMs) {
    const int hour = LocalTime::FromUnixMs(fireTimeMs).hour;
    // Only the local hour counts. A 240-minute reminder set at 17:30 falls at 21:30 and passes;
    // set at 18:30 it falls at 22:30 and is dropped.
    return hour >= kFirstHour && hour <= kLastHour;
}

void MyNotifications::ScheduleAll() {
    NotificationService& service = world().Notifications();
    // A pause followed by a quit runs this twice; clearing first keeps the second pass from
    // doubling the reminders.
    service.CancelAll();
    const int64_t now = world().Clock().NowUnixMs();
    for (const NotificationData& data : notificationData) {
        const int64_t fire = FireTime(data.type, now);
        if (!AllowedHour(fire)) {
            continue;
        }
        service.Schedule({data.title, LLG::Get(data.descriptionData), data.smallIconId, data.largeIconId,
                          kChannelId, fire});
    }
    // Set even if the hour check dropped every template.
    world().Store().SetInt(ServicesSaveKeys::HasNotifications, 1);
}

}  // namespace qv
