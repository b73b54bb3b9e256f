#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Singleton.h"

namespace qv {

// The reminders that call the player back. Going to the background (or quitting) schedules one
// notification per template, at its fire time, in the current language; a time outside 11:00-21:59 on
// the device's clock is dropped, not moved. Coming back cancels them all.
class MyNotifications : public Singleton<MyNotifications> {
public:
    enum class NotifcationType {
        giftWaitYou = 0,
        getYourReward = 1,
        freeSpinAvailable = 2,
        checkYourMom = 3,
        checkYourChild = 4,
        childGrowing = 5,
        momMissYou = 6,
    };
    struct NotificationData {
        std::string title;
        std::string descriptionData;  // the text entry of the body
        std::string smallIconId;
        std::string largeIconId;
        NotifcationType type = NotifcationType::checkYourMom;
    };

    static constexpr const char* kChannelId = "default_channel";
    static constexpr int kFirstHour = 11;
    static constexpr int kLastHour = 21;
    // A daily reward this close is announced a day later instead: the player would be back before it.
    static constexpr double kDailySoonMinutes = 10.0;
    static constexpr double kDailyLaterMinutes = 1440.0;
    static constexpr double kDailyLockedMinutes = 18000.0;

    // The templates, in the order they are scheduled.
    std::vector<NotificationData> notificationData = DefaultTemplates();
    // Not read by any flow; kept with the other fields of the scene object.
    std::vector<int> intervals = {2, 4, 8, 24};

    void Initialize() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Cancels everything, then schedules every template whose fire time is within the allowed hours.
    void ScheduleAll();
    // When the template would fire, from now (ms since 1970).
    int64_t FireTime(NotifcationType type, int64_t nowMs) const;
    static bool AllowedHour(int64_t fireTimeMs);

    static std::vector<NotificationData> DefaultTemplates();
    static const char* TypeName(NotifcationType type);

private:
    void CancelAll();
};

}  // namespace qv
