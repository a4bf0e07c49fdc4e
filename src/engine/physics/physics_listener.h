// Trigger and contact notifications. A component that also derives from PhysicsListener hears
// about the colliders of its own object (and, for a Rigidbody's object, of the colliders that
// move with it): enter once, stay once per physics step, exit once, whether the other side left,
// was disabled or was destroyed. Calls come from the frame loop's physics phase, each guarded,
// except exits caused by disabling a collider, which come at once from that call.
#pragma once

#include "engine/math/math.h"

#include <vector>

namespace nuppi {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    Vec3 point{0};
    // Points from the other collider towards this one.
    Vec3 normal{0};
    // Negative while the shapes overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact as seen from one side; the pointers are valid during the call.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the other collider's body, or nullptr
    Collider* thisCollider = nullptr;
    // This side's velocity minus the other side's at the contact, as the bodies met (before the
    // step that touched resolved it).
    Vec3 relativeVelocity{0};
    // Empty on exit.
    std::vector<ContactPoint> contacts;

    SceneObject& object() const;
};

class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

} // namespace nuppi
