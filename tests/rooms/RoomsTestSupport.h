#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>

#include "progression/ProgressionTestSupport.h"
#include "rooms/DecorPreviewUI.h"
#include "rooms/RoomKidsManager.h"
#include "rooms/RoomRender.h"
#include "rooms/RoomUpgradeUI.h"
#include "rooms/RoomsSaveKeys.h"
#include "rooms/RoomsViews.h"
#include "ui/UIManager.h"

namespace qv::test {

inline constexpr RoomItemType kBed = RoomItemType::BedKey;
inline constexpr RoomItemType kChair = RoomItemType::ChildChairKey;
inline constexpr RoomItemType kCarpet = RoomItemType::CarpetKey;

// The rooms of one booted game: its managers, the room's views by their declared paths, and the catalogue
// set up as a case needs it.
class RoomsGame {
public:
    explicit RoomsGame(TestWorld& world) : m_world(world), m_g{world.world()} {}

    GameView& g() { return m_g; }
    RoomKidsManager& kids() { return *RoomKidsManager::Instance(); }
    RoomUpgradeUI& room() { return *RoomUpgradeUI::Instance(); }
    DecorPreviewUI& preview() { return *DecorPreviewUI::Instance(); }
    View& view(std::string_view path) { return m_g.view(std::string(path)); }
    template <typename... Numbers>
    View& view(std::string_view pattern, Numbers... numbers) {
        return m_g.view(fmt::format(fmt::runtime(pattern), numbers...));
    }
    View& cell(std::string_view pattern, int i) { return view(pattern, i); }

    // Sets variant `id` of a category: its price, percent and videos.
    RoomItemData& Item(RoomItemType type, int id, double price, double multi, int ads = 0) {
        RoomItemData& item =
            m_g.balance().roomItemDatas[static_cast<size_t>(type)].array[static_cast<size_t>(id)];
        item.price = price;
        item.multi = multi;
        item.adWatchToOpen = ads;
        return item;
    }
    // Makes every variant of every category dear, so a case sees only the prices it sets.
    void PriceEverythingOut() {
        for (auto& category : m_g.balance().roomItemDatas) {
            for (RoomItemData& item : category.array) {
                item.price = 1e9;
                item.adWatchToOpen = 0;
            }
        }
    }
    void SetDiamonds(double diamonds) { m_g.data().AddDiamonds(diamonds - m_g.data().diamonds, false); }

    // The room button, shown as from the room week on, pressed.
    bool EnterRoom() {
        view(RoomsViews::kRoomButton).SetActive(true);
        return view(RoomsViews::kRoomButton).Click() && kids().isOpened;
    }
    bool LeaveRoom() { return view(RoomsViews::kBackButton).Click() && !kids().isOpened; }
    // Plays out the video now on screen.
    void PlayOutVideo() {
        m_world.Frames(2);
        for (int i = 0; i < 60 * 60 && m_world.world().Time().timeScale == 0.0f; ++i) {
            m_world.Frames(1);
        }
        m_world.Frames(2);
    }
    int Events(const char* name) { return m_world.world().GetAnalytics().Count(name); }

private:
    TestWorld& m_world;
    GameView m_g;
};

// A booted game on a memory save, with its rooms.
class RoomsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Boot();
        m_rooms = std::make_unique<RoomsGame>(world);
    }
    RoomsGame& r() { return *m_rooms; }

    TestWorld world;

private:
    std::unique_ptr<RoomsGame> m_rooms;
};

}  // namespace qv::test
