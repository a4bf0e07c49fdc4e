// A rigid body: makes its object, and the colliders on it and below it, move under gravity,
// forces and contacts.
//
// A dynamic body writes its pose back to its object after each physics step; moving the object
// from code puts the body there (keeping its velocity). A kinematic body is moved only by code
// (its transform, or MovePosition) and pushes dynamic bodies without being pushed back. The
// fields are applied at the next physics step; velocities, forces and sleep act at once.
#pragma once

#include "engine/scene/scene_object.h"

#include <memory>
#include <optional>

namespace nuppi {

class PhysicsWorld;
struct PhysicsCore;
struct BodyRecord;

enum class ForceMode {
    Force,          // mass x distance / time², spread over the next step
    Acceleration,   // distance / time², spread over the next step, whatever the mass
    Impulse,        // mass x distance / time, at once
    VelocityChange, // distance / time, at once, whatever the mass
};

// Axes on which a body may not move or turn (world axes), as bits.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody final : public Component {
    NUPPI_COMPONENT(Rigidbody, Component)
public:
    float mass = 1.f;
    // Linear and angular drag: the share of velocity lost per second, roughly (10 stops a body
    // within a fraction of a second).
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = kFreezeNone;

    ~Rigidbody() override;
    void Fields(FieldVisitor& v) override;

    // World units per second, and radians per second about each world axis.
    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Puts the body at a position (a rotation) at the next step; a kinematic body sweeps there,
    // pushing what is in the way.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // A sleeping body is at rest and costs nothing until something touches or wakes it.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // The world-space centre of mass.
    Vec3 worldCenterOfMass() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsCore;
    std::weak_ptr<PhysicsWorld> m_physics;
    BodyRecord* m_record = nullptr;
    // Kept while the body is not in a physics world (its object inactive).
    Vec3 m_velocity{0};
    Vec3 m_angularVelocity{0};
    std::optional<Vec3> m_movePosition;
    std::optional<Quat> m_moveRotation;
};

} // namespace nuppi
