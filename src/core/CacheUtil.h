#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The in-memory cache in front of the save store; the HUD counters read "energy" and "diamonds" from it
// every frame. Entries stay for the life of the run; the maps belong to the current World.
class CacheUtil {
public:
    static const std::string& Get(std::string_view key, std::string_view defaultValue);
    static int32_t Get(std::string_view key, int32_t defaultValue);
    // The cached int itself, for a reader that asks every frame: the reference shows every later Set of
    // `key` and stays valid until TextDrops moves.
    static const int32_t& IntRef(std::string_view key, int32_t defaultValue);
    static float Get(std::string_view key, float defaultValue);
    static bool GetFlag(std::string_view key, bool defaultValue);

    static void Set(std::string_view key, std::string_view newValue);
    static void Set(std::string_view key, int32_t newValue);
    static void Set(std::string_view key, float newValue);
    static void SetFlag(std::string_view key, bool newValue);
    // Drops every cached entry of `key`: the next Get reads the store again. For a change the save refused,
    // whose values the cache must not keep.
    static void Forget(std::string_view key);

    // How many times cached texts were dropped (Forget) in the current World. A reference that Get gave
    // stays valid, and shows every later Set of its key, until this count moves; a reader that keeps one
    // (the HUD counters) looks its key up again only then. The count lives as long as the World.
    static const uint64_t& TextDrops();

    // Not cached: the stored int read as a flag (any non-zero value is true).
    static bool GetBool(std::string_view key, bool defaultValue);
    static bool GetBool(std::string_view key);
    static void SetBool(std::string_view key, bool value);
};

}  // namespace qv
