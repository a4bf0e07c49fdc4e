/*
 * Routes one-finger touches to pressables by ray casts, keeping one pressed and one hovered object
 * between events. OnCreate subscribes the gesture handlers; a press stores the object, its time
 * and its place, and the lift reads them to decide on a click before emptying m_pressed. A press
 * searches all hits for an allowed object, whereas hovering looks at a single hit. While
 * m_suspendInput is set, the gesture handlers and ManualPress return at once and leave that state
 * as it was.
 */
#include "world/interaction/world_interaction_manager.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/camera/camera_manager.h"
#include "state/time/time_controller.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/pressable_object.h"

#include <algorithm>

namespace nuppi {
namespace {

// Until a router is made, a click may travel this many pixels.
constexpr float kInitialClickDistance = 10.f;

Ref<WorldInteractionManager>& Cached() {
    static Ref<WorldInteractionManager> instance;
    return instance;
}

} // namespace

float WorldInteractionManager::ClickDistanceThreshold = kInitialClickDistance;

PressableObject* PressableOf(const RaycastHit& hit) {
    Collider* c = hit.collider.get();
    return c ? c->object().GetComponent<PressableObject>() : nullptr;
}

WorldInteractionManager* WorldInteractionManager::GetInstance() {
    Ref<WorldInteractionManager>& cached = Cached();
    // A failed search leaves the cache empty, so the next call searches the scene again.
    if (!cached) {
        World* w = World::CurrentOrNull();
        cached = Ref<WorldInteractionManager>(w ? w->FindObjectOfType<WorldInteractionManager>()
                                                : nullptr);
    }
    return cached.get();
}

void WorldInteractionManager::Fields(FieldVisitor& v) {
    v("m_inputHandler", m_inputHandler);
}

void WorldInteractionManager::OnCreate() {
    // World input starts blocked: a press does nothing until SetSuspendInput(false) is called, by
    // the day clock's event below or by other code.
    m_suspendInput = true;
    // In pixels: a screen 1080 high gives 0.05 * 1080 = 54.
    ClickDistanceThreshold = kClickScreenFraction * static_cast<float>(device::ScreenHeight());
    // The day clock frees world input at its set times after a day starts.
    if (TimeController::Exists()) {
        TimeController::Instance().InputReleased.Attach(this, [this] { SetSuspendInput(false); });
    }
    InputHandler* input = m_inputHandler.get();
    // Without a gesture source no touch reaches the router, but the clock subscription above
    // already stands and ManualPress still works.
    if (!input) {
        log::Error("WorldInteractionManager::OnCreate - No input handler is set on '{}'.", name());
        return;
    }
    input->OnPressed.Attach(this, &WorldInteractionManager::CheckPress);
    input->OnReleased.Attach(this, &WorldInteractionManager::CheckRelease);
    input->OnHold.Attach(this, &WorldInteractionManager::CheckMovement);
    input->OnDragged.Attach(this, [this](Vec2 position, Vec2) { CheckMovement(position); });
}

// The warning is given once per router, since this runs for every gesture that casts a ray; the
// flag is mutable because the casts are const.
Camera* WorldInteractionManager::ActiveCamera() const {
    CameraManager* cameras = CameraManager::GetInstance();
    Camera* camera = cameras ? cameras->GetActiveCamera() : nullptr;
    if (!camera && !m_warnedNoCamera) {
        m_warnedNoCamera = true;
        log::Warning("WorldInteractionManager::ActiveCamera - No active camera, presses reach "
                     "nothing.");
    }
    return camera;
}

LayerMask WorldInteractionManager::GetLayerMask() const {
    LayerMasksDefinitions* masks = LayerMasksDefinitions::GetInstance();
    return masks ? masks->GetInteractionMask() : kDefaultRaycastLayers;
}

std::vector<RaycastHit> WorldInteractionManager::CastAll(const Vec2& screenPosition,
                                                         float maxDistance) const {
    Camera* camera = ActiveCamera();
    if (!camera) {
        return {};
    }
    return PhysicsWorld::Of(world()).RaycastAll(camera->ScreenPointToRay(screenPosition),
                                                maxDistance, GetLayerMask());
}

// Asks for a single hit at any distance, so the caller gets whatever that hit is, pressable or
// not. CastAll instead returns the whole list within a given distance.
bool WorldInteractionManager::CastFirst(const Vec2& screenPosition, RaycastHit& hit) const {
    Camera* camera = ActiveCamera();
    if (!camera) {
        return false;
    }
    return PhysicsWorld::Of(world()).Raycast(camera->ScreenPointToRay(screenPosition), hit,
                                             kInfiniteDistance, GetLayerMask());
}

PressableObject* WorldInteractionManager::FindPressCandidate(const Vec2& screenPosition,
                                                             RaycastHit* hitOut) {
    Camera* camera = ActiveCamera();
    if (!camera) {
        return nullptr;
    }
    Vec3 eye = camera->object().position();
    PressableObject* candidate = nullptr;
    float nearest = 0;
    // Every hit counts, so a pressable behind a collider without one is still pressed; of equally
    // near ones the first listed wins.
    for (const RaycastHit& hit : CastAll(screenPosition, kMaxPressDistance)) {
        // A refused object is skipped rather than ending the search, so an allowed one behind it
        // can still be pressed.
        PressableObject* p = PressableOf(hit);
        if (!p || !ValidateRestriction(*p)) {
            continue;
        }
        float distance = glm::distance(hit.point, eye);
        // With allowed hits at distances 12, 8 and 8, the first is taken, the second replaces it
        // and the third does not, as 8 < 8 is false. hitOut is written only together with a new
        // candidate, so it stays untouched when nothing is found.
        if (!candidate || distance < nearest) {
            candidate = p;
            nearest = distance;
            if (hitOut) {
                *hitOut = hit;
            }
        }
    }
    return candidate;
}

void WorldInteractionManager::CheckPress(Vec2 screenPosition) {
    if (m_suspendInput) {
        return;
    }
    RaycastHit hit;
    if (PressableObject* candidate = FindPressCandidate(screenPosition, &hit)) {
        // Stored before the object and the listeners are told, so that a handler asking pressed()
        // already gets the new object.
        m_pressed = Ref<PressableObject>(candidate);
        m_pressedTime = world().time().time;
        candidate->Pressed();
        OnPressedObject(candidate, hit.point);
    } else {
        OnPressedNothing(screenPosition);
    }
    m_pressPosition = screenPosition;
}

// The reference is emptied only after the exit calls, so listeners can still read hovered(). The
// event carries the object's own position, as there is no hit point at this moment.
void WorldInteractionManager::EndHover() {
    if (PressableObject* hovered = m_hovered.get()) {
        hovered->HoverExit();
        OnHoverObjectExit(hovered, hovered->object().position());
    }
    m_hovered.reset();
}

void WorldInteractionManager::CheckRelease(Vec2 screenPosition) {
    if (m_suspendInput) {
        return;
    }
    // Hover ends before the release and click are reported, and also when the release is
    // cancelled.
    EndHover();
    const InputHandler* input = m_inputHandler.get();
    const bool cancelled = input && input->releaseCancelled();
    if (PressableObject* pressed = m_pressed.get()) {
        pressed->Released();
        OnReleasedObject(pressed, pressed->object().position());
        bool click = false;
        // The destroyed() test has to follow Released() and its event, because their handlers may
        // destroy the object. Time is tested inclusively: a lift exactly 0.2 seconds after the
        // press can still click.
        if (!cancelled && world().time().time - m_pressedTime <= ClickTimeThreshold &&
            !pressed->destroyed()) {
            // With a threshold of 54 pixels, a press at (100, 100) lifted at (130, 140) has
            // travelled 50 and clicks without a further cast.
            click = glm::distance(m_pressPosition, screenPosition) <= ClickDistanceThreshold;
            if (!click) {
                // A wider lift still clicks while the finger is over the pressed object; the
                // restriction is not asked again.
                auto hits = CastAll(screenPosition, kMaxPressDistance);
                // Any hit on the pressed object will do, even one behind another collider, just as
                // the press itself looks past what is in front.
                click = std::any_of(hits.begin(), hits.end(),
                                    [&](const RaycastHit& h) { return PressableOf(h) == pressed; });
            }
        }
        if (click) {
            pressed->Clicked();
            OnClickedObject(pressed, pressed->object().position());
        }
    } else if (!cancelled) {
        // A lift that began on nothing, on the interface or on a refused object reaches the
        // object under the finger.
        RaycastHit hit;
        if (CastFirst(screenPosition, hit)) {
            PressableObject* p = PressableOf(hit);
            if (p && ValidateRestriction(*p)) {
                p->Released();
                OnReleasedObject(p, hit.point);
            }
        }
    }
    m_pressed.reset();
}

void WorldInteractionManager::CheckMovement(Vec2 screenPosition) {
    if (m_suspendInput) {
        return;
    }
    RaycastHit hit;
    if (!CastFirst(screenPosition, hit)) {
        EndHover();
        return;
    }
    PressableObject* p = PressableOf(hit);
    // Staying on the same pressable raises nothing, so entering is reported once per visit and not
    // on every hold or drag event.
    if (!p || p == m_hovered.get()) {
        return;
    }
    EndHover();
    m_hovered = Ref<PressableObject>(p);
    p->HoverEnter();
    OnHoverObjectEnter(p, hit.point);
}

void WorldInteractionManager::ManualPress(PressableObject& pressable) {
    if (m_suspendInput) {
        return;
    }
    // An object still held gets its release, without a click, before the new one takes its place;
    // otherwise its listeners would see a press that never ends.
    if (PressableObject* pressed = m_pressed.get()) {
        pressed->Released();
        OnReleasedObject(pressed, pressed->object().position());
    }
    m_pressed = Ref<PressableObject>(pressable);
    m_pressedTime = world().time().time;
    pressable.Pressed();
    OnPressedObject(&pressable, pressable.object().position());
}

void WorldInteractionManager::RestrictInput(std::shared_ptr<PressableList> pressableObjects) {
    m_restrictedObjects = std::move(pressableObjects);
}

// Empties the shared list but keeps the pointer, so objects the caller adds to that list later
// restrict input again.
void WorldInteractionManager::UnrestrictInput() {
    if (m_restrictedObjects) {
        m_restrictedObjects->clear();
    }
}

bool WorldInteractionManager::ValidateRestriction(const PressableObject& pressableObject) const {
    // No list and an empty list both mean that everything is allowed. An entry whose object is
    // gone matches nothing yet keeps the list from being empty.
    if (!m_restrictedObjects || m_restrictedObjects->empty()) {
        return true;
    }
    return std::any_of(m_restrictedObjects->begin(), m_restrictedObjects->end(),
                       [&](const Ref<PressableObject>& r) { return r.get() == &pressableObject; });
}

} // namespace nuppi
