#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace qv {
namespace {

constexpr std::array<Language, kLanguageCount> kLanguages = {
    Language::English, Language::Chinese, Language::French,  Language::German,
    Language::Italian, Language::Russian, Language::Spanish, Language::Portuguese};

#define NNBSP "\u202F"  // French thousands
#define NBSP "\u00A0"   // Russian thousands

struct LanguageCase {
    double value;
    int decimals;
    // In the order of kLanguages: en, zh, fr, de, it, ru, es, pt.
    std::array<const char*, kLanguageCount> expected;
};

TEST(NumberFormatTest, SeparatorsOfEveryLanguage) {
    const LanguageCase cases[] = {
        {1234567.891,
         2,
         {"1,234,567.89", "1,234,567.89", "1" NNBSP "234" NNBSP "567,89", "1.234.567,89", "1.234.567,89",
          "1" NBSP "234" NBSP "567,89", "1.234.567,89", "1.234.567,89"}},
        // Spanish leaves four-digit numbers ungrouped.
        {1234.5,
         1,
         {"1,234.5", "1,234.5", "1" NNBSP "234,5", "1.234,5", "1.234,5", "1" NBSP "234,5", "1234,5",
          "1.234,5"}},
        {-1234,
         0,
         {"-1,234", "-1,234", "-1" NNBSP "234", "-1.234", "-1.234", "-1" NBSP "234", "-1234", "-1.234"}},
        {12345,
         0,
         {"12,345", "12,345", "12" NNBSP "345", "12.345", "12.345", "12" NBSP "345", "12.345", "12.345"}},
        {-9876543.21,
         1,
         {"-9,876,543.2", "-9,876,543.2", "-9" NNBSP "876" NNBSP "543,2", "-9.876.543,2", "-9.876.543,2",
          "-9" NBSP "876" NBSP "543,2", "-9.876.543,2", "-9.876.543,2"}},
        {999, 0, {"999", "999", "999", "999", "999", "999", "999", "999"}},
        {0.5, 2, {"0.50", "0.50", "0,50", "0,50", "0,50", "0,50", "0,50", "0,50"}},
        {123456.0,
         2,
         {"123,456.00", "123,456.00", "123" NNBSP "456,00", "123.456,00", "123.456,00", "123" NBSP "456,00",
          "123.456,00", "123.456,00"}},
    };
    for (const LanguageCase& c : cases) {
        for (size_t l = 0; l < kLanguages.size(); ++l) {
            SCOPED_TRACE(testing::Message()
                         << "value " << c.value << " N" << c.decimals << " language " << l);
            EXPECT_EQ(NumberFormat::Format(c.value, c.decimals, kLanguages[l]), c.expected[l]);
        }
    }
}

struct EnglishCase {
    double value;
    int decimals;
    const char* expected;
};

TEST(NumberFormatTest, RoundsTheShortestDecimalHalfAwayFromZero) {
    const EnglishCase cases[] = {
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {3.5, 0, "4"},
        {1.25, 1, "1.3"},  // a binary tie: printf's even rounding would write 1.2
        {0.125, 2, "0.13"},
        {1.005, 2, "1.01"},  // stored a hair below 1.005, but read as the decimal 1.005
        {0.994, 2, "0.99"},
        {0.995, 2, "1.00"},
        {9.995, 2, "10.00"},
        {999.95, 1, "1,000.0"},
        {999999.5, 0, "1,000,000"},
        {0.05, 1, "0.1"},
        {0.049, 1, "0.0"},
        {0.005, 2, "0.01"},  // the first digit sits just below the last decimal
        {0.0049, 2, "0.00"},
        {0.0005, 2, "0.00"},
        {12, 2, "12.00"},
        {0, 0, "0"},
        {0, 2, "0.00"},
        // 1.2345678901234568e17: its shortest digits, then zeros.
        {123456789012345678.0, 0, "123,456,789,012,345,680"},
    };
    for (const EnglishCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " N" << c.decimals);
        EXPECT_EQ(NumberFormat::Format(c.value, c.decimals, Language::English), c.expected);
    }
}

TEST(NumberFormatTest, ZeroNeverShowsAMinusSign) {
    const EnglishCase cases[] = {
        {-0.0, 0, "0"},
        {-0.0, 2, "0.00"},
        {-0.004, 2, "0.00"},
        {-0.4, 0, "0"},
        {-0.05, 1, "-0.1"},
        {-std::numeric_limits<double>::denorm_min(), 2, "0.00"},
        {std::numeric_limits<double>::denorm_min(), 0, "0"},
        {DBL_MIN, 2, "0.00"},
    };
    for (const EnglishCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " N" << c.decimals);
        EXPECT_EQ(NumberFormat::Format(c.value, c.decimals, Language::English), c.expected);
    }
}

TEST(NumberFormatTest, HugeValuesAreWrittenInFull) {
    std::string oneE300 = "1";
    for (int group = 0; group < 100; ++group) {
        oneE300 += ",000";
    }
    EXPECT_EQ(NumberFormat::Format(1e300, 0, Language::English), oneE300);
    EXPECT_EQ(NumberFormat::Format(-1e300, 2, Language::English), "-" + oneE300 + ".00");

    // 309 digits, 102 separators of three bytes each.
    const std::string max = NumberFormat::Format(DBL_MAX, 2, Language::French);
    EXPECT_EQ(max.substr(0, 9), "179" NNBSP "769");
    EXPECT_EQ(max.size(), 309u + 102u * 3u + 3u);
    EXPECT_EQ(max.substr(max.size() - 6), "000,00");
}

TEST(NumberFormatTest, NotANumberAndInfinities) {
    for (Language language : kLanguages) {
        for (int decimals = 0; decimals <= 2; ++decimals) {
            SCOPED_TRACE(testing::Message() << "language " << static_cast<int>(language) << " N" << decimals);
            EXPECT_EQ(NumberFormat::Format(std::numeric_limits<double>::quiet_NaN(), decimals, language),
                      "NaN");
            EXPECT_EQ(NumberFormat::Format(-std::numeric_limits<double>::quiet_NaN(), decimals, language),
                      "NaN");
            EXPECT_EQ(NumberFormat::Format(std::numeric_limits<double>::infinity(), decimals, language), "∞");
            EXPECT_EQ(NumberFormat::Format(-std::numeric_limits<double>::infinity(), decimals, language),
                      "-∞");
        }
    }
}

TEST(NumberFormatTest, OutOfRangeArgumentsFallBackToTheNearestValidOnes) {
    EXPECT_EQ(NumberFormat::Format(1.234, 5, Language::English), "1.23");
    EXPECT_EQ(NumberFormat::Format(1.6, -1, Language::English), "2");
    EXPECT_EQ(NumberFormat::Format(1234.5, 1, static_cast<Language>(42)), "1,234.5");
    EXPECT_EQ(NumberFormat::Format(1234.5, 1, static_cast<Language>(-1)), "1,234.5");
}

TEST(NumberFormatTest, DecimalsOfFormatCodes) {
    const std::pair<const char*, int> cases[] = {
        {"N0", 0}, {"N1", 1}, {"N2", 2}, {"N3", 0}, {"", 0}, {"N", 0}, {"n1", 0}, {"N12", 0}, {"F2", 0},
    };
    for (const auto& [code, decimals] : cases) {
        EXPECT_EQ(NumberFormat::DecimalsOf(code), decimals) << '"' << code << '"';
    }
}

}  // namespace
}  // namespace qv
