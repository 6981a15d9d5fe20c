/*
 * Draws every value from one process-wide generator, so each draw shifts what later callers get.
 * Integer ranges go through Below and float ranges through value(). Repeating a run needs the same
 * seed and the same calls in the same order.
 */
#include "engine/core/Random.hpp"

#include <cmath>

namespace hs {
namespace {

// xoshiro128** seeded through splitmix64: small, fast, and the same on every platform.
struct Generator {
    uint32_t s[4];
    void Seed(uint64_t seed) {
        // Each round makes 64 bits and fills two state words. The mixing also lets a seed of 0
        // work, since an all-zero state would yield zeros forever.
        for (int i = 0; i < 4; i += 2) {
            uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            s[i] = static_cast<uint32_t>(z);
            s[i + 1] = static_cast<uint32_t>(z >> 32);
        }
    }
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    uint32_t Next() {
        uint32_t result = Rotl(s[1] * 5, 7) * 9;
        uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

Generator& Gen() {
    // Starts from a fixed seed, so the sequence repeats even if InitState is not called.
    static Generator g = [] {
        Generator x;
        x.Seed(0x4865617274687369ull);
        return x;
    }();
    return g;
}

uint32_t Below(uint32_t bound) {
    // Lemire's nearly-divisionless method: no modulo bias.
    uint64_t m = static_cast<uint64_t>(Gen().Next()) * bound;
    uint32_t low = static_cast<uint32_t>(m);
    // The high half of m is the result and the low half decides whether to redraw. For bound 6 the
    // threshold is 2^32 mod 6 = 4, so low values 0 to 3 are redrawn. The modulo is skipped when
    // low is at least bound.
    if (low < bound) {
        uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<uint64_t>(Gen().Next()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

}  // namespace

void Random::InitState(uint64_t seed) {
    Gen().Seed(seed);
}

uint32_t Random::NextU32() {
    return Gen().Next();
}

int Random::Range(int lower, int upper) {
    // Equal bounds return without using up a draw.
    if (lower == upper) return lower;
    if (lower < upper) {
        // Widened first because the difference can overflow an int; the largest possible span,
        // 4294967295, still fits 32 unsigned bits.
        uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(upper) - lower);
        return static_cast<int>(lower + static_cast<int64_t>(Below(span)));
    }
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(lower) - upper);
    // Range(5, 2) has span 3 and gives 3, 4 or 5.
    return static_cast<int>(upper + 1 + static_cast<int64_t>(Below(span)));
}

float Random::value() {
    // Dividing by 2^32 - 1 lets the largest draw reach exactly 1.
    return static_cast<float>(static_cast<double>(Gen().Next()) / 4294967295.0);
}

float Random::Range(float lower, float upper) {
    float t = value();
    float v = lower + (upper - lower) * t;
    // Rounding must not step outside the closed range.
    float lo = std::fmin(lower, upper), hi = std::fmax(lower, upper);
    return std::fmin(std::fmax(v, lo), hi);
}

glm::vec3 Random::insideUnitSphere() {
    // Points of the cube outside the sphere are thrown away, which keeps the spread even but makes
    // the number of draws vary between calls.
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace hs
