#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/SaveStore.h"

namespace qv {

// A save key as its subsystem declares it: the spelling that saves on players' phones rely on, where
// "{0}", "{1}", "{2}" stand for decimal numbers (without leading zeros) filled in on use, and the type its
// value is stored as.
struct DeclaredSaveKey {
    // The type of a key that keeps a damaged value in whatever type it was found.
    static constexpr SaveStore::Type AsFound = SaveStore::Type::None;

    std::string_view pattern;
    SaveStore::Type type = SaveStore::Type::Int;

    // Whether `key` is this pattern with a decimal number (no sign, no leading zero) in each placeholder.
    bool Matches(std::string_view key) const;
    // The key with `number` in every placeholder: one instance of the pattern.
    std::string Example(int number) const;

    // How many numbers the pattern takes: its placeholders must be "{0}" up to "{N-1}", each once; -1 when
    // they are not.
    static constexpr int CountPlaceholders(std::string_view pattern);
};

// A save key without numbers in it; it stands wherever the store takes a key.
class SaveKey {
public:
    consteval SaveKey(std::string_view name, SaveStore::Type type) : m_declared{name, type} {
        if (DeclaredSaveKey::CountPlaceholders(name) != 0) {
            throw "a save key with placeholders is a SaveKeyPattern";
        }
    }

    constexpr std::string_view Name() const { return m_declared.pattern; }
    constexpr SaveStore::Type Type() const { return m_declared.type; }
    constexpr operator std::string_view() const { return m_declared.pattern; }
    constexpr operator DeclaredSaveKey() const { return m_declared; }

private:
    DeclaredSaveKey m_declared;
};

// A save key with `N` numbers in it, such as "Person{0}IsUnlock": called with the numbers, it gives the key.
template <int N>
class SaveKeyPattern {
public:
    consteval SaveKeyPattern(std::string_view pattern, SaveStore::Type type) : m_declared{pattern, type} {
        if (DeclaredSaveKey::CountPlaceholders(pattern) != N) {
            throw "a save key pattern has one placeholder per number, {0} up to {N-1}";
        }
    }

    template <typename... Numbers>
    requires(sizeof...(Numbers) == N &&
             ((std::is_integral_v<Numbers> && !std::is_same_v<Numbers, bool>)&&...)) std::string
    operator()(Numbers... numbers) const {
        return fmt::format(fmt::runtime(m_declared.pattern), numbers...);
    }

    constexpr std::string_view Pattern() const { return m_declared.pattern; }
    constexpr SaveStore::Type Type() const { return m_declared.type; }
    constexpr operator DeclaredSaveKey() const { return m_declared; }

private:
    DeclaredSaveKey m_declared;
};

constexpr int DeclaredSaveKey::CountPlaceholders(std::string_view pattern) {
    unsigned seen = 0;  // bit i: "{i}" was found
    int count = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            return -1;
        }
        if (c != '{') {
            continue;
        }
        if (i + 2 >= pattern.size() || pattern[i + 1] < '0' || pattern[i + 1] > '9' ||
            pattern[i + 2] != '}') {
            return -1;
        }
        const unsigned bit = 1u << (pattern[i + 1] - '0');
        if (seen & bit) {
            return -1;
        }
        seen |= bit;
        ++count;
        i += 2;
    }
    return seen == (1u << count) - 1 ? count : -1;
}

}  // namespace qv
