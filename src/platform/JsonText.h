#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace qv {

// Parses JSON text without ever throwing: false with the reason (line and column) for text that is not
// JSON, including numbers too large for a double.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& why);

}  // namespace qv
