#include "core/LoadData.h"

#include "core/CacheUtil.h"
#include "core/CoreSaveKeys.h"
#include "core/MainData.h"
#include "core/StoredNumber.h"

namespace qv {

double LoadData::LoadDoubleStat(std::string_view key, double /*stat*/, std::string_view defaultValue) {
    if (World::Current().Store().HasKey(key)) {
        return MainData::LoadBalance(key);
    }
    return ParseStoredDouble(defaultValue).value_or(0.0);
}

void LoadData::Initialize() {
    // Whichever of MainData and LoadData wakes first, both balances end up loaded and cached.
    MainData& data = MainData::Require();
    data.energy = LoadDoubleStat(CoreSaveKeys::Energy, data.energy, "0");
    data.diamonds = LoadDoubleStat(CoreSaveKeys::Diamonds, data.diamonds, "0");
    CacheUtil::Set(CoreSaveKeys::Energy, FormatStoredDouble(data.energy));
    CacheUtil::Set(CoreSaveKeys::Diamonds, FormatStoredDouble(data.diamonds));
}

}  // namespace qv
