#include "game/AppServices.h"

#include "platform/AnalyticsQueue.h"
#include "platform/HttpAnalyticsSender.h"
#include "platform/HttpGeolocationService.h"
#include "platform/MemorySaveStore.h"
#include "platform/SimulatedAdService.h"
#include "platform/SqliteSaveStore.h"
#include "platform/StoreRateDialog.h"

namespace qv {

namespace {

// The outbox lives beside the save (or where the settings say); with no server address nothing is sent,
// and the queue is kept only when its place is set outright.
void AttachAnalyticsQueue(Analytics& analytics, const Settings& settings, const std::string& savePath) {
    const std::string url = settings.GetString("analytics_url");
    std::string path = settings.GetString("analytics_queue_path");
    if (path.empty() && !url.empty() && !savePath.empty()) {
        path = savePath + ".analytics.db";
    }
    if (path.empty()) {
        if (!url.empty()) {
            throw SettingsError(
                "analytics_url is set but the events have no place to wait: give a save or "
                "analytics_queue_path");
        }
        return;
    }
    std::unique_ptr<AnalyticsQueue> queue;
    try {
        queue = std::make_unique<AnalyticsQueue>(
            path, static_cast<int64_t>(settings.GetNumber("analytics_queue_max")));
    } catch (const AnalyticsQueueError& e) {
        throw SettingsError(e.what());
    }
    std::unique_ptr<HttpAnalyticsSender> sender;
    if (!url.empty()) {
        HttpAnalyticsSender::Options o;
        o.url = url;
        o.batchSize = static_cast<size_t>(settings.GetNumber("analytics_batch"));
        o.timeoutMs = static_cast<int>(settings.GetNumber("analytics_timeout_ms"));
        o.retryMs = static_cast<int>(settings.GetNumber("analytics_retry_ms"));
        o.maxRetryMs = static_cast<int>(settings.GetNumber("analytics_retry_max_ms"));
        sender = std::make_unique<HttpAnalyticsSender>(*queue, o);
    }
    analytics.SendThrough(std::move(queue), std::move(sender));
}

}  // namespace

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
        s.backups = std::make_unique<SaveBackups>(options.savePath);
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
        !path.empty() && !s.analytics->OpenFile(path, static_cast<int64_t>(app.settings.GetNumber(
                                                          "analytics_file_max_bytes")))) {
        throw SettingsError("analytics_file \"" + path + "\" cannot be opened");
    }
    AttachAnalyticsQueue(*s.analytics, app.settings, options.savePath);
    // The reminders outlive the app beside its save; a memory game keeps them in memory.
    s.notifications = std::make_unique<NotificationService>(
        options.savePath.empty() ? std::string() : options.savePath + ".notifications.json");
    if (!s.notifications->LoadError().empty()) {
        s.log->Error(s.notifications->LoadError());
    }
    s.device = std::make_unique<Device>();
    s.device->SetOpensWithSystem(options.opensLinksWithSystem);
    // No native rate dialog here: asking for it opens the game's store page.
    s.rateDialog = std::make_unique<StoreRateDialog>(*s.device, app.settings.GetString("store_url"));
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
