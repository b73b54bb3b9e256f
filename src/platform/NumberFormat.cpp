#include "platform/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/NumberText.h"

namespace qv {

namespace {

// How a phone set to each language writes "N0".."N2" (CLDR number symbols):
//
// | Language   | Thousands             | Decimal | Grouped from  | 1234567.891 as N2 | 1234.5 as N1 |
// |------------|-----------------------|---------|---------------|-------------------|--------------|
// | English    | ","                   | "."     | 4 int digits  | 1,234,567.89      | 1,234.5      |
// | Chinese    | ","                   | "."     | 4 int digits  | 1,234,567.89      | 1,234.5      |
// | French     | U+202F narrow nbsp    | ","     | 4 int digits  | 1 234 567,89      | 1 234,5      |
// | German     | "."                   | ","     | 4 int digits  | 1.234.567,89      | 1.234,5      |
// | Italian    | "."                   | ","     | 4 int digits  | 1.234.567,89      | 1.234,5      |
// | Russian    | U+00A0 no-break space | ","     | 4 int digits  | 1 234 567,89      | 1 234,5      |
// | Spanish    | "."                   | ","     | 5 int digits  | 1.234.567,89      | 1234,5       |
// | Portuguese | "."                   | ","     | 4 int digits  | 1.234.567,89      | 1.234,5      |
//
// Spanish keeps four-digit numbers together (CLDR's minimum grouping digits of 2 for "es"). Portuguese is
// written the Brazilian way, which groups from four digits on. The minus sign is "-" everywhere.
//
// Rounding: the number is first taken as its shortest decimal form (the digits that read back as the same
// double, so 1005 / 1000 counts as 1.005), and that decimal is rounded half away from zero: 2.5 -> "3",
// -2.5 -> "-3", 1.005 -> "1.01". A result that rounds to zero never shows a minus sign ("0", not "-0").
// Not a number is written "NaN", infinities "∞" and "-∞". Decimals outside 0..2 are clamped to that range,
// and a language value outside the eight writes as English.
struct Symbols {
    std::string_view group;
    char decimal;
    int minIntDigitsToGroup;
};

constexpr std::string_view kNarrowNoBreakSpace = "\u202F";
constexpr std::string_view kNoBreakSpace = "\u00A0";

constexpr std::array<Symbols, kLanguageCount> kSymbols = {{
    {",", '.', 4},                  // English
    {",", '.', 4},                  // Chinese
    {kNarrowNoBreakSpace, ',', 4},  // French
    {".", ',', 4},                  // German
    {".", ',', 4},                  // Italian
    {kNoBreakSpace, ',', 4},        // Russian
    {".", ',', 5},                  // Spanish
    {".", ',', 4},                  // Portuguese (Brazil)
}};

// A double has at most 309 integer digits; two decimals, a carry and leading zeros fit in the slack.
constexpr int kMaxDigits = 320;
// Digits, a separator of up to 3 bytes before every third digit, the sign and the decimal separator.
constexpr int kMaxText = kMaxDigits + (kMaxDigits / 3 + 1) * 3 + 4;

}  // namespace

std::string NumberFormat::Format(double value, int decimals, Language language) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-∞" : "∞";
    }
    decimals = std::clamp(decimals, 0, 2);
    const auto languageIndex = static_cast<size_t>(language);
    const Symbols& symbols = kSymbols[languageIndex < kSymbols.size() ? languageIndex : 0];

    // Shortest round-trip digits as "d.ddde+XX" (or "de-XX").
    char sci[NumberText::kMaxChars];
    const char* const written = NumberText::WriteShortest(sci, std::fabs(value));
    char mantissa[20];
    int mantissaLen = 0;
    const char* p = sci;
    for (; p < written && *p != 'e'; ++p) {
        if (*p != '.') {
            mantissa[mantissaLen++] = *p;
        }
    }
    int exponent = 0;  // the first mantissa digit stands for 10^exponent
    if (p < written) {
        ++p;  // 'e'
        const bool negativeExponent = *p == '-';
        ++p;  // sign
        for (; p < written; ++p) {
            exponent = exponent * 10 + (*p - '0');
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }

    // The rounded value times 10^decimals, as decimal digits in digits[begin, end).
    char digits[kMaxDigits];
    constexpr int kHeadroom = 4;  // room for a carry and for leading zeros
    int begin = kHeadroom;
    int end = begin;
    const int kept = exponent + decimals + 1;  // mantissa digits at or above the last shown decimal
    if (kept <= 0) {
        // Every digit lies below the last shown decimal; only the first can reach half a unit.
        digits[end++] = (kept == 0 && mantissa[0] >= '5') ? '1' : '0';
    } else {
        for (int j = 0; j < kept; ++j) {
            digits[end++] = j < mantissaLen ? mantissa[j] : '0';
        }
        if (kept < mantissaLen && mantissa[kept] >= '5') {
            int j = end - 1;
            while (j >= begin && digits[j] == '9') {
                digits[j--] = '0';
            }
            if (j >= begin) {
                ++digits[j];
            } else {
                digits[--begin] = '1';
            }
        }
    }
    while (end - begin < decimals + 1) {
        digits[--begin] = '0';
    }

    const bool isZero = std::all_of(digits + begin, digits + end, [](char c) { return c == '0'; });
    const int intLen = end - begin - decimals;
    const bool grouped = intLen >= symbols.minIntDigitsToGroup;

    char text[kMaxText];
    char* out = text;
    if (value < 0 && !isZero) {
        *out++ = '-';
    }
    for (int j = 0; j < intLen; ++j) {
        if (grouped && j > 0 && (intLen - j) % 3 == 0) {
            out = std::copy(symbols.group.begin(), symbols.group.end(), out);
        }
        *out++ = digits[begin + j];
    }
    if (decimals > 0) {
        *out++ = symbols.decimal;
        out = std::copy(digits + begin + intLen, digits + end, out);
    }
    return std::string(text, out);
}

int NumberFormat::DecimalsOf(std::string_view formatCode) {
    if (formatCode == "N1") {
        return 1;
    }
    if (formatCode == "N2") {
        return 2;
    }
    return 0;
}

}  // namespace qv
