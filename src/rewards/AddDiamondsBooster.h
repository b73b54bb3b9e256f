#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/View.h"
#include "engine/ViewRegistry.h"
#include "ui/PanelGate.h"

namespace qv {

class NoThanksDelay;

// The diamonds offer: an icon that opens a small panel paying 100 diamonds for a video (the first take is
// free), then hides for a while; built like a booster panel without steps, countdown or week gate.
class AddDiamondsBooster : public Behaviour {
public:
    static constexpr const char* kOwner = "AddDiamondsBooster";

    View* openBonusPanelButton = nullptr;
    View* watchButton = nullptr;
    View* claimButton = nullptr;
    View* closeButton = nullptr;
    View* descriptionText = nullptr;
    View* panelAnimator = nullptr;
    NoThanksDelay* noThanks = nullptr;
    bool isHasSteps = false;

    bool isRunning = false;
    bool isBonusShowing = false;
    float timeSpan = 0.0f;
    float runTimer = 0.0f;
    float showTimer = 0.0f;
    float tempTime = 0.0f;
    float workTime = 0.0f;
    float showToUserTimer = 15.0f;
    bool isHide = false;
    bool isShowAgain = false;
    float hideTimer = 0.0f;
    float hideTime = 120.0f;
    float againShowTime = 60.0f;
    bool panelIsOpen = false;

    void Bind(ViewRegistry& views);

    void ShowOpenBonusPanelButton();
    void ShowBonusPanel();
    void CloseBonusPanel(bool isButtonClose);
    void RunBonus();
    bool FirstTry();
    double GetReward() const { return 100.0; }
    void LoadBonus();
    void SaveBonus();
    void StartBonusTimer();

    // How often the panel has opened in this run.
    uint64_t Openings() const { return m_gate.Opening(); }
    // The diamonds the offer paid in this run of the app.
    double Paid() const { return m_paid; }

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    bool FirstTakeIsFree() const;
    void Reward();
    float ReadSavedWait(std::string_view key);
    void SetIcon(bool shown) { openBonusPanelButton->SetBool("IsShow", shown); }

    PanelGate m_gate;
    uint64_t m_videoFor = 0;
    double m_paid = 0.0;
};

}  // namespace qv
