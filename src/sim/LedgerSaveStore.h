#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SaveStore.h"

namespace qv {

// The game's save with a ledger of the two balances: every write of the energy or the diamonds is passed
// on to a listener with the change it made, so the simulator can tell where the player's energy came from.
// Everything else goes to the save underneath unchanged.
class LedgerSaveStore : public SaveStore {
public:
    // `key` is the balance's key, `delta` the new balance less the one before; the first write of a balance
    // is not passed on.
    using Listener = std::function<void(std::string_view key, double delta)>;

    explicit LedgerSaveStore(std::unique_ptr<SaveStore> inner);

    void SetListener(Listener listener) { m_listener = std::move(listener); }

    bool HasKey(std::string_view key) const override { return m_inner->HasKey(key); }
    Type TypeOf(std::string_view key) const override { return m_inner->TypeOf(key); }
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override {
        return m_inner->GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
        return m_inner->GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        return m_inner->GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int32_t value) override { m_inner->SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { m_inner->SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override;
    void BeginChange() override { m_inner->BeginChange(); }
    void CommitChange() override { m_inner->CommitChange(); }
    void RollbackChange() override { m_inner->RollbackChange(); }
    std::vector<std::string> Keys() const override { return m_inner->Keys(); }
    void Remove(std::string_view key) override { m_inner->Remove(key); }
    const uint64_t* WriteCount() const override { return m_inner->WriteCount(); }

private:
    std::unique_ptr<SaveStore> m_inner;
    Listener m_listener;
};

}  // namespace qv
