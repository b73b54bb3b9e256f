#pragma once

#include <imgui.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// A save code as a text box shows it: broken into lines that fit the box (a code has no spaces to wrap
// at), and joined back into the code the game reads. The line breaks belong to the box alone.
class CodeLines {
public:
    // `text` without its line breaks, broken anew so that no line is wider than `width` at `size`.
    static std::string Break(std::string_view text, ImFont* font, float size, float width);
    // The text without the line breaks.
    static std::string Join(std::string_view shown);
    // Where `at` (a byte offset in `from`) falls in `to`, the same text broken otherwise: after as many
    // characters that are not line breaks.
    static int MapCursor(std::string_view from, int at, std::string_view to);
};

}  // namespace qv
