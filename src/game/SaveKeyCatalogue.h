#pragma once

#include <string_view>
#include <vector>

#include "core/SaveKey.h"

namespace qv {

// Every save key the game declares, gathered from the subsystems that own them, so that a key in a save can
// be told from one no code writes.
class SaveKeyCatalogue {
public:
    struct Entry {
        std::string_view subsystem;  // the folder that declares the key
        DeclaredSaveKey key;
    };

    static const std::vector<Entry>& All();
    // The declared key that `key` is an instance of; null when the game declares none.
    static const Entry* Find(std::string_view key);
};

}  // namespace qv
