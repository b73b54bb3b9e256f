#pragma once

#include <vector>

#include "engine/Singleton.h"

namespace qv {

class Person;

// The central manager of the game scene: the persons and the current one, taps, selecting and unlocking
// persons, starting the next baby, the vibration setting and the energy report every 15 seconds.
class GameManager : public Singleton<GameManager> {
public:
    static constexpr float kEnergyReportSeconds = 15.0f;
    static constexpr float kSelectShowDelay = 0.15f;

    // Scene data: index = person number. With "person_3_is_man" the man takes slot 2.
    std::vector<Person*> persons;
    Person* man = nullptr;
    // The selected person; before the first selection the scene's choice.
    Person* currentPerson = nullptr;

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
    void OnClick_BabyLevelUp();

    // Makes person `_num` the current one and shows her upgrade list, or her unlock panel while locked.
    void SelectPerson(int _num);
    // Buys the current (locked) person for her unlock price.
    void OnClick_UnlockPerson();
    // Starts the current person's next baby for its price.
    void OnClick_NewBabyStart();

    // The current person's state, for the managers that only need a figure.
    int CurrentPersonNumber() const;
    int CurrentPersonWeek() const;
    int CurrentHackWeek() const;

protected:
    void Initialize() override;

private:
    // The new-baby price of the current person's current prestige level (0 when there is none).
    double NewBabyPrice() const;

    bool isInitialized = false;
};

}  // namespace qv
