#pragma once

#include <functional>
#include <memory>
#include <string>

namespace qv {

// One GET through the browser's fetch, answered between frames on the main thread (a page has no sockets
// and the game no worker threads there). The answer is refused past `maxBytes`; a request whose owner has
// gone is answered to no one.
class WebFetch {
public:
    struct Answer {
        bool ok = false;  // the request reached the server and came back whole
        int status = 0;
        std::string body;
        std::string error;
    };
    using Done = std::function<void(Answer)>;

    // `alive` is the owner's token: when it has expired by the time the answer comes, `done` is not called.
    static void Get(const std::string& url, int timeoutMs, size_t maxBytes, std::weak_ptr<void> alive,
                    Done done);
};

}  // namespace qv
