/*
 * Fetches one address with limits on time and size, taking the body chunk by chunk so that either
 * limit can stop the transfer midway.
 */
#include "platform/HttpGet.h"

#include <httplib.h>

#include <chrono>

namespace qv {

HttpGetAnswer HttpGet(const std::string& url, int timeoutMs, size_t maxBytes) {
    using Clock = std::chrono::steady_clock;
    HttpGetAnswer answer;
    const size_t scheme = url.find("://");
    const size_t pathStart = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    const std::string host = url.substr(0, pathStart);
    const std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    httplib::Client client(host);
    if (!client.is_valid()) {
        answer.failure = HttpGetAnswer::Failure::NotHttp;
        return answer;
    }
    const time_t sec = timeoutMs / 1000;
    // 1500 ms becomes 1 s and 500000 µs.
    const time_t usec = (timeoutMs % 1000) * 1000;
    client.set_connection_timeout(sec, usec);
    client.set_read_timeout(sec, usec);
    client.set_write_timeout(sec, usec);
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    auto response = client.Get(
        path,
        [&](const httplib::Response& r) {
            answer.status = r.status;
            return true;
        },
        [&](const char* data, size_t length) {
            // Checked before appending: with a limit of 16384, 16000 bytes held and 500 more
            // arriving are refused, while exactly 16384 fit.
            if (answer.body.size() + length > maxBytes) {
                answer.failure = HttpGetAnswer::Failure::TooLong;
                return false;
            }
            // The client's read timeout starts anew with each read, so the total is checked as
            // each chunk arrives.
            if (Clock::now() > deadline) {
                answer.failure = HttpGetAnswer::Failure::TooSlow;
                return false;
            }
            answer.body.append(data, length);
            return true;
        });
    // A receiver that returns false also makes the request fail, so a reason set above is kept
    // rather than overwritten.
    if (answer.failure == HttpGetAnswer::Failure::None && !response) {
        answer.failure = HttpGetAnswer::Failure::Request;
        answer.requestError = httplib::to_string(response.error());
    }
    if (answer.failure != HttpGetAnswer::Failure::None) {
        // A partial body is dropped, though `status` may already be set.
        answer.body.clear();
    }
    return answer;
}

}  // namespace qv
