#pragma once

#include <string>

#include "game/Clipboard.h"

namespace qv {

// The desktop's clipboard behind the game's copy and paste buttons (SDL's). With QUIVANTA_CLIPBOARD_FILE
// set, a file stands in for it, so window tests read what was copied and hand a code to another game.
// A paste longer than any save code is refused whole: its length is read first, nothing of it is taken,
// and the refusal is kept for the import panel to tell.
class DesktopClipboard : public Clipboard {
public:
    // The pastes refused so far, and the length of the last one.
    struct Refused {
        unsigned count = 0;
        size_t bytes = 0;
    };

    void SetText(const std::string& text) override;
    std::string GetText() const override;
    // Dear ImGui's paste (Ctrl+V in a text field) through the same bound.
    static const char* TextForImGui(void* userData);
    static Refused LastRefused();
    // Whether the clipboard is longer than any save code, read from its length alone; a refusal is kept.
    static bool RefuseIfTooLong();

private:
    static std::string Bounded();
};

}  // namespace qv
