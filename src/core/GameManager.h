#pragma once

#include "engine/Singleton.h"

namespace qv {

// The central manager of the game scene: the persons and the current one, taps, the vibration
// setting and the energy report every 15 seconds.
class GameManager : public Singleton<GameManager> {
public:
    static constexpr float kEnergyReportSeconds = 15.0f;

    bool isVibration = true;
    bool startWithMoney = false;
    int m_tapsCount = 0;
    float m_energyTimer = kEnergyReportSeconds;
    double m_oldEnergy = 0.0;

    bool IsInitialized() const { return isInitialized; }

    void Update() override;

    void PersonsSetup();
    void OnClick_CreateEnergy();
    void OnClick_ChangeVibrationState();

    // The current person's state as far as the game knows it (persons arrive with progression).
    int CurrentPersonNumber() const { return m_currentPersonNumber; }
    int CurrentPersonWeek() const { return 0; }
    int CurrentHackWeek() const { return 1; }

protected:
    void Initialize() override;

private:
    bool isInitialized = false;
    int m_currentPersonNumber = 0;
};

}  // namespace qv
