#pragma once

#include <cstdint>
#include <functional>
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
    virtual std::string Model() const { return m_model.empty() ? "Desktop" : m_model; }
    virtual std::string OperatingSystem() const { return "Linux"; }
    virtual std::string AppVersion() const { return "0.1.0"; }
    // The name the owner gave the machine (its host name).
    virtual std::string DeviceName() const;
    // The advertising identifier, asked for once; `done` gets it, empty where the device has none.
    virtual void RequestAdvertisingId(std::function<void(const std::string&)> done) { done(m_advertisingId); }
    // Records the URL (a web page or a mail link); with the system opener on (the desktop window), it is also
    // handed to `xdg-open`, without a shell, and not waited for.
    virtual void OpenURL(const std::string& url);
    static std::string EscapeURL(const std::string& text);
    // A random seed from the system's entropy: a run given no seed plays a game of its own.
    static uint64_t EntropySeed();

    void SetSystemLanguage(std::string locale) { m_systemLanguage = std::move(locale); }
    void SetReachable(bool reachable) { m_reachable = reachable; }
    void SetModel(std::string model, std::string name);
    void SetAdvertisingId(std::string id) { m_advertisingId = std::move(id); }
    void SetOpensWithSystem(bool on) { m_opensWithSystem = on; }
    const std::vector<std::string>& OpenedUrls() const { return m_openedUrls; }

private:
    std::string m_systemLanguage;               // overrides the environment when set
    mutable std::string m_environmentLanguage;  // the environment's, read on first use
    bool m_reachable = true;
    std::string m_model;  // override the desktop's own when set
    std::string m_name;
    std::string m_advertisingId;
    bool m_opensWithSystem = false;
    std::vector<std::string> m_openedUrls;
};

}  // namespace qv
