#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace qv {

// A wiring fault: a manager the caller cannot do without is not on any loaded scene. It names the class,
// so a scene set up without it fails at the first use instead of skipping the work in silence.
class MissingManager : public std::logic_error {
public:
    explicit MissingManager(std::string_view manager);

    const std::string& Manager() const { return m_manager; }

private:
    std::string m_manager;
};

// The class name of T without its namespace ("FirebaseParser"), read from the compiler's signature text.
template <class T>
constexpr std::string_view ClassNameOf() {
    std::string_view text = __PRETTY_FUNCTION__;
    const size_t start = text.find("T = ");
    if (start == std::string_view::npos) {
        return text;
    }
    text.remove_prefix(start + 4);
    text = text.substr(0, text.find_first_of(";]"));
    const size_t scope = text.rfind("::");
    return scope == std::string_view::npos ? text : text.substr(scope + 2);
}

}  // namespace qv
