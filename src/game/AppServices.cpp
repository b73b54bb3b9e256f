#include "game/AppServices.h"

#include "platform/HttpGeolocationService.h"
#include "platform/MemorySaveStore.h"
#include "platform/SimulatedAdService.h"
#include "platform/SqliteSaveStore.h"

namespace qv {

AppServices MakeAppServices(const AppOptions& options) {
    AppServices app;
    if (!options.settingsPath.empty()) {
        app.settings = Settings::FromFile(options.settingsPath);
    }
    PlatformServices& s = app.services;
    if (options.savePath.empty()) {
        s.store = std::make_unique<MemorySaveStore>();
    } else {
        s.store = std::make_unique<SqliteSaveStore>(options.savePath);
    }
    if (options.clockMs >= 0) {
        auto fake = std::make_unique<FakeClock>(options.clockMs);
        app.clock = fake.get();
        s.clock = std::move(fake);
    } else {
        auto offset = std::make_unique<OffsetClock>();
        app.clock = offset.get();
        s.clock = std::move(offset);
    }
    s.log = std::make_unique<Log>();
    if (std::string path = app.settings.GetString("log_file"); !path.empty() && !s.log->OpenFile(path)) {
        throw SettingsError("log_file \"" + path + "\" cannot be opened");
    }
    s.analytics = std::make_unique<Analytics>();
    if (std::string path = app.settings.GetString("analytics_file");
        !path.empty() && !s.analytics->OpenFile(path)) {
        throw SettingsError("analytics_file \"" + path + "\" cannot be opened");
    }
    s.device = std::make_unique<Device>();
    s.device->SetOpensWithSystem(options.opensLinksWithSystem);
    // No address: the lookup fails at once, as offline, and a first start asks for consent.
    const std::string geolocationUrl =
        options.geolocationUrl.empty() ? app.settings.GetString("geolocation_url") : options.geolocationUrl;
    s.geolocation = std::make_unique<HttpGeolocationService>(
        geolocationUrl, static_cast<int>(app.settings.GetNumber("geolocation_timeout_ms")));
    if (!options.language.empty()) {
        if (!LanguageFromCode(options.language)) {
            throw SettingsError("unknown language \"" + options.language +
                                "\" (en, zh, fr, de, it, ru, es, pt)");
        }
        s.device->SetSystemLanguage(options.language);
    }
    if (!options.remoteConfigPath.empty()) {
        s.remoteConfig = std::make_unique<FileRemoteConfigService>(options.remoteConfigPath);
    } else if (std::string url = app.settings.GetString("remote_config_url"); !url.empty()) {
        std::string kept = app.settings.GetString("remote_config_kept_path");
        if (kept.empty() && !options.savePath.empty()) {
            kept = options.savePath + ".remote.json";
        }
        s.remoteConfig = std::make_unique<HttpRemoteConfigService>(
            url, static_cast<int>(app.settings.GetNumber("remote_config_timeout_ms")), kept);
    }
    try {
        s.ads = std::make_unique<SimulatedAdService>(SimulatedAdService::OptionsFromSettings(app.settings));
    } catch (const SettingsError& e) {
        throw SettingsError(options.settingsPath.empty()
                                ? std::string(e.what())
                                : "settings file \"" + options.settingsPath + "\": " + e.what());
    }
    s.settings = std::make_unique<Settings>(app.settings);
    return app;
}

}  // namespace qv
