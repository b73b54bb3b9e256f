#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/SaveStore.h"

namespace qv {

// A save store that lives in memory only; tests use it in place of the SQLite file.
class MemorySaveStore : public SaveStore {
public:
    bool HasKey(std::string_view key) const override;
    Type TypeOf(std::string_view key) const override;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    void BeginChange() override;
    void CommitChange() override;
    void RollbackChange() override;
    const uint64_t* WriteCount() const override { return &m_writeCount; }

    std::vector<std::string> Keys() const override;
    void Remove(std::string_view key) override;

    // Durable writes so far: each Set outside a change and each outermost commit of a change that
    // wrote counts one. Tests read it to see that one action costs one write.
    uint64_t DurableWrites() const { return m_durableWrites; }

    // Fills the disk, as far as the store can tell: after `okWrites` more Sets, every Set throws
    // SaveStoreError and stores nothing, until FreeDisk. Tests use it to see an action fail as a whole.
    void FillDiskAfter(int okWrites) { m_writesBeforeFull = okWrites; }
    void FreeDisk() { m_writesBeforeFull = -1; }

private:
    using Value = std::variant<int32_t, float, std::string>;
    // Looked up by a view of the key, without making a string of it: the game reads its clocks every frame.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    void Write(std::string_view key, Value value);
    void EndFailedChange();

    Values m_values;
    // What each write of the open change replaced (nothing: the key was new), oldest first; a rollback puts
    // it back newest first.
    std::vector<std::pair<std::string, std::optional<Value>>> m_undo;
    int m_changeDepth = 0;
    bool m_changeWrote = false;
    std::string m_changeFailure;  // why the open change can no longer commit; empty while it can
    int m_writesBeforeFull = -1;  // -1: the disk never fills
    uint64_t m_durableWrites = 0;
    uint64_t m_writeCount = 0;
};

}  // namespace qv
