#include "balance/RemoteConfigManager.h"

namespace qv {

void RemoteConfigManager::Initialize() { fetchStatusIsUpdated = true; }

bool RemoteConfigManager::GetBool(std::string_view /*key*/) const { return false; }
int RemoteConfigManager::GetInt(std::string_view /*key*/) const { return 0; }
std::string RemoteConfigManager::GetString(std::string_view /*key*/) const { return {}; }

}  // namespace qv
