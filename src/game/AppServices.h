#pragma once

#include <cstdint>
#include <string>

#include "engine/PlatformServices.h"
#include "platform/Clock.h"
#include "platform/Settings.h"

namespace qv {

// What the apps (console, window, simulator) are started with.
struct AppOptions {
    std::string savePath;          // SQLite save; memory only when empty
    std::string settingsPath;      // settings file; built-in settings when empty
    std::string remoteConfigPath;  // a local JSON file used as the fetched remote values
    int64_t clockMs = -1;          // a frozen wall clock starting here; the system clock when negative
    std::string language;          // forces the system language ("de", "zh", …) when set
    std::string geolocationUrl;    // the country lookup's address; the settings' "geolocation_url" when empty
    bool opensLinksWithSystem = false;  // links go to xdg-open as well as being recorded (the window)
};

// The platform services of a real app run. Throws SaveStoreError (damaged save) or SettingsError
// (broken settings file) with a message naming the file; nothing is written then.
struct AppServices {
    PlatformServices services;
    AdjustableClock* clock = nullptr;  // owned by `services`
    Settings settings;
};
AppServices MakeAppServices(const AppOptions& options);

}  // namespace qv
