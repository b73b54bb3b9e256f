/*
 * Checks country lookup over HTTP, from parsing an answer to running requests off the caller's
 * thread. LoopbackServer plays the remote service on a local port, with handlers that answer well,
 * badly, slowly or too long. LookUp turns the asynchronous call into a blocking one for tests that
 * need just the answer. Callbacks capture test locals by reference, so tests with a running
 * request call WaitForLookup before those locals go away.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/HttpGeolocationService.h"

namespace qv {
namespace {

// A loopback HTTP server for one test; a handler that waits returns once the test is done.
class LoopbackServer {
public:
    // Binding comes before the thread starts, so the port is known when Url is called. The wait
    // for is_running ensures that no test sends a request, or stops the server, before it is
    // listening.
    LoopbackServer() {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // release is set first so that a waiting handler returns soon and doesn't hold up the join.
    // The thread must be joined before it is destroyed, or the program would terminate.
    ~LoopbackServer() {
        release = true;
        m_server.stop();
        m_thread.join();
    }
    httplib::Server& server() { return m_server; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // Holds a handler until the test ends or `seconds` pass.
    void WaitInHandler(double seconds) {
        // A steady clock keeps the wait the right length if the system time is changed.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!release && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Atomic because the test's thread sets it while handler threads read it.
    std::atomic<bool> release{false};

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

// The callback fills a promise on this stack frame. A missing answer is reported after 30 seconds
// instead of hanging silently.
GeolocationAnswer LookUp(GeolocationService& service) {
    std::promise<GeolocationAnswer> promise;
    std::future<GeolocationAnswer> answer = promise.get_future();
    service.LookupAsync([&promise](GeolocationAnswer a) { promise.set_value(std::move(a)); });
    EXPECT_EQ(answer.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "no answer at all";
    // Returning earlier could destroy the promise while the service's thread is still inside the
    // callback.
    service.WaitForLookup();
    return answer.get();
}

TEST(GeolocationAnswer, OnlyTwoLettersUnderCountryCodeInABoundedObjectCount) {
    struct Case {
        std::string body;
        bool ok;
        std::string code;  // as the service wrote it
        std::string why;   // part of the reason given
    };
    // Twenty nested arrays are well-formed JSON, yet they must be refused as too deep, with the
    // same "not JSON" reason as broken text.
    const std::string deep = std::string(20, '[') + std::string(20, ']');
    // Holds a good code, so only the size of the body can be the cause of its refusal.
    const std::string huge = R"({"countryCode":"DE","padding":")" + std::string(20'000, 'x') + R"("})";
    // A lower-case code passes unchanged. C3 9C is two bytes but one letter, Ü, so counting bytes
    // alone would wrongly accept it.
    const Case cases[] = {
        {R"({"countryCode":"DE"})", true, "DE", ""},
        {R"({"countryCode":"ca"})", true, "ca", ""},
        {R"({"status":"success","country":"Canada","countryCode":"CA","city":"Montréal"})", true, "CA", ""},
        {"<html>rate limited</html>", false, "", "not JSON"},
        {"", false, "", "not JSON"},
        {R"(["DE"])", false, "", "not a JSON object"},
        {R"({"status":"fail","message":"private range"})", false, "", "countryCode"},
        {R"({"countryCode":276})", false, "", "countryCode"},
        {R"({"countryCode":null})", false, "", "countryCode"},
        {R"({"countryCode":"DEU"})", false, "", "two letters"},
        {R"({"countryCode":""})", false, "", "two letters"},
        {R"({"countryCode":"D1"})", false, "", "two letters"},
        {"{\"countryCode\":\"\xC3\x9C\"}", false, "", "two letters"},
        {deep, false, "", "not JSON"},
        {huge, false, "", "not JSON"},
    };
    for (const Case& c : cases) {
        const GeolocationAnswer a = GeolocationService::ParseAnswer(c.body);
        EXPECT_EQ(a.ok, c.ok) << c.body.substr(0, 80);
        EXPECT_EQ(a.countryCode, c.code) << c.body.substr(0, 80);
        if (!c.ok) {
            EXPECT_NE(a.error.find(c.why), std::string::npos) << c.body.substr(0, 80) << ": " << a.error;
        }
    }
}

TEST(HttpGeolocationService, AnAnswerInTimeGivesTheCodeOnTheServiceThread) {
    LoopbackServer server;
    server.server().Get("/json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"country":"Germany","countryCode":"DE"})", "application/json");
    });
    HttpGeolocationService service(server.Url("/json"), 2000);
    ASSERT_TRUE(service.HasSource());
    std::thread::id answeredOn;
    std::promise<GeolocationAnswer> promise;
    service.LookupAsync([&](GeolocationAnswer a) {
        // Written before set_value, so the test's thread can read it without a race once get
        // returns.
        answeredOn = std::this_thread::get_id();
        promise.set_value(std::move(a));
    });
    const GeolocationAnswer a = promise.get_future().get();
    service.WaitForLookup();
    EXPECT_TRUE(a.ok) << a.error;
    EXPECT_EQ(a.countryCode, "DE");
    EXPECT_NE(answeredOn, std::this_thread::get_id()) << "the request must not hold up the caller's frame";
}

// Late, wrong or absent answers all end the lookup with a reason, and within the timeout: the loading
// screen never waits on a service that does not answer.
TEST(HttpGeolocationService, LateWrongAndMissingAnswersFailWithAReason) {
    LoopbackServer server;
    // Waits up to 5 seconds, far beyond the limit given to the service below, and returns early
    // once the server is being destroyed.
    server.server().Get("/late", [&](const httplib::Request&, httplib::Response& res) {
        server.WaitInHandler(5.0);
        res.set_content(R"({"countryCode":"CA"})", "application/json");
    });
    server.server().Get("/trickle", [&](const httplib::Request&, httplib::Response& res) {
        // Sends one space every 50 ms for about 200 seconds. Data keeps arriving, so a limit on
        // the silence between reads would never end this request; only a limit on the whole answer
        // does.
        res.set_chunked_content_provider("application/json", [&](size_t offset, httplib::DataSink& sink) {
            if (offset > 4000 || server.release) {
                sink.done();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            sink.write(" ", 1);
            return true;
        });
    });
    // The body would parse as a good answer, so the failure has to come from the status.
    server.server().Get("/error", [](const httplib::Request&, httplib::Response& res) {
        res.status = 503;
        res.set_content(R"({"countryCode":"DE"})", "application/json");
    });
    server.server().Get("/html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>Too many requests</html>", "text/html");
    });
    server.server().Get("/nocode", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"status":"fail"})", "application/json");
    });
    // Begins with a valid code but runs to two million characters, so the service must give up on
    // its length.
    server.server().Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"countryCode":"DE","x":")" + std::string(2'000'000, 'x') + "\"}",
                        "application/json");
    });
    struct Case {
        std::string url;
        std::string why;
    };
    const Case cases[] = {
        {server.Url("/late"), "request failed"},
        {server.Url("/trickle"), "did not arrive within"},
        {server.Url("/error"), "HTTP 503"},
        {server.Url("/html"), "not JSON"},
        {server.Url("/nocode"), "countryCode"},
        {server.Url("/huge"), "longer than"},
        {"http://127.0.0.1:1/json", "request failed"},  // nothing listens there
    };
    for (const Case& c : cases) {
        // A new service for each address, with a short limit so that the slow cases finish
        // quickly.
        HttpGeolocationService service(c.url, 300);
        const GeolocationAnswer a = LookUp(service);
        EXPECT_FALSE(a.ok) << c.url;
        EXPECT_TRUE(a.countryCode.empty()) << c.url;
        EXPECT_NE(a.error.find(c.why), std::string::npos) << c.url << ": " << a.error;
    }
}

TEST(HttpGeolocationService, WithoutAnAddressEveryLookupFailsAtOnce) {
    HttpGeolocationService service("", 3000);
    EXPECT_FALSE(service.HasSource());
    bool called = false;
    service.LookupAsync([&](GeolocationAnswer a) {
        called = true;
        EXPECT_FALSE(a.ok);
        EXPECT_NE(a.error.find("no geolocation address"), std::string::npos) << a.error;
    });
    // A plain bool read without waiting: the callback must have run before LookupAsync returned.
    EXPECT_TRUE(called) << "offline, the answer is known at once";
}

TEST(HttpGeolocationService, ASecondLookupWaitsForTheFirstAndBothAnswer) {
    LoopbackServer server;
    std::atomic<int> requests{0};
    server.server().Get("/json", [&](const httplib::Request&, httplib::Response& res) {
        ++requests;
        // Keeps the first request busy while the second lookup is asked for.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        res.set_content(R"({"countryCode":"PT"})", "application/json");
    });
    HttpGeolocationService service(server.Url("/json"), 2000);
    // Counts only successful answers, and is atomic because the callbacks run away from the test's
    // thread.
    std::atomic<int> answers{0};
    service.LookupAsync([&](GeolocationAnswer a) { answers += a.ok ? 1 : 0; });
    service.LookupAsync([&](GeolocationAnswer a) { answers += a.ok ? 1 : 0; });
    service.WaitForLookup();
    EXPECT_EQ(answers, 2);
    // Two requests reached the server, so the second lookup was neither dropped nor given the
    // first one's answer.
    EXPECT_EQ(requests, 2);
}

}  // namespace
}  // namespace qv
