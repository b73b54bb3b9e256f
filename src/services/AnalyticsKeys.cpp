#include "services/AnalyticsKeys.h"

#include <fmt/format.h>

#include "engine/World.h"

namespace qv {

bool AnalyticsKeys::Configured(World& world, const char* setting, size_t length, const char* service) {
    const std::string key = world.GetSettings().GetString(setting);
    if (key.empty()) {
        return false;  // no key in this build: events stay in the local sinks
    }
    if (key.size() != length) {
        world.GetLog().Error(
            fmt::format("setting \"{}\" is not a {}-character key ({} characters); the {} "
                        "service runs without one",
                        setting, length, key.size(), service));
        return false;
    }
    return true;
}

}  // namespace qv
