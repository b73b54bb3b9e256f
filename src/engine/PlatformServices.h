#pragma once

#include <memory>

#include "platform/AdService.h"
#include "platform/Analytics.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/GeolocationService.h"
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "platform/NotificationService.h"
#include "platform/RateDialog.h"
#include "platform/RemoteConfigService.h"
#include "platform/SaveBackups.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"

namespace qv {

// The platform services a World talks to. The save store must be given (a World that quietly played on a
// memory save would lose the player's game); the other missing ones are filled with in-memory defaults.
struct PlatformServices {
    // Services with a save in memory only: tests and tools that keep nothing ask for it in so many words.
    static PlatformServices WithMemoryStore();

    std::unique_ptr<SaveStore> store;
    std::unique_ptr<WallClock> clock;
    std::unique_ptr<Log> log;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<Device> device;
    std::unique_ptr<RemoteConfigService> remoteConfig;
    std::unique_ptr<RateDialog> rateDialog;
    // Missing: a schedule in memory only.
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<AdService> ads;
    // Missing: a device outside the consent countries, answered at once, so a test world boots to the game.
    std::unique_ptr<GeolocationService> geolocation;
    // The app's settings (service addresses, the maker's pages); the built-in ones when missing.
    std::unique_ptr<Settings> settings;
    // The backups beside the save file; none for a save in memory.
    std::unique_ptr<SaveBackups> backups;
};

}  // namespace qv
