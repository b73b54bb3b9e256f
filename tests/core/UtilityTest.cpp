#include "core/Utility.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace qv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct FormatKCase {
    double target;
    std::optional<std::string> expected;  // absent: no text
};

void ExpectFormatK(const FormatKCase& c, const std::optional<std::string>& actual) {
    SCOPED_TRACE(testing::Message() << "target " << c.target);
    if (c.expected) {
        ASSERT_TRUE(actual.has_value());
        EXPECT_EQ(*actual, *c.expected);
    } else {
        EXPECT_FALSE(actual.has_value()) << "got \"" << actual.value_or("") << '"';
    }
}

// The arguments almost every caller passes: ("N0", 1000, 1000, false, true).
TEST(UtilityFormatKTest, UsualArguments) {
    const FormatKCase cases[] = {
        {0, "0"},
        {999, "999"},
        {999.7, "1,000"},  // below 1000: no suffix, the format rounds it up
        {999.9999, "1,000"},
        {1000, "1.00k"},
        {1500, "1.50k"},
        {12345, "12.3k"},
        {123456, "123k"},
        {999499, "999k"},
        {999999, "1.00M"},  // 999.999 rounds to 1000: one more division
        {2.5e9, "2.50B"},
        {-1234567, "-1,234,567"},  // negatives never get a suffix
        {-1000, "-1,000"},
        {-0.0, "0"},
        {std::numeric_limits<double>::denorm_min(), "0"},
    };
    for (const FormatKCase& c : cases) {
        ExpectFormatK(c, Utility::FormatK(c.target));
    }
}

// The integer part of the shown figure picks its decimals: [0, 10) two, [10, 100) one, [100, 1000) none.
TEST(UtilityFormatKTest, AutoDecimalsFollowTheShownFigure) {
    const FormatKCase cases[] = {
        {1000, "1.00k"},    {9990, "9.99k"},  {9999, "10.00k"},   // 9.999 still has one integer digit
        {10000, "10.0k"},   {99949, "99.9k"}, {99950, "100.0k"},  // 99.95 still has two
        {100000, "100k"},   {999000, "999k"}, {1e6, "1.00M"},    {1.5e12, "1.50T"},  {4.2e16, "42.0Qa"},
        {7.77e20, "777Qi"}, {1e66, "1.00nn"}, {1e65, "100dd"},   {9.99e68, "999nn"},
    };
    for (const FormatKCase& c : cases) {
        ExpectFormatK(c, Utility::FormatK(c.target));
    }
}

TEST(UtilityFormatKTest, EverySuffixInOrder) {
    const char* suffixes[] = {"k", "M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No", "Dc",
                              "U", "D", "a", "j", "aa", "jj", "!",  "!!", "ss", "dd", "nn"};
    double target = 1500;
    for (const char* suffix : suffixes) {
        ExpectFormatK({target, std::string("1.50") + suffix}, Utility::FormatK(target));
        target *= 1000;
    }
    // One more factor of 1000 needs a 24th suffix.
    ExpectFormatK({target, std::nullopt}, Utility::FormatK(target));
}

TEST(UtilityFormatKTest, BeyondTheLastSuffixIsNoText) {
    const FormatKCase cases[] = {
        {9.994e68, "999nn"},
        {9.995e68, std::nullopt},
        {1e69, std::nullopt},
        {1e300, std::nullopt},
        {std::numeric_limits<double>::max(), std::nullopt},
        {kInf, std::nullopt},
        {-kInf, "-∞"},  // negative: the full-number branch
        {kNaN, "NaN"},  // not a number is never >= maxValue
    };
    for (const FormatKCase& c : cases) {
        ExpectFormatK(c, Utility::FormatK(c.target));
    }
}

TEST(UtilityFormatKTest, NegativesAreWrittenInFull) {
    std::string expected = "-1";
    for (int group = 0; group < 100; ++group) {
        expected += ",000";
    }
    ExpectFormatK({-1e300, expected}, Utility::FormatK(-1e300));
}

// The general upgrades' next-tap-value difference: ("N1", 1000, 1000, true, false).
TEST(UtilityFormatKTest, TapValueDifferenceDropsDecimalsBelowMinValue) {
    const FormatKCase cases[] = {
        {0, "0.0"},  // exactly zero keeps the low-decimal format
        {0.04, "0"},
        {0.5, "1"},
        {2.25, "2"},
        {999.96, "1,000"},
        {-12.34, "-12"},
        {-999.9, "-1,000"},
        {-1000, "-1,000.0"},  // -minValue itself keeps the low-decimal format
        {-1234.56, "-1,234.6"},
        {1000, "1.0k"},
        {1500, "1.5k"},
        {123456, "123.5k"},  // no auto: the low-decimal format for every size
        {kNaN, "NaN"},
    };
    for (const FormatKCase& c : cases) {
        ExpectFormatK(c, Utility::FormatK(c.target, "N1", 1000, 1000, true, false));
    }
}

TEST(UtilityFormatKTest, LowDecimalFormatWithoutAuto) {
    const FormatKCase cases[] = {
        {1234567, "1M"},
        {1500, "2k"},
        {999.4, "999"},
        {0.25, "0"},
    };
    for (const FormatKCase& c : cases) {
        ExpectFormatK(c, Utility::FormatK(c.target, "N0", 1000, 1000, false, false));
    }
    ExpectFormatK({0.25, "0.25"}, Utility::FormatK(0.25, "N2"));
    ExpectFormatK({999.999, "1,000.00"}, Utility::FormatK(999.999, "N2"));
    ExpectFormatK({0.25, "0"}, Utility::FormatK(0.25, "unknown code"));  // read as "N0"
}

