#include "platform/Device.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace qv {

std::string Device::SystemLanguage() const {
    if (!m_systemLanguage.empty()) {
        return m_systemLanguage;
    }
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value && std::string_view(value) != "C" && std::string_view(value) != "POSIX") {
            return value;
        }
    }
    return "en_US";
}

uint64_t Device::EntropySeed() {
    try {
        std::random_device entropy;
        return (static_cast<uint64_t>(entropy()) << 32) ^ entropy();
    } catch (const std::exception&) {
        // No entropy source on this system: the moment of the start still differs from run to run.
        return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    }
}

std::string Device::EscapeURL(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace qv
