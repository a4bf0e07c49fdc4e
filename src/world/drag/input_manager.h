// A second pointer source, for building with blocks: it follows a fixed number of pointers (one in
// the game) as records of its own, kept from the moment a finger goes down until its slot is freed,
// and hands each record to the object under the pointer through IInteractable: down, drag every
// frame, up, and "up as button" when the pointer lifts over the same object. It counts how long and
// how far each pointer has travelled, and counts repeated presses at one spot for double clicks.
// The mouse reaches it as the platform's first touch.
#pragma once

#include "engine/input/input.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

#include <limits>
#include <memory>
#include <vector>

namespace nuppi {

class Camera;
class SceneObject;
namespace ui {
class Canvas;
}

class IInteractable;

class InputManager : public Component {
    NUPPI_COMPONENT(InputManager, Component)
public:
    // One tracked pointer.
    class MyTouch {
    public:
        explicit MyTouch(int id) : fingerId(id) {}

        Vec2 position{0};
        TouchPhase phase = TouchPhase::Canceled;
        int fingerId;
        int tapCount = 1;
        float pressure = 1;
        float initTime = 0;
        float tapDuration = 0;
        Vec2 initPos{0};
        // The greatest distance from initPos reached so far, in pixels.
        float travelled = 0;
        Ref<SceneObject> draggedObject;
        Ref<Component> interactableInterface;
        Vec3 initWorldPos{0};

        IInteractable* interactable() const;
    };
    using TouchRef = std::shared_ptr<MyTouch>;

    static constexpr int kNullFingerId = -999;
    // Presses closer together than this, in seconds and in pixels, count as one run of clicks.
    static constexpr float kRepeatClickTime = 0.33f;
    static constexpr float kRepeatClickDistance = 2.f;

    static int SupportedTouches() { return supportedTouches; }
    // Stores the count and makes every per-pointer table anew at that length.
    static void SetSupportedTouches(int count);
    template <class T>
    static int IndexOf(const std::vector<T>& array, const T& element) {
        for (size_t i = 0; i < array.size(); ++i) {
            if (array[i] == element) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // The object of the first interface graphic under a point, or nullptr.
    static SceneObject* GetGraphicGOContainingScreenPos(const Vec2& screenPos);

    void UpdateMap();
    void DestroyUnmappedTouches();

    void Fields(FieldVisitor& v) override;

    static std::vector<TouchRef> touches;
    static int touchCount;
    static InputManager* Instance;
    // For each platform touch index, the slot holding its finger, or -1.
    static std::vector<int> inputTouchesToMyTouchesMap;
    static TouchRef nullTouch;
    static int supportedTouches;
    // Per slot: the running click count, and the game time and place of the last press.
    static std::vector<int> mouseClickCounts;
    static std::vector<float> mouseClicksLastTimes;
    static std::vector<Vec2> mouseClicksLastInitPositions;
    // The canvas whose graphics cover the world; empty: any canvas of the scene.
    static Ref<ui::Canvas> uiRaycaster;

    Ref<Camera> camera;
    int prevTouchCount = 0;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    // Lets the record's object go: up, then "up as button" when asked and still over it.
    void EndInteraction(MyTouch& record, bool asButton);
    bool RayHit(const Vec2& screen, SceneObject*& hitObject, Vec3& point) const;
    // The tap count of a press in the given slot: the platform's when it counts taps itself, else
    // one more than the last press's when that was at the same spot a moment ago.
    static int CountClick(size_t slot, const Vec2& position, float now, int platformCount);
};

// Objects driven by the pointer tracker (blocks, the wrecking ball).
class IInteractable {
public:
    virtual ~IInteractable() = default;
    // True makes a new touch on this object end the old interaction first.
    virtual bool HasActiveInteraction() = 0;
    virtual void OnPointerDown(InputManager::MyTouch& touch) = 0;
    virtual void OnPointerDrag(InputManager::MyTouch& touch) = 0;
    virtual void OnPointerUp(InputManager::MyTouch& touch) = 0;
    virtual void OnPointerUpAsButton(InputManager::MyTouch& touch) = 0;
};

} // namespace nuppi
