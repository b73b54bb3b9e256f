#include "DesktopClipboard.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/SaveExport.h"

namespace qv {

namespace {

const char* StandInFile() {
    const char* file = std::getenv("QUIVANTA_CLIPBOARD_FILE");
    return file && *file ? file : nullptr;
}

}  // namespace

void DesktopClipboard::SetText(const std::string& text) {
    Clipboard::SetText(text);
    if (const char* file = StandInFile()) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        std::fprintf(stderr, "quivanta: the clipboard cannot be written: %s\n", SDL_GetError());
    }
}

std::string DesktopClipboard::GetText() const {
    // At most one byte past the longest code: a longer paste still reads as too long.
    if (const char* file = StandInFile()) {
        std::ifstream in(file, std::ios::binary);
        std::string text(SaveExport::kMaxCodeBytes + 1, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(in.gcount()));
        return text;
    }
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    if (out.size() > SaveExport::kMaxCodeBytes + 1) {
        out.resize(SaveExport::kMaxCodeBytes + 1);
    }
    return out;
}

}  // namespace qv
