// Seedable uniform random numbers. The world owns the shared generator.
#pragma once

#include "engine/math/math.h"

#include <cstdint>
#include <random>

namespace nuppi {

class Random {
public:
    explicit Random(uint64_t seed = 1) : m_engine(seed), m_seed(seed) {}
    void Seed(uint64_t seed) {
        m_engine.seed(seed);
        m_seed = seed;
    }
    // The seed it was last given: a stream of one's own can be derived from it.
    uint64_t seed() const { return m_seed; }
    // In [0, 1].
    float Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(m_engine); }
    // In [min, max] for numbers.
    float Range(float min, float max) {
        if (max < min) {
            std::swap(min, max);
        }
        return min + (max - min) * Value();
    }
    // In [min, max) for integers; min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) {
            return min;
        }
        return std::uniform_int_distribution<int>(min, max - 1)(m_engine);
    }
    bool Chance(float p) { return Value() < p; }
    Vec2 InsideUnitCircle();
    Vec3 OnUnitSphere();
    std::mt19937_64& engine() { return m_engine; }

private:
    std::mt19937_64 m_engine;
    uint64_t m_seed = 1;
};

} // namespace nuppi
