#pragma once

#include "engine/Singleton.h"
#include "engine/View.h"

namespace qv {

class ViewRegistry;

// The settings' sound controls: a mute toggle and the volume in steps of ten percent. The window's mixer
// follows what they show; each press is one change of the save. They work only while the settings panel
// is open.
//
// A front end reads SoundSetting/muteButton (bool "IsOn": sound on; sprite "soundOn" or "soundOff") and
// /volume (fill 0..1, text "70%"), and clicks /muteButton, /volumeDownButton and /volumeUpButton
// (interactable while the settings are open and the step has room).
class SoundSetting : public Singleton<SoundSetting> {
public:
    static constexpr const char* kOwner = "SoundSetting";
    static constexpr int kDefaultVolume = 70;
    static constexpr int kStep = 10;

    View* muteButton = nullptr;
    View* volumeDownButton = nullptr;
    View* volumeUpButton = nullptr;
    View* volume = nullptr;

    void Bind(ViewRegistry& views);
    void Start() override;
    void Update() override;

    void ToggleSound();
    void StepVolume(int direction);
    // The stored choices, read as sound values: on unless 0; the volume within 0..100.
    bool SoundOn() const;
    int Volume() const;

protected:
    void Initialize() override;

private:
    bool SettingsOpen() const;
    void Show();
};

}  // namespace qv
