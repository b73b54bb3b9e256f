/*
 * Checks how Analytics keeps events in memory, writes them as JSON lines, and limits the size of
 * its log file. The in-memory test reports many events while draining TakeNew, then compares the
 * totals with the bounded record. The file tests use a small limit and read the current file and
 * its ".1" predecessor back through Lines. Numbered events show whether anything was lost,
 * repeated or cut at a turnover.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Analytics.h"
#include "support/TempDir.h"

namespace qv {
namespace {

TEST(AnalyticsTest, ALongRunKeepsTheNewestEventsButCountsThemAll) {
    Analytics analytics;
    // Five times kKeep and a little more, so the record has to discard events well before the end.
    const int total = static_cast<int>(Analytics::kKeep) * 5 + 17;
    analytics.TakeNew();
    size_t handedOut = 0;
    for (int i = 0; i < total; ++i) {
        analytics.Report("appmetrica", i % 2 ? "energy_earned" : "level_start", {{"i", int64_t{i}}}, i);
        // Draining after events 999, 1999 and so on makes the reader keep up; the call after the
        // loop collects the remainder.
        if (i % 1000 == 999) {
            handedOut += analytics.TakeNew().size();
        }
    }
    handedOut += analytics.TakeNew().size();
    EXPECT_EQ(handedOut, static_cast<size_t>(total))
        << "each event is handed out once while the reader keeps up";
    // The record may grow past kKeep between trims, but not past twice that.
    EXPECT_LE(analytics.Events().size(), Analytics::kKeep * 2);
    EXPECT_EQ(std::get<int64_t>(analytics.Events().back().params.at("i")), total - 1);
    // These counts include events that the record no longer holds.
    EXPECT_EQ(analytics.Count("energy_earned") + analytics.Count("level_start"), total);
    EXPECT_TRUE(analytics.TakeNew().empty());
}

TEST(AnalyticsTest, JsonLinesCarryEveryParameterType) {
    // The expected line has its keys in alphabetical order, whatever order the parameters were
    // given in. The last member is left empty and adds no key.
    AnalyticsEvent e{"appmetrica",
                     "vibro_button",
                     {{"vibro_enabled", true}, {"n", int64_t{3}}, {"x", 1.5}, {"s", std::string("a\"b")}},
                     42,
                     {}};
    EXPECT_EQ(
        Analytics::ToJsonLine(e),
        R"({"name":"vibro_button","params":{"n":3,"s":"a\"b","vibro_enabled":true,"x":1.5},"sink":"appmetrica","time":42})");
}

// A file that can't be opened gives an empty list, and a last line without a newline still counts
// as a line.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::vector<std::string> out;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

// The event log is turned over at its size: the newest events are in the file, the ones before them in
// the ".1" file, every line whole, and the two together never much more than twice the limit however
// long the game runs.
TEST(AnalyticsFile, TurnsOverAtItsSizeKeepingOneOldFileAndWholeLines) {
    test::TempDir dir;
    const auto path = dir.File("events.jsonl");
    const auto old = dir.File("events.jsonl.1");
    const int64_t limit = 4096;
    Analytics analytics;
    ASSERT_TRUE(analytics.OpenFile(path.string(), limit));
    int64_t longestLine = 0;
    const int total = 2000;
    for (int i = 0; i < total; ++i) {
        // The padding runs from 0 to 96 characters and starts over, so lines of many lengths meet
        // the limit.
        AnalyticsParams params{{"i", int64_t{i}}, {"pad", std::string(static_cast<size_t>(i % 97), 'x')}};
        AnalyticsEvent e{"appmetrica", "energy_earned", params, i, {}};
        // The extra 1 is the newline. The line is measured before params is moved into Report
        // below.
        longestLine =
            std::max<int64_t>(longestLine, static_cast<int64_t>(Analytics::ToJsonLine(e).size()) + 1);
        analytics.Report("appmetrica", "energy_earned", std::move(params), i);
        ASSERT_LE(static_cast<int64_t>(std::filesystem::file_size(path)), limit) << "event " << i;
    }
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(static_cast<int64_t>(std::filesystem::file_size(old)), limit);
    // A turnover is due only when the next line would not fit, so the old file lacks less than one
    // longest line. If that were 200 bytes, the old file would have to be over 3896.
    EXPECT_GT(static_cast<int64_t>(std::filesystem::file_size(old)), limit - longestLine)
        << "the old file was turned over before it was full";
    EXPECT_FALSE(std::filesystem::exists(dir.File("events.jsonl.2")));

    // Old file then new: consecutive events, the last one the newest, each line a whole event.
    std::vector<std::string> lines = Lines(old);
    for (const auto& l : Lines(path)) {
        lines.push_back(l);
    }
    ASSERT_FALSE(lines.empty());
    // The files hold the tail of the run: 45 lines in all, for example, must be numbered 1955 to
    // 1999 without a gap.
    int64_t expected = total - static_cast<int64_t>(lines.size());
    for (const auto& l : lines) {
        ASSERT_TRUE(nlohmann::json::accept(l)) << l;
        EXPECT_EQ(nlohmann::json::parse(l).at("params").at("i").get<int64_t>(), expected++);
    }
}

// A later run appends to the file it finds and counts what is already there; a line longer than the
// whole limit is written whole, in a file of its own.
TEST(AnalyticsFile, ALaterRunCountsTheFileItFindsAndAHugeLineIsKeptWhole) {
    test::TempDir dir;
    const auto path = dir.File("events.jsonl");
    const int64_t limit = 2048;
    {
        Analytics first;
        ASSERT_TRUE(first.OpenFile(path.string(), limit));
        // Stops once the file has at least 1848 of its 2048 bytes, so little room is left for the
        // next run.
        for (int i = 0; std::filesystem::file_size(path) < static_cast<uintmax_t>(limit - 200); ++i) {
            first.Report("appmetrica", "level_start", {{"i", int64_t{i}}}, i);
        }
    }
    const std::vector<std::string> before = Lines(path);
    Analytics second;
    ASSERT_TRUE(second.OpenFile(path.string(), limit));
    // 1848 bytes plus 300 of padding is already over 2048, so this line fits only if the size
    // found on opening is ignored.
    second.Report("appmetrica", "level_start", {{"pad", std::string(300, 'y')}}, 1);
    EXPECT_EQ(Lines(dir.File("events.jsonl.1")), before)
        << "the earlier run's file was not turned over whole";
    ASSERT_EQ(Lines(path).size(), 1u);

    // A value of 6144 characters is three times the limit by itself. Its file replaces nothing
    // until the next event turns it over.
    second.Report("appmetrica", "offer_give_name_done", {{"baby_name", std::string(3 * limit, 'n')}}, 2);
    const std::vector<std::string> huge = Lines(path);
    ASSERT_EQ(huge.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(huge[0]).at("params").at("baby_name").get<std::string>().size(),
              static_cast<size_t>(3 * limit));
    second.Report("appmetrica", "level_start", {}, 3);
    EXPECT_EQ(Lines(path).size(), 1u) << "the huge line's file is full at once";
    // The huge line has moved to ".1" whole, taking the place of the short line turned over before
    // it.
    EXPECT_EQ(Lines(dir.File("events.jsonl.1")), huge);
}

}  // namespace
}  // namespace qv
