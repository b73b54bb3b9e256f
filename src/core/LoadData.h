#pragma once

#include <string_view>

#include "engine/Singleton.h"

namespace qv {

// Loads the stored balances into MainData when the game scene starts.
class LoadData : public Singleton<LoadData> {
public:
    // The stored double of `key`, or `defaultValue` parsed when the key was never written.
    static double LoadDoubleStat(std::string_view key, double stat, std::string_view defaultValue);

protected:
    void Initialize() override;
};

}  // namespace qv
