// Poses and clip binding, shared by the animation players. A player binds the clips it plays to
// the objects of its object's subtree by node name; the objects they move, and the shape keys they
// weigh, become the slots of a PoseTargets. A Pose holds one value per slot, so poses can be
// sampled, blended under masks and finally written to the objects.
#pragma once

#include "engine/assets/model.h"
#include "engine/math/math.h"
#include "engine/scene/ref.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class SceneObject;
class SkinnedMeshRenderer;

struct Pose {
    std::vector<Vec3> translation;
    std::vector<Quat> rotation;
    std::vector<Vec3> scale;
    std::vector<float> weights; // shape-key weights, 0..1

    // Blends towards other by t on every slot where mask is empty or set.
    void BlendTowards(const Pose& other, float t, const std::vector<bool>* nodeMask = nullptr,
                      const std::vector<bool>* weightMask = nullptr);
};

// The objects and shape keys that a player's clips drive, with the values they had when first
// bound (the pose a slot returns to when no clip holds it).
class PoseTargets {
public:
    struct Node {
        Ref<SceneObject> object;
        std::string name;
    };
    struct Shapes {
        Ref<SkinnedMeshRenderer> renderer;
        std::string nodeName; // the node that carries the mesh
        int first = 0;        // index of its first weight slot
        int count = 0;
    };

    // The slot of an object (added when new).
    int NodeSlot(SceneObject& object);
    // The first weight slot of a renderer's shape keys (added when new), or -1 without keys.
    int ShapeSlot(SkinnedMeshRenderer& renderer, const std::string& nodeName);

    const std::vector<Node>& nodes() const { return m_nodes; }
    const std::vector<Shapes>& shapes() const { return m_shapes; }
    size_t weightCount() const { return m_rest.weights.size(); }
    const Pose& rest() const { return m_rest; }
    // Grows a pose made before new slots were added, filling new slots with their rest values.
    void Fit(Pose& pose) const;
    // Writes a pose to the objects and renderers that still exist.
    void Apply(const Pose& pose) const;
    // The current values of the objects (what is on screen now).
    Pose Capture() const;
    void Capture(Pose& into) const; // the same into a pose whose storage is reused
    void Clear();

private:
    std::vector<Node> m_nodes;
    std::vector<Shapes> m_shapes;
    Pose m_rest;
};

// One clip bound to the slots of a PoseTargets below a root object.
class BoundClip {
public:
    BoundClip() = default;
    // Binds each channel to the object of its node's name below root (root itself last). Channels
    // whose node is missing are dropped, and counted in unbound().
    BoundClip(std::shared_ptr<const Model> model, const Model::Clip& clip, SceneObject& root,
              PoseTargets& targets);

    bool valid() const { return m_clip != nullptr; }
    float length() const { return m_clip ? m_clip->length : 0.f; }
    const std::string& name() const;
    int unbound() const { return m_unbound; }
    // Writes the clip's values at time t (clamped into the clip) into the slots it drives.
    void Sample(float t, Pose& pose) const;
    // Which node slots and weight slots it drives.
    void MarkDriven(std::vector<bool>& nodes, std::vector<bool>& weights) const;

private:
    struct Binding {
        const Model::Channel* channel;
        int slot;  // node slot, or first weight slot for shape keys
        int count; // weights bound (shape keys)
    };
    std::shared_ptr<const Model> m_model; // keeps the channels alive
    const Model::Clip* m_clip = nullptr;
    std::vector<Binding> m_bindings;
    int m_unbound = 0;
};

// Finds the object of a node name below root, depth-first, or root itself when nothing below has
// that name.
SceneObject* FindBoundNode(SceneObject& root, const std::string& name);

// Splits "Models/Characters/Nuppi#Walk" into the model path and the clip name; false without '#'.
bool SplitClipPath(const std::string& path, std::string& model, std::string& clip);

// Samples one channel at time t into out (3 floats for translation and scale, a quaternion as
// x, y, z, w for rotation, one float per shape key for weights).
void SampleChannel(const Model::Channel& channel, float t, float* out);

} // namespace nuppi
