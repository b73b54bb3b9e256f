#pragma once

#include <cstdint>
#include <functional>

#include "core/CoroutineActions.h"
#include "engine/Singleton.h"

namespace qv {

// Offline earnings: remembers when the app was left ("CloseTime"), measures the absence on return and, after
// four full minutes or more, offers a share of the stored income per second for the minutes away, up to the
// offline-time cap of the general upgrades.
//
// The wall clock is the player's to move, so time away is paid once for any span of it: the offline clock
// keeps the latest moment it has accounted for ("OfflinePaidUpTo": seen while the game ran, or measured at
// a return) and never pays time before it. A clock set back and forward again pays nothing.
class OfflineBonus : public Singleton<OfflineBonus> {
public:
    // Seconds of game time between a return and the offer, so the game scene has settled.
    static constexpr float kCheckDelay = 3.0f;
    // Offers below this are not shown.
    static constexpr double kMinimumOffer = 100.0;

    double pastCloseTime = 0.0;  // ms, the stored close time read at start or return
    double nowTime = 0.0;        // ms, now at that moment
    double timeToReward = 0.0;   // minutes away, measured at the last return
    double reward = 0.0;         // the last offline reward computed

    // `UIManager.OpenOfflineRewardPanel` with the amount of one return. Unset: the request is recorded on
    // the view "UIManager/offlineRewardPanel" ("IsOpen" true, the amount as its text) once no panel is open.
    std::function<void(double amount)> openOfflineRewardPanel;

    // The reward for the last measured absence: percent × (ips × 60 × capped minutes / 100). Logs the
    // figures.
    double GetOfflineReward();

    // What the last measured absence is paid from, for the offer to show: the minutes away, the minutes
    // paid (up to the cap), the cap, and the energy a second paid for them.
    struct Offer {
        double minutesAway = 0.0;
        double minutesPaid = 0.0;
        double capMinutes = 0.0;
        double energyPerSecond = 0.0;
    };
    Offer LastOffer() const;

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    void Initialize() override;

private:
    // Reads the close time and now, then checks after kCheckDelay. Each return keeps its own measure.
    void StartMeasuring();
    void CheckReward(double closeTime, double now, double from);
    void SaveCloseTime();
    void RequestOfflineRewardPanel(double amount);
    // The latest moment accounted for: the saved one, or a later moment this run has seen.
    double PaidUpTo();
    double Now() const;

    double m_latestSeen = 0.0;  // ms; the wall clock as this run has seen it at most
    bool m_initialized = false;
};

}  // namespace qv
