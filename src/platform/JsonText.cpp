#include "platform/JsonText.h"

namespace qv {

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& why) {
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // The library's text starts with its own error code in brackets; the rest names line and column.
        why = e.what();
        if (const size_t end = why.find("] ");
            why.rfind("[json.exception", 0) == 0 && end != std::string::npos) {
            why = why.substr(end + 2);
        }
        return false;
    }
}

}  // namespace qv
