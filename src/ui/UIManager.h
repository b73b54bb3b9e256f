#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animator.h"
#include "engine/Singleton.h"
#include "engine/View.h"
#include "rewards/PendingWeekRewards.h"
#include "ui/PanelGate.h"

namespace qv {

class CongratulationsPanel;
class DailyRewardPanel;
class GiftRewardPanel;
class RewardPanel;

// The hub of the game screen: HUD readouts, the main buttons, and the modal flag that keeps two
// covering panels from being on screen at once.
class UIManager : public Singleton<UIManager> {
public:
    static constexpr int kFloatingTexts = 8;

    // Fraction per second of the remaining difference that the energy and diamond counters move.
    float animSpeed = 0.1f;

    // The modal flag; one per World. Clearing it while a covering panel is still open is refused (a stray
    // close of another panel must not let a queued panel open over this one).
    static bool PanelIsOpen();
    static void PanelIsOpen(bool value);
    // The covering panels on screen now, by name: the reward panels, the naming panel, the new-baby panel
    // and the baby panel.
    std::vector<std::string> OpenCoveringPanels() const;

    void Start() override;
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
    void UpdatePassiveEnergy(double ips);
    void UpdateCurrentWeek(int week);
    void UpdateProgressBarFill(float fill);
    void UpdateBabyLevelUpPrice(double price);
    void OpenGeneralUpgradesPanelButtonStateUpdate(bool on);
    void ChangeWomanAnimPlay();
    // Scrolls the person-upgrade list so that the first open rows are in view.
    void UpdatePersonUpgradesPos();
    // The list's normalized scroll position for `completed` finished rows out of `rows`.
    static float PersonUpgradesListPosition(int completed, int rows);

    // Panels. The ones marked "waits" open only while no covering panel is on screen.
    void ShowMainPanels();
    void ShowPersonUpgradesPanel();
    void ShowUnlockPersonPanel(int number);
    void ShowOfferRestartPanel();
    // A completed week: keeps its reward (what it is and its amount) on the person's list of rewards to
    // take, then waits and shows the oldest one; and the room button from the room week on. Called again
    // for a week whose reward is kept (selecting her), it only shows what she has to take.
    void ShowNextWeekPanel();
    // Waits. The oldest week reward the current person has to take, if she has one; `memberName` as for
    // the reward panel's opening.
    void ShowPendingWeekReward(const std::string& memberName = "ShowNextWeekPanel");
    PendingWeekRewards& WeekRewards() { return *m_weekRewards; }
    // Waits. The naming panel of a born baby.
    void ShowCongratulationsPanel();
    // Waits.
    void OpenBabyInfoPanel();
    // Waits. The energy earned while away: `amount`, what that return measured.
    void OpenOfflineRewardPanel(double amount);
    void CloseOfflineRewardPanel();
    // The general-upgrades button: opens the panel, or goes back to the person's list when it is open.
    void ShowGeneralUpgradesPanel();
    void GeneralPanelMoveTop();
    // Asks for the diamond readout or lets it go, at once or after a delay; a later request cancels a
    // pending one. The readout shows while the player owns diamonds whatever is asked, so it never vanishes
    // with diamonds in hand; without any it shows only while a diamond panel or room mode asks for it.
    void DiamondsPanelToggle(bool on, bool delayOff, bool delayOn);
    // Enters or leaves room mode (the room button, the room panel's back button); see RoomMode.
    void SwitchRoomUpgradeMode(bool on);
    void SetCurrentPanel(View* panel) { _currentPanel = panel; }
    // Waits. The offer of the next baby; a request while one waits or shows is dropped.
    void ShowNewBabyPanel();
    void HideNewBabyPanel();
    bool NewBabyPanelIsOpen() const { return m_newBabyGate.IsOpen(); }
    // Waits. The daily calendar; reports "daily_open" when it opens at once, "daily_closed" when it waits.
    // A request while one waits or the panel shows is dropped.
    void ShowDailyRewardPanelPanel();
    // Waits. The gift chain; a request while one waits or the panel shows is dropped.
    void ShowGiftRewardPanelPanel();
    // Waits, except over room mode: the settings panel may open over the room.
    void ShowSettingsPanel();
    // Waits. The rate dialog the remote flag "which_rate_to_use" chooses.
    void ShowRateUsPanel();
    void OpenRateUsPanel();
    void ShowBonusesButtonsPanel() { bonusesButtonsPanel->SetBool("IsShow", true); }
    void HideBonusesButtonsPanel() { bonusesButtonsPanel->SetBool("IsShow", false); }
    void ShowGiftRouletteOpenButtons() { giftRouletteOpenButtons->SetBool("IsShow", true); }
    void HideGiftRouletteOpenButtons() { giftRouletteOpenButtons->SetBool("IsShow", false); }
    void ShowDailyOpenOverAnimator() { dailyOpenOverAnimator->SetBool("IsShow", true); }
    void HideDailyOpenOverAnimator() { dailyOpenOverAnimator->SetBool("IsShow", false); }
    View* CurrentPanel() const { return _currentPanel; }

