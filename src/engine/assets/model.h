// Models: a node tree with meshes, materials, skins, shape keys and clips, imported once from
// glTF 2.0 (.glb) and converted to the left-handed world (x mirrored). Mount builds scene objects
// for the nodes below a parent, with renderers on the nodes that carry meshes.
#pragma once

#include "engine/assets/resources.h"
#include "engine/math/math.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class Mesh;
class Material;
class SceneObject;

class Model : public Asset {
public:
    struct Node {
        std::string name;
        int parent = -1;
        std::vector<int> children;
        Vec3 translation{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
        int mesh = -1; // index into meshes
        int skin = -1; // index into skins
    };
    struct MeshPart {
        std::shared_ptr<Mesh> mesh;
        std::vector<std::shared_ptr<Material>> materials; // one per sub-mesh
    };
    struct Skin {
        std::vector<int> joints; // node indices, in the mesh's joint order
        int skeleton = -1;
    };
    // One animated property of one node.
    struct Channel {
        enum class Path { Translation, Rotation, Scale, Weights };
        enum class Interpolation { Step, Linear, CubicSpline };
        int node = -1;
        std::string nodeName;
        Path path = Path::Translation;
        Interpolation interpolation = Interpolation::Linear;
        std::vector<float> times;
        // Translation and scale: xyz; rotation: xyzw; weights: one float per shape key (packed).
        std::vector<float> values;
        int components = 3; // floats per key (for weights: the number of shape keys)
    };
    struct Clip {
        std::string name;
        float length = 0;
        std::vector<Channel> channels;
    };

    std::vector<Node> nodes;
    std::vector<int> roots;
    std::vector<MeshPart> meshes;
    std::vector<Skin> skins;
    std::vector<Clip> clips;

    const Clip* FindClip(const std::string& name) const;
    int FindNode(const std::string& name) const;
    // Builds the node tree below parent; returns the objects made, one per node (by index).
    std::vector<SceneObject*> Mount(SceneObject& parent) const;
    size_t triangleCount() const;

    // Registers the loader for .glb and .gltf, and the scene files' model mounter.
    static void Register();
    // Reads a file; throws ResourceError naming it when it is malformed.
    static std::shared_ptr<Model> Import(const std::string& file);
};

} // namespace nuppi
