#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/View.h"
#include "engine/World.h"
#include "sim/PlayerProfile.h"
#include "sim/SimOptions.h"

namespace qv {

// A player made of code: taps the woman, takes every reward panel, buys what earns the most for its price,
// unlocks women and starts their next babies. It reads the game as a player reads the screen and acts only
// by clicking views.
class SimBot {
public:
    // What the bot did; the ad service counts the videos themselves.
    struct Counters {
        int64_t taps = 0;
        int64_t personLevels = 0;     // levels bought
        int64_t personPurchases = 0;  // presses of an upgrade button
        int64_t generalPurchases = 0;
        int64_t groupPurchases = 0;
        int64_t videoRequests = 0;  // video buttons pressed
        int64_t weekRewards = 0;    // week panels taken (energy or diamonds)
        int64_t weekRewardsByVideo = 0;
        int64_t offlineRewards = 0;
        int64_t offlineRewardsByVideo = 0;
        int64_t unlocks = 0;
        int64_t newBabies = 0;
        int64_t names = 0;
        int64_t buyAmountChanges = 0;
        int64_t listReopened = 0;  // the person's list was found closed during her pregnancy
        // The boosters' offers taken, by Booster: with the free first try, and with a video (extensions too).
        std::array<int64_t, 4> boostersFree{};
        std::array<int64_t, 4> boostersByVideo{};
        // The rooms: visits of room mode, variants bought for diamonds, videos watched towards a variant.
        int64_t roomVisits = 0;
        int64_t decorBought = 0;
        int64_t decorVideos = 0;
        // The roulette: spins made, of them bought with a video, and prizes doubled by a video.
        int64_t spins = 0;
        int64_t videoSpins = 0;
        int64_t spinPrizesDoubled = 0;
        int64_t dailyClaims = 0;
        int64_t dailyDoubled = 0;
        int64_t giftTakes = 0;
        int64_t giftsDoubled = 0;
    };
    // A claim of the daily calendar or a take of the gift chain, as the bot saw it happen.
    struct Claim {
        int index = 0;         // the day or the gift
        int64_t wallMs = 0;    // the wall clock at that moment
        bool doubled = false;  // taken twice for a video
    };
    // The offers on the game screen the bot takes, in the order of the counters.
    enum Booster { AutoClick = 0, EnergyX2 = 1, AddEnergy = 2, Diamonds = 3 };
    static const char* BoosterName(int booster);

    SimBot(World& world, const PlayerProfile& profile, SimVideos videos);

    // Taps owed for `seconds` of play at the profile's rate; none while an ad or a panel covers the woman.
    void Tap(double seconds);
    // Looks at the screen and does what there is to do now; stops at what needs a frame to show.
    void Look();
    // An open-ended session (the model's first sitting) gives the offline upgrades nothing to earn.
    void SetOpenEndedSession(bool openEnded) { m_openEndedSession = openEnded; }

    const Counters& counters() const { return m_counters; }
    const std::vector<Claim>& DailyClaims() const { return m_dailyClaims; }
    const std::vector<Claim>& GiftTakes() const { return m_giftTakes; }
    // Whose energy or diamonds a change made now is: the source of what the bot is pressing, or of the video
    // it waits for while `video`; none when the bot is doing nothing that pays.
    std::optional<int> GainSource(bool video) const;
    std::optional<int> SpendTarget() const { return m_spend ? m_spend : m_tutorialSpend; }
    // Purchases of any kind so far: the simulator times the waits between them.
    int64_t Purchases() const;
    // Whether the energy or the diamonds in hand buy anything the bot would buy: an upgrade level, a woman,
    // the next baby, a decor variant.
    bool CanBuySomething() const;

private:
    enum class Kind { Person, General, Group, FreeVideoLevel };
    struct Candidate {
        Kind kind = Kind::Person;
        int index = 0;          // upgrade number, GeneralUpgrades::Type or GroupsUpgrades::Group
        int amount = 1;         // buy amount selection of a person upgrade
        double gain = 0.0;      // energy per second of play it adds
        double price = 0.0;     // energy it takes
        double required = 0.0;  // energy its button needs
        double Ratio() const { return price > 0.0 ? gain / price : 0.0; }
    };
    struct Goal {
        bool unlock = false;  // unlock a woman, else start a woman's next baby
        int person = 0;
        double price = 0.0;
    };
    struct RewardViews {
        View* panel = nullptr;
        View* video = nullptr;
        View* take = nullptr;
        bool offline = false;
        int source = 0;               // SimReport::Source of what it pays
        int64_t notBefore = -1;       // the frame before which the bot leaves it alone
        bool videoTried = false;      // its video was asked for in this opening
        int64_t rewardedBefore = -1;  // rewarded videos so far when its video was asked for; -1: none asked
    };

