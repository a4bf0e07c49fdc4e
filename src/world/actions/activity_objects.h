// What Nuppi's interactions and verbs need of the things she acts on. The toys, the sink, the
// tooth brush, the seats, the kite and the garden plants are built with the activities; each
// implements its interface here on one of its components, and the character finds it on the object
// she is given (FindOn).
#pragma once

#include "engine/scene/scene_object.h"

#include <string>

namespace nuppi {

class TransitionCamera;

// The first component of the object that implements I, or nullptr.
template <class I>
I* FindOn(SceneObject& object) {
    for (const auto& c : object.components()) {
        if (!c->destroyed()) {
            if (auto* i = dynamic_cast<I*>(c.get())) {
                return i;
            }
        }
    }
    return nullptr;
}

// The jack-in-the-box: where she stands to play. Its animation controller (on its object or a
// parent) takes "Play", "Pop" and "Fail"; the toy itself pops or fails, calls her ending and
// releases world input.
class IJackInTheBox {
public:
    virtual ~IJackInTheBox() = default;
    virtual SceneObject* Pivot() const = 0;
};

// The bathroom sink.
class IWashHands {
public:
    virtual ~IWashHands() = default;
    // Where she stands to wash; she comes to it from two units towards the camera.
    virtual SceneObject* Pivot() const = 0;
    virtual TransitionCamera* CloseUpCamera() const = 0;
    // Turns the tap on; Stop turns it off and is safe when it is off already.
    virtual void Tap() = 0;
    virtual void Stop() = 0;
};

// The tooth brush (with the paste, under a parent whose animation controller takes "Stop").
class IToothBrush {
public:
    virtual ~IToothBrush() = default;
    virtual SceneObject* Pivot() const = 0;
    // Starts the brushing animation and sound and shows the brush's close-up camera.
    virtual void BrushTeeth() = 0;
    virtual void Tap() = 0;
    virtual void StopTap() = 0;
    // Ends the brushing sound and goes back to the previous camera.
    virtual void Stop() = 0;
};

// A seat of the couch or the toilet.
class ISeatView {
public:
    virtual ~ISeatView() = default;
    // Where she is placed, facing away from the seat, to sit down.
    virtual SceneObject* FrontPivot() const = 0;
};

// The kite, once dropped where it can fly.
class IKiteView {
public:
    virtual ~IKiteView() = default;
    // The handle her hand takes, and the flying kite her head follows.
    virtual SceneObject* KiteHandler() const = 0;
    virtual SceneObject* FlyingKite() const = 0;
    virtual void Lift() = 0;
    virtual void Stop() = 0;
};

// A plant in a garden slot.
class IGardenPlantView {
public:
    virtual ~IGardenPlantView() = default;
    // Which pick animation and timing the harvest uses: 0, 1 or 2.
    virtual int HarvestAnimation() const = 0;
    virtual std::string ItemCategory() const = 0;
    virtual std::string ItemID() const = 0;
    // Turns the growing plant into its harvested, draggable item.
    virtual void UpdateViewHarvested() = 0;
    // Switches on the dragging of the harvested item (its first draggable), once it is in her hand.
    virtual void EnableDragging() = 0;
};

} // namespace nuppi
