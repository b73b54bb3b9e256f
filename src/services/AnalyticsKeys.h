#pragma once

#include <cstddef>

namespace qv {

class World;

// The analytics services' keys are build settings, never written in code or a log line.
struct AnalyticsKeys {
    // True when the setting holds a key of the service's length. A key of another length is a wiring
    // fault: an ERROR line names the setting (not its value) and the service runs unconfigured.
    static bool Configured(World& world, const char* setting, size_t length, const char* service);
};

}  // namespace qv
