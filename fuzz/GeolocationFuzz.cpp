// Feeds arbitrary bytes to the game as the country lookup's answer. No crash, no sanitizer report; an answer
// taken is exactly two ASCII letters, which the consent screen and the support mail can use as they are.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/GeolocationService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const qv::GeolocationAnswer answer = qv::GeolocationService::ParseAnswer(body);
    if (answer.ok) {
        const std::string& code = answer.countryCode;
        const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        if (code.size() != 2 || !letter(code[0]) || !letter(code[1]) || !answer.error.empty()) {
            std::abort();
        }
    } else if (answer.error.empty() || !answer.countryCode.empty()) {
        std::abort();  // a refusal always says why and carries no code
    }
    return 0;
}
