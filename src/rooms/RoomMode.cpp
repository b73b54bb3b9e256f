/*
 * Switches the game between the main screen and the room, and tells callers which of the two is
 * showing. RoomKidsManager::isOpened is the shared state: Switch compares the request with it,
 * moves panels, cameras and canvases over, then updates it, and IsOpen reads it back. Opening
 * starts a record of the decor selections and closing sends it, so the two directions have to
 * alternate.
 */
#include "rooms/RoomMode.h"

#include "core/GameManager.h"
#include "core/MainData.h"
#include "engine/World.h"
#include "progression/Person.h"
#include "progression/PersonUpgradesUI.h"
#include "progression/UnlockPersonPanel.h"
#include "rewards/CongratulationsPanel.h"
#include "rooms/RoomKidsManager.h"
#include "rooms/RoomUpgradeUI.h"
#include "rooms/RoomsViews.h"
#include "services/AnalyticsReporter.h"
#include "ui/UIManager.h"
#include "upgrades/GeneralUpgradesUI.h"

namespace qv {

namespace {

constexpr int kRaisedSortOrder = 50;

// A panel with no instance is skipped, so opening the room does not depend on all four being in
// the scene.
void ClosePanels() {
    if (UnlockPersonPanel* unlock = UnlockPersonPanel::Instance()) {
        unlock->ClosePanel();
    }
    if (PersonUpgradesUI* list = PersonUpgradesUI::Instance()) {
        list->ClosePanel();
    }
    if (GeneralUpgradesUI* general = GeneralUpgradesUI::Instance()) {
        general->ClosePanel();
    }
    if (OfferRestartPanel* offer = OfferRestartPanel::Instance()) {
        offer->ClosePanel();
    }
}

// Raising gives the decor panel its own sort order of 50; lowering sets the order to 0 and drops
// the override as well.
void RaiseCanvases(ViewRegistry& views, bool raised) {
    View& decor = views.Get(RoomsViews::kDecorPanel);
    decor.overrideSorting = raised;
    decor.sortOrder = raised ? kRaisedSortOrder : 0;
}

}  // namespace

// Answers false while the manager is not initialized yet, so callers need no null check of their
// own.
bool RoomMode::IsOpen() {
    const RoomKidsManager* kids = RoomKidsManager::InstanceIfInitialized();
    return kids && kids->isOpened;
}

void RoomMode::Switch(bool on) {
    World& world = World::Current();
    ViewRegistry& views = world.Views();
    UIManager* ui = UIManager::Instance();
    RoomKidsManager* kids = RoomKidsManager::Instance();
    RoomUpgradeUI* room = RoomUpgradeUI::Instance();
    // Tested before anything is touched, so a missing object leaves the screen as it was.
    if (!ui || !kids || !room) {
        world.GetLog().Error("room mode: UIManager, RoomKidsManager or RoomUpgradeUI is not in the scene");
        return;
    }
    // With the room already open, Switch(true) ends here; otherwise the selection record would be
    // started again and room_open reported twice.
    if (on == kids->isOpened) {
        return;  // a second press of the same button
    }
    View& roomPanel = views.Get(RoomsViews::kRoomPanel);
    Animator& mainGroup = views.GetAnimator("UIManager/mainPanelsAnimtor");
    View& mainGroupView = views.Get("UIManager/mainPanelsAnimtor");
    roomPanel.SetActive(true);
    if (on) {
        // The room opens from the main screen only: its button shows from the room week on, and a covering
        // panel on screen keeps it shut.
        if (!views.Get(RoomsViews::kRoomButton).active || UIManager::PanelIsOpen()) {
            return;
        }
        ui->HideGiftRouletteOpenButtons();
        ui->HideBonusesButtonsPanel();
        ui->HideDailyOpenOverAnimator();
        ui->DiamondsPanelToggle(true, false, false);
        mainGroupView.SetBool("IsShow", false);
        mainGroup.Play("Idle");
        roomPanel.transform.scale = {1.0f, 1.0f, 1.0f};
        ClosePanels();
        views.Get(RoomsViews::kBottomPanel).SetBool("IsShow", false);
        roomPanel.SetBool("IsShow", true);
        views.Get(RoomsViews::kFog).SetActive(false);
        kids->ShowForCurrentPerson();
        kids->TryShowDefaultDecor();
        kids->ShowInRoom();
        room->SetOpen(true);
        room->UpdateCategory();
        views.Get(RoomsViews::kPersonView).SetActive(false);
        RaiseCanvases(views, true);
        views.Get(RoomsViews::kWomanCamera).SetActive(false);
        // Both pointers are null until Bind has filled in the scene content, so the room can be
        // opened only after that.
        kids->raycastCamera->SetActive(true);
        kids->anyRoomObject->SetActive(true);
        // Set late in the opening: IsOpen still answers false during the calls above.
        kids->isOpened = true;
        AnalyticsReporter::Report("room_open", MainData::GetStandartParameters());
        kids->StartRecordSelectItems();
        UIManager::PanelIsOpen(true);
        return;
    }
    ui->ShowGiftRouletteOpenButtons();
    ui->ShowBonusesButtonsPanel();
    ui->ShowDailyOpenOverAnimator();
    ui->DiamondsPanelToggle(false, false, true);
    ui->ShowPersonUpgradesPanel();  // her list, or the next-baby offer once her baby is born
    mainGroup.Play("Idle");
    if (GeneralUpgradesUI* general = GeneralUpgradesUI::Instance()) {
        general->ClosePanel();
    }
    views.Get(RoomsViews::kBottomPanel).SetBool("IsShow", true);
    // The panel object stays active on closing; only its animator flag drops.
    roomPanel.SetBool("IsShow", false);
    views.Get(RoomsViews::kPersonView).SetActive(true);
    views.Get(RoomsViews::kFog).SetActive(true);
    room->SetOpen(false);
    views.Get(RoomsViews::kWomanCamera).SetActive(true);
    kids->raycastCamera->SetActive(false);
    kids->anyRoomObject->SetActive(false);
    // Cleared before the person is selected again below, so code reached from there already sees
    // the room as closed.
    kids->isOpened = false;
    ui->RoomNotificationToggle(false);
    AnalyticsReporter::Report("room_close", MainData::GetStandartParameters());
    RaiseCanvases(views, false);
    // Selects the same person again; without a game manager or a current person this step is
    // skipped and the closing goes on.
    if (GameManager* game = GameManager::Instance(); game && game->currentPerson) {
        game->SelectPerson(game->currentPerson->personNum);
    }
    kids->SendRecordedSelectItems();
    kids->Show();
    // Withdraws the mark set on opening, since an open panel makes the next Switch(true) return
    // early.
    UIManager::PanelIsOpen(false);
}

}  // namespace qv
