/*
 * Checks the on-disk event queue: its size limit, its ids, removal of sent batches, and its
 * refusal of a damaged file. Push adds an event and returns its id, and Names turns peeked entries
 * back into event names so that order can be compared. Restarts are simulated by closing a queue
 * at the end of a scope and opening the same path again. The last test sends awkward player text
 * through Analytics and compares the log file, the queue and the in-memory record.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

#include "platform/Analytics.h"
#include "platform/AnalyticsQueue.h"
#include "support/TempDir.h"

namespace qv {
namespace {

// The queue makes the id first and hands it to the callback, so the stored body can carry the same
// id that the caller gets back.
std::string Push(AnalyticsQueue& queue, const std::string& name) {
    return queue.Push([&](const std::string& id) {
        return nlohmann::json{{"id", id}, {"name", name}}.dump();
    });
}

// A body that is not JSON or has no "name" throws here, which fails the test.
std::vector<std::string> Names(const std::vector<AnalyticsQueue::Entry>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) {
        names.push_back(nlohmann::json::parse(e.body).at("name").get<std::string>());
    }
    return names;
}

TEST(AnalyticsQueue, AFullQueueDropsTheOldestAndCountsThemAcrossRestarts) {
    test::TempDir dir;
    {
        AnalyticsQueue queue(dir.File("outbox.db"), 5);
        for (int i = 1; i <= 12; ++i) {
            EXPECT_FALSE(Push(queue, "e" + std::to_string(i)).empty());
        }
        EXPECT_EQ(queue.Size(), 5);
        // Twelve pushes into room for five lose e1 to e7, so 7 are counted and e8 is the oldest
        // left.
        EXPECT_EQ(queue.Dropped(), 7);
        EXPECT_EQ(Names(queue.Peek(100)), (std::vector<std::string>{"e8", "e9", "e10", "e11", "e12"}));
        EXPECT_EQ(Names(queue.Peek(2)), (std::vector<std::string>{"e8", "e9"}))
            << "a batch is the oldest first";
    }
    AnalyticsQueue reopened(dir.File("outbox.db"), 5);
    EXPECT_EQ(reopened.Size(), 5);
    Push(reopened, "e13");
    EXPECT_EQ(reopened.Size(), 5);
    // The count of 7 is read back from the file, and e13 pushes out e8 to make it 8.
    EXPECT_EQ(reopened.Dropped(), 8);
    EXPECT_EQ(Names(reopened.Peek(1)), (std::vector<std::string>{"e9"}));
}

TEST(AnalyticsQueue, AnIdNamesOneEventForGoodEvenAfterTheQueueEmptiesAndReopens) {
    test::TempDir dir;
    std::set<std::string> ids;
    std::vector<std::string> kept;
    {
        AnalyticsQueue queue(dir.File("outbox.db"), 100);
        for (int i = 0; i < 4; ++i) {
            // insert().second is false for an id already in the set, so a repeat stops the test.
            ASSERT_TRUE(ids.insert(Push(queue, "a")).second);
        }
        for (const auto& e : queue.Peek(100)) {
            kept.push_back(e.id);
        }
        // Removing through the newest seq empties the queue. back() needs a non-empty batch, which
        // the four pushes above provide.
        queue.RemoveThrough(queue.Peek(100).back().seq);
        EXPECT_EQ(queue.Size(), 0);
    }
    {
        AnalyticsQueue queue(dir.File("outbox.db"), 100);
        EXPECT_EQ(queue.Size(), 0) << "a sent batch stays sent after a restart";
        for (int i = 0; i < 4; ++i) {
            // The set still holds the first four ids, so numbering that began again with the
            // emptied queue would collide here.
            EXPECT_TRUE(ids.insert(Push(queue, "b")).second) << "a used id came back after the queue emptied";
        }
    }
    // Another install (another queue file) never makes the same ids.
    AnalyticsQueue other(dir.File("other.db"), 100);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(ids.insert(Push(other, "c")).second);
    }
    EXPECT_EQ(kept.size(), 4u);
}

TEST(AnalyticsQueue, RemovingABatchLeavesWhatCameAfterIt) {
    test::TempDir dir;
    AnalyticsQueue queue(dir.File("outbox.db"), 100);
    for (int i = 1; i <= 6; ++i) {
        Push(queue, "e" + std::to_string(i));
    }
    auto batch = queue.Peek(4);
    Push(queue, "e7");  // arrives while the batch is on its way
    // The cut is by the seq of e4, the last entry peeked, so e7 stays although it was pushed
    // before the removal.
    queue.RemoveThrough(batch.back().seq);
    EXPECT_EQ(Names(queue.Peek(100)), (std::vector<std::string>{"e5", "e6", "e7"}));
}

TEST(AnalyticsQueue, AFileThatIsNotAQueueIsRefusedByName) {
    test::TempDir dir;
    const auto path = dir.File("garbage.db");
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(4096, 'x');
    }
    try {
        AnalyticsQueue queue(path, 10);
        FAIL() << "a damaged queue file was opened";
    } catch (const AnalyticsQueueError& e) {
        EXPECT_NE(std::string(e.what()).find("garbage.db"), std::string::npos) << e.what();
    }
    std::ifstream in(path, std::ios::binary);
    // Refusing the file must leave its bytes as they were, so all 4096 are read back and compared.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(4096, 'x'))
        << "the file was written over";
}

// Whatever the player typed, every sink writes JSON a server or a report can read back, with the text whole
// where it was valid UTF-8.
TEST(AnalyticsQueue, PlayerTextStaysValidJsonInTheFileTheQueueAndTheRecord) {
    // The second name tries to close its string and start a forged line. The fifth is not UTF-8:
    // C3 needs a continuation byte and 28 is not one. The last gives its length, 10, because a
    // plain literal would end at the NUL.
    const std::vector<std::string> names = {
        "Anna",         "\"}]\n{\"name\":\"forged\"",          "back\\slash\ttab",
        "Мария 小明 😀", std::string("bad \xC3\x28 utf8 \xFF"), std::string("nul\0inside", 10),
    };
    test::TempDir dir;
    Analytics analytics;
    ASSERT_TRUE(analytics.OpenFile(dir.File("events.jsonl").string()));
    analytics.SendThrough(std::make_unique<AnalyticsQueue>(dir.File("outbox.db"), 100), nullptr);
    for (const auto& n : names) {
        analytics.Report("appmetrica", "offer_give_name_done", {{"baby_name", n}}, 1);
    }
    std::vector<std::string> lines;
    {
        std::ifstream in(dir.File("events.jsonl"));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
    }
    const auto queued = analytics.Queue()->Peek(100);
    // A raw newline in a name would split its event over two lines and raise this count. The loop
    // below also indexes all three sources by the same i, so it needs equal sizes.
    ASSERT_EQ(lines.size(), names.size());
    ASSERT_EQ(queued.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        for (const std::string& text :
             {lines[i], queued[i].body, Analytics::ToJsonLine(analytics.Events()[i])}) {
            ASSERT_TRUE(nlohmann::json::accept(text)) << text;
            const auto j = nlohmann::json::parse(text);
            EXPECT_EQ(j.at("name"), "offer_give_name_done");
            EXPECT_EQ(j.at("id"), queued[i].id);
            // Index 4 is the malformed name: its text may change, but its lines must still parse
            // and carry the right id.
            const bool validUtf8 = i != 4;
            if (validUtf8) {
                EXPECT_EQ(j.at("params").at("baby_name").get<std::string>(), names[i]);
            }
        }
    }
}

}  // namespace
}  // namespace qv
