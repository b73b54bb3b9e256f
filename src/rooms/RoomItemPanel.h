#pragma once

#include "balance/BalanceRecords.h"
#include "engine/Behaviour.h"
#include "engine/View.h"
#include "engine/ViewRegistry.h"

// A front end reads the cell's views (RoomsViews::kCell*): whether it is offered, which of its four states
// shows (buy with price, watch with "n/m" and fill, use, used), its name, bonus and icon; and clicks its
// buttons.

namespace qv {

class OrbitalCameraHolder;

// One cell of the room panel: variant `index` of category `typeIndex`.
class RoomItemPanel : public Behaviour {
public:
    const RoomItemData* roomItemData = nullptr;
    int index = 0;
    int typeIndex = 0;
    View* _decorItem = nullptr;
    OrbitalCameraHolder* _orbitalCameraHolder = nullptr;

    View* panel = nullptr;
    View* buyButton = nullptr;
    View* priceText = nullptr;
    View* watchAdButton = nullptr;
    View* watchAdText = nullptr;
    View* adsFillImage = nullptr;
    View* useButton = nullptr;
    View* usedPanel = nullptr;
    View* previewButton = nullptr;
    View* itemNameText = nullptr;
    View* ipsText = nullptr;
    View* itemIconImage = nullptr;
    int oldLanguage = -1;

    void Bind(ViewRegistry& views, int cell);
    // The buttons' handlers, bound when the room panel first opens.
    void BindButtons();
    // Takes variant `id` of category `type`.
    void Set(const RoomItemData* data, int id, int type, View* decorItem, OrbitalCameraHolder* rig);

    // Redraws the cell's state and texts.
    void RefreshState();
    void BuyItem();
    void SelectItem();
    void WatchAdItem();
    void PreviewItem();
    void UnpreviewItem();
    void ChangeDecorToSelectedLayer();

    // The name ("Bed Azure") and bonus ("+5%/sec") texts in the interface language.
    static std::string NameText(int type, int id);
    static std::string BonusText(double multi);

    void Update() override;

private:
    void RefreshTexts();
};

}  // namespace qv
