#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/AnalyticsQueue.h"
#include "platform/HttpAnalyticsSender.h"
#include "support/TempDir.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

// A loopback collector: records every batch it is sent (as the ids in it) and answers as the test says.
class Collector {
public:
    // Answers one request: the HTTP status, or 0 to hold it until `release` or the test ends.
    std::function<int(int request)> answer = [](int) { return 200; };

    Collector() {
        m_server.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            std::vector<std::string> ids;
            auto body = nlohmann::json::parse(req.body, nullptr, false);
            if (body.is_object() && body.contains("events")) {
                for (const auto& e : body["events"]) {
                    ids.push_back(e.at("id").get<std::string>());
                }
            }
            int n = 0;
            {
                std::lock_guard lock(m_mutex);
                n = static_cast<int>(m_batches.size());
                m_batches.push_back(ids);
                m_times.push_back(std::chrono::steady_clock::now());
            }
            int status = answer(n);
            if (status == 0) {
                while (!release && !m_ending) {
                    std::this_thread::sleep_for(5ms);
                }
                status = 200;
            }
            res.status = status;
            res.set_content("{}", "application/json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~Collector() {
        m_ending = true;
        m_server.stop();
        m_thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/events"; }
    std::vector<std::vector<std::string>> Batches() const {
        std::lock_guard lock(m_mutex);
        return m_batches;
    }
    std::vector<std::chrono::steady_clock::time_point> Times() const {
        std::lock_guard lock(m_mutex);
        return m_times;
    }
    std::atomic<bool> release{false};

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<std::vector<std::string>> m_batches;
    std::vector<std::chrono::steady_clock::time_point> m_times;
    std::atomic<bool> m_ending{false};
};

std::vector<std::string> PushEvents(AnalyticsQueue& queue, int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
        ids.push_back(queue.Push([&](const std::string& id) {
            return nlohmann::json{{"id", id}, {"name", "energy_earned"}, {"params", {{"i", i}}}}.dump();
        }));
    }
    return ids;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit = 30s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

HttpAnalyticsSender::Options Quick(const Collector& c, size_t batch) {
    HttpAnalyticsSender::Options o;
    o.url = c.Url();
    o.batchSize = batch;
    o.timeoutMs = 300;
    o.retryMs = 20;
    o.maxRetryMs = 80;
    return o;
}

// The ids the collector has, in the order it first saw them.
std::vector<std::string> FirstSeen(const std::vector<std::vector<std::string>>& batches) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& b : batches) {
        for (const auto& id : b) {
            if (seen.insert(id).second) {
                out.push_back(id);
            }
        }
    }
    return out;
}

TEST(HttpAnalyticsSender, BatchesArriveInOrderAndLeaveTheQueueOnlyWhenTaken) {
    test::TempDir dir;
    Collector collector;
    AnalyticsQueue queue(dir.File("outbox.db"), 1000);
    const auto ids = PushEvents(queue, 23);
    HttpAnalyticsSender sender(queue, Quick(collector, 5));
    ASSERT_TRUE(WaitUntil([&] { return queue.Size() == 0; }));
    const auto batches = collector.Batches();
    ASSERT_EQ(batches.size(), 5u);
    for (size_t i = 0; i + 1 < batches.size(); ++i) {
        EXPECT_EQ(batches[i].size(), 5u);
    }
    std::vector<std::string> all;
    for (const auto& b : batches) {
        all.insert(all.end(), b.begin(), b.end());
    }
    EXPECT_EQ(all, ids) << "every event once, in the order queued";
    // Events queued later are sent when the sender is woken.
    const auto more = PushEvents(queue, 3);
    sender.Wake();
    ASSERT_TRUE(WaitUntil([&] { return queue.Size() == 0; }));
    EXPECT_EQ(collector.Batches().back(), more);
    EXPECT_EQ(sender.GetStats().eventsSent, 26);
}

