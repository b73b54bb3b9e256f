#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace qv {

// Shipped content that cannot be used: every fault found, one line each, naming file and field. The game does
// not start on it.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::vector<std::string> messages);

    const std::vector<std::string>& Messages() const { return m_messages; }

private:
    std::vector<std::string> m_messages;
};

}  // namespace qv
