#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>

#include "core/CacheUtil.h"
#include "core/GameManager.h"
#include "core/StoredNumber.h"
#include "core/Utility.h"

namespace qv {

namespace {
struct ModalFlag {
    bool panelIsOpen = false;
};
constexpr const char* kOwner = "UIManager";
}  // namespace

bool UIManager::PanelIsOpen() { return World::Current().Statics<ModalFlag>().panelIsOpen; }

void UIManager::PanelIsOpen(bool value) {
    World& world = World::Current();
    world.Statics<ModalFlag>().panelIsOpen = value;
    world.GetLog().Write(std::string("PanelIsOpen = ") + (value ? "true" : "false"));
}

void UIManager::Initialize() {
    ViewRegistry& views = world().Views();
    energyText = &views.Get(kOwner, "energyText");
    diamondsText = &views.Get(kOwner, "diamondsText");
    passiveEnergyText = &views.Get(kOwner, "passiveEnergyText");
    decorProcentText = &views.Get(kOwner, "decorProcentText");
    energyEarnButton = &views.Get(kOwner, "energyEarnButton");
    vibrationButtonAndroid = &views.Get(kOwner, "vibrationButtonAndroid");
    roomNotificationGo = &views.Get(kOwner, "roomNotificationGo");
    energyCoffeePS = &views.Get(kOwner, "energyCoffeePS");
    diamondCoffeePS = &views.Get(kOwner, "diamondCoffeePS");
    for (int i = 0; i < kFloatingTexts; ++i) {
        floatingTexts[i] = &views.Get(kOwner, "floatingText", i);
        floatingTexts[i]->SetActive(false);
    }
    roomNotificationGo->SetActive(false);

    energyEarnButton->RemoveAllListeners();
    energyEarnButton->AddListener([this] { OnTap(); });
    vibrationButtonAndroid->RemoveAllListeners();
    vibrationButtonAndroid->AddListener([] {
        if (GameManager* game = GameManager::Instance()) {
            game->OnClick_ChangeVibrationState();
        }
    });
}

void UIManager::OnTap() {
    GameManager* game = GameManager::Instance();
    if (!game) {
        return;
    }
    game->OnClick_CreateEnergy();
    energyEarnButton->SetTrigger("IsPlay");
    game->m_tapsCount += 1;
    world().GetHaptics().Play(HapticStrength::Light);
}

void UIManager::StepCounter(View& text, const char* key, double& shown) {
    const std::string& cached = CacheUtil::Get(key, std::string_view("0"));
    double target = ParseStoredDouble(cached).value_or(shown);
    float step = std::clamp(animSpeed * world().Time().deltaTime, 0.0f, 1.0f);
    shown += (target - shown) * step;
    if (std::abs(target - shown) < 0.5) {
        shown = target;  // land on the exact balance instead of creeping forever
    }
    text.SetText(Utility::FormatK(shown).value_or(""));
}

void UIManager::Update() {
    StepCounter(*energyText, "energy", m_shownEnergy);
    StepCounter(*diamondsText, "diamonds", m_shownDiamonds);
}

void UIManager::UpdateStartEnergy(double value) {
    m_shownEnergy = value;
    energyText->SetText(Utility::FormatK(value).value_or(""));
}

void UIManager::UpdateStartDiamonds(double value) {
    m_shownDiamonds = value;
    diamondsText->SetText(Utility::FormatK(value).value_or(""));
}

void UIManager::TriggerTopEnergyIndicator() { passiveEnergyText->SetTrigger("IsReward"); }
void UIManager::RewardEnergyPSPlay() { energyCoffeePS->SetTrigger("IsPlay"); }
void UIManager::RewardDiamondsPSPlay() { diamondCoffeePS->SetTrigger("IsPlay"); }

void UIManager::UpdateDecorProcent(double value) {
    decorProcentText->SetText("+" + Utility::FormatK(value).value_or("") + "%");
}

void UIManager::ActivateVibrationSprite(bool on) { vibrationButtonAndroid->SetBool("TriggerOn", on); }
void UIManager::RoomNotificationToggle(bool on) { roomNotificationGo->SetActive(on); }

void UIManager::CreateEnergyShowText(const std::string& text) {
    View& floating = *floatingTexts[m_nextFloatingText];
    m_nextFloatingText = (m_nextFloatingText + 1) % kFloatingTexts;
    floating.SetActive(true);
    floating.SetText(text);
    floating.SetTrigger("IsPlay");
}

}  // namespace qv
