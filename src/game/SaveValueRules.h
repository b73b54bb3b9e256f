#pragma once

#include <string>

#include "game/SaveKeyCatalogue.h"
#include "platform/SaveBackups.h"

namespace qv {

// The values a save key may hold beyond its type: what an imported save is held to before a byte of it is
// written. A key without a rule of its own takes its type's: any int, a finite float, a bounded text.
class SaveValueRules {
public:
    // Longest text any key may hold.
    static constexpr size_t kMaxTextBytes = 4096;

    // Empty when `value` is one the game could have written under `entry`; otherwise why not.
    static std::string Check(const SaveKeyCatalogue::Entry& entry, const SavedValue& value);
};

}  // namespace qv
