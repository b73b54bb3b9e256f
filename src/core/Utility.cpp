#include "core/Utility.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/NumberFormat.h"

namespace qv {

namespace {

// Suffix i stands for 1000^i; fixed in every language.
constexpr std::array<std::string_view, 23> kSuffixes = {"",   "k",  "M",  "B",  "T",  "Qa", "Qi", "Sx",
                                                        "Sp", "Oc", "No", "Dc", "U",  "D",  "a",  "j",
                                                        "aa", "jj", "!",  "!!", "ss", "dd", "nn"};

// The value in single precision rounded to an integer, halves to even. Values beyond the float range
// become infinities (a float conversion out of range is undefined); any of them still compares as
// at least any int, so the suffix loop decides the same.
float RoundedSingle(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (v > kMax) {
        return std::numeric_limits<float>::infinity();
    }
    if (v < -kMax) {
        return -std::numeric_limits<float>::infinity();
    }
    return std::nearbyint(static_cast<float>(v));
}

// Characters of the integer as plain text: digits plus the minus sign.
int IntegerTextLength(int64_t n) {
    int length = n < 0 ? 2 : 1;
    uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    while (magnitude >= 10) {
        magnitude /= 10;
        ++length;
    }
    return length;
}

}  // namespace

std::optional<std::string> Utility::FormatK(double target, std::string_view lowDecimalFormat, int maxValue,
                                            int minValue, bool isIgnoreLowDecWhenLessThanMinValue, bool auto_,
                                            Language language) {
    if (!(target >= maxValue)) {  // also not-a-number
        const double min = minValue;
        std::string_view format = lowDecimalFormat;
        if (isIgnoreLowDecWhenLessThanMinValue &&
            ((-min < target && target < 0) || (0 < target && target < min))) {
            format = "N0";
        }
        return NumberFormat::Format(target, NumberFormat::DecimalsOf(format), language);
    }

    double v = target;
    size_t i = 1;
    const auto min = static_cast<float>(minValue);
    while (true) {
        v /= 1000;
        if (!(RoundedSingle(v) >= min)) {
            break;
        }
        if (++i >= kSuffixes.size()) {
            return std::nullopt;  // beyond "nn", infinity included
        }
    }

    int decimals = NumberFormat::DecimalsOf(lowDecimalFormat);
    if (auto_) {
        // The loop stopped below minValue (an int) and target >= maxValue (an int), so v fits in 64 bits.
        const int length = IntegerTextLength(static_cast<int64_t>(v));
        decimals = length == 2 ? 1 : (length >= 3 && length <= 5) ? 0 : 2;
    }
    std::string text = NumberFormat::Format(v, decimals, language);
    text += kSuffixes[i];
    return text;
}

double Utility::RoundToXFromEnd(double num) {
    int e = 1;
    if (num > 10'000) {
        e = 2;
    }
    if (num > 10'000'000) {
        e = 3;
    }
    if (num > 10'000'000'000) {
        e = 4;
    }
    constexpr std::array<double, 5> kPowers = {1, 10, 100, 1'000, 10'000};
    const double a = kPowers[e];
    return a * std::nearbyint(num / a);
}

double Utility::DateToTimeUnix(const WallClock& clock) {
    return static_cast<double>(clock.NowUnixMs());
}

}  // namespace qv