    struct BoosterViews {
        View* icon = nullptr;   // bool "IsShow"
        View* panel = nullptr;  // bool "IsOpen"
        View* watch = nullptr;
        View* claim = nullptr;
        View* close = nullptr;
        bool noFreeTry = false;  // its panel was seen without the free first try
        int64_t notBefore = -1;  // the frame before which the bot leaves its open panel alone
    };

    // The wall-clock rewards' panels, which also open by themselves: the roulette spun while it has spins,
    // the daily calendar and the gifts taken (twice with a video when the bot watches every video), and
    // closed when there is nothing to take. Their icons are pressed when they call.
    struct FeatureViews {
        View* icon = nullptr;    // the icon that opens the panel
        View* call = nullptr;    // bool "IsShow": something to take
        View* panel = nullptr;   // bool "IsOpen"
        View* take = nullptr;    // take once
        View* takeX2 = nullptr;  // take twice for a video
        View* close = nullptr;
        int64_t notBefore = -1;     // the frame before which the bot leaves the panel alone
        int videoTriedFor = -1;     // the claim whose video was asked for (one try each)
        bool videoPending = false;  // a doubled prize waits for its video
        int64_t rewardedBefore = 0;
    };
    std::optional<bool> PlayRoulette();
    std::optional<bool> TakeDaily();
    std::optional<bool> TakeGift();
    // The icon's panel, opened when it calls and nothing covers the game.
    std::optional<bool> OpenWhenCalled(FeatureViews& f);
    // Notes the claims and takes that happened since the last look, the ones paid by a video too.
    void NoteClaims();
    // Room mode: entered when the diamonds (or the videos the bot watches) buy a variant that raises the
    // decor percent, the best percent per diamond first; left when nothing is worth buying.
    std::optional<bool> FurnishRooms();
    struct DecorChoice {
        int category = 0;
        int variant = 0;
        bool byVideo = false;
        double gain = 0.0;  // percent it adds over the category's selection
        double price = 0.0;
    };
    std::optional<DecorChoice> BestDecor() const;
    std::optional<DecorChoice> FindBestDecor() const;
    // The choice as last found: it stands within one frame while the bot clicks nothing (the bot asks
    // twice a look, once for the report and once to act).
    struct DecorMemo {
        int64_t frame = -1;
        int64_t clicks = -1;
        std::optional<DecorChoice> choice;
    };
    mutable DecorMemo m_decorMemo;
    int64_t m_clicks = 0;  // every click the bot made
    // A click that pays or spends: the ledger books what it changes to `source` or `spend`.
    bool ClickFor(View* view, std::optional<int> source, std::optional<int> spend = std::nullopt);
    bool VideoClick(View* view, int source);

