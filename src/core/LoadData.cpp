#include "core/LoadData.h"

#include "core/CacheUtil.h"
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
    if (MainData* data = MainData::Instance()) {
        data->energy = LoadDoubleStat("energy", data->energy, "0");
        data->diamonds = LoadDoubleStat("diamonds", data->diamonds, "0");
        CacheUtil::Set("energy", FormatStoredDouble(data->energy));
        CacheUtil::Set("diamonds", FormatStoredDouble(data->diamonds));
    }
}

}  // namespace qv
