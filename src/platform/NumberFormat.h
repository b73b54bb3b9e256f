#pragma once

#include <string>
#include <string_view>

#include "platform/Language.h"

namespace qv {

// Fixed-point number formatting with the thousands and decimal separators of a language, as the
// device's "N0", "N1" and "N2" formats write them.
class NumberFormat {
public:
    // Writes `value` rounded to `decimals` (0..2) digits after the decimal separator.
    static std::string Format(double value, int decimals, Language language);
    // Parses the format codes "N0", "N1", "N2"; anything else is treated as "N0".
    static int DecimalsOf(std::string_view formatCode);
};

}  // namespace qv
