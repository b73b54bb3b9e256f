// Feeds arbitrary bytes to the game as its settings file, and uses what is taken the way the app does: the
// ad network's options and the time-outs as whole milliseconds. A settings file is taken whole or refused
// with a reason; UBSan checks the conversions.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/Settings.h"
#include "platform/SimulatedAdService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/qv-fuzz-settings-" + std::to_string(::getpid()) + ".json";
    static const bool removed = std::atexit([] { std::remove(path.c_str()); }) == 0;
    (void)removed;
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        const qv::Settings settings = qv::Settings::FromFile(path);
        volatile int timeouts = static_cast<int>(settings.GetNumber("remote_config_timeout_ms")) +
                                static_cast<int>(settings.GetNumber("geolocation_timeout_ms"));
        (void)timeouts;
        for (const char* key : {"remote_config_url", "remote_config_kept_path", "analytics_file", "log_file",
                                "geolocation_url", "ads_app_key"}) {
            settings.GetString(key);
        }
        try {
            qv::SimulatedAdService::OptionsFromSettings(settings);
        } catch (const qv::SettingsError&) {
            // an ad rate or length out of range: the app refuses to start with this message
        }
    } catch (const qv::SettingsError& e) {
        if (std::string(e.what()).find(path) == std::string::npos) {
            std::fprintf(stderr, "a settings refusal that does not name the file: %s\n", e.what());
            std::abort();
        }
    }
    return 0;
}
