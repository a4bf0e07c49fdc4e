/*
 * Carries a context object across scene loads and applies it when the main scene arrives. The
 * manager takes its first context from a factory at start, then listens for loaded scenes until it
 * is destroyed. AutoLoadScene is separate: it waits, shows its feedback object and loads a named
 * scene.
 */
#include "foundation/startup/scene_transition.h"

#include "engine/core/log.h"

#include <typeinfo>

namespace nuppi {
namespace {

// Built on first call, so the factory can be set before any manager exists.
SceneTransitionManager::ContextFactory& StartContextFactory() {
    static SceneTransitionManager::ContextFactory factory;
    return factory;
}

} // namespace

std::string SceneTransitionContext::ToString() const {
    std::string name = DemangledName(typeid(*this));
    // The class name without its namespaces.
    if (auto colon = name.rfind("::"); colon != std::string::npos) {
        // Skips both colons: in "nuppi::WakeUpSceneContext" the last pair is at 5, so 7 characters
        // go.
        name.erase(0, colon + 2);
    }
    return name;
}

void SceneTransitionManager::SetStartContextFactory(ContextFactory factory) {
    StartContextFactory() = std::move(factory);
}

void SceneTransitionManager::SetContext(std::shared_ptr<SceneTransitionContext> context) {
    log::Info("SceneTransitionManager::SetContext - {}", context ? context->ToString() : "");
    m_context = std::move(context);
}

void SceneTransitionManager::OnStart() {
    world().sceneLoaded.Attach(this, &SceneTransitionManager::LoadedScene);
    if (const ContextFactory& factory = StartContextFactory()) {
        // The factory is asked only here, so one set later has no effect on this manager.
        m_context = factory();
    }
    Scene* active = world().activeScene();
    // Covers a main scene that is already active when the manager starts.
    if (m_context && active && active->name() == mainScene) {
        m_context->Apply();
    }
}

void SceneTransitionManager::OnDestroy() {
    world().sceneLoaded.Detach(this, &SceneTransitionManager::LoadedScene);
}

void SceneTransitionManager::LoadedScene(Scene* scene, LoadMode mode) {
    if (mode == LoadMode::Additive || !scene || scene->name() != mainScene || !m_context) {
        return;
    }
    // Held while it runs: an Apply that sets the next context must not free itself.
    std::shared_ptr<SceneTransitionContext> context = m_context;
    context->Apply();
}

void AutoLoadScene::Fields(FieldVisitor& v) {
    v("sceneName", sceneName);
    v("delay", delay);
    v("m_loadingFeedback", m_loadingFeedback);
}

void AutoLoadScene::OnStart() {
    CallLater("LoadScene", delay, &AutoLoadScene::LoadScene);
}

void AutoLoadScene::LoadScene() {
    if (SceneObject* feedback = m_loadingFeedback.get()) {
        feedback->SetActive(true);
    }
    world().LoadScene(sceneName, LoadMode::Single);
}

} // namespace nuppi
