/*
 * Reads and writes the clipboard text, either through SDL or, when StandInFile names one, through
 * a file. Both paste routes, the game's and Dear ImGui's, end in Bounded, which measures the text
 * before copying it out. Refusals are kept in the shared g_refused, whose count only goes up, so a
 * reader finds a new one by comparing counts.
 */
#include "DesktopClipboard.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/SaveExport.h"

namespace qv {

namespace {

// Read from the environment on each call; a variable that is set but empty counts as unset.
const char* StandInFile() {
    const char* file = std::getenv("QUIVANTA_CLIPBOARD_FILE");
    return file && *file ? file : nullptr;
}

DesktopClipboard::Refused g_refused;

}  // namespace

void DesktopClipboard::SetText(const std::string& text) {
    Clipboard::SetText(text);
    if (const char* file = StandInFile()) {
        // Truncating leaves no tail of a longer earlier copy, and binary mode keeps line ends, so
        // the file's size stays the text's length.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        std::fprintf(stderr, "quivanta: the clipboard cannot be written: %s\n", SDL_GetError());
    }
}

std::string DesktopClipboard::GetText() const {
    return Bounded();
}

const char* DesktopClipboard::TextForImGui(void*) {
    // Static because Dear ImGui gets a bare pointer: the bytes must outlive this call, and they
    // hold until the next one.
    static std::string text;
    text = Bounded();
    return text.c_str();
}

DesktopClipboard::Refused DesktopClipboard::LastRefused() {
    return g_refused;
}

// A text of exactly kMaxCodeBytes passes. A file whose size cannot be read is no refusal. Calling
// this and then pasting the same long text adds two to the count, one from here and one from
// Bounded.
bool DesktopClipboard::RefuseIfTooLong() {
    const unsigned before = g_refused.count;
    if (const char* file = StandInFile()) {
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        if (!error && size > SaveExport::kMaxCodeBytes) {
            ++g_refused.count;
            g_refused.bytes = static_cast<size_t>(size);
        }
    } else if (char* text = SDL_GetClipboardText()) {
        const size_t size = std::strlen(text);
        SDL_free(text);
        if (size > SaveExport::kMaxCodeBytes) {
            ++g_refused.count;
            g_refused.bytes = size;
        }
    }
    return g_refused.count != before;
}

// An empty result can mean an empty clipboard, an unreadable file or a refusal; only g_refused
// tells the last apart.
std::string DesktopClipboard::Bounded() {
    auto refuse = [](size_t bytes) {
        ++g_refused.count;
        g_refused.bytes = bytes;
        return std::string();
    };
    if (const char* file = StandInFile()) {
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        if (error) {
            return {};
        }
        if (size > SaveExport::kMaxCodeBytes) {
            return refuse(static_cast<size_t>(size));
        }
        std::ifstream in(file, std::ios::binary);
        std::string text(static_cast<size_t>(size), '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // Cut to what was really read: if the file shrank after it was measured, the rest would be
        // zero bytes.
        text.resize(static_cast<size_t>(in.gcount()));
        return text;
    }
    char* text = SDL_GetClipboardText();
    const size_t size = text ? std::strlen(text) : 0;
    std::string out = size <= SaveExport::kMaxCodeBytes && text ? std::string(text, size) : std::string();
    // SDL hands over its own allocation, which has to go back through SDL_free, and only after the
    // copy above is made.
    SDL_free(text);
    return size > SaveExport::kMaxCodeBytes ? refuse(size) : out;
}

}  // namespace qv
