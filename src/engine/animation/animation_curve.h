// A curve of one number over time: keys with a value and in and out slopes, joined by cubic
// Hermite segments, with what happens before the first and after the last key. Components use it
// as a field for shaped changes over time (the width of running water, a bounce), written in scene
// files as
//
//   curve: { keys: [[0, 0, 0, 2], [1, 1, 0, 0]], postWrap: Loop }   # [time, value, in, out]
#pragma once

#include "engine/scene/fields.h"

#include <vector>

namespace nuppi {

class AnimationCurve {
public:
    // Clamp holds the end values; Loop repeats the keyed span; PingPong runs it back and forth.
    enum class Wrap { Clamp, Loop, PingPong };

    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;  // slope arriving at the key
        float outTangent = 0; // slope leaving it; infinite on either side of a segment holds a step
    };

    std::vector<Key> keys; // kept in time order
    Wrap preWrap = Wrap::Clamp;
    Wrap postWrap = Wrap::Clamp;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> k);

    // The value at time t; 0 for a curve without keys.
    float Evaluate(float t) const;
    // Adds a key in time order; returns its index.
    int AddKey(Key key);
    float length() const { return keys.empty() ? 0.f : keys.back().time - keys.front().time; }

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Slow out, slow in: flat slopes at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    void Fields(FieldVisitor& v);
};

} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::AnimationCurve::Wrap, "Clamp", "Loop", "PingPong")
