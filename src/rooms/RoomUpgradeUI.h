#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/Singleton.h"
#include "engine/View.h"
#include "rooms/RoomsViews.h"
#include "ui/PanelGate.h"

// A front end reads (paths in rooms/RoomsViews.h): the category buttons with their on/off sprite and name,
// the category badges, the fifteen cells (RoomItemPanel), the list's scroll position and refresh trigger; and
// clicks the category buttons, the cells' buttons and the back button. The panel itself shows while
// RoomsViews::kRoomPanel has "IsShow".

namespace qv {

class OrbitalCameraHolder;
class RoomItemPanel;

// The room panel of room mode: the categories, the cells of the chosen one, and the buttons that buy,
// unlock by video, select and preview the current person's decor.
class RoomUpgradeUI : public Singleton<RoomUpgradeUI> {
public:
    static constexpr int kCategories = RoomsViews::kCategories;
    static constexpr int kCells = RoomsViews::kVariants;
    static constexpr float roomItemsContainerBeginPos = -300.0f;

    std::array<View*, kCategories> selectCategoryButtons{};
    std::array<View*, kCategories> categoryNames{};
    std::array<View*, RoomsViews::kBadges> canBuyNotifications{};
    static constexpr std::array<int, RoomsViews::kBadges> roomTypes = RoomsViews::kBadgeCategories;
    std::array<RoomItemPanel*, kCells> roomItemPanels{};
    std::array<OrbitalCameraHolder*, kCategories> orbitalCameraHolders{};
    View* roomItemsContainer = nullptr;
    View* roomItemsPanelAnimator = nullptr;
    View* backToMainScreenButton = nullptr;
    int categoryId = 0;
    bool panelIsOpen = false;

    // Creates the panel's views and its cells and rigs as components of its object.
    void Bind(ViewRegistry& views);

    void SelectCategory(int c);
    void UpdateCategory() { SelectCategory(categoryId); }
    void RefreshInfo();
    // Room mode opens or closes the panel: its buttons take clicks only while it is open.
    void SetOpen(bool open);
    // The cell currently previewed (RoomItemPanel.PreviewPanel), or none.
    RoomItemPanel* PreviewPanel() const { return m_previewPanel; }
    void SetPreviewPanel(RoomItemPanel* cell) { m_previewPanel = cell; }

    // The panel's buttons take clicks now (room mode is on).
    bool ButtonsLive() const { return m_gate.IsOpen(); }
    // Asks for one video towards the variant; `watched` runs once if it is watched while this opening of the
    // panel still shows. A request while another waits is dropped. Returns whether it was asked.
    bool RequestVideo(int type, int id, std::function<void()> watched);
    bool VideoPending() const { return m_videoFor != 0; }

    void Update() override;

protected:
    void Initialize() override;

private:
    void UpdateBadges();
    void BindButtons();

    PanelGate m_gate;
    RoomItemPanel* m_previewPanel = nullptr;
    uint64_t m_videoFor = 0;  // the latest video request still on its way
    uint64_t m_videoRequests = 0;
    float m_inertiaOffIn = 0.0f;
    bool m_buttonsBound = false;
};

}  // namespace qv
