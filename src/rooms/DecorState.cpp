#include "rooms/DecorState.h"

#include "core/MainData.h"
#include "rooms/RoomKidsManager.h"
#include "rooms/RoomUpgradeUI.h"

namespace qv {

nlohmann::json DecorStateJson() {
    nlohmann::json decor = nlohmann::json::object();
    const MainData* data = MainData::InstanceIfInitialized();
    decor["percent"] = data ? data->decorProcent : 0.0;
    const RoomKidsManager* kids = RoomKidsManager::InstanceIfInitialized();
    if (!kids) {
        return decor;
    }
    decor["roomMode"] = kids->isOpened;
    decor["person"] = kids->CurrentPersonNumber();
    if (const RoomUpgradeUI* room = RoomUpgradeUI::InstanceIfInitialized()) {
        decor["category"] = room->categoryId;
    }
    nlohmann::json categories = nlohmann::json::object();
    for (int c = 0; c < RoomKidsManager::kCategories; ++c) {
        const auto type = static_cast<RoomItemType>(c);
        nlohmann::json owned = nlohmann::json::array();
        nlohmann::json videos = nlohmann::json::object();
        for (int i = 0; i < RoomKidsManager::kVariants; ++i) {
            if (kids->IsBuyed(type, i)) {
                owned.push_back(i);
            }
            if (kids->IsAdRequired(type, i)) {
                videos[std::to_string(i)] = kids->AdWatched(type, i);
            }
        }
        categories[RoomItemTypeName(type)] = {
            {"selected", kids->CurrentSelected(type)}, {"owned", owned}, {"videos", videos}};
    }
    decor["categories"] = categories;
    return decor;
}

}  // namespace qv
