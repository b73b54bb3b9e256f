#pragma once

#include <functional>

#include "core/CoroutineActions.h"
#include "engine/Singleton.h"

namespace qv {

// Offline earnings: remembers when the app was left ("CloseTime"), measures the absence on return and, after
// four full minutes or more, offers a share of the stored income per second for the minutes away, up to the
// offline-time cap of the general upgrades.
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

    // `UIManager.OpenOfflineRewardPanel`. Unset: the request is recorded on the view
    // "UIManager/offlineRewardPanel" ("IsOpen" true, the amount as its text) once no panel is open.
    std::function<void()> openOfflineRewardPanel;

    // The reward for the last measured absence: percent × (ips × 60 × capped minutes / 100). Logs the
    // figures.
    double GetOfflineReward();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    void Initialize() override;

private:
    // Reads the close time and now, then checks after kCheckDelay.
    void StartMeasuring();
    void CheckReward();
    void SaveCloseTime();
    void RequestOfflineRewardPanel();

    CoroutineHandle m_wait;
    bool m_initialized = false;
};

}  // namespace qv
