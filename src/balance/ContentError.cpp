#include "balance/ContentError.h"

namespace qv {

namespace {

std::string Describe(const std::vector<std::string>& messages) {
    std::string text = "broken content (" + std::to_string(messages.size()) + " fault" +
                       (messages.size() == 1 ? "" : "s") + "):";
    for (const std::string& line : messages) {
        text += "\n  ";
        text += line;
    }
    return text;
}

}  // namespace

ContentError::ContentError(std::vector<std::string> messages)
    : std::runtime_error(Describe(messages)), m_messages(std::move(messages)) {}

}  // namespace qv
