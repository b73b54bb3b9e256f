#include "services/AFFEventsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/LocalTime.h"
#include "rewards/MyIronSource.h"
#include "services/AnalyticsReporter.h"
#include "services/ServicesSaveKeys.h"

namespace qv {

namespace {

// A counter read from the save; a damaged (negative) one counts on from 0 and is left in the save until
// the next count writes it.
int ReadCounter(World& world, const SaveKey& key) {
    const int stored = world.Store().GetInt(key, 0);
    if (stored < 0) {
        world.GetLog().Error(
            fmt::format("save key \"{}\" holds {}, not a count; counting from 0", key.Name(), stored));
        return 0;
    }
    return stored;
}

}  // namespace

void AFFEventsManager::Initialize() {
    World& w = world();
    _sesionCounter = ReadCounter(w, ServicesSaveKeys::SesionCounter);
    _adsCounter = ReadCounter(w, ServicesSaveKeys::AdsCounter);
    _levelFinishedCounter = ReadCounter(w, ServicesSaveKeys::LevelFinishedCounter);
    if (MyIronSource* ads = MyIronSource::Instance()) {
        ads->addAdsCounter = [] {
            if (AFFEventsManager* milestones = AFFEventsManager::Instance()) {
                milestones->AddAdsCounter();
            }
        };
    }
    AddSessionCounter();
    NewSessionDayCheck();
}

template <size_t N>
void AFFEventsManager::Count(int& counter, std::string_view key, const int (&thresholds)[N],
                             const char* event) {
    if (counter == std::numeric_limits<int>::max()) {
        return;  // past every threshold long ago
    }
    ++counter;
    world().Store().SetInt(key, counter);
    if (std::find(std::begin(thresholds), std::end(thresholds), counter) != std::end(thresholds)) {
        SendMilestone(fmt::format(fmt::runtime(event), counter));
    }
}

void AFFEventsManager::AddSessionCounter() {
    Count(_sesionCounter, ServicesSaveKeys::SesionCounter, kSessionThresholds, "sessions_start_{0}");
}

void AFFEventsManager::AddAdsCounter() {
    Count(_adsCounter, ServicesSaveKeys::AdsCounter, kAdsThresholds, "ad_performed_inter_{0}");
}

void AFFEventsManager::AddLevelFinishedCounter() {
    Count(_levelFinishedCounter, ServicesSaveKeys::LevelFinishedCounter, kLevelThresholds,
          "level_{0}_finished");
}

void AFFEventsManager::NewSessionDayCheck() {
    SaveStore& store = world().Store();
    const int today = LocalTime::FromUnixMs(world().Clock().NowUnixMs()).dayOfMonth;
    // The first start stores its day: left unwritten, the key would keep reading as today and every start
    // would count as a first one for ever.
    if (!store.HasKey(ServicesSaveKeys::FirstOpenDay)) {
        SendMilestone("day_1_session");
        store.SetInt(ServicesSaveKeys::FirstOpenDay, today);
        return;
    }
    if (store.GetInt(ServicesSaveKeys::FirstOpenDay, today) != today) {
        SendMilestone("day_1_session");
        store.SetInt(ServicesSaveKeys::FirstOpenDay, today);
    }
}

void AFFEventsManager::SendMilestone(const std::string& name) {
    AnalyticsReporter::ReportTo(AnalyticsReporter::kAttribution, name);
    AnalyticsReporter::ReportSuite(name);
}

}  // namespace qv
