/*
 * Pushes awkward text through the analytics sinks and checks that the same text comes out of each.
 * Analytics writes events to a file and also hands them to an AnalyticsQueue, from which an
 * HttpAnalyticsSender posts batches to a loopback server that keeps the raw bodies. Sending runs
 * in the background, so a test waits for the queue to empty before it reads the server. The second
 * test starts from a name typed in a booted game and compares the sinks, and the console's answer,
 * with the name in the save.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/Console.h"
#include "platform/Analytics.h"
#include "platform/AnalyticsQueue.h"
#include "platform/HttpAnalyticsSender.h"
#include "progression/ProgressionTestSupport.h"
#include "rewards/CongratulationsPanel.h"
#include "services/AnalyticsReporter.h"
#include "support/TempDir.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

// A loopback studio server that keeps every request body as it came.
class RawCollector {
public:
    // The port is bound before the thread starts, so Url() is right as soon as the constructor
    // returns. Any free port will do, which lets several tests run side by side.
    RawCollector() {
        m_server.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on the server's threads while the test thread may be in Events(),
            // so both take the lock.
            std::lock_guard lock(m_mutex);
            m_bodies.push_back(req.body);
            res.status = 200;
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Waits until the server is really listening, so that a stop() from the destructor cannot
        // come too early and leave the join waiting.
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~RawCollector() {
        // listen_after_bind() returns only once the server is stopped, so stop() has to come
        // before join().
        m_server.stop();
        m_thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/events"; }
    // Every event the server was sent, each batch read as JSON; a batch that is not JSON fails the test.
    std::vector<nlohmann::json> Events() const {
        std::lock_guard lock(m_mutex);
        std::vector<nlohmann::json> out;
        for (const std::string& body : m_bodies) {
            // A failed EXPECT does not end the function, so the check is made again below to keep
            // parse() from throwing on a bad body.
            EXPECT_TRUE(nlohmann::json::accept(body)) << body.substr(0, 200);
            if (nlohmann::json::accept(body)) {
                const nlohmann::json batch = nlohmann::json::parse(body);
                for (const auto& e : batch.at("events")) {
                    out.push_back(e);
                }
            }
        }
        return out;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    // Mutable because Events() is const and still has to lock.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_bodies;
};

// The retry delays of 10 and 50 ms are tiny beside the 30 s that WaitForEmpty() allows, so a
// failed post need not use up the wait.
std::unique_ptr<HttpAnalyticsSender> SenderTo(AnalyticsQueue& queue, const RawCollector& server) {
    HttpAnalyticsSender::Options o;
    o.url = server.Url();
    o.timeoutMs = 2000;
    o.retryMs = 10;
    o.maxRetryMs = 50;
    return std::make_unique<HttpAnalyticsSender>(queue, o);
}

// Polls every 5 ms and gives up after 30 s by returning false, which leaves it to the caller to
// fail the test. The steady clock keeps the limit right if the system time is changed.
bool WaitForEmpty(const AnalyticsQueue& queue) {
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (queue.Size() > 0) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Expects one JSON value per line, so a line break written unescaped would split an event and fail
// here. A file that cannot be opened gives an empty list, which the callers' checks on size or
// name then catch.
std::vector<nlohmann::json> FileEvents(const std::filesystem::path& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << line.substr(0, 200);
        if (nlohmann::json::accept(line)) {
            out.push_back(nlohmann::json::parse(line));
        }
    }
    return out;
}

// Characters 1 to 31 and then 127. Zero is left out because it has a case of its own.
std::string AllControlCharacters() {
    std::string s;
    for (int c = 1; c < 0x20; ++c) {
        s += static_cast<char>(c);
    }
    return s + '\x7f';
}

// Texts from outside the game (a remote segment name, or anything a later feature lets the player type)
// reach the sinks as they are: the file, the queue and what the server receives stay JSON, and a text that
// was valid UTF-8 comes back whole, as a key or as a value.
TEST(AnalyticsSinks, OutsideTextStaysValidJsonInTheFileTheQueueAndOnTheWire) {
    struct Case {
        const char* what;
        std::string text;
        bool validUtf8;
    };
    // The zero byte case passes its length, 6 + 1 + 5 = 12, because a plain literal would end at
    // the zero. The surrogate's three bytes follow the UTF-8 bit pattern, but the standard forbids
    // that code point, so the case counts as invalid.
    const std::vector<Case> cases = {
        {"quotes and braces", "\"}],\"name\":\"forged\"}\n{\"x\":\"", true},
        {"backslashes", "\\\\server\\share\\\"\\u0000", true},
        {"control characters", AllControlCharacters(), true},
        {"a zero byte", std::string("before\0after", 12), true},
        {"invalid UTF-8", std::string("cut \xC3 lone \x80 over \xF8\x88\x80\x80\x80 end \xFF"), false},
        {"a surrogate written as UTF-8", std::string("\xED\xA0\x80"), false},
        {"10 KB of mixed text",
         [] {
             // Whole pieces are appended until the size reaches 10240 bytes, so the text may run a
             // little over but is never cut inside a character.
             std::string s;
             while (s.size() < 10 * 1024) {
                 s += "Мария \"小明\"\\\t😀 ";
             }
             return s;
         }(),
         true},
    };
    test::TempDir dir;
    RawCollector server;
    Analytics analytics;
    ASSERT_TRUE(analytics.OpenFile(dir.File("events.jsonl").string()));
    auto queue = std::make_unique<AnalyticsQueue>(dir.File("outbox.db"), 1000);
    // The plain pointer is taken before ownership moves to analytics, so the test can still watch
    // the queue. It also means the sender's argument does not depend on when the moved pointer is
    // emptied.
    AnalyticsQueue* outbox = queue.get();
    analytics.SendThrough(std::move(queue), SenderTo(*outbox, server));
    // Each case makes two events in a fixed order, the text first as a value and then as a key, so
    // case i is found at i * 2 and i * 2 + 1.
    for (const Case& c : cases) {
        analytics.Report(AnalyticsReporter::kEvents, "offer_give_name_done", {{"baby_name", c.text}}, 1);
        analytics.Report(AnalyticsReporter::kSuite, "segments", {{c.text, std::string()}}, 2);
    }
    ASSERT_TRUE(WaitForEmpty(*outbox)) << "the server never took the events";

    const auto fromFile = FileEvents(dir.File("events.jsonl"));
    const auto fromServer = server.Events();
    // Seven cases make 14 events. If the first text were not escaped, it could close its own event
    // and add one named "forged", which would upset this count. ASSERT is used because the loop
    // below indexes by it.
    ASSERT_EQ(fromFile.size(), cases.size() * 2);
    ASSERT_EQ(fromServer.size(), cases.size() * 2);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        for (const auto* sink : {&fromFile, &fromServer}) {
            const nlohmann::json& named = (*sink)[i * 2];
            const nlohmann::json& segment = (*sink)[i * 2 + 1];
            ASSERT_EQ(named.at("name"), "offer_give_name_done");
            ASSERT_EQ(segment.at("name"), "segments");
            ASSERT_EQ(segment.at("params").size(), 1u);
            if (cases[i].validUtf8) {
                EXPECT_EQ(named.at("params").at("baby_name").get<std::string>(), cases[i].text);
                EXPECT_TRUE(segment.at("params").contains(cases[i].text));
            } else {
                // These three bytes are U+FFFD in UTF-8. Only the value is searched for them; for
                // the key, the check is that one parameter is still there.
                EXPECT_NE(named.at("params").at("baby_name").get<std::string>().find("\xEF\xBF\xBD"),
                          std::string::npos)
                    << "a broken byte is shown as a replacement character";
            }
        }
    }
}

// The name the player types into the naming panel, at its worst, reaches every sink of a booted game as
// the very name the save keeps: the file, the server and the console's `analytics` answer.
class TypedNameInEverySink : public test::BootedGame {};

// The file and the sender are attached after the boot, so they see only what happens from here on.
TEST_F(TypedNameInEverySink, TheStoredNameIsWhatEverySinkCarries) {
    test::TempDir dir;
    RawCollector server;
    Analytics& analytics = world.world().GetAnalytics();
    ASSERT_TRUE(analytics.OpenFile(dir.File("events.jsonl").string()));
    auto queue = std::make_unique<AnalyticsQueue>(dir.File("outbox.db"), 1000);
    AnalyticsQueue* outbox = queue.get();
    analytics.SendThrough(std::move(queue), SenderTo(*outbox, server));
    Console console(world.world(), world.clock(), 60.0f);
    console.Execute("analytics");  // what the boot sent

    // After the quotes, backslash and control characters come bytes that are not UTF-8: C3 needs a
    // continuation byte and 28 is not one, and FF never occurs. The 10 KB tail makes the name far
    // too long as well.
    std::string typed = "\"Mila\\\"\n\t\x01";
    typed += std::string("\xC3\x28\xFF");
    typed += std::string(10 * 1024, 'z');
    Person* p = g().game().persons[1];
    p->data.prestigeLevel = 2;
    g().game().currentPerson = p;
    UIManager::Instance()->ShowCongratulationsPanel();
    g().view("CongratulationsPanel/inputFieldText").SetText(typed);
    world.Frames(1);
    ASSERT_TRUE(g().view("CongratulationsPanel/namedButton").Click());
    // The key carries the person's index 1 and the prestige level 2 set above. The sinks are
    // compared with this stored name and not with the typed text, which the game may have changed.
    const std::string stored = world.store().GetString("Person1Baby2Name");
    ASSERT_FALSE(stored.empty());
    ASSERT_TRUE(WaitForEmpty(*outbox));

    // Takes the first matching event. The fallback text tells an event that never arrived from one
    // with an empty name.
    auto nameIn = [](const std::vector<nlohmann::json>& events) -> std::string {
        for (const auto& e : events) {
            if (e.value("name", "") == "offer_give_name_done") {
                return e.at("params").at("baby_name").get<std::string>();
            }
        }
        return "(not sent)";
    };
    EXPECT_EQ(nameIn(FileEvents(dir.File("events.jsonl"))), stored);
    EXPECT_EQ(nameIn(server.Events()), stored);
    const nlohmann::json answer = console.Execute("analytics");
    ASSERT_TRUE(answer.contains("events")) << answer.dump();
    EXPECT_EQ(nameIn(answer.at("events").get<std::vector<nlohmann::json>>()), stored);
    // dump() throws by default on text that is not UTF-8, so this also shows that the answer can
    // be written out at all.
    EXPECT_TRUE(nlohmann::json::accept(answer.dump()));
}

}  // namespace
}  // namespace qv
