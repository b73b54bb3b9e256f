#pragma once

#include "PanelContract.h"

// The statistics panel: the income per second by source and by woman, the lifetime figures; opened from
// the settings (their contract has the way in), closed by its cross or Escape. The waits under the price
// buttons are read by the panels that draw those buttons.
namespace qv::statistics {

inline constexpr ViewName kPanel{"StatisticsUI/panel"};
inline constexpr ViewName kClose{"StatisticsUI/closeButton", ViewUse::Click};
inline constexpr ViewName kTotal{"StatisticsUI/totalText"};

inline constexpr IndexedViewName kParts{"StatisticsUI/partTexts/{}", {5, 5}};
inline constexpr IndexedViewName kPersonNames{"StatisticsUI/personNames/{}", {5, 5}};
inline constexpr IndexedViewName kPersonTexts{"StatisticsUI/personTexts/{}", {5, 5}};
inline constexpr IndexedViewName kLifetime{"StatisticsUI/lifetimeTexts/{}", {5, 5}};

inline constexpr TextName kTitle{"statistics.statistics"};
inline constexpr TextName kIncomeWord{"statistics.incomePerSecond"};
inline constexpr TextName kPartWords[] = {
    {"statistics.fromUpgrades"}, {"statistics.fromGroupBonus"}, {"statistics.fromGeneralUpgrades"},
    {"statistics.fromDecor"},    {"statistics.fromBoosters"},
};
inline constexpr TextName kTotalWord{"statistics.incomeTotal"};
inline constexpr TextName kByWomanWord{"statistics.byWoman"};
inline constexpr TextName kLifetimeWord{"statistics.lifetime"};
inline constexpr TextName kLifetimeWords[] = {
    {"statistics.taps"},       {"statistics.energyEarned"}, {"statistics.videosWatched"},
    {"statistics.babiesBorn"}, {"statistics.timePlayed"},
};

inline constexpr ViewName kViews[] = {kPanel, kClose, kTotal};
inline constexpr IndexedViewName kLists[] = {kParts, kPersonNames, kPersonTexts, kLifetime};
inline constexpr TextName kTexts[] = {kTitle,
                                      kIncomeWord,
                                      kPartWords[0],
                                      kPartWords[1],
                                      kPartWords[2],
                                      kPartWords[3],
                                      kPartWords[4],
                                      kTotalWord,
                                      kByWomanWord,
                                      kLifetimeWord,
                                      kLifetimeWords[0],
                                      kLifetimeWords[1],
                                      kLifetimeWords[2],
                                      kLifetimeWords[3],
                                      kLifetimeWords[4]};
inline constexpr PanelContract kContract{
    .panel = "StatisticsPanel", .views = kViews, .lists = kLists, .texts = kTexts};

}  // namespace qv::statistics
