#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace qv {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The app's settings: service URLs, timeouts and the simulated ad network's behaviour, with built-in
// defaults. Read from one JSON file; no key or secret is ever written in code or logged.
class Settings {
public:
    Settings();
    // Reads `path`; throws SettingsError naming the file and the member on anything malformed, and on a
    // time-out that is not a whole number of milliseconds from 1 to 60000.
    static Settings FromFile(const std::string& path);

    std::string GetString(const std::string& key) const;
    double GetNumber(const std::string& key) const;
    bool GetBool(const std::string& key) const;
    void Set(const std::string& key, nlohmann::json value);
    const nlohmann::json& Values() const { return m_values; }

private:
    const nlohmann::json& Find(const std::string& key) const;
    nlohmann::json m_values;
};

}  // namespace qv
