#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace qv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The standard library's own answers, where it has floating-point to_chars and from_chars (the native build).
std::string StdShortest(double value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return ec == std::errc{} ? std::string(buf, end) : "?";
}

std::string StdPrecise(double value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 17);
    return ec == std::errc{} ? std::string(buf, end) : "?";
}

std::optional<double> StdParse(std::string_view text) {
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool SameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

TEST(NumberTextTest, WritesKnownValues) {
    struct Case {
        double value;
        const char* shortest;
        const char* precise;
    };
    const Case cases[] = {
        {0.0, "0e+00", "0"},
        {-0.0, "-0e+00", "-0"},
        {1.0, "1e+00", "1"},
        {0.1, "1e-01", "0.10000000000000001"},
        {1.0 / 3.0, "3.333333333333333e-01", "0.33333333333333331"},
        {123456.0, "1.23456e+05", "123456"},
        {1e16, "1e+16", "10000000000000000"},
        {1e17, "1e+17", "1e+17"},  // trailing zeros dropped, as "%.17g" drops them
        {0.0001, "1e-04", "0.0001"},
        {0.00001, "1e-05", "1.0000000000000001e-05"},
        {9007199254740993.0, "9.007199254740992e+15", "9007199254740992"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308", "1.7976931348623157e+308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308", "2.2250738585072014e-308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324", "4.9406564584124654e-324"},
        {-2.5, "-2.5e+00", "-2.5"},
        {kInf, "inf", "inf"},
        {-kInf, "-inf", "-inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortest);
        EXPECT_EQ(NumberText::Shortest(c.value), c.shortest);
        EXPECT_EQ(NumberText::Precise(c.value), c.precise);
    }
    EXPECT_EQ(NumberText::Shortest(std::nan("")), "nan");
}

TEST(NumberTextTest, ReadsTheGrammarOfFromChars) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"0", 0.0},
        {"-0", -0.0},
        {"12.5", 12.5},
        {"1.", 1.0},
        {".5", 0.5},
        {"1e3", 1000.0},
        {"1E-2", 0.01},
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},  // a subnormal is a value
        {"1e-310", 1e-310},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"inf", kInf},
        {"-infinity", -kInf},
        {"", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1e", std::nullopt},  // the exponent's 'e' is left over
        {"0x10", std::nullopt},
        {"1,5", std::nullopt},
        {"e5", std::nullopt},
        {"-", std::nullopt},
        {"1e400", std::nullopt},   // too large
        {"-1e400", std::nullopt},  // too large the other way
        {"2e-324", std::nullopt},  // non-zero, yet below every subnormal
        {"0e-999", 0.0},           // zero written small is still zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const auto got = NumberText::Parse(c.text);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_TRUE(SameBits(*got, *c.expected)) << *got;
        }
        // The native library agrees on every case, so both builds read a text the same.
        const auto native = StdParse(c.text);
        ASSERT_EQ(native.has_value(), got.has_value());
        if (native) {
            EXPECT_TRUE(SameBits(*native, *got));
        }
    }
    const auto nan = NumberText::Parse("nan");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

// A balance text with something after the number reads as the number, as from_chars reads it when the
// caller ignores where it stopped.
TEST(NumberTextTest, ReadsTheNumberAtTheStartOfATextAsFromCharsDoes) {
    const char* texts[] = {"12abc", "1e5x", "1e", "0.5.5", "-3 coins", "inf!",       "abc",
                           "",      "-",    "+1", " 1",    "1e400x",   "2e-324 tail"};
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        double native = 0.0;
        const size_t length = std::char_traits<char>::length(text);
        const bool nativeOk = std::from_chars(text, text + length, native).ec == std::errc{};
        const auto mine = NumberText::ParseStart(text);
        ASSERT_EQ(mine.has_value(), nativeOk);
        if (mine) {
            EXPECT_TRUE(SameBits(*mine, native)) << *mine;
        }
    }
    EXPECT_EQ(NumberText::ParseStart("12abc"), 12.0);
    EXPECT_FALSE(NumberText::Parse("12abc").has_value());
}

// Any bit pattern: both texts read back to the same bits and match what the native library writes.
TEST(NumberTextTest, EveryDoubleSurvivesBothTextsAsTheNativeLibraryWritesThem) {
    std::mt19937_64 random(20261225);
    for (int i = 0; i < 300'000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (std::isnan(value)) {
            continue;
        }
        const std::string shortest = NumberText::Shortest(value);
        const std::string precise = NumberText::Precise(value);
        ASSERT_EQ(shortest, StdShortest(value));
        ASSERT_EQ(precise, StdPrecise(value));
        const auto back = NumberText::Parse(shortest);
        ASSERT_TRUE(back && SameBits(*back, value)) << shortest;
        const auto backPrecise = NumberText::Parse(precise);
        ASSERT_TRUE(backPrecise && SameBits(*backPrecise, value)) << precise;
    }
}

// Decimal texts of every length and exponent, near the halfway points where a reader rounds wrongly.
TEST(NumberTextTest, ReadsRandomDecimalsAsTheNativeLibraryDoes) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> digits(1, 40);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-350, 330);
    for (int i = 0; i < 200'000; ++i) {
        std::string text = (random() & 1) ? "-" : "";
        const int n = digits(random);
        const int point = static_cast<int>(random() % static_cast<uint64_t>(n + 1));
        for (int d = 0; d < n; ++d) {
            if (d == point && d > 0) {
                text += '.';
            }
            // Long runs of 0 or 9 put the value next to a halfway point between two doubles.
            const int kind = static_cast<int>(random() % 4);
            text += static_cast<char>('0' + (kind == 0 ? 0 : kind == 1 ? 9 : digit(random)));
        }
        if (random() & 1) {
            text += 'e' + std::to_string(exponent(random));
        }
        const auto mine = NumberText::Parse(text);
        const auto native = StdParse(text);
        ASSERT_EQ(mine.has_value(), native.has_value()) << text;
        if (mine) {
            ASSERT_TRUE(SameBits(*mine, *native)) << text;
        }
    }
    // Halfway between 1 and the next double, once exactly (ties to even: 1) and once a hair above (the next).
    EXPECT_EQ(NumberText::Parse("1.00000000000000011102230246251565404236316680908203125"), 1.0);
    EXPECT_EQ(NumberText::Parse("1.00000000000000011102230246251565404236316680908203126"),
              std::nextafter(1.0, 2.0));
}

}  // namespace
}  // namespace qv
