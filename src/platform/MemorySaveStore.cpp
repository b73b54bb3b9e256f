#include "platform/MemorySaveStore.h"

#include <algorithm>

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

std::vector<std::string> MemorySaveStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& [key, value] : m_values) {
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void MemorySaveStore::Remove(std::string_view key) {
    if (m_changeDepth > 0 && !m_changeFailure.empty()) {
        throw SaveStoreError("memory save: dropping key \"" + std::string(key) +
                             "\" failed: its change was already abandoned (" + m_changeFailure + ")");
    }
    ++m_writeCount;
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return;
    }
    if (m_changeDepth > 0) {
        m_undo.emplace_back(std::string(key), std::optional<Value>(std::move(it->second)));
    }
    m_values.erase(it);
    if (m_changeDepth == 0) {
        ++m_durableWrites;
    } else {
        m_changeWrote = true;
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
    Write(key, Value{value});
}

void MemorySaveStore::SetFloat(std::string_view key, float value) {
    Write(key, Value{value});
}

void MemorySaveStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Value{std::string(value)});
}

void MemorySaveStore::Write(std::string_view key, Value value) {
    ++m_writeCount;
    auto what = [key] { return "saving key \"" + std::string(key) + "\""; };
    if (m_changeDepth > 0 && !m_changeFailure.empty()) {
        throw SaveStoreError("memory save: " + what() + " failed: its change was already abandoned (" +
                             m_changeFailure + ")");
    }
    if (m_writesBeforeFull > 0) {
        --m_writesBeforeFull;
    } else if (m_writesBeforeFull == 0) {
        const std::string failure = what() + " failed (the disk is full)";
        if (m_changeDepth > 0) {
            m_changeFailure = failure;
        }
        throw SaveStoreError("memory save: " + failure);
    }
    auto it = m_values.find(key);
    if (m_changeDepth > 0) {
        m_undo.emplace_back(std::string(key),
                            it == m_values.end() ? std::nullopt : std::optional<Value>(it->second));
    }
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    if (m_changeDepth == 0) {
        ++m_durableWrites;
    } else {
        m_changeWrote = true;
    }
}

void MemorySaveStore::BeginChange() {
    if (m_changeDepth++ == 0) {
        m_undo.clear();
        m_changeWrote = false;
        m_changeFailure.clear();
    }
}

void MemorySaveStore::CommitChange() {
    if (m_changeDepth == 0 || --m_changeDepth > 0) {
        return;
    }
    if (!m_changeFailure.empty()) {
        const std::string failure = m_changeFailure;
        EndFailedChange();
        throw SaveStoreError("memory save: saving a change failed (" + failure +
                             "); the save holds the state before it");
    }
    if (m_changeWrote) {
        ++m_durableWrites;
    }
    m_undo.clear();
}

void MemorySaveStore::RollbackChange() {
    if (m_changeDepth == 0) {
        return;
    }
    if (--m_changeDepth > 0) {
        if (m_changeFailure.empty()) {
            m_changeFailure = "a part of it was rolled back";
        }
        return;
    }
    EndFailedChange();
}

void MemorySaveStore::EndFailedChange() {
    ++m_writeCount;
    for (auto it = m_undo.rbegin(); it != m_undo.rend(); ++it) {
        if (it->second) {
            m_values.insert_or_assign(it->first, std::move(*it->second));
        } else {
            m_values.erase(it->first);
        }
    }
    m_undo.clear();
    m_changeFailure.clear();
}

}  // namespace qv
