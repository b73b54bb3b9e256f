/*
 * Keeps the sound switch and the volume in the save and mirrors them in the views. A press passes
 * the settings check, ToggleSound or StepVolume writes the save, and Show redraws from it; the
 * object holds no copy of either value. Update only refreshes which buttons react.
 */
#include "ui/SoundSetting.h"

#include <algorithm>
#include <string>

#include "engine/ViewRegistry.h"
#include "engine/World.h"
#include "ui/SettingsPanel.h"
#include "ui/UiSaveKeys.h"

namespace qv {

void SoundSetting::Bind(ViewRegistry& views) {
    muteButton = &views.Get(kOwner, "muteButton");
    volumeDownButton = &views.Get(kOwner, "volumeDownButton");
    volumeUpButton = &views.Get(kOwner, "volumeUpButton");
    volume = &views.Get(kOwner, "volume");
}

void SoundSetting::Initialize() {
    // Binds only if the scene has not done so yet; the listeners below need the view pointers.
    if (!muteButton) {
        Bind(world().Views());
    }
    // Cleared first, so a repeated initialization cannot make one press toggle twice.
    muteButton->RemoveAllListeners();
    muteButton->AddListener([this] {
        if (SettingsOpen()) {
            ToggleSound();
        }
    });
    volumeDownButton->RemoveAllListeners();
    volumeDownButton->AddListener([this] {
        if (SettingsOpen()) {
            StepVolume(-1);
        }
    });
    volumeUpButton->RemoveAllListeners();
    volumeUpButton->AddListener([this] {
        if (SettingsOpen()) {
            StepVolume(1);
        }
    });
    Show();
}

void SoundSetting::Start() {
    const SaveStore& store = world().Store();
    // A stored 2, for instance, is logged and stays in the save until the next toggle; SoundOn
    // tests for nonzero, so it reads as on.
    if (const int32_t on = store.GetInt(UiSaveKeys::Sound, 1); on != 0 && on != 1) {
        world().GetLog().Error("\"" + std::string(UiSaveKeys::Sound.Name()) + "\" holds " +
                               std::to_string(on) + ", not 0 or 1: read as on, the save left as it is");
    }
    if (const int32_t v = store.GetInt(UiSaveKeys::SoundVolume, kDefaultVolume); v < 0 || v > 100) {
        world().GetLog().Error("\"" + std::string(UiSaveKeys::SoundVolume.Name()) + "\" holds " +
                               std::to_string(v) + ", not 0 to 100: read as " + std::to_string(Volume()) +
                               ", the save left as it is");
    }
    Show();
}

void SoundSetting::Update() {
    const bool open = SettingsOpen();
    muteButton->interactable = open;
    volumeDownButton->interactable = open && Volume() > 0;
    volumeUpButton->interactable = open && Volume() < 100;
}

bool SoundSetting::SettingsOpen() const {
    const SettingsPanel* settings = SettingsPanel::InstanceIfInitialized();
    return settings && settings->IsShown();
}

bool SoundSetting::SoundOn() const {
    return world().Store().GetInt(UiSaveKeys::Sound, 1) != 0;
}

int SoundSetting::Volume() const {
    return std::clamp<int>(world().Store().GetInt(UiSaveKeys::SoundVolume, kDefaultVolume), 0, 100);
}

void SoundSetting::ToggleSound() {
    world().Store().SetInt(UiSaveKeys::Sound, SoundOn() ? 0 : 1);
    Show();
}

void SoundSetting::StepVolume(int direction) {
    // A volume between steps (an older save) lands on the step in the pressed direction.
    const int now = Volume();
    // From 74, up gives (7 + 1) * 10 = 80 and down gives (83 / 10 - 1) * 10 = 70. From 70, down
    // gives (79 / 10 - 1) * 10 = 60, so a volume already on a step still moves a full step.
    int next = direction > 0 ? (now / kStep + 1) * kStep : ((now + kStep - 1) / kStep - 1) * kStep;
    next = std::clamp(next, 0, 100);
    // At the ends the clamp gives back the same volume: 0 stepped down is -10, clamped to 0, and
    // nothing is saved.
    if (next == now) {
        return;
    }
    world().Store().SetInt(UiSaveKeys::SoundVolume, next);
    Show();
}

void SoundSetting::Show() {
    const bool on = SoundOn();
    muteButton->SetBool("IsOn", on);
    muteButton->sprite = on ? "soundOn" : "soundOff";
    volume->SetFill(static_cast<float>(Volume()) / 100.0f);
    volume->SetText(std::to_string(Volume()) + "%");
}

}  // namespace qv
