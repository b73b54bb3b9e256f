#include "game/NotificationList.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/LocalTime.h"

namespace qv {

nlohmann::json NotificationList(World& world) {
    auto scheduled = world.Notifications().Scheduled();
    std::stable_sort(scheduled.begin(), scheduled.end(),
                     [](const auto& a, const auto& b) { return a.fireTimeMs < b.fireTimeMs; });
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : scheduled) {
        const LocalTime t = LocalTime::FromUnixMs(n.fireTimeMs);
        list.push_back({{"title", n.title},
                        {"text", n.text},
                        {"channel", n.channel},
                        {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon},
                        {"fireTimeMs", n.fireTimeMs},
                        {"local", fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", t.year, t.month, t.dayOfMonth,
                                              t.hour, t.minute)}});
    }
    return {{"notifications", list}, {"cancels", world.Notifications().CancelCount()}};
}

nlohmann::json AnalyticsOutbox(World& world) {
    const AnalyticsQueue* queue = world.GetAnalytics().Queue();
    if (!queue) {
        return nullptr;
    }
    nlohmann::json out = {{"pending", queue->Size()}, {"dropped", queue->Dropped()}};
    if (const HttpAnalyticsSender* sender = world.GetAnalytics().Sender()) {
        const auto stats = sender->GetStats();
        out["sent"] = stats.eventsSent;
        out["failures"] = stats.failures;
        out["lastError"] = stats.lastError;
    }
    return out;
}

}  // namespace qv
