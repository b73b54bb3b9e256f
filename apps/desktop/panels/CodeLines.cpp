/*
 * Wraps unspaced text to a pixel width and keeps a caret in place when the wrapping changes. Break
 * strips the old breaks through Join first, so wrapping a wrapped text does not pile up breaks.
 * MapCursor counts the bytes that are not breaks, a count both wrappings share.
 */
#include "CodeLines.h"

#include <imgui_internal.h>

#include <algorithm>

namespace qv {

namespace {

bool IsBreak(char c) {
    return c == '\n' || c == '\r';
}

}  // namespace

std::string CodeLines::Join(std::string_view shown) {
    std::string joined;
    joined.reserve(shown.size());
    for (char c : shown) {
        if (!IsBreak(c)) {
            joined += c;
        }
    }
    return joined;
}

std::string CodeLines::Break(std::string_view text, ImFont* font, float size, float width) {
    const std::string joined = Join(text);
    std::string lines;
    lines.reserve(joined.size() + joined.size() / 24 + 1);
    const float scale = size / font->FontSize;
    float line = 0.0f;
    const char* s = joined.data();
    const char* end = s + joined.size();
    while (s < end) {
        unsigned int c = 0;
        // At least one byte is taken, so the loop moves on even if the decoder reports none.
        const int n = std::max(1, ImTextCharFromUtf8(&c, s, end));
        const float advance = font->GetCharAdvance(static_cast<ImWchar>(c)) * scale;
        // A line holds at least one character, however narrow the box.
        if (line > 0.0f && line + advance > width) {
            lines += '\n';
            line = 0.0f;
        }
        lines.append(s, static_cast<size_t>(n));
        line += advance;
        s += n;
    }
    return lines;
}

int CodeLines::MapCursor(std::string_view from, int at, std::string_view to) {
    int kept = 0;
    for (int i = 0; i < at && i < static_cast<int>(from.size()); ++i) {
        kept += IsBreak(from[static_cast<size_t>(i)]) ? 0 : 1;
    }
    int i = 0;
    // Stops before a break that follows the last counted byte: offset 2 in "abcd" stays 2 in
    // "ab\ncd".
    for (; i < static_cast<int>(to.size()) && kept > 0; ++i) {
        kept -= IsBreak(to[static_cast<size_t>(i)]) ? 0 : 1;
    }
    return i;
}

}  // namespace qv
