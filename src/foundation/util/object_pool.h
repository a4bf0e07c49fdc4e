// Reusable copies of one template object. Released copies queue up and are handed out again,
// oldest first, as they are: the owner deactivates a copy before releasing it and prepares it
// again after acquiring it.
#pragma once

#include "engine/scene/ref.h"

#include <deque>
#include <functional>

namespace nuppi {

class SceneObject;

class ObjectPool {
public:
    using CreationCallbackType = std::function<void(SceneObject&)>;

    explicit ObjectPool(SceneObject* templateObject);

    // The oldest released copy, or a new one (handed to CreationCallback). Throws
    // std::logic_error when the template is missing.
    SceneObject& Acquire();
    // Queues a copy for reuse; it is neither hidden nor moved.
    void Release(SceneObject& instance);
    // Destroys every queued copy after a delay of game time; copies handed out stay.
    void DestroyAll(float delay);

    int QueuedCount() const { return static_cast<int>(m_instances.size()); }

    CreationCallbackType CreationCallback;
    int Index = 0; // free for the owner to tell its pools apart

private:
    Ref<SceneObject> m_template;
    std::deque<Ref<SceneObject>> m_instances;
};

} // namespace nuppi
