#include "platform/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace qv {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The bytes of the well-formed sequence that starts at `at`, or 0 when none does. `subpart` gets how many
// bytes form the longest prefix of a well-formed sequence there (at least 1): what one U+FFFD stands for.
size_t SequenceAt(std::string_view text, size_t at, size_t& subpart) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    subpart = 1;
    if (lead < 0x80) {
        return 1;
    }
    // The length by the lead byte, and the range of the second byte that keeps the code point a shortest
    // form, no surrogate and at most U+10FFFF.
    size_t length = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;  // a continuation byte, C0, C1 or F5 to FF: never a lead
    }
    for (size_t k = 1; k < length; ++k) {
        if (at + k >= text.size()) {
            return 0;
        }
        const uint8_t b = byte(at + k);
        const bool fits = k == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
        if (!fits) {
            return 0;
        }
        subpart = k + 1;
    }
    return length;
}

}  // namespace

std::string ToWellFormedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t subpart = 1;
        if (const size_t length = SequenceAt(text, i, subpart); length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out.append(kReplacement);
            i += subpart;
        }
    }
    return out;
}

bool IsWellFormedUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t subpart = 1;
        const size_t length = SequenceAt(text, i, subpart);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace qv
