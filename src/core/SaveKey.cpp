#include "core/SaveKey.h"

namespace qv {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// `key` from its start against `pattern` from its start; a placeholder takes a decimal number, trying
// every length so that a number followed by digits of the pattern still matches.
bool MatchFrom(std::string_view pattern, std::string_view key) {
    while (!pattern.empty()) {
        if (pattern.front() == '{') {
            const std::string_view rest = pattern.substr(3);
            if (key.empty() || !IsDigit(key.front())) {
                return false;
            }
            if (key.front() == '0') {
                return MatchFrom(rest, key.substr(1));  // 0 itself, never a leading zero
            }
            for (size_t n = 1; n <= key.size() && IsDigit(key[n - 1]); ++n) {
                if (MatchFrom(rest, key.substr(n))) {
                    return true;
                }
            }
            return false;
        }
        if (key.empty() || key.front() != pattern.front()) {
            return false;
        }
        pattern.remove_prefix(1);
        key.remove_prefix(1);
    }
    return key.empty();
}

}  // namespace

bool DeclaredSaveKey::Matches(std::string_view key) const {
    if (CountPlaceholders(pattern) < 0) {
        return pattern == key;  // not a pattern: only its own spelling
    }
    return MatchFrom(pattern, key);
}

std::string DeclaredSaveKey::Example(int number) const {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            out += std::to_string(number);
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace qv
