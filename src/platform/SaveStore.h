#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Raised when the save cannot be opened, read or written. The message names the file and says what
// the save holds now (a failed change leaves the state before it).
class SaveStoreError : public std::runtime_error {
public:
    // Unusable: the file holds no save this version can use (damaged, another program's, a newer
    // game's), so a backup can take its place; Other: the file may be fine (in use, no permission).
    enum class Problem { Other, Unusable };

    explicit SaveStoreError(const std::string& message, Problem problem = Problem::Other)
        : std::runtime_error(message), m_problem(problem) {}
    Problem GetProblem() const { return m_problem; }

private:
    Problem m_problem;
};

// The persistent key-value store that holds all progress. A key holds one type at a time; reading it as
// another type gives the reader's default. A Set outside a change is durable when it returns; the writes of
// a change are, together, when its outermost CommitChange returns.
class SaveStore {
public:
    enum class Type { None, Int, Float, String };

    virtual ~SaveStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual Type TypeOf(std::string_view key) const = 0;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // Every key the save holds, in order; what an export of the whole save reads. A store that cannot
    // list its keys throws SaveStoreError.
    virtual std::vector<std::string> Keys() const;
    // Drops one key, as a write (inside a change it is undone with the change). The game itself never
    // drops a key; only a whole save taken in from an export replaces the keys it lacks.
    virtual void Remove(std::string_view key);

    // One player action is one durable change: the writes between BeginChange and CommitChange reach
    // the save together or not at all, at the cost of one durable write. Changes nest; only the
    // outermost one commits. A rollback (after a failed write), at any depth, drops every write of the
    // outermost change: once an inner change is rolled back or a write inside fails, further writes
    // and the outermost commit throw SaveStoreError and the save keeps the state before the change.
    virtual void BeginChange() = 0;
    virtual void CommitChange() = 0;
    virtual void RollbackChange() = 0;

    // A count that moves with every write and every change that is undone: a reader may keep what it read
    // while the count stands (the clocks are read every frame). Null when the store keeps no count; such a
    // store is read every time. A store that passes its writes on to another passes that one's count on.
    virtual const uint64_t* WriteCount() const { return nullptr; }

    // Runs `action` as one change; a failure inside rolls the change back and is passed on.
    template <typename Action>
    void InOneChange(Action&& action);
};

template <typename Action>
void SaveStore::InOneChange(Action&& action) {
    BeginChange();
    try {
        action();
    } catch (...) {
        RollbackChange();
        throw;
    }
    CommitChange();
}

const char* SaveStoreTypeName(SaveStore::Type type);

}  // namespace qv
