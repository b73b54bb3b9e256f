#pragma once

#include <cstddef>
#include <string>

namespace qv {

// What a bounded GET brought back. Only one of the failures is set; with none, `status` and `body` are the
// server's answer (any status: the caller decides what a non-200 means).
struct HttpGetAnswer {
    enum class Failure { None, NotHttp, TooLong, TooSlow, Request };
    Failure failure = Failure::None;
    int status = 0;
    std::string body;
    std::string requestError;  // the client's own words, for Failure::Request
};

// A GET that never waits longer than `timeoutMs` in all (the client's timeouts are per read, so a server that
// trickles its answer is cut off at the whole timeout) and never holds more than `maxBytes` of the answer.
// Blocking: run it on a worker thread.
HttpGetAnswer HttpGet(const std::string& url, int timeoutMs, size_t maxBytes);

}  // namespace qv