// A server that errs, one that holds the request past the time-out, and a port nobody listens on: all keep
// the events queued, and they all arrive, in order, once a server takes them.
TEST(HttpAnalyticsSender, AServerThatFailsOrHangsLosesNothing) {
    struct Case {
        const char* what;
        std::function<int(int)> answer;
    };
    const Case cases[] = {
        {"HTTP 500 three times", [](int n) { return n < 3 ? 500 : 200; }},
        {"HTTP 404 then 503", [](int n) { return n == 0   ? 404
                                                 : n == 1 ? 503
                                                          : 200; }},
        {"a redirect is no acknowledgement", [](int n) { return n < 2 ? 302 : 200; }},
        {"holds the first two requests past the time-out", [](int n) { return n < 2 ? 0 : 200; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        Collector collector;
        collector.answer = c.answer;
        AnalyticsQueue queue(dir.File("outbox.db"), 1000);
        const auto ids = PushEvents(queue, 12);
        HttpAnalyticsSender sender(queue, Quick(collector, 4));
        ASSERT_TRUE(WaitUntil([&] { return collector.Batches().size() >= 2; }));
        EXPECT_EQ(queue.Size(), 12) << "nothing left the queue before the server took it";
        ASSERT_TRUE(WaitUntil([&] { return queue.Size() == 0; }));
        EXPECT_EQ(FirstSeen(collector.Batches()), ids);
        EXPECT_GE(sender.GetStats().failures, 2);
        EXPECT_FALSE(sender.GetStats().lastError.empty());
    }
}

TEST(HttpAnalyticsSender, NoServerListeningKeepsEverythingAndWaitsLongerEachTime) {
    test::TempDir dir;
    AnalyticsQueue queue(dir.File("outbox.db"), 1000);
    PushEvents(queue, 7);
    std::string url;
    {
        Collector gone;  // a port that was just free
        url = gone.Url();
    }
    HttpAnalyticsSender::Options o;
    o.url = url;
    o.timeoutMs = 200;
    o.retryMs = 40;
    o.maxRetryMs = 160;
    {
        HttpAnalyticsSender sender(queue, o);
        ASSERT_TRUE(WaitUntil([&] { return sender.GetStats().failures >= 4; }));
    }
    EXPECT_EQ(queue.Size(), 7);

    // The waits between attempts double: 40, 80, 160, 160 ms at least.
    Collector collector;
    collector.answer = [](int) { return 500; };
    o.url = collector.Url();
    HttpAnalyticsSender sender(queue, o);
    ASSERT_TRUE(WaitUntil([&] { return collector.Times().size() >= 5; }));
    sender.Stop();
    const auto t = collector.Times();
    const int expected[] = {40, 80, 160, 160};
    for (size_t i = 0; i < 4; ++i) {
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(t[i + 1] - t[i]).count();
        EXPECT_GE(gap, expected[i] - 5) << "attempt " << i + 1;
    }
    EXPECT_EQ(queue.Size(), 7);
}

// The game is killed after the server took a batch and before its answer came back: the next run sends
// that batch again, with the same ids, and nothing goes missing.
TEST(HttpAnalyticsSender, AKillBetweenSendingAndTheAnswerSendsAtMostADuplicate) {
    test::TempDir dir;
    const auto path = dir.File("outbox.db");
    std::vector<std::string> ids;
    std::vector<std::string> seenBeforeKill;
    {
        Collector collector;
        collector.answer = [](int n) { return n == 1 ? 0 : 200; };  // the second batch never gets its answer
        AnalyticsQueue queue(path, 1000);
        ids = PushEvents(queue, 10);
        HttpAnalyticsSender::Options o = Quick(collector, 4);
        o.timeoutMs = 60'000;
        HttpAnalyticsSender sender(queue, o);
        ASSERT_TRUE(WaitUntil([&] { return collector.Batches().size() == 2; }));
        sender.Stop();  // the kill: the request is cut before the server's answer
        seenBeforeKill = FirstSeen(collector.Batches());
        EXPECT_EQ(seenBeforeKill.size(), 8u);
        EXPECT_EQ(queue.Size(), 6) << "only the acknowledged batch left the queue";
    }
    Collector next;
    AnalyticsQueue queue(path, 1000);
    HttpAnalyticsSender sender(queue, Quick(next, 4));
    ASSERT_TRUE(WaitUntil([&] { return queue.Size() == 0; }));
    const auto resent = FirstSeen(next.Batches());
    EXPECT_EQ(std::vector<std::string>(resent.begin(), resent.begin() + 2),
              std::vector<std::string>(ids.begin() + 4, ids.begin() + 6))
        << "the unanswered batch goes again first, under the same ids";
    std::set<std::string> union_(seenBeforeKill.begin(), seenBeforeKill.end());
    union_.insert(resent.begin(), resent.end());
    EXPECT_EQ(union_, std::set<std::string>(ids.begin(), ids.end())) << "an event was lost";
    EXPECT_EQ(resent.size(), 6u) << "the acknowledged batch was sent again";
}

TEST(HttpAnalyticsSender, StoppingCutsAHeldRequestAtOnce) {
    test::TempDir dir;
    Collector collector;
    collector.answer = [](int) { return 0; };
    AnalyticsQueue queue(dir.File("outbox.db"), 100);
    PushEvents(queue, 3);
    HttpAnalyticsSender::Options o = Quick(collector, 10);
    o.timeoutMs = 60'000;
    HttpAnalyticsSender sender(queue, o);
    ASSERT_TRUE(WaitUntil([&] { return collector.Batches().size() == 1; }));
    const auto start = std::chrono::steady_clock::now();
    sender.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << "the game's exit waited on the server";
    EXPECT_EQ(queue.Size(), 3);
}

}  // namespace
}  // namespace qv
