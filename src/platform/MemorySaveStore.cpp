#include "platform/MemorySaveStore.h"

namespace qv {

bool MemorySaveStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

SaveStore::Type MemorySaveStore::TypeOf(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return Type::None;
    }
    switch (it->second.index()) {
        case 0:
            return Type::Int;
        case 1:
            return Type::Float;
        default:
            return Type::String;
    }
}

int32_t MemorySaveStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return defaultValue;
    }
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float MemorySaveStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return defaultValue;
    }
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string MemorySaveStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return std::string(defaultValue);
    }
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void MemorySaveStore::SetInt(std::string_view key, int32_t value) {
    m_values.insert_or_assign(std::string(key), Value{value});
    Wrote();
}

void MemorySaveStore::SetFloat(std::string_view key, float value) {
    m_values.insert_or_assign(std::string(key), Value{value});
    Wrote();
}

void MemorySaveStore::SetString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), Value{std::string(value)});
    Wrote();
}

void MemorySaveStore::Wrote() {
    if (m_changeDepth == 0) {
        ++m_durableWrites;
    }
}

void MemorySaveStore::BeginChange() {
    if (m_changeDepth++ == 0) {
        m_beforeChange = m_values;
    }
}

void MemorySaveStore::CommitChange() {
    if (m_changeDepth > 0 && --m_changeDepth == 0) {
        ++m_durableWrites;
        m_beforeChange.clear();
    }
}

void MemorySaveStore::RollbackChange() {
    if (m_changeDepth > 0 && --m_changeDepth == 0) {
        m_values = std::move(m_beforeChange);
        m_beforeChange.clear();
    }
}

}  // namespace qv
