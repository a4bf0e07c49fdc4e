// Scenes and templates as data: YAML files under resources/ that name objects, their transforms,
// layers and tags, the components on them with their fields, children, included files, copied
// templates and mounted models.
//
//   include: [Scenes/Shared/Lights]     # objects of other files, added first
//   objects:
//     - name: Bedroom
//       layer: Default                  # a layer name or number
//       position: [0, 0, 0]
//       rotation: [0, 180, 0]           # Euler degrees
//       scale: 1                        # or [x, y, z]
//       model: Models/Rooms/Bedroom     # mounts the model's node tree below this object
//       components:
//         - type: Spinner
//           target: Lamp                # references are paths: "Lamp" a child, "../Bed" a
//                                       # sibling, "/Hall/Door" from the file's top
//       nodes:                          # edits of mounted or copied objects, by name or path
//         Wardrobe: { layer: Interactive, components: [...] }
//       children:
//         - template: Templates/Crate   # a copy of a template file's single object
//           name: Crate
//
// An unknown type or field, a dangling reference or a missing resource is an error that names
// the file and line; the rest of the file still loads.
#pragma once

#include "engine/assets/resources.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace nuppi {

class SceneObject;
class World;
class Scene;

// A template: a file holding one object tree, copied into scenes by path.
class Template : public Asset {
public:
    struct Impl;
    explicit Template(std::shared_ptr<Impl> impl) : m_impl(std::move(impl)) {}
    // A new copy named "<name>(Clone)" under parent (or a root of the active scene).
    SceneObject* Instantiate(World& world, SceneObject* parent = nullptr) const;
    const std::string& file() const;
    std::shared_ptr<Impl> impl() const { return m_impl; }

private:
    std::shared_ptr<Impl> m_impl;
};

class SceneFiles {
public:
    // Loads scenes by name from "Scenes/<name>.yaml" and registers the template loader.
    static void Install(World& world);
    // Builds a scene from a file into the given (not yet loaded) scene. False on a file that
    // cannot be read or parsed.
    static bool Build(World& world, Scene& scene, const std::string& resourcePath);
    // A resource that a scene file names: a mounted model, a template or a component's asset.
    struct AssetRef {
        std::type_index type;
        std::string path;
    };
    // The resources a scene file names, with those of its included files and copied templates,
    // each once and in file order, without building anything: so that a scene's resources can
    // be loaded ahead, a few at a time, before the scene itself is. A file that cannot be read
    // lists nothing.
    static std::vector<AssetRef> ListAssets(const std::string& resourcePath);
    // Errors reported since the counter was last reset (the content test reads these).
    static int ErrorCount();
    static void ResetErrorCount();
    // Mounts a model's nodes below an object; set by the renderer. Returns false with a message.
    using ModelMounter =
        std::function<bool(SceneObject& parent, const std::string& path, std::string& error)>;
    static void SetModelMounter(ModelMounter mounter);
};

} // namespace nuppi
