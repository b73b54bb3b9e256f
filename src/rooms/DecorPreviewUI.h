#pragma once

#include "engine/Singleton.h"
#include "engine/View.h"
#include "rooms/RoomsViews.h"
#include "ui/PanelGate.h"

// A front end reads the preview panel's views (RoomsViews::kPreview*) while kPreviewPanel has "IsOpen", turns
// it by the pointer over kPreviewDragArea (the World's Input), and clicks its buttons. The previewed rig is
// RoomsViews::kRig of the category.

namespace qv {

struct RoomItemData;
class RoomItemPanel;

// The preview of one variant: shown alone, orbited by dragging, with its own buy, unlock, select and close.
class DecorPreviewUI : public Singleton<DecorPreviewUI> {
public:
    static constexpr float kDragDecay = 5.0f;  // fraction of the drag speed lost per second

    RoomItemPanel* _roomItemPanel = nullptr;
    const RoomItemData* _previewRoom = nullptr;
    int _index = 0;
    bool panelIsOpen = false;
    float dragInputX = 0.0f;
    float dragInputY = 0.0f;
    bool _isDrag = false;

    View* panel = nullptr;
    View* roomItemName = nullptr;
    View* roomName = nullptr;
    View* multiText = nullptr;
    View* multiSecText = nullptr;
    View* buyButton = nullptr;
    View* priceText = nullptr;
    View* useButton = nullptr;
    View* usedPanel = nullptr;
    View* watchAdsButton = nullptr;
    View* adsText = nullptr;
    View* adsFillImage = nullptr;
    View* closeButton = nullptr;
    View* dragArea = nullptr;

    void Bind(ViewRegistry& views);
    // The buttons' handlers, bound when the room panel first opens.
    void BindButtons();
    void Activate(RoomItemPanel* roomItemPanel, const RoomItemData* roomItemData, int index, bool value,
                  bool withAnim);
    void SelectItem();
    void UpdateUI();
    // The buttons of the panel.
    void OnBuy();
    void OnWatchAds();
    void OnUse();
    void OnClose();

    void Update() override;

protected:
    void Initialize() override;

    // Whether the preview's rig is turning the previewed variant now.
    bool RigIsActive() const;

private:
    void ReadDrag();
    void ShowState();
    void RefreshBuyButton();
    // Buying, selecting or unlocking from the preview closes it on the chosen variant.
    void CloseAfterChoice();

    PanelGate m_gate;
};

}  // namespace qv
