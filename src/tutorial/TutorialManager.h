#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoroutineActions.h"
#include "core/SaveKey.h"
#include "engine/Singleton.h"
#include "engine/View.h"

namespace qv {

class ViewRegistry;

// The guided first steps and the one-off hints: a dark background over the screen that lets exactly one
// control through. It holds the modal flag while anything of it is on screen, so it never meets a panel.
class TutorialManager : public Singleton<TutorialManager> {
public:
    // One guided step: its overlay, the name of the control it lets through and that control's button.
    struct Data {
        View* m_tutorialGO = nullptr;
        std::string m_buttonName;
        View* m_button = nullptr;
    };
    // What the tutorial has on screen now.
    enum class Showing { None, Step, MaxButton, BabyInfo, RoomButton, Bed, BackToPerson };

    static constexpr int kStepCount = 7;
    static constexpr int kBoosterStepFirst = 4;
    // The first bed's price while its step shows: the tutorial's own, whatever the shop asks.
    static constexpr double kBedStepPrice = 100.0;
    // The sorting order that lifts a highlighted control above the background.
    static constexpr int kHighlightSortOrder = 10;

    // Scene setting: the game starts past every part of the tutorial, as for a player who went through it
    // (the test harnesses, which click freely from an empty save).
    bool startPastTutorial = false;

    View* m_tutorialBG = nullptr;
    std::vector<Data> m_tutorials;
    int m_currentTutorialID = 0;
    bool m_isEnabled = false;
    std::function<void()> m_tutorialAction;
    View* m_firstPriceText = nullptr;
    View* m_fourthPriceText = nullptr;
    View* maxButton = nullptr;
    View* maxButtonFinger = nullptr;
    View* maxButtonText = nullptr;
    View* backToPesonTutr = nullptr;
    View* backToPesonButton = nullptr;
    View* babyInfoTutorial = nullptr;
    View* babyInfoTutorialButton = nullptr;
    View* roomButtonTutorial = nullptr;
    View* roomButtonFinger = nullptr;
    View* bedButtonTutorial = nullptr;
    View* bedButtonFinger = nullptr;
    View* liveControl = nullptr;
    View* hintText = nullptr;

    void Bind(ViewRegistry& views);
    void Start() override;
    // Tests the release of the pointer against the live control.
    void Update() override;

    // Shows step `tutorialID` (clamped to the steps) at once while no panel is open, else once none is.
    void EnableTutorial(int tutorialID);
    // Asked by the boosters when a booster is first offered and its balance flag wants the step.
    void TryShowAutoclickBoosterTutorial();
    void TryShowAddEnergyBoosterTutorial();
    void TryShowEnergyX2BoosterTutorial();
    const Data& CurrentTutorial() const;

    Showing OnScreen() const { return m_showing; }
    static const char* ShowingName(Showing showing);
    // The view path of the control a tap is let through to; empty while nothing is live.
    std::string LiveControl() const;
    // Whether the main steps wait for the general-upgrades step's trigger.
    bool WaitsForTrigger() const { return m_waitingForTrigger; }
    // A tutorial key as the game goes by: a damaged value reads as done (a broken save never traps the
    // player under the background), out of range clamped; both with an ERROR line, the save left as it is.
    int ReadKey(const SaveKey& key, int doneValue) const;

protected:
    void Initialize() override;

private:
    void MarkAllDone();
    void ShowStep(int id);
    void WaitForGeneralUpgradesTrigger();
    void WeekTrigger();
    void EnergyTrigger();
    // The tap on the live control, for what is on screen.
    void PressLive();
    void PressStep();
    // Ends main step `id` and shows the next one.
    void AdvanceFrom(int id);
    void BackAction();
    void EndBoosterStep(int step);
    void TryShowBoosterTutorial(int step);
    void TryShowMaxButtonHint();
    void ShowMaxButtonHint();
    void PressMaxButton();
    void TryShowBabyInfoHint();
    void ShowBabyInfoHint();
    void PressBabyInfo();
    bool RoomStepCondition() const;
    void ShowRoomStep();
    void PressRoomButton();
    void ShowBedStep();
    void PressBed();
    // Shows the current person's upgrades again when they are not on screen.
    void ShowCurrentPersonUpgrades() const;
    void PressSelectPerson(int number) const;
    void Highlight(View* control, bool on);
    void SetShowing(Showing showing, std::string_view control, std::string_view hintEntry);
    void HoldScreen(View* panel);
    void UpdateBabyInfoTexts();
    void ReportStep(int step);

    Showing m_showing = Showing::None;
    bool m_waitingForTrigger = false;
    bool m_tapped = false;            // the first step's tap was pressed at least once
    std::vector<int> m_pendingSteps;  // steps asked for while the screen was held, in the order asked
    CoroutineHandle m_triggerWait;
    double m_bedPrice = 0.0;
    bool m_bedPriceChanged = false;
    bool m_babyInfoTextsShown = false;
};

}  // namespace qv
