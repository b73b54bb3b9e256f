#include "platform/Device.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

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
