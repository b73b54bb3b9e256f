#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace qv {

// The bounds every JSON text the game reads must keep (remote values, the kept remote file, content,
// settings, texts, values in the save). The shipped content is under 100 KB and 8 levels deep; a text
// beyond these is a fault or an attack, and walking it could exhaust the stack or the memory.
struct JsonLimits {
    static constexpr size_t kMaxBytes = 4u << 20;
    static constexpr int kMaxDepth = 64;

    size_t maxBytes = kMaxBytes;
    int maxDepth = kMaxDepth;
};

// Parses JSON text without ever throwing: false with the reason (line and column) for text that is not
// JSON, including numbers too large for a double, a text longer than `limits.maxBytes` or arrays and
// objects nested deeper than `limits.maxDepth`. The bounds are checked before the text is parsed.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& why, const JsonLimits& limits = {});

// Reads a whole file of at most `maxBytes` bytes: false with the reason otherwise (it cannot be read,
// or it is longer), and then nothing beyond the bound is read into memory.
bool ReadTextFile(const std::filesystem::path& path, std::string& out, std::string& why,
                  size_t maxBytes = JsonLimits::kMaxBytes);

}  // namespace qv
