/*
 * Starts a GET through emscripten's fetch and turns its success or error callback into one Answer.
 * Get parks the size limit, the owner's token and the callback in a heap Request that travels as
 * userData; Finish reads it, answers and deletes it. Without XMLHttpRequest the answer comes
 * before Get returns.
 */
#include "platform/WebFetch.h"

#include <emscripten/em_asm.h>
#include <emscripten/fetch.h>

#include <cstring>

namespace qv {

namespace {

struct Request {
    size_t maxBytes;
    std::weak_ptr<void> alive;
    WebFetch::Done done;
};

void Finish(emscripten_fetch_t* fetch, bool reached) {
    auto* request = static_cast<Request*>(fetch->userData);
    WebFetch::Answer answer;
    answer.status = fetch->status;
    if (!reached) {
        // Status 0 means no response came at all; a 404 also lands here and reads "HTTP 404".
        answer.error = fetch->status == 0 ? "no answer (offline, refused or timed out)"
                                          : std::string("HTTP ") + std::to_string(fetch->status);
    } else if (fetch->numBytes > request->maxBytes) {
        answer.error = "the answer is longer than " + std::to_string(request->maxBytes) + " bytes";
    } else {
        answer.ok = true;
        answer.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    // Closing frees the fetch and its data, so the body had to be copied before this.
    emscripten_fetch_close(fetch);
    if (!request->alive.expired()) {
        request->done(std::move(answer));
    }
    delete request;
}

}  // namespace

void WebFetch::Get(const std::string& url, int timeoutMs, size_t maxBytes, std::weak_ptr<void> alive,
                   Done done) {
    // Under node (the console's tests) there is no XMLHttpRequest: no network, as offline.
    if (!EM_ASM_INT({ return typeof XMLHttpRequest != 'undefined'; })) {
        if (!alive.expired()) {
            done(Answer{false, 0, {}, "no network in this environment (no XMLHttpRequest)"});
        }
        return;
    }
    emscripten_fetch_attr_t attr;
    // Resets the whole structure, so it has to come before the fields are set.
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutMs);
    attr.userData = new Request{maxBytes, std::move(alive), std::move(done)};
    attr.onsuccess = [](emscripten_fetch_t* fetch) { Finish(fetch, true); };
    attr.onerror = [](emscripten_fetch_t* fetch) { Finish(fetch, false); };
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace qv
