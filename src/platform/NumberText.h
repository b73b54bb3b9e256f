#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Doubles to decimal text and back, exact and alike on every standard library the game is built with (the
// browser's has no floating-point to_chars, and its printf and strtod work in 128-bit soft float).
class NumberText {
public:
    // Room for the longest text either writer gives ("-2.2250738585072014e-308" and a margin).
    static constexpr size_t kMaxChars = 32;

    // The shortest digits that read back as the same double, as "d.ddde+XX": what std::to_chars writes with
    // std::chars_format::scientific. Inf and NaN are written as "inf", "-inf" and "nan".
    static std::string Shortest(double value);
    // The same into `out` (kMaxChars free), without an allocation; returns the end of the text.
    static char* WriteShortest(char* out, double value);
    // 17 significant digits in the "%.17g" layout (trailing zeros dropped, an exponent outside -5..16):
    // the save's number format, which every double survives exactly.
    static std::string Precise(double value);
    // Reads a whole text as a double with std::from_chars's grammar (no leading '+' or spaces, "inf" and
    // "nan" accepted); empty for anything else, a text left over, or a value too large or too small for a
    // double (a subnormal is kept, a non-zero number that would read as zero is refused).
    static std::optional<double> Parse(std::string_view text);
    // The number at the start of `text`, with anything after it ignored (what from_chars reads when the
    // caller does not look at where it stopped).
    static std::optional<double> ParseStart(std::string_view text);
    // The same for a float: a number outside a float's range is refused, as from_chars refuses it.
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace qv