    // The three reward panels (scene references).
    RewardPanel* nextWeekRewardPanel = nullptr;
    RewardPanel* roomRewardPanel = nullptr;
    RewardPanel* offlineRewardPanel = nullptr;
    CongratulationsPanel* congratulationsPanel = nullptr;
    DailyRewardPanel* dailyRewardPanel = nullptr;
    GiftRewardPanel* giftRewardPanel = nullptr;
    bool dimondPanelIsOn = false;
    bool interstitialCanWork = false;

    double DisplayedEnergy() const { return m_shownEnergy; }
    double DisplayedDiamonds() const { return m_shownDiamonds; }

protected:
    void Initialize() override;

private:
    // Moves a HUD counter toward the cached balance of its key.
    // What a HUD counter last read and wrote, so a still balance costs no parsing or formatting.
    struct CounterMemo {
        const std::string* source = nullptr;  // the cached text itself, valid until the cache drops texts
        uint64_t seenDrops = 0;
        std::string cachedText;
        double target = 0.0;
        double written = -1.0;
        std::string writtenText;  // the text of `written`, as last put on the readout
        double targetOf = -1.0;
        std::string targetText;  // the text of `targetOf`
    };
    void StepCounter(View& text, std::string_view key, double& shown, CounterMemo& memo);
    void OnTap();
    // Runs `open` at once while no covering panel is open, else in the first frame after it closes.
    static void WhenNoPanelIsOpen(std::function<void()> open);
    // The room button and the decor readout, hidden for the first person's first baby before the room week.
    void RoomButtonCheck();
    // Keeps the reward of the week the current person has just completed, unless it is kept or paid already.
    void KeepCompletedWeekReward();
    void OpenPendingWeekReward(const std::string& memberName);
    // The diamonds readout: shown while the player owns diamonds or while a diamond panel or room mode
    // asks for it.
    void ShowDiamondsReadout();

    View* energyText = nullptr;
    View* diamondsText = nullptr;
    View* passiveEnergyText = nullptr;
    View* decorProcentText = nullptr;
    View* energyEarnButton = nullptr;
    View* vibrationButtonAndroid = nullptr;
    View* roomNotificationGo = nullptr;
    View* energyCoffeePS = nullptr;
    View* diamondCoffeePS = nullptr;
    View* currentWeekText = nullptr;
    View* progressBarImage = nullptr;
    View* babyLevelUpPriceText = nullptr;
    View* womanChangeAnimator = nullptr;
    View* mainPanelsAnimtor = nullptr;
    Animator* mainPanelsAnimator = nullptr;
    View* srollRect = nullptr;
    View* openRoomUpgradeModeButton = nullptr;
    View* decorProcentPanel = nullptr;
    View* openGeneralUpgradesPanelButton = nullptr;
    View* openBabyInfoPanelButton = nullptr;
    View* unlockPersonButton = nullptr;
    View* m_maxBuyButton = nullptr;
    View* diamondsPanel = nullptr;
    View* bonusesButtonsPanel = nullptr;
    View* giftRouletteOpenButtons = nullptr;
    View* dailyOpenOverAnimator = nullptr;
    View* newBabyPanelAnimator = nullptr;
    View* newBabyCloseButton = nullptr;
    View* newBabyResetButton = nullptr;
    View* rateUsPanels[3] = {};
    View* openNextWeekPanelButton = nullptr;
    View* openSettingsPanelButton = nullptr;
    bool m_settingsWaiting = false;
    View* openDailyRewardPanelButton = nullptr;
    View* openGiftRewardPanelButton = nullptr;
    View* _currentPanel = nullptr;

    std::unique_ptr<PendingWeekRewards> m_weekRewards;
    PanelGate m_newBabyGate;
    bool m_newBabyWaiting = false;
    bool m_namingWaiting = false;
    bool m_babyInfoWaiting = false;
    bool m_weekRewardWaiting = false;
    bool m_dailyWaiting = false;
    bool m_giftWaiting = false;
    // What the diamond panels and room mode last asked of the readout, once their delays have run.
    bool m_diamondsAsked = false;

    View* floatingTexts[kFloatingTexts] = {};
    int m_nextFloatingText = 0;
    double m_shownEnergy = 0.0;
    double m_shownDiamonds = 0.0;
    const uint64_t* m_cacheTextDrops = nullptr;  // CacheUtil::TextDrops of this World
    CounterMemo m_energyMemo;
    CounterMemo m_diamondsMemo;
};

}  // namespace qv
