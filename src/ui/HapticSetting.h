#pragma once

#include <array>

#include "engine/Singleton.h"
#include "engine/View.h"

namespace qv {

class ViewRegistry;

// The settings' vibration toggle: a button that opens a drop-down with the toggle, whose picture shows the
// stored preference. The preference is stored and shown only; no haptic call reads it.
//
// A front end reads HapticSetting/openSettingButton (bool "IsShow": the drop-down is open) and
// /toggleButton (sprite "vibrationOff" or "vibrationOn"; interactable only while the drop-down is open), and
// clicks both.
class HapticSetting : public Singleton<HapticSetting> {
public:
    static constexpr const char* kOwner = "HapticSetting";

    View* openSettingButton = nullptr;
    View* toggleButton = nullptr;
    // The toggle's two looks, by the stored value.
    std::array<const char*, 2> toggleSprites = {"vibrationOff", "vibrationOn"};
    bool isShow = false;

    void Bind(ViewRegistry& views);
    void Start() override;

    void OpenOrClose();
    void Toggle();
    // The stored preference (1 on, 0 off).
    int Stored() const;

protected:
    void Initialize() override;

private:
    void SetShow(bool show);
    void ShowSprite();
};

}  // namespace qv
