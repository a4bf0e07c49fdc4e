/*
 * Tracks pointers in a fixed row of slots, each holding its own record or the shared nullTouch
 * that marks it free. When the number of platform touches changes, a frame first maps platform
 * indexes to slots again and frees the slots whose finger is gone. It then gives new fingers a
 * free slot and passes each tracked touch to its target according to phase. The tables are static
 * and indexed by slot, so SetSupportedTouches must size them together; OnCreate does so with one
 * slot.
 */
#include "world/drag/input_manager.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "foundation/camera/camera_manager.h"
#include "world/drag/drag_sources.h"

#include <algorithm>
#include <limits>

namespace nuppi {

// Empty until SetSupportedTouches runs; until then no slot is free and no touch is tracked.
std::vector<InputManager::TouchRef> InputManager::touches;
int InputManager::touchCount = 0;
InputManager* InputManager::Instance = nullptr;
std::vector<int> InputManager::inputTouchesToMyTouchesMap;
// Free slots are recognised by comparing pointers with this one record, which they all share. It
// must therefore never be written to or replaced while slots refer to it.
InputManager::TouchRef InputManager::nullTouch = [] {
    auto t = std::make_shared<InputManager::MyTouch>(InputManager::kNullFingerId);
    t->phase = TouchPhase::Canceled;
    return t;
}();
int InputManager::supportedTouches = 1;
std::vector<int> InputManager::mouseClickCounts(1, 1);
std::vector<float> InputManager::mouseClicksLastTimes(1, -std::numeric_limits<float>::infinity());
std::vector<Vec2> InputManager::mouseClicksLastInitPositions(1, Vec2(-1, -1));
Ref<ui::Canvas> InputManager::uiRaycaster;

// Gives nullptr when nothing was pressed or the target has since been destroyed, so callers ask
// again after each callback instead of keeping the pointer.
IInteractable* InputManager::MyTouch::interactable() const {
    return dynamic_cast<IInteractable*>(interactableInterface.get());
}

void InputManager::SetSupportedTouches(int count) {
    // A negative count becomes 0, which means no touch is tracked. Records in use are discarded
    // without an up call, so change the count between interactions.
    supportedTouches = std::max(0, count);
    touches.assign(static_cast<size_t>(supportedTouches), nullTouch);
    inputTouchesToMyTouchesMap.assign(static_cast<size_t>(supportedTouches), -1);
    mouseClickCounts.assign(static_cast<size_t>(supportedTouches), 1);
    mouseClicksLastTimes.assign(static_cast<size_t>(supportedTouches),
                                -std::numeric_limits<float>::infinity());
    mouseClicksLastInitPositions.assign(static_cast<size_t>(supportedTouches), Vec2(-1, -1));
}

int InputManager::CountClick(size_t slot, const Vec2& position, float now, int platformCount) {
    // A platform count above 1 is passed on as it is, and the slot's own history stays unchanged.
    if (platformCount > 1 || slot >= mouseClickCounts.size()) {
        return platformCount;
    }
    Vec2 fromLast = position - mouseClicksLastInitPositions[slot];
    // Compares with the previous press, not the first of the run. Presses at one spot at 1.0, 1.2
    // and 1.4 s count 1, 2, 3; one at 1.8 s is 0.4 s late and starts again at 1. Distances are
    // compared squared, against 4: an offset of (1, 1) gives 2 and counts, (2, 0) gives 4 and does
    // not. The initial time of minus infinity makes the first press count 1.
    bool repeated = now - mouseClicksLastTimes[slot] < kRepeatClickTime &&
                    glm::dot(fromLast, fromLast) < kRepeatClickDistance * kRepeatClickDistance;
    mouseClickCounts[slot] = repeated ? mouseClickCounts[slot] + 1 : 1;
    mouseClicksLastTimes[slot] = now;
    mouseClicksLastInitPositions[slot] = position;
    return mouseClickCounts[slot];
}

SceneObject* InputManager::GetGraphicGOContainingScreenPos(const Vec2& screenPos) {
    if (!ui::EventSystem::current()) {
        return nullptr;
    }
    // The canvas is looked up once and kept, and looked up again only when the reference is empty.
    if (!uiRaycaster) {
        if (World* w = World::CurrentOrNull()) {
            uiRaycaster = Ref<ui::Canvas>(w->FindObjectOfType<ui::Canvas>());
        }
    }
    ui::Canvas* canvas = uiRaycaster.get();
    if (!canvas) {
        return nullptr;
    }
    for (ui::Graphic* g : ui::EventSystem::GraphicRaycast(screenPos)) {
        // Only graphics on the chosen canvas or below it block the world; hits on other canvases
        // are passed over.
        if (g->object().IsChildOf(canvas->object()) || &g->object() == &canvas->object()) {
            return &g->object();
        }
    }
    return nullptr;
}

void InputManager::Fields(FieldVisitor& v) {
    v("camera", camera);
}

void InputManager::OnCreate() {
    Instance = this;
    SetSupportedTouches(1);
}

void InputManager::OnStart() {
    // A camera set in the scene wins, then the camera manager's main camera, then one found by
    // type in the world.
    if (!camera) {
        CameraManager* cameras = CameraManager::GetInstance();
        Camera* main = cameras ? cameras->GetMainCamera() : nullptr;
        camera = Ref<Camera>(main ? main : world().FindObjectOfType<Camera>());
    }
}

void InputManager::OnDestroy() {
    // A newer instance may have taken over already; its entry must survive this one's destruction.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void InputManager::UpdateMap() {
    const auto& platform = Input::touches();
    // Sized to the longer list, so each platform index is valid; entries without a tracked finger
    // stay -1.
    inputTouchesToMyTouchesMap.assign(std::max(platform.size(), touches.size()), -1);
    for (size_t i = 0; i < platform.size(); ++i) {
        for (size_t s = 0; s < touches.size(); ++s) {
            // Matched by finger id, because a finger's platform index shifts when another lifts.
            // With fingers 4 and 7 down and slot 0 holding 7, the map is [-1, 0]; once 4 has
            // lifted it is [0].
            if (touches[s] != nullTouch && touches[s]->fingerId == platform[i].fingerId) {
                inputTouchesToMyTouchesMap[i] = static_cast<int>(s);
            }
        }
    }
}

// Relies on a fresh map, so UpdateMap must come first; an outdated one could free a slot still in
// use. This only frees the slot: the target hears of the release through EndInteraction.
void InputManager::DestroyUnmappedTouches() {
    for (size_t s = 0; s < touches.size(); ++s) {
        if (touches[s] != nullTouch &&
            IndexOf(inputTouchesToMyTouchesMap, static_cast<int>(s)) < 0) {
            touches[s] = nullTouch;
        }
    }
}

bool InputManager::RayHit(const Vec2& screen, SceneObject*& hitObject, Vec3& point) const {
    Camera* cam = camera.get();
    if (!cam) {
        return false;
    }
    RaycastHit hit;
    // The mask has all bits set, so every layer can be hit, and whatever is nearest hides what
    // lies behind it. The output arguments are written only on success.
    if (!PhysicsWorld::Of(world()).Raycast(cam->ScreenPointToRay(screen), hit, kInfiniteDistance,
                                           ~LayerMask(0))) {
        return false;
    }
    hitObject = &hit.object();
    point = hit.point;
    return true;
}

void InputManager::EndInteraction(MyTouch& record, bool asButton) {
    if (IInteractable* target = record.interactable()) {
        // The up call comes first and may destroy the object or its component, so both are read
        // from the record again afterwards.
        target->OnPointerUp(record);
        SceneObject* dragged = record.draggedObject.get();
        Camera* cam = camera.get();
        if (asButton && dragged && cam) {
            Ray ray = cam->ScreenPointToRay(record.position);
            RaycastHit hit;
            std::vector<Collider*> colliders = dragged->GetComponents<Collider>();
            // Casts against the pressed object's own colliders and not the whole scene, so another
            // object in front does not prevent the button press.
            bool over = std::any_of(colliders.begin(), colliders.end(), [&](Collider* c) {
                return c->Raycast(ray, hit, kInfiniteDistance);
            });
            if (over) {
                if (IInteractable* still = record.interactable()) {
                    still->OnPointerUpAsButton(record);
                }
            }
        }
    }
    // Clearing both ends the interaction although the record may keep its slot for a while: later
    // phases find no target and call nothing.
    record.draggedObject = Ref<SceneObject>();
    record.interactableInterface = Ref<Component>();
}

void InputManager::OnFrame() {
    const auto& platform = Input::touches();
    touchCount = static_cast<int>(platform.size());
    if (touchCount != prevTouchCount) {
        UpdateMap();
        DestroyUnmappedTouches();
    }
    prevTouchCount = touchCount;
    const float now = static_cast<float>(world().time().time);
    // Every platform touch is looked at, so a tracked finger is heard wherever the platform lists
    // it, also when it ends while an untracked finger came down before it.
    for (size_t i = 0; i < platform.size(); ++i) {
        const Touch& t = platform[i];
        if (t.phase == TouchPhase::Began) {
            // With no free slot the new finger gets no record, its map entry stays -1 and it is
            // skipped below.
            auto freeSlot = std::find(touches.begin(), touches.end(), nullTouch);
            if (freeSlot != touches.end()) {
                auto record = std::make_shared<MyTouch>(t.fingerId);
                record->tapCount = CountClick(static_cast<size_t>(freeSlot - touches.begin()),
                                              t.position, now, t.tapCount);
                record->initTime = now;
                record->initPos = t.position;
                *freeSlot = record;
                // The map was built before this record existed, so it must be rebuilt before the
                // lookup that follows, or the press would be missed.
                UpdateMap();
            }
        }
        int slot = i < inputTouchesToMyTouchesMap.size() ? inputTouchesToMyTouchesMap[i] : -1;
        if (slot < 0 || slot >= static_cast<int>(touches.size())) {
            continue;
        }
        // A copy of the shared pointer keeps the record alive through the callbacks, even if one
        // of them resets the slots.
        TouchRef record = touches[static_cast<size_t>(slot)];
        record->position = t.position;
        record->phase = t.phase;
        record->tapDuration = now - record->initTime;
        // Never shrinks: a finger that moves 30 pixels away and returns to within 5 still reads
        // 30, so a drag cannot pass for a tap.
        record->travelled = std::max(record->travelled, glm::distance(t.position, record->initPos));
        switch (t.phase) {
        case TouchPhase::Began: {
            SceneObject* hitObject = nullptr;
            Vec3 point(0);
            // The interface is asked first. A press on it, or on empty space, leaves the record
            // without a target, so its later drags and lift do nothing.
            if (GetGraphicGOContainingScreenPos(t.position) ||
                !RayHit(t.position, hitObject, point)) {
                break;
            }
            if (IInteractable* old = record->interactable(); old && old->HasActiveInteraction()) {
                old->OnPointerUp(*record);
            }
            Component* target = ImplementerOn<IInteractable>(*hitObject);
            record->interactableInterface = Ref<Component>(target);
            if (target) {
                // The record is filled in before OnPointerDown, so the handler can read the object
                // and the world point of the press.
                record->draggedObject = Ref<SceneObject>(*hitObject);
                record->initWorldPos = point;
                dynamic_cast<IInteractable*>(target)->OnPointerDown(*record);
            }
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (IInteractable* target = record->interactable()) {
                target->OnPointerDrag(*record);
            }
            break;
        case TouchPhase::Ended:
            EndInteraction(*record, true);
            break;
        case TouchPhase::Canceled:
            // The platform took the finger away: the object is let go, but no button press.
            EndInteraction(*record, false);
            break;
        }
    }
}

} // namespace nuppi
