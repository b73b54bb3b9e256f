/*
 * Runs the room panel: it fills the cells for the chosen category, passes clicks on only while the
 * panel is open, asks for reward videos and keeps the category badges current. Bind collects the
 * views and creates the cells and camera rigs, and has to come before anything else. SetOpen then
 * opens or closes the gate that the click handlers and video requests consult, while Update drives
 * the badges and the list's inertia. Selecting a category refills the same cells rather than
 * creating new ones.
 */
#include "rooms/RoomUpgradeUI.h"

#include <fmt/format.h>

#include "balance/FirebaseParser.h"
#include "localization/LanguageLocalizationGame.h"
#include "rewards/ShowAds.h"
#include "rooms/DecorPreviewUI.h"
#include "rooms/OrbitalCameraHolder.h"
#include "rooms/RoomItemPanel.h"
#include "rooms/RoomKidsManager.h"
#include "rooms/RoomMode.h"

namespace qv {

namespace {

// Seconds the list's inertia stays off after a category is selected.
constexpr float kInertiaPause = 0.1f;

}  // namespace

void RoomUpgradeUI::Bind(ViewRegistry& views) {
    using namespace RoomsViews;
    for (int c = 0; c < kCategories; ++c) {
        selectCategoryButtons[c] = &views.Get(fmt::format(fmt::runtime(kCategoryButton), c));
        categoryNames[c] = &views.Get(fmt::format(fmt::runtime(kCategoryName), c));
        m_gate.Add(selectCategoryButtons[c]);
        auto& rig = gameObject()->AddComponent<OrbitalCameraHolder>();
        rig.Bind(views, c);
        orbitalCameraHolders[c] = &rig;
    }
    // Badges have their own order: index b here is a badge, and roomTypes translates it to a
    // category, so badge 1 stands for category 7.
    for (int b = 0; b < RoomsViews::kBadges; ++b) {
        canBuyNotifications[b] = &views.Get(fmt::format(fmt::runtime(kCategoryBadge), b));
        canBuyNotifications[b]->SetActive(false);
    }
    for (int i = 0; i < kCells; ++i) {
        auto& cell = gameObject()->AddComponent<RoomItemPanel>();
        cell.Bind(views, i);
        roomItemPanels[i] = &cell;
        for (View* button : {cell.buyButton, cell.watchAdButton, cell.useButton, cell.previewButton}) {
            m_gate.Add(button);
        }
    }
    roomItemsContainer = &views.Get(kItemsContainer);
    roomItemsPanelAnimator = &views.Get(kItemsAnimator);
    backToMainScreenButton = &views.Get(kBackButton);
    m_gate.Add(backToMainScreenButton);
    m_gate.Close();
}

void RoomUpgradeUI::Initialize() {
    for (int c = 0; c < kCategories; ++c) {
        categoryNames[c]->SetText(LLG::Get(RoomKidsManager::CategoryEntry(static_cast<RoomItemType>(c))));
    }
}

void RoomUpgradeUI::BindButtons() {
    // The room's buttons come to life with the room: bound when the panel first opens.
    m_buttonsBound = true;
    for (int c = 0; c < kCategories; ++c) {
        // Clearing first leaves the button with this one listener, so a click selects the category
        // once.
        selectCategoryButtons[c]->RemoveAllListeners();
        selectCategoryButtons[c]->AddListener([this, c] {
            if (m_gate.IsOpen()) {
                SelectCategory(c);
            }
        });
    }
    backToMainScreenButton->RemoveAllListeners();
    backToMainScreenButton->AddListener([this] {
        if (m_gate.IsOpen()) {
            RoomMode::Switch(false);
        }
    });
    for (RoomItemPanel* cell : roomItemPanels) {
        cell->BindButtons();
    }
    if (DecorPreviewUI* preview = DecorPreviewUI::Instance()) {
        preview->BindButtons();
    }
}

void RoomUpgradeUI::SetOpen(bool open) {
    if (open && !m_buttonsBound) {
        BindButtons();
    }
    // Ends a running preview while the panel still counts as open, before the gate closes.
    if (!open && m_previewPanel) {
        m_previewPanel->UnpreviewItem();
    }
    panelIsOpen = open;
    if (open) {
        m_gate.Open();
    } else {
        m_gate.Close();
        // Update refreshes badges only while the panel is open, so a lit badge would stay lit if
        // it were not switched off here.
        for (View* badge : canBuyNotifications) {
            badge->SetActive(false);
        }
    }
}

void RoomUpgradeUI::SelectCategory(int c) {
    if (c < 0 || c >= kCategories) {
        return;
    }
    // The cells are about to be given another category's data, so a preview started from one of
    // them has to end first.
    if (m_previewPanel) {
        m_previewPanel->UnpreviewItem();
    }
    categoryId = c;
    RoomKidsManager* kids = RoomKidsManager::Instance();
    const FirebaseParser* balance = FirebaseParser::Instance();
    roomItemsContainer->SetActive(true);
    roomItemsPanelAnimator->SetTrigger("IsRefresh");
    for (int i = 0; i < kCells; ++i) {
        RoomItemPanel& cell = *roomItemPanels[i];
        const RoomItemData* data = kids ? kids->Item(static_cast<RoomItemType>(c), i) : nullptr;
        // Without the balance data a missing variant is expected, so it is logged only when that
        // data is present.
        if (!data && balance) {
            world().GetLog().Error(fmt::format("RoomUpgradeUI: the decor catalogue has no variant {} of {}",
                                               i, RoomItemTypeName(static_cast<RoomItemType>(c))));
        }
        cell.Set(data, i, c, kids ? kids->newRoomData[c].list[i] : nullptr, orbitalCameraHolders[c]);
        cell.panel->SetActive(data && kids && kids->IsOffered(i));
    }
    for (int b = 0; b < kCategories; ++b) {
        selectCategoryButtons[b]->sprite =
            std::string(b == c ? RoomsViews::kCategoryOn : RoomsViews::kCategoryOff);
    }
    // The list starts at its top; its inertia rests for a moment so the jump is not carried on.
    roomItemsContainer->SetBool("Inertia", false);
    roomItemsContainer->scrollPosition = roomItemsContainerBeginPos;
    m_inertiaOffIn = kInertiaPause;
    RefreshInfo();
}

void RoomUpgradeUI::RefreshInfo() {
    for (RoomItemPanel* cell : roomItemPanels) {
        if (cell->panel->active) {
            cell->RefreshState();
        }
    }
}

bool RoomUpgradeUI::RequestVideo(int type, int id, std::function<void()> watched) {
    if (!m_gate.IsOpen() || world().Ads().Playback().Playing()) {
        return false;  // one video at a time, and none for a closed panel
    }
    ShowAds* ads = ShowAds::Instance();
    if (!ads) {
        world().GetLog().Error("RoomUpgradeUI: no ShowAds in the scene; no video is asked for");
        return false;
    }
    // Tokens start at 1, so 0 can mean that no request is pending. The callback runs only if its
    // own token is still the current one; a repeated call, or one from a request that has since
    // been replaced, finds another value and does nothing.
    const uint64_t token = ++m_videoRequests;
    m_videoFor = token;
    const uint64_t opening = m_gate.Opening();
    world().GetLog().Write(fmt::format("RoomUpgradeUI: a video towards {} {}", type, id));
    ads->ShowRewardAd(BonusTypeEnum::free_item, [this, token, opening, watched = std::move(watched)] {
        // Each video counts once, and only while the room it was asked from is still on screen.
        if (m_videoFor != token) {
            return;
        }
        // Cleared before watched runs, so VideoPending is already false inside it. Comparing the
        // opening as well as the gate rejects a video from an earlier opening even when the panel
        // is open again.
        m_videoFor = 0;
        if (!m_gate.IsOpen() || m_gate.Opening() != opening) {
            world().GetLog().Write(
                "RoomUpgradeUI: a video ended after the room closed; it counts for nothing");
            return;
        }
        watched();
    });
    return true;
}

void RoomUpgradeUI::UpdateBadges() {
    RoomKidsManager* kids = RoomKidsManager::Instance();
    for (int b = 0; b < RoomsViews::kBadges; ++b) {
        const auto type = static_cast<RoomItemType>(roomTypes[b]);
        bool on = false;
        for (int j = 0; kids && j < kCells && !on; ++j) {
            // One variant is enough to light the badge, and the loop stops there. It has to be
            // offered to the current person, not depend on videos, and pass the purchase check;
            // without a manager the badges stay off.
            on = kids->IsOffered(j) && !kids->IsAdRequired(type, j) && kids->CheckCanBuyDecor(type, j);
        }
        canBuyNotifications[b]->SetActive(on);
    }
}

void RoomUpgradeUI::Update() {
    if (m_inertiaOffIn > 0.0f) {
        // Unscaled time lets the pause run out even when game time is slowed or stopped. With
        // frames of 0.04 s, 0.1 falls to 0.06, 0.02 and then below zero, so the third update
        // restores inertia, once.
        m_inertiaOffIn -= world().Time().unscaledDeltaTime;
        if (m_inertiaOffIn <= 0.0f) {
            roomItemsContainer->SetBool("Inertia", true);
        }
    }
    if (panelIsOpen) {
        UpdateBadges();
    }
}

}  // namespace qv
