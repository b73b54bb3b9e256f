#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/MemorySaveStore.h"

namespace qv::test {

// A save in memory that fails when told to, as a full disk or an I/O error would: the n-th write from the
// moment it is armed throws before it lands, or the next outermost commit throws after rolling the change
// back (as SQLite does when a COMMIT fails).
class FailingStore : public MemorySaveStore {
public:
    struct WriteError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Counts writes from now on; the n-th (1-based) fails.
    void FailAtWrite(int n) {
        m_writes = 0;
        m_failAt = n;
    }
    void FailAtCommit() { m_failCommit = true; }
    void Heal() {
        m_failAt = 0;
        m_failCommit = false;
    }
    void CountWrites() { m_writes = 0; }
    int Writes() const { return m_writes; }

    // Every key ever written with its type and value: two saves are equal when they hold the same.
    std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> out;
        for (const std::string& key : m_keys) {
            switch (TypeOf(key)) {
                case Type::Int:
                    out[key] = "int " + std::to_string(GetInt(key));
                    break;
                case Type::Float:
                    out[key] = "float " + std::to_string(GetFloat(key));
                    break;
                case Type::String:
                    out[key] = "string " + GetString(key);
                    break;
                case Type::None:
                    break;
            }
        }
        return out;
    }

    void SetInt(std::string_view key, int32_t value) override {
        Write(key);
        MemorySaveStore::SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        Write(key);
        MemorySaveStore::SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        Write(key);
        MemorySaveStore::SetString(key, value);
    }

    void BeginChange() override {
        ++m_depth;
        MemorySaveStore::BeginChange();
    }
    void CommitChange() override {
        if (--m_depth == 0 && m_failCommit) {
            m_failCommit = false;
            MemorySaveStore::RollbackChange();
            throw WriteError("injected: the commit failed");
        }
        MemorySaveStore::CommitChange();
    }
    void RollbackChange() override {
        --m_depth;
        MemorySaveStore::RollbackChange();
    }

private:
    void Write(std::string_view key) {
        m_keys.insert(std::string(key));
        if (++m_writes == m_failAt) {
            m_failAt = 0;
            throw WriteError("injected: write " + std::to_string(m_writes) + " (\"" + std::string(key) +
                             "\") failed");
        }
    }

    std::set<std::string, std::less<>> m_keys;
    int m_writes = 0;
    int m_failAt = 0;
    bool m_failCommit = false;
    int m_depth = 0;
};

}  // namespace qv::test
