#include "engine/Random.h"

namespace qv {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(m_engine);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) {
        return minInclusive;
    }
    // 24 random bits give every float step of [0,1] with the end points included.
    double u = static_cast<double>(m_engine() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

}  // namespace qv
