#include "core/StoredNumber.h"

#include <cmath>

#include "platform/NumberText.h"

namespace qv {

std::string FormatStoredDouble(double value) {
    return NumberText::Precise(value);
}

std::optional<double> ParseStoredDouble(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    const auto value = NumberText::Parse(text);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace qv
