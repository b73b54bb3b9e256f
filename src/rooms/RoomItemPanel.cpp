#include "rooms/RoomItemPanel.h"

#include <fmt/format.h>

#include "core/MainData.h"
#include "core/Utility.h"
#include "localization/LanguageLocalizationGame.h"
#include "rewards/ShowAds.h"
#include "rooms/DecorPreviewUI.h"
#include "rooms/OrbitalCameraHolder.h"
#include "rooms/RoomKidsManager.h"
#include "rooms/RoomUpgradeUI.h"
#include "rooms/RoomsViews.h"

namespace qv {

namespace {

constexpr int kSelectedLayer = 28;
constexpr int kOtherLayer = 29;
constexpr int kRoomLayer = 30;

RoomItemType Type(int c) {
    return static_cast<RoomItemType>(c);
}

View& CellView(ViewRegistry& views, std::string_view pattern, int cell) {
    return views.Get(fmt::format(fmt::runtime(pattern), cell));
}

}  // namespace

void RoomItemPanel::Bind(ViewRegistry& views, int cell) {
    using namespace RoomsViews;
    panel = &CellView(views, kCellPanel, cell);
    buyButton = &CellView(views, kCellBuyButton, cell);
    priceText = &CellView(views, kCellPriceText, cell);
    watchAdButton = &CellView(views, kCellWatchAdButton, cell);
    watchAdText = &CellView(views, kCellWatchAdText, cell);
    adsFillImage = &CellView(views, kCellAdsFillImage, cell);
    useButton = &CellView(views, kCellUseButton, cell);
    usedPanel = &CellView(views, kCellUsedPanel, cell);
    previewButton = &CellView(views, kCellPreviewButton, cell);
    itemNameText = &CellView(views, kCellNameText, cell);
    ipsText = &CellView(views, kCellIpsText, cell);
    itemIconImage = &CellView(views, kCellIconImage, cell);
    panel->SetActive(false);
}

void RoomItemPanel::BindButtons() {
    buyButton->RemoveAllListeners();
    buyButton->AddListener([this] { BuyItem(); });
    watchAdButton->RemoveAllListeners();
    watchAdButton->AddListener([this] { WatchAdItem(); });
    useButton->RemoveAllListeners();
    useButton->AddListener([this] { SelectItem(); });
    previewButton->RemoveAllListeners();
    previewButton->AddListener([this] { PreviewItem(); });
}

void RoomItemPanel::Set(const RoomItemData* data, int id, int type, View* decorItem,
                        OrbitalCameraHolder* rig) {
    roomItemData = data;
    index = id;
    typeIndex = type;
    _decorItem = decorItem;
    _orbitalCameraHolder = rig;
    oldLanguage = -1;
}

std::string RoomItemPanel::NameText(int type, int id) {
    return LLG::Get(RoomKidsManager::CategoryEntry(Type(type))) + " " +
           LLG::Get(RoomKidsManager::TitleEntry(id));
}

std::string RoomItemPanel::BonusText(double multi) {
    return "+" + Utility::FormatK(multi, "N0", 1000, 1000, false, true).value_or("0") + "%/" +
           LLG::Get("global.sec");
}

void RoomItemPanel::RefreshTexts() {
    if (!roomItemData) {
        return;
    }
    itemNameText->SetText(NameText(typeIndex, index));
    ipsText->SetText(BonusText(roomItemData->multi));
    itemIconImage->sprite = roomItemData->sprite;
    oldLanguage = LLG::LangID();
}

void RoomItemPanel::RefreshState() {
    RoomKidsManager* kids = RoomKidsManager::Instance();
    buyButton->SetActive(false);
    useButton->SetActive(false);
    usedPanel->SetActive(false);
    watchAdButton->SetActive(false);
    if (!kids || !roomItemData) {
        return;
    }
    const RoomItemType type = Type(typeIndex);
    if (kids->IsBuyed(type, index)) {
        (kids->IsCurrentSelectedDecor(type, index) ? usedPanel : useButton)->SetActive(true);
    } else if (roomItemData->adWatchToOpen > 0) {
        const int need = roomItemData->adWatchToOpen;
        // The shared count may be full from another person's videos; she still watches one of her own.
        const int watched = std::min(kids->AdWatched(type, index), need);
        watchAdButton->SetActive(true);
        watchAdText->SetText(fmt::format("{}/{}", watched, need));
        adsFillImage->SetFill(static_cast<float>(watched) / static_cast<float>(need));
    } else {
        buyButton->SetActive(true);
        priceText->SetText(fmt::format("{}", roomItemData->price));
    }
    RefreshTexts();
    Update();
}

void RoomItemPanel::BuyItem() {
    RoomUpgradeUI* ui = RoomUpgradeUI::Instance();
    RoomKidsManager* kids = RoomKidsManager::Instance();
    if (!ui || !kids || !ui->ButtonsLive() || !roomItemData) {
        return;
    }
    // The price, the item and its selection reach the save together.
    kids->InOneDecorChange([&] {
        if (kids->TryBuyDecor(Type(typeIndex), index)) {
            kids->TryActivateDecor(Type(typeIndex), index);
        }
    });
    ui->RefreshInfo();
}

void RoomItemPanel::SelectItem() {
    RoomUpgradeUI* ui = RoomUpgradeUI::Instance();
    RoomKidsManager* kids = RoomKidsManager::Instance();
    if (!ui || !kids || !ui->ButtonsLive()) {
        return;
    }
    kids->InOneDecorChange([&] { kids->TryActivateDecor(Type(typeIndex), index); });
    ui->RefreshInfo();
}

void RoomItemPanel::WatchAdItem() {
    RoomUpgradeUI* ui = RoomUpgradeUI::Instance();
    if (!ui || !ui->ButtonsLive() || !roomItemData || roomItemData->adWatchToOpen <= 0) {
        return;
    }
    const int type = typeIndex;
    const int id = index;
    ui->RequestVideo(type, id, [type, id] {
        RoomKidsManager& kids = RoomKidsManager::Require();
        kids.AddAdWatched(Type(type), id);
        if (RoomUpgradeUI* room = RoomUpgradeUI::Instance()) {
            room->RefreshInfo();
        }
        if (DecorPreviewUI* preview = DecorPreviewUI::Instance(); preview && preview->panelIsOpen) {
            preview->UpdateUI();
        }
    });
}

void RoomItemPanel::PreviewItem() {
    RoomUpgradeUI* ui = RoomUpgradeUI::Instance();
    RoomKidsManager* kids = RoomKidsManager::Instance();
    DecorPreviewUI* preview = DecorPreviewUI::Instance();
    if (!ui || !kids || !preview || !ui->ButtonsLive() || !_decorItem || !_orbitalCameraHolder) {
        return;
    }
    if (RoomItemPanel* previous = ui->PreviewPanel(); previous && previous != this) {
        previous->UnpreviewItem();  // one preview at a time
    }
    ui->SetPreviewPanel(this);
    _decorItem->SetActive(true);
    _decorItem->layer = kids->IsCurrentSelectedDecor(Type(typeIndex), index) ? kSelectedLayer : kOtherLayer;
    _decorItem->SetBool("IsPreview", true);
    _orbitalCameraHolder->Enable();
    preview->Activate(this, roomItemData, index, true, true);
}

void RoomItemPanel::UnpreviewItem() {
    RoomUpgradeUI* ui = RoomUpgradeUI::Instance();
    if (ui && ui->PreviewPanel() == this) {
        ui->SetPreviewPanel(nullptr);
    }
    if (RoomKidsManager* kids = RoomKidsManager::Instance()) {
        kids->ShowForCurrentPerson();
    }
    if (_decorItem) {
        _decorItem->layer = kRoomLayer;
        _decorItem->SetBool("IsPreview", false);
    }
    if (_orbitalCameraHolder) {
        _orbitalCameraHolder->Disable();
    }
    if (DecorPreviewUI* preview = DecorPreviewUI::Instance()) {
        preview->Activate(this, roomItemData, index, false, true);
    }
}

void RoomItemPanel::ChangeDecorToSelectedLayer() {
    if (_decorItem) {
        _decorItem->layer = kSelectedLayer;
    }
}

void RoomItemPanel::Update() {
    if (!panel || !panel->active || !roomItemData) {
        return;
    }
    // The buy button follows the diamonds as they change, without a refresh of the panel.
    if (buyButton->active) {
        RoomUpgradeUI* ui = RoomUpgradeUI::InstanceIfInitialized();
        MainData* data = MainData::InstanceIfInitialized();
        buyButton->interactable = ui && ui->ButtonsLive() && data && roomItemData->price <= data->diamonds;
    }
    if (watchAdButton->active) {
        RoomUpgradeUI* ui = RoomUpgradeUI::InstanceIfInitialized();
        ShowAds* ads = ShowAds::InstanceIfInitialized();
        watchAdButton->interactable = ui && ui->ButtonsLive() && ads && ads->RewardAdsIsReady();
    }
    if (oldLanguage != LLG::LangID()) {
        RefreshTexts();
    }
}

}  // namespace qv
