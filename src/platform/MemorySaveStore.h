#pragma once

#include <map>
#include <string>
#include <variant>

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

    // Durable writes so far: each Set outside a change and each outermost commit counts one. Tests
    // read it to see that one action costs one write.
    uint64_t DurableWrites() const { return m_durableWrites; }

private:
    using Value = std::variant<int32_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    void Wrote();

    Values m_values;
    Values m_beforeChange;  // the values when the outermost change began
    int m_changeDepth = 0;
    uint64_t m_durableWrites = 0;
};

}  // namespace qv
