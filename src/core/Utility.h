#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "localization/LanguageLocalizationBase.h"
#include "platform/Clock.h"
#include "platform/Language.h"

namespace qv {

// Static helpers for the figures on screen: suffix notation (1.50k, 12.3M), rounded prices, Unix time.
class Utility {
public:
    // Writes `target` in suffix notation; absent when the value needs more than the last suffix ("nn").
    // Below `maxValue` (and for not-a-number) the value is written in full with `lowDecimalFormat`, or with
    // "N0" between -`minValue` and `minValue` (zero excluded) when `isIgnoreLowDecWhenLessThanMinValue`.
    // With `auto_` the decimals follow the size of the shown figure: 1.50k, 12.3k, 123k.
    static std::optional<std::string> FormatK(double target, std::string_view lowDecimalFormat = "N0",
                                              int maxValue = 1000, int minValue = 1000,
                                              bool isIgnoreLowDecWhenLessThanMinValue = false,
                                              bool auto_ = true, Language language = NumberLanguage());
    // Rounds a price to tens, hundreds, thousands or ten-thousands depending on its size; halves go to even.
    static double RoundToXFromEnd(double num);
    // The clock's time as whole milliseconds since 1970-01-01 00:00 UTC.
    static double DateToTimeUnix(const WallClock& clock);
};

}  // namespace qv