// maxValue only decides whether a suffix is used; minValue decides how far the divisions go.
TEST(UtilityFormatKTest, MaxValueAndMinValueAreIndependent) {
    ExpectFormatK({4999.6, "5,000"}, Utility::FormatK(4999.6, "N0", 5000, 1000));
    ExpectFormatK({5000, "5.00k"}, Utility::FormatK(5000, "N0", 5000, 1000));
    ExpectFormatK({150000, "150k"}, Utility::FormatK(150000, "N0", 100000, 100000));
    ExpectFormatK({99999, "99,999"}, Utility::FormatK(99999, "N0", 100000, 100000));
    // 25000 / 1000 = 25 >= 10: a second division, 0.025 shown with two decimals.
    ExpectFormatK({25000, "0.03M"}, Utility::FormatK(25000, "N0", 10000, 10));
    // A low maxValue still always divides once.
    ExpectFormatK({50, "0.05k"}, Utility::FormatK(50, "N0", 10, 1000));
    // A minValue nothing stays below runs out of suffixes instead of looping.
    ExpectFormatK({50, std::nullopt}, Utility::FormatK(50, "N0", 10, -5));
    ExpectFormatK({-4000, std::nullopt}, Utility::FormatK(-4000, "N0", -5000, -10));
}

// The test of each division rounds in single precision, halves to even.
TEST(UtilityFormatKTest, DivisionTestRoundsInSinglePrecisionHalvesToEven) {
    // 2.5 rounds to 2, below 3: the division stops at "B".
    ExpectFormatK({2.5e9, "2.50B"}, Utility::FormatK(2.5e9, "N0", 1000, 3));
    // 998.5 rounds to 998, below 999: stops at "k" (half away from zero would go on to 1.00M).
    ExpectFormatK({998500, "999k"}, Utility::FormatK(998500, "N0", 1000, 999));
    // 999.5 rounds to the even 1000.
    ExpectFormatK({999500, "1.00M"}, Utility::FormatK(999500));
    // 999.49999999 becomes 999.5 as a float, so it divides again, although in double it rounds to 999.
    ExpectFormatK({999499.99999, "1.00M"}, Utility::FormatK(999499.99999));
}

TEST(UtilityFormatKTest, WritesWithTheLanguagesSeparators) {
    ExpectFormatK({1500, "1,50k"}, Utility::FormatK(1500, "N0", 1000, 1000, false, true, Language::German));
    ExpectFormatK({12345, "12,3k"}, Utility::FormatK(12345, "N0", 1000, 1000, false, true, Language::French));
    ExpectFormatK({-1234567, "-1\u00A0234\u00A0567"},
                  Utility::FormatK(-1234567, "N0", 1000, 1000, false, true, Language::Russian));
    ExpectFormatK({999.7, "1.000"},
                  Utility::FormatK(999.7, "N0", 1000, 1000, false, true, Language::Portuguese));
    ExpectFormatK({999.7, "1000"}, Utility::FormatK(999.7, "N0", 1000, 1000, false, true, Language::Spanish));
    ExpectFormatK({2.5e9, "2.50B"},
                  Utility::FormatK(2.5e9, "N0", 1000, 1000, false, true, Language::Chinese));
}

TEST(UtilityTest, RoundToXFromEnd) {
    const std::pair<double, double> cases[] = {
        {999, 1000},
        {125, 120},  // halves to even
        {135, 140},
        {5, 0},
        {15, 20},
        {0, 0},
        {10000, 10000},  // exactly 10 000 still rounds to tens
        {10001, 10000},
        {10050, 10000},
        {10150, 10200},
        {12345, 12300},
        {10000000, 10000000},  // exactly 10^7 still rounds to hundreds
        {10000050, 10000000},
        {12351000, 12351000},
        {12351499, 12351000},
        {10000000000, 10000000000},
        {12345678901, 12345680000},
        {25000000000, 25000000000},
        {-125, -120},  // negatives always round to tens
        {-1234567, -1234570},
        {kInf, kInf},
    };
    for (const auto& [num, expected] : cases) {
        EXPECT_EQ(Utility::RoundToXFromEnd(num), expected) << "num " << num;
    }
    EXPECT_TRUE(std::isnan(Utility::RoundToXFromEnd(kNaN)));
}

TEST(UtilityTest, DateToTimeUnixIsTheClocksWholeMilliseconds) {
    FakeClock clock(1'767'225'600'123);
    EXPECT_EQ(Utility::DateToTimeUnix(clock), 1'767'225'600'123.0);
    clock.Advance(1);
    EXPECT_EQ(Utility::DateToTimeUnix(clock), 1'767'225'600'124.0);
    clock.Set(-1500);
    EXPECT_EQ(Utility::DateToTimeUnix(clock), -1500.0);

    using namespace std::chrono;
    const auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const double now = Utility::DateToTimeUnix(SystemClock());
    const auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_EQ(now, std::floor(now));
    EXPECT_GE(now, static_cast<double>(before));
    EXPECT_LE(now, static_cast<double>(after));
}

}  // namespace
}  // namespace qv
