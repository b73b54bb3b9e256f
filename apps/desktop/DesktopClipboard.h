#pragma once

#include <string>

#include "game/Clipboard.h"

namespace qv {

// The desktop's clipboard behind the game's copy and paste buttons (SDL's). With QUIVANTA_CLIPBOARD_FILE
// set, a file stands in for it, so window tests read what was copied and hand a code to another game.
class DesktopClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override;
    std::string GetText() const override;
};

}  // namespace qv
