#include "platform/Device.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qv {

std::string Device::SystemLanguage() const {
    if (!m_systemLanguage.empty()) {
        return m_systemLanguage;
    }
    // The environment is read once: every text lookup asks for the language, many times a frame.
    if (m_environmentLanguage.empty()) {
        m_environmentLanguage = "en_US";
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            if (value && *value && std::string_view(value) != "C" && std::string_view(value) != "POSIX") {
                m_environmentLanguage = value;
                break;
            }
        }
    }
    return m_environmentLanguage;
}

std::string Device::DeviceName() const {
    if (!m_name.empty()) {
        return m_name;
    }
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') {
        return "unknown";
    }
    return host;
}

void Device::SetModel(std::string model, std::string name) {
    m_model = std::move(model);
    m_name = std::move(name);
}

void Device::OpenURL(const std::string& url) {
    m_openedUrls.push_back(url);
    if (!m_opensWithSystem || url.empty() || url.front() == '-') {
        return;  // a link starting with "-" would be read as an option of the opener
    }
#ifdef __EMSCRIPTEN__
    // No program to spawn in the browser; the link is recorded (the page's own opener is not built yet).
    return;
#else
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        return;  // no opener on this system: the link is recorded, nothing else happens
    }
    // The browser or mail program may run for long; its opener is reaped when it ends, without holding up
    // the frame.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
#endif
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
