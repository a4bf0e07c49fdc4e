#include "foundation/scenes/scene_preloader.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

#include <chrono>

namespace nuppi {

void ScenePreloader::Fields(FieldVisitor& v) {
    v("scene", scene);
    v("frameBudgetMs", frameBudgetMs);
}

void ScenePreloader::OnStart() {
    if (!scene.empty()) {
        return;
    }
    const auto& order = world().buildOrder();
    const Scene* here = object().scene();
    const int next = here != nullptr ? here->buildIndex() + 1 : -1;
    if (next > 0 && next < static_cast<int>(order.size())) {
        scene = order[static_cast<size_t>(next)];
    }
}

void ScenePreloader::OnFrame() {
    if (scene.empty()) {
        return;
    }
    // The first frame draws this scene's first picture at once; reading the next scene's files
    // is the second frame's work, and the loading starts in the third.
    if (++m_frames == 1) {
        return;
    }
    if (!m_listed) {
        m_listed = true;
        m_pending = SceneFiles::ListAssets("Scenes/" + scene);
        log::Info("ScenePreloader - {} resources of '{}' to load ahead", m_pending.size(), scene);
        return;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto budget = std::chrono::duration<float, std::milli>(frameBudgetMs);
    while (m_next < m_pending.size()) {
        const SceneFiles::AssetRef& a = m_pending[m_next++];
        if (auto asset = Resources::Load(a.type, a.path, false)) {
            m_held.push_back(std::move(asset));
        }
        if (Clock::now() - start >= budget) {
            break;
        }
    }
}

} // namespace nuppi
