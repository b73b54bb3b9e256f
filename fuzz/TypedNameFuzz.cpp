// Feeds arbitrary bytes to the game as the name the player types for a baby, through what the naming panel
// stores: the name is well-formed UTF-8, without control characters, at most the panel's length, and the
// cleaning is stable (a stored name cleaned again is the same name).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Utf8.h"
#include "rewards/CongratulationsPanel.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view typed) {
    std::fprintf(stderr, "%s (typed %zu bytes)\n", what, typed.size());
    std::abort();
}

size_t Characters(std::string_view text) {
    size_t count = 0;
    for (char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view typed(reinterpret_cast<const char*>(data), size);

    const std::string wellFormed = qv::ToWellFormedUtf8(typed);
    if (!qv::IsWellFormedUtf8(wellFormed)) {
        Fail("the repair left ill-formed UTF-8", typed);
    }
    if (qv::IsWellFormedUtf8(typed) != (wellFormed == typed)) {
        Fail("well-formed text was changed, or ill-formed text kept", typed);
    }
    if (wellFormed.size() > 3 * typed.size()) {
        Fail("the repair grew beyond one replacement per byte", typed);
    }

    const std::string name = qv::CongratulationsPanel::CleanName(wellFormed);
    if (!qv::IsWellFormedUtf8(name)) {
        Fail("a stored name is ill-formed UTF-8", typed);
    }
    if (Characters(name) > qv::CongratulationsPanel::kMaxNameLength) {
        Fail("a stored name is longer than the panel takes", typed);
    }
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            Fail("a stored name holds a control character", typed);
        }
    }
    if (qv::CongratulationsPanel::CleanName(qv::ToWellFormedUtf8(name)) != name) {
        Fail("a stored name cleaned again is not the same name", typed);
    }
    return 0;
}
