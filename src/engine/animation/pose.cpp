/*
 * Turns animation clips into object movement in three steps: bind, sample and write. Constructing
 * a BoundClip looks up the object of each channel and reserves slots in a shared PoseTargets;
 * those slot numbers index the arrays of a Pose. Binding can add slots, so a pose made earlier has
 * to go through Fit before Sample, which indexes its slots unchecked. Sampled poses can be mixed
 * with BlendTowards, and Apply then writes the result to the scene. Slots are only appended until
 * Clear, after which the numbers held by bound clips no longer match.
 */
#include "engine/animation/pose.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace nuppi {

void Pose::BlendTowards(const Pose& other, float t, const std::vector<bool>* nodeMask,
                        const std::vector<bool>* weightMask) {
    if (t <= 0) {
        return;
    }
    // A t above 1 would extrapolate past the other pose; 1.3 acts as 1 and simply takes its
    // values.
    t = std::min(t, 1.f);
    size_t n = std::min(translation.size(), other.translation.size());
    for (size_t i = 0; i < n; ++i) {
        // A slot past the end of the mask counts as set: with a mask of 3 entries, slot 5 is still
        // blended.
        if (nodeMask && i < nodeMask->size() && !(*nodeMask)[i]) {
            continue;
        }
        translation[i] = Lerp(translation[i], other.translation[i], t);
        rotation[i] = Slerp(rotation[i], other.rotation[i], t);
        scale[i] = Lerp(scale[i], other.scale[i], t);
    }
    // Shape weights have their own slot numbering, hence their own count and mask.
    size_t w = std::min(weights.size(), other.weights.size());
    for (size_t i = 0; i < w; ++i) {
        if (weightMask && i < weightMask->size() && !(*weightMask)[i]) {
            continue;
        }
        weights[i] = Lerp(weights[i], other.weights[i], t);
    }
}

// Matches by object identity, not by name. A new slot records the object's transform at this
// moment as its rest value. The node list and the three rest arrays grow together, so one index
// serves them all.
int PoseTargets::NodeSlot(SceneObject& object) {
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i].object.get() == &object) {
            return static_cast<int>(i);
        }
    }
    m_nodes.push_back({Ref<SceneObject>(&object), object.name()});
    m_rest.translation.push_back(object.localPosition());
    m_rest.rotation.push_back(object.localRotation());
    m_rest.scale.push_back(object.localScale());
    return static_cast<int>(m_nodes.size() - 1);
}

// Gives a renderer a run of consecutive weight slots, starting where the last run ended: after a
// renderer with 3 keys (slots 0 to 2), the next one starts at 3. The key count is fixed at the
// first call. A renderer without keys is recorded too, and later calls find it and return -1
// again.
int PoseTargets::ShapeSlot(SkinnedMeshRenderer& renderer, const std::string& nodeName) {
    for (const Shapes& s : m_shapes) {
        if (s.renderer.get() == &renderer) {
            return s.count ? s.first : -1;
        }
    }
    Shapes s{Ref<SkinnedMeshRenderer>(&renderer), nodeName, static_cast<int>(m_rest.weights.size()),
             static_cast<int>(renderer.shapeWeights.size())};
    for (float w : renderer.shapeWeights) {
        // Renderers hold weights as 0..100 and poses as 0..1, so 50 is stored as 0.5; Apply
        // converts back.
        m_rest.weights.push_back(w / 100.f);
    }
    m_shapes.push_back(std::move(s));
    return m_shapes.back().count ? m_shapes.back().first : -1;
}

// Starts at the pose's own size, so values already there are kept: a pose with 4 of 6 node slots
// gains slots 4 and 5. An empty pose becomes a copy of the rest pose.
void PoseTargets::Fit(Pose& pose) const {
    for (size_t i = pose.translation.size(); i < m_nodes.size(); ++i) {
        pose.translation.push_back(m_rest.translation[i]);
        pose.rotation.push_back(m_rest.rotation[i]);
        pose.scale.push_back(m_rest.scale[i]);
    }
    for (size_t i = pose.weights.size(); i < m_rest.weights.size(); ++i) {
        pose.weights.push_back(m_rest.weights[i]);
    }
}

void PoseTargets::Apply(const Pose& pose) const {
    size_t n = std::min(m_nodes.size(), pose.translation.size());
    for (size_t i = 0; i < n; ++i) {
        SceneObject* o = m_nodes[i].object.get();
        if (!o) {
            continue;
        }
        // Unchanged values are not written, so a resting object keeps its cached world matrix.
        if (o->localPosition() != pose.translation[i]) {
            o->SetLocalPosition(pose.translation[i]);
        }
        if (o->localRotation() != pose.rotation[i]) {
            o->SetLocalRotation(pose.rotation[i]);
        }
        if (o->localScale() != pose.scale[i]) {
            o->SetLocalScale(pose.scale[i]);
        }
    }
    for (const Shapes& s : m_shapes) {
        SkinnedMeshRenderer* r = s.renderer.get();
        if (!r) {
            continue;
        }
        // The mesh may have a different number of keys than when it was bound; the smaller count
        // keeps the index inside the renderer's array.
        int count = std::min(s.count, static_cast<int>(r->shapeWeights.size()));
        for (int k = 0; k < count; ++k) {
            size_t slot = static_cast<size_t>(s.first + k);
            if (slot < pose.weights.size()) {
                r->shapeWeights[static_cast<size_t>(k)] = pose.weights[slot] * 100.f;
            }
        }
    }
}

