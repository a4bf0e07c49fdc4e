/*
 * Evaluates a keyed curve: a time outside the keys is first wrapped into their span, then a binary
 * search finds the segment and a cubic Hermite blend gives the value. The search relies on keys
 * being in time order, which the constructor, AddKey and Fields keep; code that edits the public
 * list directly must keep it too.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace nuppi {

AnimationCurve::AnimationCurve(std::vector<Key> k) : keys(std::move(k)) {
    // The stable sort keeps keys of equal time in the order given; at that time the last of them
    // gives the value.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(Key key) {
    // The new key goes after those of the same time.
    auto it = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    it = keys.insert(it, key);
    return static_cast<int>(it - keys.begin());
}

namespace {

// Maps a time outside [start, end] back into it by the wrap mode.
float WrapTime(float t, float start, float end, AnimationCurve::Wrap wrap) {
    float span = end - start;
    if (span <= 0 || wrap == AnimationCurve::Wrap::Clamp) {
        return std::clamp(t, start, end);
    }
    float u = std::fmod(t - start, wrap == AnimationCurve::Wrap::Loop ? span : 2 * span);
    // fmod keeps the sign of its input. Looping over 1 to 3, time 0.5 gives -0.5, then 1.5, and so
    // 2.5.
    if (u < 0) {
        u += wrap == AnimationCurve::Wrap::Loop ? span : 2 * span;
    }
    if (wrap == AnimationCurve::Wrap::PingPong && u > span) {
        // The way back is mirrored: over 1 to 3, time 4.5 gives 3.5, then 0.5, and so 1.5.
        u = 2 * span - u;
    }
    return start + u;
}

} // namespace

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) {
        return 0;
    }
    if (keys.size() == 1) {
        return keys.front().value;
    }
    const float start = keys.front().time, end = keys.back().time;
    if (t < start) {
        // The end time itself is not wrapped, so a looping curve still reaches its last key's
        // value there.
        t = WrapTime(t, start, end, preWrap);
    } else if (t > end) {
        t = WrapTime(t, start, end, postWrap);
    }
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float x, const Key& k) { return x < k.time; });
    if (hi == keys.begin()) {
        return keys.front().value;
    }
    if (hi == keys.end()) {
        return keys.back().value;
    }
    const Key& a = *(hi - 1);
    const Key& b = *hi;
    float dt = b.time - a.time;
    if (dt <= 0) {
        return b.value;
    }
    // Infinite slopes must leave before the blend, where infinity times zero would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1, hence the factor dt. Flat keys (0, 0)
    // and (2, 1) at time 0.5 give s = 0.25 and the value 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void AnimationCurve::Fields(FieldVisitor& v) {
    // Keys are written compactly as [time, value, in, out].
    std::vector<Vec4> packed;
    packed.reserve(keys.size());
    for (const Key& k : keys) {
        packed.emplace_back(k.time, k.value, k.inTangent, k.outTangent);
    }
    // One path serves reading and writing: the visitor may replace the packed list, and the keys
    // are rebuilt from it either way.
    v("keys", packed);
    keys.clear();
    for (const Vec4& p : packed) {
        keys.push_back({p.x, p.y, p.z, p.w});
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    v("preWrap", preWrap);
    v("postWrap", postWrap);
}

} // namespace nuppi
