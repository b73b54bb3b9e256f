/*
 * Checks how remote configuration values reach their typed getters, from defaults, a kept file, a
 * local file or an HTTP answer, and how failures are reported. The HTTP tests run against a real
 * server on the loopback address, with one handler per kind of answer. A fetch runs
 * asynchronously, so the tests wait for it before they look at the result; the fetched values then
 * take effect only through Activate. After a failed fetch the tests expect the earlier values to
 * remain readable and, where they check it, the error text to name the cause.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/RemoteConfigService.h"

namespace qv {
namespace {

using Result = RemoteConfigService::TaskResult;
using Status = RemoteConfigService::FetchStatus;

// A loopback HTTP server for one test.
class LoopbackServer {
public:
    // Binding comes before the thread starts, so the port picked by the system is known to Url as
    // soon as the constructor ends. The loop then waits until the server is really listening;
    // without it a very short test could call stop before the listening loop had begun, and the
    // join in the destructor could hang.
    LoopbackServer() {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The order matters: m_release lets a handler that is still looping return, stop ends the
    // listening loop, and only then can the join finish. Joining is required because destroying a
    // joinable std::thread terminates the program.
    ~LoopbackServer() {
        m_release = true;
        m_server.stop();
        m_thread.join();
    }
    httplib::Server& server() { return m_server; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // Read by handlers on the server's own threads while the test thread sets it, hence atomic. A
    // slow handler must poll it, or teardown waits for the handler's full running time.
    std::atomic<bool> m_release{false};

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

// Turns the asynchronous fetch into a blocking call. The callback writes to a local variable by
// reference, so this relies on the callback having finished when WaitForFetch returns. The
// variable is atomic because the callback may run on another thread.
Result FetchAndWait(RemoteConfigService& service) {
    std::atomic<int> result{-1};
    service.FetchAsync(0, [&](Result r) { result = static_cast<int>(r); });
    service.WaitForFetch();
    return static_cast<Result>(result.load());
}

// The process id in the directory name keeps test processes running at the same time apart. Any
// file left under the name is deleted, so the caller starts with an absent file; a second call
// with the same name therefore deletes what was written after the first.
std::string TempPath(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("qv-remote-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = dir / name;
    std::filesystem::remove(path);
    return path.string();
}

TEST(RemoteConfigServiceTest, DefaultsApplyWithoutASourceAndTypedReadsConvert) {
    OfflineRemoteConfigService service;
    service.SetDefaults(
        {{"open_room_week", int64_t{9}}, {"old_week_rewards", false}, {"segment", std::string()}});
    EXPECT_FALSE(service.HasSource());
    EXPECT_EQ(service.GetLong("open_room_week"), 9);
    EXPECT_FALSE(service.GetBool("old_week_rewards"));
    // Reads convert between types: the integer 9 comes back as the text "9". An unknown key gives
    // an empty text or 0 instead of an error.
    EXPECT_EQ(service.GetString("open_room_week"), "9");
    EXPECT_EQ(service.GetString("unknown"), "");
    EXPECT_EQ(service.GetLong("unknown"), 0);
}

TEST(RemoteConfigServiceTest, SuccessfulFetchIsActivatedAndKeptForTheNextStart) {
    LoopbackServer server;
    server.server().Get("/config", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"open_room_week": 5, "old_week_rewards": true,
                            "group_upgrades_2": {"maxLevel": 30}, "segment_group_name": "whales"})",
                        "application/json");
    });
    std::string kept = TempPath("kept.json");
    {
        // The inner scope destroys this service before the next one opens the same kept file, as a
        // restart of the program would.
        HttpRemoteConfigService service(server.Url("/config"), 2000, kept);
        service.SetDefaults({{"open_room_week", int64_t{9}}, {"old_week_rewards", false}});
        EXPECT_EQ(FetchAndWait(service), Result::Completed);
        EXPECT_EQ(service.LastFetchStatus(), Status::Success);
        EXPECT_EQ(service.GetLong("open_room_week"), 9) << "fetched values wait for Activate";
        ASSERT_TRUE(service.Activate());
        EXPECT_EQ(service.GetLong("open_room_week"), 5);
        EXPECT_TRUE(service.GetBool("old_week_rewards"));
        // The object is written out again rather than copied: the server sent a space after the
        // colon, and the expected text has none.
        EXPECT_EQ(service.GetString("group_upgrades_2"), R"({"maxLevel":30})")
            << "objects arrive as JSON text";
    }
    // Next start without network: the kept values are in force before any fetch.
    HttpRemoteConfigService offline("", 2000, kept);
    // Defaults set after construction do not override kept values: the default is 9, yet the next
    // read gives the kept 5.
    offline.SetDefaults({{"open_room_week", int64_t{9}}});
    EXPECT_FALSE(offline.HasSource());
    EXPECT_EQ(offline.GetLong("open_room_week"), 5);
    EXPECT_EQ(offline.GetString("segment_group_name"), "whales");
}

TEST(RemoteConfigServiceTest, ServerErrorsAndBadBodiesFailTheFetchAndKeepTheActiveValues) {
    LoopbackServer server;
    server.server().Get("/500", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.server().Get("/notjson", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>oops</html>", "text/html");
    });
    server.server().Get("/array", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("[1,2,3]", "application/json");
    });
    // No handler is registered for "/missing", so the server itself answers 404. Each path gets a
    // new service, so no status or value carries over from the previous round.
    for (const char* path : {"/500", "/notjson", "/array", "/missing"}) {
        HttpRemoteConfigService service(server.Url(path), 2000, "");
        service.SetDefaults({{"which_rate_to_use", int64_t{2}}});
        EXPECT_EQ(FetchAndWait(service), Result::Failed) << path;
        EXPECT_EQ(service.LastFetchStatus(), Status::Failure) << path;
        EXPECT_FALSE(service.Activate());
        EXPECT_EQ(service.GetLong("which_rate_to_use"), 2) << path;
    }
}

TEST(RemoteConfigServiceTest, AnAnswerIsReadAlikeWhicheverRequestBroughtIt) {
    // The desktop's request and the browser's fetch hand their answer to the same reading: only an HTTP 200
    // with a JSON object gives values, and a page of values under another status is no answer.
    struct Case {
        int status;
        const char* body;
        bool ok;
        const char* reason;
    };
    for (const Case& c : {
             Case{200, "{\"open_room_week\": 4}", true, ""},
             Case{404, "{\"open_room_week\": 4}", false, "HTTP 404"},
             Case{503, "", false, "HTTP 503"},
             Case{200, "[4]", false, "not a JSON object"},
             Case{200, "", false, "line 1"},
         }) {
        SCOPED_TRACE(::testing::Message() << c.status << " " << c.body);
        const auto outcome = HttpRemoteConfigService::FromAnswer(c.status, c.body);
        EXPECT_EQ(outcome.ok, c.ok) << outcome.error;
        EXPECT_NE(outcome.error.find(c.reason), std::string::npos) << outcome.error;
        if (c.ok) {
            // The comparison is with a Value built from int64_t, so the number must have been
            // stored as an integer, not as a double or text.
            EXPECT_EQ(outcome.values.at("open_room_week"), (RemoteConfigService::Value{int64_t{4}}));
        }
    }
}

TEST(RemoteConfigServiceTest, AServerThatNeverAnswersEndsAsAFailureAfterTheTimeout) {
    LoopbackServer server;
    server.server().Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
        // At most 100 waits of 50 ms, about 5 s, far beyond the client's 300 ms. The release flag
        // ends the loop early so that teardown need not sit through the rest.
        for (int i = 0; i < 100 && !server.m_release; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        res.set_content("{}", "application/json");
    });
    HttpRemoteConfigService service(server.Url("/hang"), 300, "");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FetchAndWait(service), Result::Failed);
    auto waited = std::chrono::steady_clock::now() - start;
    // The 3 s limit leaves room for a slow machine but stays below the handler's 5 s, so a fetch
    // that simply waited for the answer would break it.
    EXPECT_LT(waited, std::chrono::seconds(3)) << "the fetch must give up after its timeout";
}

TEST(RemoteConfigServiceTest, LocalFileStandsInForTheFetch) {
    std::string path = TempPath("remote.json");
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // service reads it. The value of ads_settings is a JSON string that itself holds JSON, so it
    // comes back character for character, its space included, unlike an object.
    std::ofstream(path) << R"({"which_rate_to_use": 3, "ads_settings": "{\"interstitialStartDelay\": 10}"})";
    FileRemoteConfigService service(path);
    EXPECT_EQ(FetchAndWait(service), Result::Completed);
    service.Activate();
    EXPECT_EQ(service.GetLong("which_rate_to_use"), 3);
    EXPECT_EQ(service.GetString("ads_settings"), R"({"interstitialStartDelay": 10})");

    FileRemoteConfigService missing(TempPath("absent.json"));
    EXPECT_EQ(FetchAndWait(missing), Result::Failed);
}

TEST(RemoteConfigServiceTest, AnIntegerBeyondSixtyFourBitsIsKeptAsTextNotWrapped) {
    std::map<std::string, RemoteConfigService::Value> values;
    std::string error;
    // The first number is 2^64 - 1, too big for int64_t; forced into one it would become -1. The
    // second is 2^63 - 1, the largest int64_t, and must still arrive as an integer.
    ASSERT_TRUE(RemoteConfigService::ParseValues(
        R"({"open_room_week": 18446744073709551615, "which_rate_to_use": 9223372036854775807})", values,
        error));
    EXPECT_EQ(values["open_room_week"], RemoteConfigService::Value(std::string("18446744073709551615")));
    EXPECT_EQ(values["which_rate_to_use"], RemoteConfigService::Value(int64_t{9223372036854775807}));
}

// Builds balanced nested arrays: Nested(3) gives "[[[]]]". The text is well formed, so only its
// depth can be the ground for refusing it.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// What the game is handed must never take it down: a deep or huge or broken answer fails the fetch with
// the reason, and the values in force stay.
TEST(RemoteConfigServiceTest, HostileAnswersFailTheFetchWithTheirReason) {
    struct Case {
        const char* path;
        std::string body;
        const char* reason;
    };
    const Case cases[] = {
        {"/deep", "{\"boosters\": " + Nested(70'000) + "}", "nested deeper than 64 levels"},
        {"/deep-value", "{\"a\": 1, \"general_upgrades\": {\"x\": " + Nested(100) + "}}", "nested deeper"},
        {"/huge", "{\"a\": \"" + std::string(5u << 20, 'x') + "\"}", "longer than the 4194304 bytes"},
        {"/broken", "{\"open_room_week\": 5,\n \"which_rate_to_use\": }", "line 2, column"},
        {"/array", "[1, 2]", "not a JSON object"},
    };
    LoopbackServer server;
    // All routes are added before the first fetch, because the server thread is already running
    // and looks through the handlers when a request arrives.
    for (const Case& c : cases) {
        server.server().Get(c.path, [body = c.body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/json");
        });
    }
    for (const Case& c : cases) {
        HttpRemoteConfigService service(server.Url(c.path), 5000, "");
        service.SetDefaults({{"open_room_week", int64_t{9}}});
        EXPECT_EQ(FetchAndWait(service), Result::Failed) << c.path;
        EXPECT_NE(service.LastFetchError().find(c.reason), std::string::npos)
            << c.path << ": " << service.LastFetchError();
        EXPECT_FALSE(service.Activate());
        EXPECT_EQ(service.GetLong("open_room_week"), 9) << c.path;
    }
    // The same texts from the console's file.
    for (const Case& c : cases) {
        std::string path = TempPath("hostile.json");
        // Binary mode keeps line breaks as they are on every platform, so the file holds the same
        // bytes as the HTTP body.
        std::ofstream(path, std::ios::binary) << c.body;
        FileRemoteConfigService service(path);
        EXPECT_EQ(FetchAndWait(service), Result::Failed) << c.path;
        EXPECT_NE(service.LastFetchError().find(path), std::string::npos) << service.LastFetchError();
        EXPECT_NE(service.LastFetchError().find(c.reason), std::string::npos)
            << c.path << ": " << service.LastFetchError();
    }
}

TEST(RemoteConfigServiceTest, AnAnswerThatTricklesIsCutOffAtTheWholeTimeout) {
    LoopbackServer server;
    server.server().Get("/trickle", [&](const httplib::Request&, httplib::Response& res) {
        // The provider is called again and again until done is called. At one byte per 50 ms, 200
        // bytes take about 10 s, yet no single gap comes near 400 ms; a limit on each read alone
        // would never fire. The 3 s bound below tells the two apart.
        res.set_chunked_content_provider("application/json", [&](size_t offset, httplib::DataSink& sink) {
            // One byte every 50 ms: each read is quick, the whole answer is not.
            if (offset >= 200 || server.m_release) {
                sink.done();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            sink.write(offset == 0 ? "{" : " ", 1);
            return true;
        });
    });
    HttpRemoteConfigService service(server.Url("/trickle"), 400, "");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FetchAndWait(service), Result::Failed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_NE(service.LastFetchError().find("within 400 ms"), std::string::npos) << service.LastFetchError();
}

TEST(RemoteConfigServiceTest, ADamagedKeptFileIsNotUsedAndSaysWhy) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // The cut-off text ends inside a key, as a partly written file might. The too long one is 5
    // MiB of spaces, and the expected reason is its length, not its lack of an object.
    const Case cases[] = {
        {"deep", "{\"boosters\": " + Nested(70'000) + "}", "nested deeper"},
        {"cut off", "{\"open_room_week\": 5, \"which", "line 1"},
        {"not an object", "\"5\"", "not a JSON object"},
        {"too long", std::string(5u << 20, ' '), "longer than"},
    };
    for (const Case& c : cases) {
        std::string kept = TempPath("kept-damaged.json");
        std::ofstream(kept, std::ios::binary) << c.text;
        HttpRemoteConfigService service("", 2000, kept);
        service.SetDefaults({{"open_room_week", int64_t{9}}});
        // The default is what remains readable when the kept file is refused; the problem text
        // must give both the file's path and the reason.
        EXPECT_EQ(service.GetLong("open_room_week"), 9) << c.what;
        EXPECT_NE(service.KeptProblem().find(kept), std::string::npos)
            << c.what << ": " << service.KeptProblem();
        EXPECT_NE(service.KeptProblem().find(c.reason), std::string::npos)
            << c.what << ": " << service.KeptProblem();
    }
    // TempPath has just removed any such file, so this is the state of a first start.
    HttpRemoteConfigService none("", 2000, TempPath("never-kept.json"));
    EXPECT_EQ(none.KeptProblem(), "") << "no kept file yet is no problem";
}

}  // namespace
}  // namespace qv
