#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Singleton.h"
#include "platform/Analytics.h"
#include "rewards/RewardPanelType.h"

namespace qv {

// Raised at start when a stored balance is not a number: the game does not guess a balance and does
// not write over the damaged save.
class SaveDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The two currencies, the tap value, the decor percent and the energy multiplier. Every change
// re-reads the stored balance, adds and writes it back at once.
class MainData : public Singleton<MainData> {
public:
    static constexpr int daysInWeek = 7;
    static constexpr int daysOfPregnancy = 275;

    double energy = 0.0;
    double diamonds = 0.0;
    double decorProcent = 0.0;
    bool isFirstLevelCheck = false;

    double CreateEnergy() const { return createEnergy; }
    void CreateEnergy(double value) { createEnergy = value; }

    // 1, or 2 while the energy ×2 booster runs. One value per World.
    static int EnergyMultiplier();
    static void SetEnergyMultiplier(int value);

    // Every energy gain or spending. `_isNotMulti` true applies the energy multiplier to gains. A change
    // that would leave the balance negative or not a finite number is refused with a log line and writes
    // nothing; the result says whether the change was made.
    bool AddEnergy(double _value, bool _isNotMulti, bool _isReward);
    bool AddDiamonds(double _value, bool _isReward);
    // The stored balances, as the next change starts from them (a damaged value is set aside and the last
    // balance kept). The fields follow. Purchases test their price against these, not against the fields.
    double StoredEnergy();
    double StoredDiamonds();
    // Takes `price` from the stored balance when it covers it. False, with nothing taken and a log line
    // naming `what`, when it does not or when the price is not an amount (negative, not finite).
    bool SpendEnergy(double price, std::string_view what);
    bool SpendDiamonds(double price, std::string_view what);

    // Runs one player action as one change of the save: its writes reach the save together or not at all.
    // When the save refuses the change, `undo` puts back what the action changed in memory, the balances
    // return to their values from before, and the failure is passed on: a save that cannot be written stops
    // the game, and nothing of the refused change is left to be written later.
    static void InOneChange(const std::function<void()>& action, const std::function<void()>& undo = {});
    void SetDecorProcent(double _value);
    double PriceForGrowingBaby() const { return 0.0; }
    double GetCategoryMultiplier(std::string_view category) const;

    // The three one-off rewards of the reward panels.
    void GetReward(RewardPanelType _rewardType, int _multi);
    // Pays `amount` (the value a reward panel showed) times `_multi`, with the effects of GetReward.
    void PayReward(RewardPanelType _rewardType, double amount, int _multi);
    double GetRewardText(RewardPanelType _rewardType);
    double NextWeekReward(bool _isUI);
    double OfflineReward();
    double RoomReward(bool _isTake);

    // Analytics parameter builders.
    static AnalyticsParams GetStandartParameters(bool isIgnoreEnergyRequired = false);
    static AnalyticsParams TapsCount(int count);
    static AnalyticsParams EnergyPlus(double value);
    static AnalyticsParams EnergyMinus(double value);
    static AnalyticsParams UpgradeLevel(int level);
    static AnalyticsParams UpgradeName(const std::string& name);
    static AnalyticsParams UpgradeType(const std::string& type);
    static AnalyticsParams Factor(double factor);
    static AnalyticsParams VibroEnabled(bool enabled);
    static AnalyticsParams Error(const std::string& error);
    static AnalyticsParams Combine(std::initializer_list<AnalyticsParams> maps);

    // Reads a stored balance at start; throws SaveDataError naming the key when it is not a number (another
    // type, a text that is no finite number). A negative balance starts as 0 (MainData sets it aside).
    static double LoadBalance(std::string_view key);

protected:
    void Initialize() override;

private:
    // The stored balance for a change. A damaged value (another type, not a finite number, negative) is
    // kept aside under "<key>_damaged", logged, and the last good balance is used.
    double ReadStoredBalance(std::string_view key, double& field);
    void KeepLastBalance(std::string_view key, const std::string& problem, double lastGood);
    bool ChangeBalance(std::string_view key, double& field, double delta);
    bool Spend(std::string_view key, double& field, double price, std::string_view what);
    double createEnergy = 100.0;
};

}  // namespace qv
