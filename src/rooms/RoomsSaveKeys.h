#pragma once

#include <array>

#include "core/SaveKey.h"

// The save keys of the rooms. Each decor category writes its own name (RoomItemType, "BedKey", ...) into its
// keys, so every category has its three patterns; all are ints.
namespace qv::RoomsSaveKeys {

using Type = SaveStore::Type;

struct CategoryKeys {
    // {0} person: her selected variant of the category, -1 = none.
    SaveKeyPattern<1> current;
    // {0} person, {1} variant: 1 once she owns it.
    SaveKeyPattern<2> isBuyed;
    // {0} variant: videos watched towards it, shared by every person.
    SaveKeyPattern<1> isAdWatched;
};

#define QV_ROOM_CATEGORY_KEYS(name)                                                    \
    CategoryKeys {                                                                     \
        {"Current" #name "{0}", Type::Int}, {"IsBuyed_{0}_" #name "{1}", Type::Int}, { \
            "IsAdWatched" #name "{0}", Type::Int                                       \
        }                                                                              \
    }

// Index = RoomItemType value.
inline constexpr std::array<CategoryKeys, 11> kCategories{
    QV_ROOM_CATEGORY_KEYS(BedKey),        QV_ROOM_CATEGORY_KEYS(PonieKey),  QV_ROOM_CATEGORY_KEYS(CarpetKey),
    QV_ROOM_CATEGORY_KEYS(ChildChairKey), QV_ROOM_CATEGORY_KEYS(ClockKey),  QV_ROOM_CATEGORY_KEYS(ClosetKey),
    QV_ROOM_CATEGORY_KEYS(CurtainKey),    QV_ROOM_CATEGORY_KEYS(ComodKey),  QV_ROOM_CATEGORY_KEYS(ShelfKey),
    QV_ROOM_CATEGORY_KEYS(RoomWallKey),   QV_ROOM_CATEGORY_KEYS(WindowKey),
};
#undef QV_ROOM_CATEGORY_KEYS

inline constexpr std::array<DeclaredSaveKey, 3 * 11> kPatterns = [] {
    std::array<DeclaredSaveKey, 3 * 11> out{};
    for (size_t c = 0; c < kCategories.size(); ++c) {
        out[3 * c] = kCategories[c].current;
        out[3 * c + 1] = kCategories[c].isBuyed;
        out[3 * c + 2] = kCategories[c].isAdWatched;
    }
    return out;
}();

}  // namespace qv::RoomsSaveKeys
