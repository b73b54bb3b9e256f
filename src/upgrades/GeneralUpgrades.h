#pragma once

#include <functional>
#include <string_view>

#include "balance/BalanceRecords.h"
#include "engine/Singleton.h"
#include "rewards/BonusTypeEnum.h"

namespace qv {

// The three general upgrades: the energy of one tap, the longest paid time away (minutes) and the percent of
// the income paid for it. Bought with energy; some levels are granted for a rewarded video instead.
class GeneralUpgrades : public Singleton<GeneralUpgrades> {
public:
    enum class Type { Tap, OfflineTime, BonusInMin };
    static constexpr int kTypeCount = 3;

    // Asks for a rewarded video; `onRewarded` runs once when it has been watched to the end, never otherwise.
    using RewardAdRequest = std::function<void(BonusTypeEnum placement, std::function<void()> onRewarded)>;

    // The balance record (the holder's object, so a remote overwrite is seen here).
    const GeneralUpgradesData* data = nullptr;
    int tapLevel = 0;
    double tapValue = 0.0;
    int offlineTimeLevel = 0;
    double offlineTimeValue = 0.0;  // minutes
    int bonusInMinLevel = 0;
    double bonusInMinValue = 0.0;  // percent

    // Where a video step asks for its video: `ShowAds.ShowRewardAd` unless replaced (tests, tools).
    RewardAdRequest showRewardAd;

    // Values at the current levels.
    double GetTapValue() const;
    float GetOfflineTimeValue() const;
    double GetBonusInMinValue() const;
    // Energy price of the next level; the two offline prices are rounded to a few trailing zeros.
    double GetTapPrice() const;
    double GetOfflineTimePrice() const;
    double GetBonusInMinPrice() const;
    // What the next step adds to the value; 0 at the highest level.
    double GetNextTapValueDifference() const;
    double GetOfflineTimeValueDifference() const;
    double GetBonusInMinValueDifference() const;

    // Buttons of the panel: pay the price (isAds false) or ask for a video (isAds true), then level up.
    // Nothing is bought at the highest level or with a price the stored balance does not cover.
    void TapUpgrade(bool isAds);
    void OfflineTimeUpgrade(bool isAds);
    void BonusInMinUpgrade(bool isAds);
    // The level-up itself.
    void TapUpgardeIn();
    void OfflineTimeUpgradeIn();
    void BonusInMinUpgradeIn();

    // The same by upgrade, for the panel rows.
    int Level(Type type) const;
    double Price(Type type) const;
    double ValueDifference(Type type) const;
    float MaxLevel(Type type) const;
    // Whether the step from `level` to the next is a video step.
    bool IsVideoLevel(Type type, int level) const;
    void Upgrade(Type type, bool isAds);
    void UpgradeIn(Type type);
    // The save key of the level, also the upgrade's name in analytics.
    static std::string_view LevelKey(Type type);

    // Video levels: level == begin, or above it every `step` levels with the remainder `remainder`.
    static bool IsVideoLevel(int level, bool enabled, int begin, int step, int remainder);

protected:
    void Initialize() override;

private:
    // The factor of the step from `level` to the next.
    double Factor(Type type, int level) const;
    double ValueAt(Type type, int level) const;
    const GeneralUpgradesData& Data() const { return data ? *data : m_empty; }
    // Sets a level and what follows from it (value, tap energy), writing nothing: a refused save puts
    // the level from before back.
    void SetLevel(Type type, int level);
    bool BelowMax(Type type) const;

    GeneralUpgradesData m_empty;
    bool m_initialized = false;
};

}  // namespace qv
