#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Language.h"

namespace qv {

// What the game asks of the device: its language, network, identity, and opening links.
class Device {
public:
    virtual ~Device() = default;

    // The system language as a locale name ("de_DE.UTF-8"); from LANGUAGE / LC_ALL / LC_MESSAGES / LANG.
    virtual std::string SystemLanguage() const;
    virtual bool IsReachable() const { return m_reachable; }
    virtual std::string Model() const { return "Desktop"; }
    virtual std::string OperatingSystem() const { return "Linux"; }
    virtual std::string AppVersion() const { return "0.1.0"; }
    // Records the URL; the desktop front end also hands it to the system browser.
    virtual void OpenURL(const std::string& url) { m_openedUrls.push_back(url); }
    static std::string EscapeURL(const std::string& text);
    // A random seed from the system's entropy: a run given no seed plays a game of its own.
    static uint64_t EntropySeed();

    void SetSystemLanguage(std::string locale) { m_systemLanguage = std::move(locale); }
    void SetReachable(bool reachable) { m_reachable = reachable; }
    const std::vector<std::string>& OpenedUrls() const { return m_openedUrls; }

private:
    std::string m_systemLanguage;  // overrides the environment when set
    bool m_reachable = true;
    std::vector<std::string> m_openedUrls;
};

}  // namespace qv