Pose PoseTargets::Capture() const {
    Pose p;
    Capture(p);
    return p;
}

void PoseTargets::Capture(Pose& p) const {
    // Starting from the rest pose gives every slot a value, so slots whose object is gone keep
    // their rest values.
    p = m_rest;
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        if (SceneObject* o = m_nodes[i].object.get()) {
            p.translation[i] = o->localPosition();
            p.rotation[i] = o->localRotation();
            p.scale[i] = o->localScale();
        }
    }
    for (const Shapes& s : m_shapes) {
        if (SkinnedMeshRenderer* r = s.renderer.get()) {
            int count = std::min(s.count, static_cast<int>(r->shapeWeights.size()));
            for (int k = 0; k < count; ++k) {
                p.weights[static_cast<size_t>(s.first + k)] =
                    r->shapeWeights[static_cast<size_t>(k)] / 100.f;
            }
        }
    }
}

void PoseTargets::Clear() {
    m_nodes.clear();
    m_shapes.clear();
    // The rest pose has to go with the lists, since new weight slots are numbered from its size.
    m_rest = Pose{};
}

SceneObject* FindBoundNode(SceneObject& root, const std::string& name) {
    for (auto& c : root.children()) {
        if (SceneObject* o = c->FindDeep(name, true)) {
            return o;
        }
    }
    return root.name() == name ? &root : nullptr;
}

// Splits at the last '#', so "A#B#Walk" gives "A#B" and "Walk". An empty half, as in "#Walk" or
// "Snail#", is refused, and the outputs are then left untouched.
bool SplitClipPath(const std::string& path, std::string& model, std::string& clip) {
    size_t hash = path.rfind('#');
    if (hash == std::string::npos || hash == 0 || hash + 1 >= path.size()) {
        return false;
    }
    model = path.substr(0, hash);
    clip = path.substr(hash + 1);
    return true;
}

// The bindings point into the clip's channels, so the clip has to belong to the model passed with
// it, which is held here to keep them alive.
BoundClip::BoundClip(std::shared_ptr<const Model> model, const Model::Clip& clip, SceneObject& root,
                     PoseTargets& targets)
    : m_model(std::move(model)), m_clip(&clip) {
    for (const Model::Channel& ch : clip.channels) {
        // A channel without keys has nothing to sample; it is passed over and not counted as
        // unbound.
        if (ch.times.empty()) {
            continue;
        }
        SceneObject* node = FindBoundNode(root, ch.nodeName);
        if (!node) {
            ++m_unbound;
            continue;
        }
        if (ch.path == Model::Channel::Path::Weights) {
            auto* r = node->GetComponent<SkinnedMeshRenderer>();
            int first = r ? targets.ShapeSlot(*r, ch.nodeName) : -1;
            if (first < 0) {
                ++m_unbound;
                continue;
            }
            // A channel with 5 weights on a mesh with 3 keys binds 3, so the extra two don't spill
            // into the next renderer's slots.
            int count = std::min(ch.components, static_cast<int>(r->shapeWeights.size()));
            m_bindings.push_back({&ch, first, count});
        } else {
            m_bindings.push_back({&ch, targets.NodeSlot(*node), 0});
        }
    }
}

const std::string& BoundClip::name() const {
    // The name is returned by reference, so the empty one has to outlive the call.
    static const std::string none;
    return m_clip ? m_clip->name : none;
}