    // One action; false when the bot has to wait for a frame or has nothing to do.
    bool Act();
    // The booster icons: an open booster panel is taken or closed; an offered icon is opened when the bot
    // would take it (a free first try it has not seen used, or a video when it watches them).
    std::optional<bool> UseBoosters();
    std::optional<bool> TakeRewardPanel();
    // The naming panel: the name typed into its field, then its button.
    std::optional<bool> TypeName();
    // The baby panel (opened by the baby-info hint, or by the baby button): read a moment, then closed.
    std::optional<bool> CloseBabyInfo();
    static const char* NameFor(int person, int baby);
    bool OnLockedPerson();
    bool BetweenBabies();
    bool Buy(double priceLimit);
    std::optional<Goal> NextGoal() const;

    // The candidates to buy now. `pricesOnly` is for asking whether anything is affordable: no gains are
    // worked out, and a person row gives only its one level where more levels cost more.
    void AddPersonCandidates(std::vector<Candidate>& out, bool pricesOnly = false) const;
    void AddPanelCandidates(std::vector<Candidate>& out, bool pricesOnly = false) const;
    std::optional<Candidate> FreeVideoLevel() const;
    bool Press(const Candidate& c);
    bool PressPerson(const Candidate& c);
    bool PressInPanel(const Candidate& c);
    bool Click(View* view);

    // Energy per second of play that one energy of income per second brings, offline earnings counted.
    double IncomeFactor() const;
    // Minutes of the profile's breaks the offline earnings pay for, at a cap of `capMinutes`.
    double PaidAwayMinutes(double capMinutes) const;
    double EnergyPerSecond() const;
    // Income per second of each group's person upgrades, before the groups' own percents.
    std::array<double, 4> GroupBases() const;

    World& m_world;
    const PlayerProfile& m_profile;
    SimVideos m_videos;
    bool m_openEndedSession = false;
    double m_tapsOwed = 0.0;
    Counters m_counters;

    View* m_tapArea = nullptr;
    View* m_buyAmountButton = nullptr;
    View* m_upgradesPanelButton = nullptr;
    View* m_restartButton = nullptr;  // the restart offer's button ...
    View* m_newBabyPanel = nullptr;   // ... opens the new-baby panel
    View* m_newBabyButton = nullptr;  // ... whose button starts the next baby
    View* m_unlockButton = nullptr;
    std::vector<View*> m_upgradeButtons;
    std::vector<View*> m_selectButtons;
    std::array<RewardViews, 3> m_rewards{};
    std::array<BoosterViews, 4> m_boosters{};
    double m_newBabySeen = -1.0;  // when the bot first saw the new-baby panel open
    View* m_babyInfoPanel = nullptr;
    View* m_babyInfoClose = nullptr;
    double m_babyInfoSeen = -1.0;  // when the bot first saw the baby panel open

    FeatureViews m_roulette;
    FeatureViews m_daily;
    FeatureViews m_gifts;
    View* m_rouletteSpin = nullptr;
    View* m_rouletteVideoSpin = nullptr;
    int64_t m_winOpeningsAtSpin = -1;  // the win panel's openings when the bot spun; -1: no spin under way
    bool m_videoSpinTried = false;     // in this opening of the wheel
    std::vector<Claim> m_dailyClaims;
    std::vector<Claim> m_giftTakes;
    int m_dailySeen = -1;
    bool m_giftAvailableSeen = false;
    int m_giftIndexSeen = 0;

    View* m_roomButton = nullptr;
    View* m_roomBack = nullptr;
    std::vector<View*> m_categoryButtons;
    std::vector<View*> m_cellBuy;
    std::vector<View*> m_cellWatch;
    std::vector<View*> m_cellUse;
    int64_t m_roomNotBefore = -1;
    int64_t m_roomVideoRewardedBefore = -1;
    int64_t m_roomAgainAt = -1;

    // What the click under way pays or spends, and the source of the video the bot waits for.
    std::optional<int> m_source;
    std::optional<int> m_spend;
    std::optional<int> m_videoSource;
    // What the tutorial's live control spends when the frame after the bot's touch presses it.
    std::optional<int> m_tutorialSpend;
};

}  // namespace qv
