#pragma once

#include <string>

#include "engine/Singleton.h"
#include "engine/View.h"

namespace qv {

// The hub of the game screen: HUD readouts, the main buttons, and the modal flag that keeps two
// covering panels from being on screen at once.
class UIManager : public Singleton<UIManager> {
public:
    static constexpr int kFloatingTexts = 8;

    // Fraction per second of the remaining difference that the energy and diamond counters move.
    float animSpeed = 0.1f;

    // The modal flag; one per World.
    static bool PanelIsOpen();
    static void PanelIsOpen(bool value);

    void Update() override;

    void UpdateStartEnergy(double value);
    void UpdateStartDiamonds(double value);
    void UpdateEnergy(double) {}
    void UpdateDiamonds(double) {}
    void TriggerTopEnergyIndicator();
    void RewardEnergyPSPlay();
    void RewardDiamondsPSPlay();
    void UpdateDecorProcent(double value);
    void ActivateVibrationSprite(bool on);
    void RoomNotificationToggle(bool on);
    void CreateEnergyShowText(const std::string& text);

    double DisplayedEnergy() const { return m_shownEnergy; }
    double DisplayedDiamonds() const { return m_shownDiamonds; }

protected:
    void Initialize() override;

private:
    // Moves a HUD counter toward the cached balance of its key.
    void StepCounter(View& text, const char* key, double& shown);
    void OnTap();

    View* energyText = nullptr;
    View* diamondsText = nullptr;
    View* passiveEnergyText = nullptr;
    View* decorProcentText = nullptr;
    View* energyEarnButton = nullptr;
    View* vibrationButtonAndroid = nullptr;
    View* roomNotificationGo = nullptr;
    View* energyCoffeePS = nullptr;
    View* diamondCoffeePS = nullptr;
    View* floatingTexts[kFloatingTexts] = {};
    int m_nextFloatingText = 0;
    double m_shownEnergy = 0.0;
    double m_shownDiamonds = 0.0;
};

}  // namespace qv
