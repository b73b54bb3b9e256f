#pragma once

#include <nlohmann/json.hpp>

#include "engine/World.h"

namespace qv {

// The console's `notifications`: what is scheduled on the device, soonest first, with each fire time as
// milliseconds and as the device's local time.
nlohmann::json NotificationList(World& world);

// The analytics outbox for the console's `analytics`: events waiting, dropped and sent; null without one.
nlohmann::json AnalyticsOutbox(World& world);

}  // namespace qv
