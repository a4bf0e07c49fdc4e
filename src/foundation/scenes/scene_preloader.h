// Loads the resources of the scene that comes next a few each frame while this one shows (the
// title's while the splash's marks show), so that the next scene's build finds them loaded and
// no frame stalls on them. What is not loaded yet when the next scene comes is loaded by its
// build, as it would be without this.
#pragma once

#include "engine/assets/scene_file.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class ScenePreloader : public Component {
    NUPPI_COMPONENT(ScenePreloader, Component)
public:
    void Fields(FieldVisitor& v) override;

    // Scene settings: the scene to load ahead (empty: the one after this scene in the build
    // order), and how many milliseconds of loading a frame may take; a frame loads at least one
    // resource, and nothing in the first frame (the scene's first picture) nor in the one in
    // which the list is read.
    std::string scene;
    float frameBudgetMs = 8;

    // Resources listed and not loaded yet.
    size_t remaining() const { return m_pending.size() - m_next; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    std::vector<SceneFiles::AssetRef> m_pending;
    size_t m_next = 0;
    int m_frames = 0;
    bool m_listed = false;
    // Held until this scene goes; the resource cache keeps them for the next scene after that.
    std::vector<std::shared_ptr<Asset>> m_held;
};

} // namespace nuppi
