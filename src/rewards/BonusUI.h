#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/View.h"
#include "engine/ViewRegistry.h"
#include "rewards/BonusTypeEnum.h"
#include "rewards/RewardsSaveKeys.h"
#include "ui/PanelGate.h"

namespace qv {

class NoThanksDelay;

// One booster's panel with its icon on the game screen: the offer cycle, the free first try, the run in
// steps with its countdown and extension offers, and the saved state that carries a run over a restart.
class BonusUI : public Behaviour {
public:
    enum class BonusType : int32_t { AddEnergy = 0, EnergyX2 = 1, AutoClick = 2 };

    // The longest remaining run a save may hold; a longer one is damage and is cut to this.
    static constexpr float kMaxRemainingTime = 6.0f * 3600.0f;
    // How often a run's state is saved while it runs, in game seconds.
    static constexpr float kSaveEvery = 5.0f;
    // The highest step: after the third extension no further one is offered.
    static constexpr int kMaxStep = 4;

    BonusType bonusType = BonusType::AddEnergy;
    View* openBonusPanelButton = nullptr;  // the icon; its bool "IsShow"
    View* watchButton = nullptr;
    View* claimButton = nullptr;
    View* closeButton = nullptr;
    View* descriptionText = nullptr;
    View* panelAnimator = nullptr;  // bool "IsOpen"
    View* timerPanel = nullptr;     // bool "IsShow"
    View* timerText = nullptr;
    NoThanksDelay* noThanks = nullptr;
    bool isHasSteps = false;

    bool isRunning = false;
    bool isBonusShowing = false;
    float timeSpan = 0.0f;  // remaining run time on the countdown, seconds
    float runTimer = 0.0f;
    float showTimer = 0.0f;
    float tempTime = 0.0f;
    float workTime = 0.0f;
    float showToUserTimer = 15.0f;
    float nextStepShowTime = 30.0f;
    bool continueIsOffered = false;
    int stepNum = 1;
    bool isHide = false;
    bool isShowAgain = false;
    float hideTimer = 0.0f;
    float hideTime = 120.0f;
    float againShowTime = 60.0f;
    bool panelIsOpen = false;

    // Builds the panel's views under OwnerName(type) and its no-thanks component on the same object.
    void Bind(ViewRegistry& views, BonusType type);
    static std::string OwnerName(BonusType type);
    static const RewardsSaveKeys::BoosterKeys& Keys(BonusType type);
    static std::string TypeName(BonusType type);

    // Binds the buttons and takes the balance's wait times (the controller calls it at start).
    void Prepare();
    void ShowOpenBonusPanelButton();
    void ShowBonusPanel();
    void CloseBonusPanel(bool isButtonClose);
    void RunBonus();
    // Restores the saved run or icon wait; damaged values are cut to sound ones with an error line.
    void LoadBonus();
    // Writes the saved keys of the panel's state.
    void SaveBonus();
    // A booster granted by another feature: `time` seconds, 0 for one step of its own length.
    void AddWorkTime(float time);

    // Whether the booster's free first try is still to be used.
    bool FirstTryIsFree() const;
    // The minutes of one step (0 for add energy).
    int StepMinutes() const;
    // Whether a run is going on.
    bool HasRun() const { return isRunning && timeSpan > 0.0f; }
    // The countdown's text: whole minutes, a colon and two-digit seconds.
    static std::string CountdownText(float seconds);
    // Set once the controller has introduced the booster; before that nothing is saved over its keys.
    bool introduced = false;

    // How often the panel has opened in this run.
    uint64_t Openings() const { return m_gate.Opening(); }

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Update() override;

private:
    bool FirstTry();
    // The reward of a take: `added` seconds for the timed boosters, the lump for add energy.
    void Grant(float added);
    void ReportEvent(const char* what);
    BonusTypeEnum Placement() const;
    void SetIcon(bool shown);
    void SetTimerPanel(bool shown);
    float ReadSavedTime(std::string_view key, float max);

    PanelGate m_gate;
    // The opening whose take waits for its video; its reward is paid once.
    uint64_t m_videoFor = 0;
    // Game time since the running state was last saved: a run killed with the app loses at most this.
    float m_sinceSave = 0.0f;
};

}  // namespace qv
