#include "platform/NumberText.h"

#include <fmt/format.h>

#include <fast_float/fast_float.h>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qv {

namespace {

// fmt writes "inf" and "nan" with the sign and case std::to_chars uses, so both writers agree there too.
template <class... Args>
char* WriteTo(char* out, fmt::format_string<Args...> format, Args&&... args) {
    return fmt::format_to_n(out, NumberText::kMaxChars, format, std::forward<Args>(args)...).out;
}

bool HasNonZeroDigit(std::string_view text) {
    for (char c : text) {
        if (c == 'e' || c == 'E') {
            return false;
        }
        if (c >= '1' && c <= '9') {
            return true;
        }
    }
    return false;
}

template <class T>
std::optional<T> ParseAs(std::string_view text, bool whole = true) {
    if (text.empty()) {
        return std::nullopt;
    }
    const char* first = text.data();
    const char* last = first + text.size();
    // fast_float reads a leading '+' as from_chars does not; refuse it the same way.
    if (*first == '+') {
        return std::nullopt;
    }
    T value = 0;
    const auto [ptr, ec] = fast_float::from_chars(first, last, value);
    if (ec != std::errc{} || (whole && ptr != last)) {
        return std::nullopt;
    }
    text = std::string_view(first, static_cast<size_t>(ptr - first));
    if (std::isfinite(value)) {
        // A non-zero number below half the smallest subnormal rounds to zero: out of range, as from_chars
        // says.
        if (value == 0 && HasNonZeroDigit(text)) {
            return std::nullopt;
        }
        return value;
    }
    if (std::isnan(value)) {
        return value;
    }
    // Infinity is a value only when the text names it; digits that overflow are out of range.
    const char* name = first + (*first == '-' ? 1 : 0);
    if (*name == 'i' || *name == 'I') {
        return value;
    }
    return std::nullopt;
}

}  // namespace

char* NumberText::WriteShortest(char* out, double value) {
    if (!std::isfinite(value)) {
        return WriteTo(out, "{}", value);  // "inf", "-inf", "nan" as to_chars has them
    }
    if (std::signbit(value)) {
        *out++ = '-';
        value = -value;
    }
    if (value == 0.0) {
        constexpr char kZero[] = "0e+00";
        return std::copy(kZero, kZero + 5, out);
    }
    // Dragonbox (in fmt): the shortest digits that read back as the value, with 64-bit integer arithmetic
    // only.
    const auto decimal = fmt::detail::dragonbox::to_decimal(value);
    char digits[20];
    int count = 0;
    for (uint64_t s = decimal.significand; s != 0; s /= 10) {
        digits[count++] = static_cast<char>('0' + s % 10);
    }
    *out++ = digits[count - 1];
    if (count > 1) {
        *out++ = '.';
        for (int i = count - 2; i >= 0; --i) {
            *out++ = digits[i];
        }
    }
    int exponent = decimal.exponent + count - 1;
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    exponent = exponent < 0 ? -exponent : exponent;
    if (exponent >= 100) {
        *out++ = static_cast<char>('0' + exponent / 100);
    }
    *out++ = static_cast<char>('0' + exponent / 10 % 10);
    *out++ = static_cast<char>('0' + exponent % 10);
    return out;
}

std::string NumberText::Shortest(double value) {
    char buf[kMaxChars];
    return std::string(buf, WriteShortest(buf, value));
}

std::string NumberText::Precise(double value) {
    char buf[kMaxChars];
    return std::string(buf, WriteTo(buf, "{:.17g}", value));
}

std::optional<double> NumberText::Parse(std::string_view text) {
    return ParseAs<double>(text);
}

std::optional<double> NumberText::ParseStart(std::string_view text) {
    return ParseAs<double>(text, false);
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    return ParseAs<float>(text);
}

}  // namespace qv
