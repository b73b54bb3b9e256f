#pragma once

#include <cstdint>
#include <random>

namespace qv {

// The World's one random source; seeded, so tests and simulator runs repeat.
class Random {
public:
    explicit Random(uint64_t seed = 1) : m_engine(seed) {}
    void Seed(uint64_t seed) { m_engine.seed(seed); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 m_engine;
};

}  // namespace qv
