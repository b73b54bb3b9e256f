#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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
    // Purchases of any kind so far: the simulator times the waits between them.
    int64_t Purchases() const;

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

    // One action; false when the bot has to wait for a frame or has nothing to do.
    bool Act();
    // The booster icons: an open booster panel is taken or closed; an offered icon is opened when the bot
    // would take it (a free first try it has not seen used, or a video when it watches them).
    std::optional<bool> UseBoosters();
    std::optional<bool> TakeRewardPanel();
    // The naming panel: the name typed into its field, then its button.
    std::optional<bool> TypeName();
    static const char* NameFor(int person, int baby);
    bool OnLockedPerson();
    bool BetweenBabies();
    bool Buy(double priceLimit);
    std::optional<Goal> NextGoal() const;

    void AddPersonCandidates(std::vector<Candidate>& out) const;
    void AddPanelCandidates(std::vector<Candidate>& out) const;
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
};

}  // namespace qv
