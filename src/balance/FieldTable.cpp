#include "balance/FieldTable.h"

#include <fmt/format.h>

namespace qv {

std::string FieldRule::CheckNumber(double v) const {
    if (positive && !(v > 0.0)) {
        return "must be > 0";
    }
    const bool hasMin = std::isfinite(min);
    const bool hasMax = std::isfinite(max);
    if ((hasMin && v < min) || (hasMax && v > max)) {
        if (hasMin && hasMax) {
            return fmt::format("must be between {} and {}", min, max);
        }
        return hasMin ? fmt::format("must be >= {}", min) : fmt::format("must be <= {}", max);
    }
    return {};
}

std::string FieldRule::CheckCount(size_t n) const {
    if (exactCount != 0 && n != exactCount) {
        return fmt::format("must have {} entries, has {}", exactCount, n);
    }
    if (n < minCount) {
        return fmt::format("must have at least {} entries, has {}", minCount, n);
    }
    return {};
}

ReadReport::ReadReport(ReadMode mode, std::string source, std::vector<std::string>& lines)
    : m_mode(mode), m_source(std::move(source)), m_lines(lines) {}

void ReadReport::Fault(const std::string& path, const std::string& message) {
    ++m_faults;
    if (m_mode == ReadMode::Content) {
        m_lines.push_back(path.empty() ? fmt::format("{}: {}", m_source, message)
                                       : fmt::format("{}: {}: {}", m_source, path, message));
    } else if (path.empty()) {
        m_lines.push_back(fmt::format("Remote balance \"{}\": {}", m_source, message));
    } else {
        m_lines.push_back(fmt::format("Remote balance \"{}\": member \"{}\" {}; the field keeps its value",
                                      m_source, path, message));
    }
}

std::string JoinPath(const std::string& parent, std::string_view member) {
    if (parent.empty()) {
        return std::string(member);
    }
    std::string path = parent;
    path += '.';
    path += member;
    return path;
}

std::string IndexPath(const std::string& parent, size_t index) {
    return fmt::format("{}[{}]", parent, index);
}

}  // namespace qv
