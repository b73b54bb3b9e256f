#include "rooms/DecorPreviewUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/MainData.h"
#include "core/Utility.h"
#include "localization/LanguageLocalizationGame.h"
#include "rooms/OrbitalCameraHolder.h"
#include "rooms/RoomItemPanel.h"
#include "rooms/RoomKidsManager.h"
#include "rooms/RoomUpgradeUI.h"

namespace qv {

namespace {

RoomItemType Type(int c) {
    return static_cast<RoomItemType>(c);
}

}  // namespace

void DecorPreviewUI::Bind(ViewRegistry& views) {
    using namespace RoomsViews;
    panel = &views.Get(kPreviewPanel);
    roomItemName = &views.Get(kPreviewItemName);
    roomName = &views.Get(kPreviewRoomName);
    multiText = &views.Get(kPreviewMultiText);
    multiSecText = &views.Get(kPreviewMultiSecText);
    buyButton = &views.Get(kPreviewBuyButton);
    priceText = &views.Get(kPreviewPriceText);
    useButton = &views.Get(kPreviewUseButton);
    usedPanel = &views.Get(kPreviewUsedPanel);
    watchAdsButton = &views.Get(kPreviewWatchAdsButton);
    adsText = &views.Get(kPreviewAdsText);
    adsFillImage = &views.Get(kPreviewAdsFillImage);
    closeButton = &views.Get(kPreviewCloseButton);
    dragArea = &views.Get(kPreviewDragArea);
    panel->SetBool("IsOpen", false);
    m_gate = PanelGate{buyButton, watchAdsButton, useButton, closeButton};
    m_gate.Close();
}

void DecorPreviewUI::BindButtons() {
    buyButton->RemoveAllListeners();
    buyButton->AddListener([this] { OnBuy(); });
    watchAdsButton->RemoveAllListeners();
    watchAdsButton->AddListener([this] { OnWatchAds(); });
    useButton->RemoveAllListeners();
    useButton->AddListener([this] { OnUse(); });
    closeButton->RemoveAllListeners();
    closeButton->AddListener([this] { OnClose(); });
}

void DecorPreviewUI::Initialize() {}

bool DecorPreviewUI::RigIsActive() const {
    return m_gate.IsOpen() && _roomItemPanel && _roomItemPanel->_orbitalCameraHolder &&
           _roomItemPanel->_orbitalCameraHolder->IsEnabled();
}

void DecorPreviewUI::Activate(RoomItemPanel* roomItemPanel, const RoomItemData* roomItemData, int index,
                              bool value, bool) {
    _roomItemPanel = roomItemPanel;
    _previewRoom = roomItemData;
    _index = index;
    panelIsOpen = value;
    panel->SetBool("IsOpen", value);
    if (value) {
        m_gate.Open();
        dragInputX = dragInputY = 0.0f;
        _isDrag = false;
    } else {
        m_gate.Close();
    }
    UpdateUI();
}

void DecorPreviewUI::ShowState() {
    buyButton->SetActive(false);
    useButton->SetActive(false);
    usedPanel->SetActive(false);
    watchAdsButton->SetActive(false);
    RoomKidsManager* kids = RoomKidsManager::Instance();
    if (!kids || !_roomItemPanel || !_previewRoom) {
        return;
    }
    const RoomItemType type = Type(_roomItemPanel->typeIndex);
    if (kids->IsBuyed(type, _index)) {
        (kids->IsCurrentSelectedDecor(type, _index) ? usedPanel : useButton)->SetActive(true);
    } else if (_previewRoom->adWatchToOpen > 0) {
        const int need = _previewRoom->adWatchToOpen;
        const int watched = std::min(kids->AdWatched(type, _index), need);
        watchAdsButton->SetActive(true);
        adsText->SetText(fmt::format("{}/{}", watched, need));
        adsFillImage->SetFill(static_cast<float>(watched) / static_cast<float>(need));
    } else {
        buyButton->SetActive(true);
        priceText->SetText(fmt::format("{}", _previewRoom->price));
    }
    multiText->SetText(
        "+" + Utility::FormatK(_previewRoom->multi, "N0", 1000, 1000, false, true).value_or("0") + "%");
    multiSecText->SetText("/" + LLG::Get("global.sec"));
    roomItemName->SetText(LLG::Get(RoomKidsManager::CategoryEntry(type)));
    roomName->SetText(LLG::Get(RoomKidsManager::TitleEntry(_index)));
}

void DecorPreviewUI::RefreshBuyButton() {
    if (buyButton->active && _previewRoom) {
        MainData* data = MainData::InstanceIfInitialized();
        buyButton->interactable = m_gate.IsOpen() && data && _previewRoom->price <= data->diamonds;
    }
}

void DecorPreviewUI::CloseAfterChoice() {
    RoomItemPanel* cell = _roomItemPanel;
    if (!cell) {
        return;
    }
    cell->ChangeDecorToSelectedLayer();
    cell->UnpreviewItem();  // closes the preview
    UpdateUI();
}

void DecorPreviewUI::UpdateUI() {
    ShowState();
    RefreshBuyButton();
    if (RoomUpgradeUI* ui = RoomUpgradeUI::Instance()) {
        ui->RefreshInfo();
    }
}

void DecorPreviewUI::SelectItem() {
    RoomKidsManager* kids = RoomKidsManager::Instance();
    RoomItemPanel* cell = _roomItemPanel;
    if (!kids || !cell) {
        return;
    }
    kids->InOneDecorChange([&] { kids->TryActivateDecor(Type(cell->typeIndex), _index); });
    CloseAfterChoice();
}

void DecorPreviewUI::OnBuy() {
    RoomKidsManager* kids = RoomKidsManager::Instance();
    if (!RigIsActive() || !kids) {
        return;
    }
    RoomItemPanel* cell = _roomItemPanel;
    bool bought = false;
    kids->InOneDecorChange([&] {
        bought = kids->TryBuyDecor(Type(cell->typeIndex), _index);
        if (bought) {
            kids->TryActivateDecor(Type(cell->typeIndex), _index);
        }
    });
    if (bought) {
        CloseAfterChoice();  // bought and selected in one change
    } else {
        UpdateUI();
    }
}

void DecorPreviewUI::OnWatchAds() {
    RoomUpgradeUI* ui = RoomUpgradeUI::Instance();
    if (!RigIsActive() || !ui || !_previewRoom || _previewRoom->adWatchToOpen <= 0) {
        return;
    }
    RoomItemPanel* cell = _roomItemPanel;
    const uint64_t opening = m_gate.Opening();
    ui->RequestVideo(cell->typeIndex, _index, [this, cell, opening, index = _index] {
        RoomKidsManager* kids = RoomKidsManager::Instance();
        if (!kids) {
            return;
        }
        const bool owned = kids->AddAdWatched(Type(cell->typeIndex), index);
        // The preview that asked may have been closed meanwhile: the room still counts the video.
        if (m_gate.IsOpen() && m_gate.Opening() == opening && _roomItemPanel == cell) {
            cell->RefreshState();
            if (owned) {
                CloseAfterChoice();  // the last video selected it too
            } else {
                UpdateUI();
            }
        } else if (RoomUpgradeUI* room = RoomUpgradeUI::Instance()) {
            room->RefreshInfo();
        }
    });
}

void DecorPreviewUI::OnUse() {
    if (RigIsActive()) {
        SelectItem();
    }
}

void DecorPreviewUI::OnClose() {
    if (!m_gate.IsOpen()) {
        return;
    }
    const bool rig = RigIsActive();
    panelIsOpen = false;
    if (rig) {
        _roomItemPanel->UnpreviewItem();
    } else {
        Activate(_roomItemPanel, _previewRoom, _index, false, false);
    }
}

void DecorPreviewUI::ReadDrag() {
    const Input& input = world().GetInput();
    if (input.pointerDown) {
        const auto& under = input.elementsUnderPointer;
        if (under.empty() || under.front() == RoomsViews::kPreviewDragArea) {
            _isDrag = true;
            dragInputX = dragInputY = 0.0f;
        }
    }
    if (_isDrag && input.pointerHeld && (input.deltaX != 0.0f || input.deltaY != 0.0f)) {
        dragInputX = input.deltaX;
        dragInputY = input.deltaY;
    } else if (_isDrag && !input.pointerDown) {
        _isDrag = false;  // released, or resting: the turn runs out
    }
    if (input.pointerUp) {
        _isDrag = false;
    }
}

void DecorPreviewUI::Update() {
    if (!panelIsOpen) {
        return;
    }
    const float dt = world().Time().deltaTime;
    RefreshBuyButton();
    ReadDrag();
    const float decay = std::clamp(kDragDecay * dt, 0.0f, 1.0f);
    dragInputX -= dragInputX * decay;
    dragInputY -= dragInputY * decay;
    if (RigIsActive()) {
        _roomItemPanel->_orbitalCameraHolder->Rotate(dragInputX, dragInputY, dt);
    }
}

}  // namespace qv