void SampleChannel(const Model::Channel& ch, float t, float* out) {
    const int n = ch.components;
    const bool cubic = ch.interpolation == Model::Channel::Interpolation::CubicSpline;
    // A cubic rotation key takes 4 * 3 = 12 floats, so the value of key 2 starts at 2 * 12 + 4 =
    // 28, just after its in-tangent.
    const size_t stride = static_cast<size_t>(n) * (cubic ? 3 : 1);
    const size_t keys = ch.times.size();
    // Cubic keys are stored as in-tangent, value, out-tangent.
    auto value = [&](size_t k) { return &ch.values[k * stride + (cubic ? n : 0)]; };
    if (keys == 0 || ch.values.size() < keys * stride) {
        return;
    }
    auto copy = [&](const float* v) { std::copy(v, v + n, out); };
    if (keys == 1 || t <= ch.times.front()) {
        copy(value(0));
        return;
    }
    if (t >= ch.times.back()) {
        copy(value(keys - 1));
        return;
    }
    // Finds the first key later than t; the two early returns above keep hi between 1 and the last
    // key. With times 0, 0.5 and 1, t = 0.6 gives hi = 2, lo = 1 and s = 0.2. This relies on the
    // times being in ascending order.
    size_t hi = static_cast<size_t>(std::upper_bound(ch.times.begin(), ch.times.end(), t) -
                                    ch.times.begin());
    size_t lo = hi - 1;
    float t0 = ch.times[lo], t1 = ch.times[hi];
    float dt = t1 - t0;
    float s = dt > 0 ? (t - t0) / dt : 0.f;
    const bool rotation = ch.path == Model::Channel::Path::Rotation;
    switch (ch.interpolation) {
    case Model::Channel::Interpolation::Step:
        copy(value(lo));
        return;
    case Model::Channel::Interpolation::Linear:
        if (rotation) {
            const float* a = value(lo);
            const float* b = value(hi);
            // Keys store x, y, z, w, while the Quat constructor takes w first.
            Quat q = Slerp(Quat(a[3], a[0], a[1], a[2]), Quat(b[3], b[0], b[1], b[2]), s);
            out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
        } else {
            const float* a = value(lo);
            const float* b = value(hi);
            for (int i = 0; i < n; ++i) {
                out[i] = a[i] + (b[i] - a[i]) * s;
            }
        }
        return;
    case Model::Channel::Interpolation::CubicSpline: {
        const float* p0 = value(lo);
        const float* m0 = p0 + n; // out-tangent of the earlier key
        const float* p1 = value(hi);
        const float* m1 = p1 - n; // in-tangent of the later key
        // Hermite weights for the two values and two tangents; at s = 0.5 they are 0.5, 0.125, 0.5
        // and -0.125. Tangents are slopes per second while s runs 0..1 between keys, hence the
        // factor dt.
        float s2 = s * s, s3 = s2 * s;
        float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2,
              h11 = s3 - s2;
        for (int i = 0; i < n; ++i) {
            out[i] = h00 * p0[i] + h10 * dt * m0[i] + h01 * p1[i] + h11 * dt * m1[i];
        }
        // Blending the four components separately does not keep unit length, so the rotation is
        // normalised again.
        if (rotation) {
            Quat q = glm::normalize(Quat(out[3], out[0], out[1], out[2]));
            out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
        }
        return;
    }
    }
}

// Overwrites only the slots this clip drives; the others keep what the pose already held.
void BoundClip::Sample(float t, Pose& pose) const {
    if (!m_clip) {
        return;
    }
    float buf[4];
    // Shape keys are sampled into a buffer on the stack; only a mesh with very many keys takes
    // one from the heap.
    constexpr size_t kStackWeights = 64;
    float stackWeights[kStackWeights];
    std::vector<float> heapWeights;
    for (const Binding& b : m_bindings) {
        const Model::Channel& ch = *b.channel;
        size_t slot = static_cast<size_t>(b.slot);
        switch (ch.path) {
        case Model::Channel::Path::Translation:
            SampleChannel(ch, t, buf);
            pose.translation[slot] = Vec3(buf[0], buf[1], buf[2]);
            break;
        case Model::Channel::Path::Rotation:
            SampleChannel(ch, t, buf);
            pose.rotation[slot] = glm::normalize(Quat(buf[3], buf[0], buf[1], buf[2]));
            break;
        case Model::Channel::Path::Scale:
            SampleChannel(ch, t, buf);
            pose.scale[slot] = Vec3(buf[0], buf[1], buf[2]);
            break;
        case Model::Channel::Path::Weights: {
            size_t n = static_cast<size_t>(std::max(ch.components, 0));
            float* weights = stackWeights;
            if (n > kStackWeights) {
                heapWeights.resize(n);
                weights = heapWeights.data();
            }
            // SampleChannel writes nothing when a channel has too few values, and the heap buffer
            // may still hold the previous mesh's weights, so the buffer starts at zero.
            std::fill(weights, weights + n, 0.f);
            SampleChannel(ch, t, weights);
            for (int k = 0; k < b.count; ++k) {
                pose.weights[slot + static_cast<size_t>(k)] = weights[static_cast<size_t>(k)];
            }
            break;
        }
        }
    }
}

// Only ever sets marks, so several clips can be gathered into the same vectors. The caller sizes
// them; slots beyond their end are ignored.
void BoundClip::MarkDriven(std::vector<bool>& nodes, std::vector<bool>& weights) const {
    for (const Binding& b : m_bindings) {
        if (b.channel->path == Model::Channel::Path::Weights) {
            for (int k = 0; k < b.count; ++k) {
                size_t i = static_cast<size_t>(b.slot + k);
                if (i < weights.size()) {
                    weights[i] = true;
                }
            }
        } else if (static_cast<size_t>(b.slot) < nodes.size()) {
            nodes[static_cast<size_t>(b.slot)] = true;
        }
    }
}

} // namespace nuppi
