#pragma once

#include <string>
#include <string_view>

#include "engine/Singleton.h"

namespace qv {

// The attribution milestones: counts starts of the game, ads asked for and weeks finished in the save, and
// at each threshold sends the milestone ("sessions_start_3", "ad_performed_inter_5") to the attribution
// service and the hosted suite. A start on a day of the month other than the stored one sends
// "day_1_session" (and so does every start until a first day has passed).
class AFFEventsManager : public Singleton<AFFEventsManager> {
public:
    static constexpr int kSessionThresholds[] = {1, 3, 5, 10};
    static constexpr int kAdsThresholds[] = {5, 10, 20, 30, 50, 100};
    static constexpr int kLevelThresholds[] = {1, 3, 7, 14, 30, 60};

    void Initialize();

    void AddSessionCounter();
    // Every rewarded video or interstitial asked of the ad service, shown or not.
    void AddAdsCounter();
    // Nothing calls this yet; kept so a finished-week milestone needs only its caller.
    void AddLevelFinishedCounter();
    void NewSessionDayCheck();

    int SessionCounter() const { return _sesionCounter; }
    int AdsCounter() const { return _adsCounter; }

private:
    template <size_t N>
    void Count(int& counter, std::string_view key, const int (&thresholds)[N], const char* event);
    void SendMilestone(const std::string& name);

    int _sesionCounter = 0;
    int _adsCounter = 0;
    int _levelFinishedCounter = 0;
};

}  // namespace qv
