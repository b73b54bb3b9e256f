#pragma once

#include <string>
#include <string_view>

#include "engine/Singleton.h"

namespace qv {

// Remote flags with their built-in defaults. Until the remote-configuration service is wired in,
// the defaults are all there is and the fetch counts as done at once.
class RemoteConfigManager : public Singleton<RemoteConfigManager> {
public:
    bool fetchStatusIsUpdated = false;

    bool GetBool(std::string_view key) const;
    int GetInt(std::string_view key) const;
    std::string GetString(std::string_view key) const;

protected:
    void Initialize() override;
};

}  // namespace qv
