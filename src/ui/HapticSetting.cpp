#include "ui/HapticSetting.h"

#include <string>
#include "engine/ViewRegistry.h"
#include "engine/World.h"
#include "ui/UiSaveKeys.h"

namespace qv {

void HapticSetting::Bind(ViewRegistry& views) {
    openSettingButton = &views.Get(kOwner, "openSettingButton");
    toggleButton = &views.Get(kOwner, "toggleButton");
}

void HapticSetting::Initialize() {
    if (!openSettingButton) {
        Bind(world().Views());
    }
    openSettingButton->RemoveAllListeners();
    openSettingButton->AddListener([this] { OpenOrClose(); });
    toggleButton->RemoveAllListeners();
    toggleButton->AddListener([this] {
        if (isShow) {
            Toggle();
        }
    });
    SetShow(false);
}

void HapticSetting::Start() {
    SaveStore& store = world().Store();
    if (!store.HasKey(UiSaveKeys::Vibration)) {
        store.SetInt(UiSaveKeys::Vibration, 1);
    } else if (const int32_t v = store.GetInt(UiSaveKeys::Vibration, 1); v != 0 && v != 1) {
        world().GetLog().Error("\"" + std::string(UiSaveKeys::Vibration.Name()) + "\" holds " +
                               std::to_string(v) + ", not 0 or 1: read as on, the save left as it is");
    }
    ShowSprite();
    SetShow(false);
}

int HapticSetting::Stored() const {
    // Anything but 0 or 1 in the save reads as on, the value a new player starts with.
    return world().Store().GetInt(UiSaveKeys::Vibration, 1) == 0 ? 0 : 1;
}

void HapticSetting::OpenOrClose() {
    SetShow(!isShow);
}

void HapticSetting::Toggle() {
    const int value = Stored() == 1 ? 0 : 1;
    world().Store().SetInt(UiSaveKeys::Vibration, value);
    ShowSprite();
    world().GetHaptics().Play(HapticStrength::Success);
    SetShow(false);
}

void HapticSetting::SetShow(bool show) {
    isShow = show;
    openSettingButton->SetBool("IsShow", show);
    toggleButton->interactable = show;
}

void HapticSetting::ShowSprite() {
    toggleButton->sprite = toggleSprites[static_cast<size_t>(Stored())];
}

}  // namespace qv
