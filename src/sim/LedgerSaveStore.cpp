#include "sim/LedgerSaveStore.h"

#include <optional>
#include <string>

#include "core/CoreSaveKeys.h"
#include "core/StoredNumber.h"

namespace qv {

LedgerSaveStore::LedgerSaveStore(std::unique_ptr<SaveStore> inner) : m_inner(std::move(inner)) {}

void LedgerSaveStore::SetString(std::string_view key, std::string_view value) {
    const bool balance = key == CoreSaveKeys::Energy.Name() || key == CoreSaveKeys::Diamonds.Name();
    std::optional<double> before;
    if (balance && m_listener) {
        if (m_inner->TypeOf(key) == Type::String) {
            before = ParseStoredDouble(m_inner->GetString(key));
        }
    }
    m_inner->SetString(key, value);
    if (!balance || !m_listener) {
        return;
    }
    // The first write sets a balance, it earns nothing; a damaged one tells nothing of what was earned.
    const std::optional<double> after = ParseStoredDouble(value);
    if (before && after) {
        m_listener(key, *after - *before);
    }
}

}  // namespace qv
