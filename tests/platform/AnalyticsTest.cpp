#include <gtest/gtest.h>

#include "platform/Analytics.h"

namespace qv {
namespace {

TEST(AnalyticsTest, ALongRunKeepsTheNewestEventsButCountsThemAll) {
    Analytics analytics;
    const int total = static_cast<int>(Analytics::kKeep) * 5 + 17;
    analytics.TakeNew();
    size_t handedOut = 0;
    for (int i = 0; i < total; ++i) {
        analytics.Report("appmetrica", i % 2 ? "energy_earned" : "level_start", {{"i", int64_t{i}}}, i);
        if (i % 1000 == 999) {
            handedOut += analytics.TakeNew().size();
        }
    }
    handedOut += analytics.TakeNew().size();
    EXPECT_EQ(handedOut, static_cast<size_t>(total))
        << "each event is handed out once while the reader keeps up";
    EXPECT_LE(analytics.Events().size(), Analytics::kKeep * 2);
    EXPECT_EQ(std::get<int64_t>(analytics.Events().back().params.at("i")), total - 1);
    EXPECT_EQ(analytics.Count("energy_earned") + analytics.Count("level_start"), total);
    EXPECT_TRUE(analytics.TakeNew().empty());
}

TEST(AnalyticsTest, JsonLinesCarryEveryParameterType) {
    AnalyticsEvent e{"appmetrica",
                     "vibro_button",
                     {{"vibro_enabled", true}, {"n", int64_t{3}}, {"x", 1.5}, {"s", std::string("a\"b")}},
                     42,
                     {}};
    EXPECT_EQ(
        Analytics::ToJsonLine(e),
        R"({"name":"vibro_button","params":{"n":3,"s":"a\"b","vibro_enabled":true,"x":1.5},"sink":"appmetrica","time":42})");
}

}  // namespace
}  // namespace qv
