// Scene flow: the main scene "NuppisDay" is left for the dream or the painting and entered again
// later, and what the arrival must restore travels in a transition context. The leaving code hands
// a new context to the SceneTransitionManager and then loads the next scene; the manager applies
// the current context every time the main scene is loaded in single mode, until another replaces
// it. Additive loads (baking on top of the house) apply nothing.
//
// The context current from the start is the wake-up one (Nuppi asleep in bed, a new day), made by
// the factory that the game sets with SetStartContextFactory; without one no context is current
// until the first SetContext.
#pragma once

#include "foundation/core/singleton.h"

#include <functional>
#include <memory>
#include <string>

namespace nuppi {

class SceneTransitionContext {
public:
    virtual ~SceneTransitionContext() = default;
    // Restores the state that the context stands for; called by the manager only.
    virtual void Apply() {}
    // The plain class name ("WakeUpSceneContext").
    virtual std::string ToString() const;
};

class SceneTransitionManager : public Singleton<SceneTransitionManager> {
    NUPPI_COMPONENT(SceneTransitionManager, Singleton<SceneTransitionManager>)
public:
    static constexpr const char* mainScene = "NuppisDay";

    using ContextFactory = std::function<std::shared_ptr<SceneTransitionContext>()>;
    // Makes the context that is current from the manager's start (the wake-up context).
    static void SetStartContextFactory(ContextFactory factory);

    // Makes `context` current (none: later main-scene loads apply nothing).
    void SetContext(std::shared_ptr<SceneTransitionContext> context);
    const std::shared_ptr<SceneTransitionContext>& context() const { return m_context; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void LoadedScene(Scene* scene, LoadMode mode);

    std::shared_ptr<SceneTransitionContext> m_context;
};

// Loads a scene in single mode a while after it starts, showing a loading object first.
class AutoLoadScene : public Component {
    NUPPI_COMPONENT(AutoLoadScene, Component)
public:
    std::string sceneName;
    float delay = 0;
    Ref<SceneObject> m_loadingFeedback;

    void Fields(FieldVisitor& v) override;
    void LoadScene();

protected:
    void OnStart() override;
};

} // namespace nuppi
