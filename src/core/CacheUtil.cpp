#include "core/CacheUtil.h"

#include <map>

#include "engine/World.h"

namespace qv {

namespace {

struct CacheMaps {
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, int32_t, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, bool, std::less<>> flags;
    uint64_t textDrops = 0;
};

CacheMaps& Maps() {
    return World::Current().Statics<CacheMaps>();
}
SaveStore& Store() {
    return World::Current().Store();
}

template <class Map, class Read>
auto& GetOrRead(Map& map, std::string_view key, Read read) {
    auto it = map.find(key);
    if (it == map.end()) {
        it = map.emplace(std::string(key), read()).first;
    }
    return it->second;
}

template <class Map, class Value>
void Put(Map& map, std::string_view key, Value value) {
    auto it = map.find(key);
    if (it == map.end()) {
        map.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

}  // namespace

const std::string& CacheUtil::Get(std::string_view key, std::string_view defaultValue) {
    return GetOrRead(Maps().texts, key, [&] { return Store().GetString(key, defaultValue); });
}

int32_t CacheUtil::Get(std::string_view key, int32_t defaultValue) {
    return GetOrRead(Maps().ints, key, [&] { return Store().GetInt(key, defaultValue); });
}

const int32_t& CacheUtil::IntRef(std::string_view key, int32_t defaultValue) {
    return GetOrRead(Maps().ints, key, [&] { return Store().GetInt(key, defaultValue); });
}

float CacheUtil::Get(std::string_view key, float defaultValue) {
    return GetOrRead(Maps().floats, key, [&] { return Store().GetFloat(key, defaultValue); });
}

bool CacheUtil::GetFlag(std::string_view key, bool defaultValue) {
    return GetOrRead(Maps().flags, key, [&] { return GetBool(key, defaultValue); });
}

const uint64_t& CacheUtil::TextDrops() {
    return Maps().textDrops;
}

void CacheUtil::Set(std::string_view key, std::string_view newValue) {
    Put(Maps().texts, key, std::string(newValue));  // in place: a kept reference sees the new text
    Store().SetString(key, newValue);
}

void CacheUtil::Set(std::string_view key, int32_t newValue) {
    Put(Maps().ints, key, newValue);
    Store().SetInt(key, newValue);
}

void CacheUtil::Set(std::string_view key, float newValue) {
    Put(Maps().floats, key, newValue);
    Store().SetFloat(key, newValue);
}

void CacheUtil::SetFlag(std::string_view key, bool newValue) {
    Put(Maps().flags, key, newValue);
    SetBool(key, newValue);
}

void CacheUtil::Forget(std::string_view key) {
    CacheMaps& maps = Maps();
    ++maps.textDrops;  // a kept reference to the text may be gone
    auto drop = [key](auto& map) {
        if (auto it = map.find(key); it != map.end()) {
            map.erase(it);
        }
    };
    drop(maps.texts);
    drop(maps.ints);
    drop(maps.floats);
    drop(maps.flags);
}

bool CacheUtil::GetBool(std::string_view key, bool defaultValue) {
    SaveStore& store = Store();
    return store.HasKey(key) ? store.GetInt(key) != 0 : defaultValue;
}

bool CacheUtil::GetBool(std::string_view key) {
    return Store().GetInt(key, 0) != 0;
}

void CacheUtil::SetBool(std::string_view key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

}  // namespace qv
