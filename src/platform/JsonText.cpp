#include "platform/JsonText.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace qv {

namespace {

// Where the first array or object deeper than `maxDepth` opens, outside strings; empty when none is.
// One pass over the bytes with no recursion, so the deepest text costs no stack.
std::string DepthFault(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    size_t line = 1;
    size_t column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
            continue;
        }
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character never ends the string
                ++column;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return "arrays and objects nested deeper than " + std::to_string(maxDepth) +
                       " levels at line " + std::to_string(line) + ", column " + std::to_string(column);
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return {};
}

}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& why, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        why = "a text of " + std::to_string(text.size()) + " bytes, more than the " +
              std::to_string(limits.maxBytes) + " a JSON text may have";
        return false;
    }
    if (std::string deep = DepthFault(text, limits.maxDepth); !deep.empty()) {
        why = std::move(deep);
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // The library's text starts with its own error code in brackets; the rest names line and column.
        why = e.what();
        if (const size_t end = why.find("] ");
            why.rfind("[json.exception", 0) == 0 && end != std::string::npos) {
            why = why.substr(end + 2);
        }
        return false;
    }
}

bool ReadTextFile(const std::filesystem::path& path, std::string& out, std::string& why, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    // Read in pieces, so a small file costs little and a huge one stops one piece past the bound.
    std::string text;
    char piece[1 << 16];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            why = "longer than the " + std::to_string(maxBytes) + " bytes a JSON text may have";
            return false;
        }
    }
    if (in.bad()) {
        why = "cannot be read";
        return false;
    }
    out = std::move(text);
    return true;
}

}  // namespace qv
