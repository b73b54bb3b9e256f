#pragma once

#include <string>

#include "FontSet.h"
#include "Layout.h"

namespace qv {

// The message window shown instead of the game when it cannot start (a damaged save, broken content):
// what happened, the detail, that nothing was written, and a button to close.
class ErrorScreen {
public:
    ErrorScreen(std::string title, std::string detail)
        : m_title(std::move(title)), m_detail(std::move(detail)) {}

    // Draws the screen; true when the player pressed "Close".
    bool Draw(const Layout& layout, const FontSet& fonts);

private:
    std::string m_title;
    std::string m_detail;
};

}  // namespace qv
