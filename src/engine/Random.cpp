#include "engine/Random.h"

namespace qv {

namespace {

struct Wide {
    uint64_t high;
    uint64_t low;
};

// The full 128-bit product of two 64-bit numbers, from their 32-bit halves.
Wide Multiply(uint64_t a, uint64_t b) {
    const uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const uint64_t lowLow = aLow * bLow;
    const uint64_t highLow = aHigh * bLow;
    const uint64_t lowHigh = aLow * bHigh;
    const uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    return {aHigh * bHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Lemire's multiply-and-reject on the whole 64-bit draw, written out so that a seed gives the same
    // integers on every platform: the standard libraries' uniform_int_distribution each draw differently.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    Wide product = Multiply(m_engine(), span);
    if (product.low < span) {
        const uint64_t threshold = (0 - span) % span;
        while (product.low < threshold) {
            product = Multiply(m_engine(), span);
        }
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(product.high));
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
