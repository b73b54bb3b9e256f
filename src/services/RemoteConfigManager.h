#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/Singleton.h"
#include "platform/RemoteConfigService.h"

namespace qv {

// Registers the remote flags' defaults and the remote balance keys, fetches once at start and tells
// the loading sequence when the fetch has ended in any way that lets the game go on.
class RemoteConfigManager : public Singleton<RemoteConfigManager> {
public:
    bool isDebug = false;
    bool isManDebug = false;
    bool fetchStatusIsUpdated = false;

    void Start() override;

    bool GetBool(const std::string& key) const;
    int64_t GetInt(const std::string& key) const;
    std::string GetString(const std::string& key) const;

    void FetchDataAsync();
    void DisplayData();
    void DisplayAllKeys();

    // Every key with its default: the flags, then the remote balance texts.
    std::map<std::string, RemoteConfigService::Value> Defaults() const;

private:
    void OnFetchEnded(RemoteConfigService::TaskResult result);
    static void ReportSegment();
};

}  // namespace qv
