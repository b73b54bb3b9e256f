#include "FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace qv {

std::string FrameStats::Summary(size_t warmup) const {
    if (m_samples.size() <= warmup) {
        warmup = 0;
    }
    std::vector<double> s(m_samples.begin() + static_cast<std::ptrdiff_t>(warmup), m_samples.end());
    if (s.empty()) {
        return "frames 0";
    }
    std::sort(s.begin(), s.end());
    double mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
    auto at = [&](double q) {
        return s[std::min(s.size() - 1, static_cast<size_t>(q * static_cast<double>(s.size())))];
    };
    char line[160];
    std::snprintf(line, sizeof line, "frames %zu: mean %.3f ms, median %.3f, p95 %.3f, max %.3f", s.size(),
                  mean, at(0.5), at(0.95), s.back());
    return line;
}

}  // namespace qv
