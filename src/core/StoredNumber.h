#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Large numbers (balances, incomes, time stamps) live in the save store as decimal text. One fixed
// format, independent of the device's language: "." as decimal separator, 17 significant digits, so
// a double survives the round trip exactly.
std::string FormatStoredDouble(double value);
// Parses a stored number; empty when the text is not a finite decimal number.
std::optional<double> ParseStoredDouble(std::string_view text);

}  // namespace qv
