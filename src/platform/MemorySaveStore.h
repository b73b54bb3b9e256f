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

private:
    using Value = std::variant<int32_t, float, std::string>;
    std::map<std::string, Value, std::less<>> m_values;
};

}  // namespace qv
