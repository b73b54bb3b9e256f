#pragma once

#include <string>
#include <vector>

namespace qv {

// Per-frame CPU time of the game logic and the building of the screen (without the GPU and the
// buffer swap), summarised for --timing.
class FrameStats {
public:
    void Add(double milliseconds) { m_samples.push_back(milliseconds); }
    size_t Count() const { return m_samples.size(); }
    // "frames 600: mean 0.41 ms, median 0.38, p95 0.62, max 1.90" (the first frames skipped as warm-up).
    std::string Summary(size_t warmup = 10) const;

private:
    std::vector<double> m_samples;
};

}  // namespace qv
