#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "balance/BalanceRecords.h"
#include "engine/Singleton.h"
#include "engine/View.h"
#include "engine/ViewRegistry.h"
#include "rewards/RouletteTurn.h"
#include "ui/PanelGate.h"

namespace qv {

class RouletteFreeSlot;
class Scene;

// The roulette: a wheel of prize slots and an arrow that turns to the slot a spin picks by weighted chance.
// Spins come from a saved stock: a few at the start, one back on a wall-clock timer when the stock is empty,
// one for a video, and prizes of the wheel, the daily rewards and the gifts. The prize is taken once, or
// twice for a video, from the win panel. Shown from the balance's week on.
//
// The wall clock is read only through TimeManager (the World's injectable clock, moved by the console's
// `clock ±S`). The timed spin is due when now >= its saved deadline. The wait shown and used is
// min(deadline - now, the wait's own length): a deadline found further away than that (the clock was set
// back) starts its wait again from now, saved once with a log line. So a clock set back never makes the
// wait longer than its length and never makes a spin due early, and a clock moved forward makes one
// deadline due once: the timer gives at most one spin however long the player was away. A deadline that is
// not a time is logged once as an error and counted from now in memory; the save is left as it is until
// the game next sets the deadline.
class RouletteManager : public Singleton<RouletteManager> {
public:
    static constexpr const char* kOwner = "RouletteManager";
    // The most spins a stock holds; a saved stock beyond it is damage and is cut to it.
    static constexpr int kMaxSpins = 9999;
    // A panel's fade-out before it is switched off.
    static constexpr float kHideDelay = 0.27f;
    // The first free spin's wait from the first start.
    static constexpr int64_t kFirstWaitMs = 3LL * 3600 * 1000;

    // The panel's objects.
    struct InternalUI {
        View* roulettePanel = nullptr;     // bool "IsOpen"
        View* rouletteWinPanel = nullptr;  // bool "IsOpen"
        View* heartInWinPanelImage = nullptr;
        View* diamondInWinPanelImage = nullptr;
        View* rouletteRewardValueText = nullptr;
        View* rouletteRewardUnitText = nullptr;
        View* rouletteSpinButton = nullptr;
        View* rouletteNoSpinsButton = nullptr;  // instead of the spin button with no spins; the countdown
        View* rouletteAdsFreeSpinButton = nullptr;
        View* rouletteTakeRewardButton = nullptr;
        View* rouletteTakeX2RewardButton = nullptr;
        View* rouletteCloseButton = nullptr;
        View* rouletteWinRewardHearth = nullptr;
        View* rouletteWinRewardHearthBoost = nullptr;
        View* rouletteWinRewardClickBoost = nullptr;
        View* rouletteWinRewardFreeSpin = nullptr;
        View* rouletteWinRewardDiamonds = nullptr;
    };

    View* openPanelButtonAnimtor = nullptr;  // bool "IsShow": spins in stock
    View* rouletteOpenButton = nullptr;      // the icon on the game screen; active once unlocked
    View* rouletteNextFreeSpinParent = nullptr;
    View* rouletteNextFreeSpinText = nullptr;
    View* rouletteArrowTr = nullptr;  // rotation.z: the arrow's angle, degrees
    View* freeSlotsContainerTr = nullptr;
    InternalUI internalUI;
    bool panelIsOpen = false;
    const RouletteData* rouletteData = nullptr;
    std::vector<RouletteFreeSlot*> _slots;
    bool _isSpinning = false;
    // Whether the first unlock opens the wheel by itself (a player at the screen).
    bool opensAtUnlock = true;

    // The manager and its wheel's slots, as objects of `scene`.
    static RouletteManager& AddToScene(Scene& scene);
    void Bind(ViewRegistry& views);

    // The stock. A damaged saved stock reads as a sound one with an error line; the save is left as it is.
    int FreeSpinsCount();
    // Writes the stock, unless it is unchanged since the last write.
    void FreeSpinsCount(int value);
    void AddSpin(int amount = 1);
    // One spin; `isFree` for a spin bought with a video.
    void Spin(bool isFree);
    // Waits while another panel covers the game.
    void ShowRoulettePanel();
    void HideRoulettePanel();
    void OnClick_TakeReward();
    void OnClick_GetAdsX2Reward();
    // Pays the prize on show `mul` times, once per showing of the win panel; false when it was paid.
    bool Reward(double mul);
    void UpdateAll();

    // The week gate: the balance's week reached, a later baby of the first woman, or another woman unlocked.
    bool IsUnlocked() const;
    // The slot of a draw `r` in [0, sum of `chances`]: the first at which r, less each chance in turn, is 0
    // or less; slot 3 (or the last, on a smaller wheel) when rounding leaves none. A slot without a chance
    // is never picked, not even by a draw of exactly 0.
    static int PickSlot(const std::vector<float>& chances, float r);
    // A weighted draw of the wheel's slots from the World's seeded random source.
    int DrawSlot();
    // Milliseconds until the timed spin, at most the wait's length; 0 or less once due.
    int64_t TimeLeftMs();
    // The countdown's text: hours, minutes and seconds, two digits each.
    static std::string CountdownText(int64_t ms);

    bool WinPanelIsOpen() const { return m_winGate.IsOpen(); }
    // The slot the last spin stopped on (-1 before any).
    int RolledSlot() const { return m_rolled; }
    const RouletteTurn& Turn() const { return m_turn; }
    // How often the win panel has shown in this run.
    uint64_t WinOpenings() const { return m_winGate.Opening(); }
    // What the console's `state` lists.
    nlohmann::json StateJson();

    void Start() override;
    void Update() override;

protected:
    void Initialize() override;

private:
    // A prize as the win panel showed it: what paying it gives, fixed when it showed.
    struct Prize {
        RewardType type = RewardType::Energy;
        double amount = 0.0;  // energy, diamonds, booster seconds or spins
        BonusType booster = BonusType::autoClick;
        int slot = -1;
    };

    void BindButtons();
    int LoadFreeSpinsCount();
    void TimedSpin();
    void OpenStep();
    void ShowWinPanel();
    void CloseWinPanel();
    void Pay(const Prize& prize, double mul);
    void AskVideoSpin();
    void SetRouletteFreeSpinTimer();
    int64_t WaitLengthMs() const;
    void ReportClaim(bool x2);

    PanelGate m_wheelGate;
    PanelGate m_winGate;
    RouletteTurn m_turn;
    Prize m_prize;
    int m_rolled = -1;
    bool m_winDue = false;
    bool m_openWaiting = false;
    bool m_countRelevant = false;
    bool m_countWritten = false;
    int m_count = 0;
    // The win panel showing whose doubled prize waits for its video; paid once.
    uint64_t m_videoFor = 0;
    int64_t m_videoSpinAskedFrame = -1;
    // The deadline in memory while the saved one is not a time.
    std::optional<int64_t> m_fallbackDeadline;
    // The countdown's text as last put together, and the whole seconds it shows: made again only when
    // those change.
    struct Countdown {
        int64_t seconds = -1;
        std::string text;
        const std::string& For(int64_t ms);
    };
    Countdown m_nextSpinCountdown;
    // The first-roulette mark as last read, kept while the save's write count stands (asked every frame).
    int FirstRouletteMark();
    bool m_markRead = false;
    uint64_t m_markWriteCount = 0;
    int m_mark = 0;
    Countdown m_noSpinsCountdown;
};

}  // namespace qv
