#include "foundation/util/object_pool.h"

#include "engine/scene/world.h"

#include <stdexcept>

namespace nuppi {

ObjectPool::ObjectPool(SceneObject* templateObject) : m_template(templateObject) {}

SceneObject& ObjectPool::Acquire() {
    if (!m_template) {
        throw std::logic_error("ObjectPool::Acquire - no template object");
    }
    // A queued copy that was destroyed meanwhile (with its scene, say) is skipped.
    while (!m_instances.empty()) {
        Ref<SceneObject> queued = m_instances.front();
        m_instances.pop_front();
        if (queued) {
            return *queued;
        }
    }
    SceneObject& copy = m_template->world().Instantiate(*m_template);
    if (CreationCallback) {
        CreationCallback(copy);
    }
    return copy;
}

void ObjectPool::Release(SceneObject& instance) {
    m_instances.emplace_back(instance);
}

void ObjectPool::DestroyAll(float delay) {
    while (!m_instances.empty()) {
        Ref<SceneObject> queued = m_instances.front();
        m_instances.pop_front();
        if (queued) {
            queued->world().Destroy(*queued, delay);
        }
    }
}

} // namespace nuppi
