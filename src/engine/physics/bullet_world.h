// Private to the physics module: how colliders and bodies are held in the simulation library.
// Only the module's own sources include this header, so that no other code sees the library.
//
// A collider that moves with a Rigidbody and is solid is one child of that body's compound shape;
// every other collider (fixed, or a trigger) has a collision object of its own that is put where
// its object is before each step.
#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"

#include <array>
#include <btBulletDynamicsCommon.h>
#include <map>
#include <memory>
#include <vector>

namespace nuppi {

struct BodyRecord;

// A body slower than these (units and radians per second) for kSleepDelay seconds goes to sleep.
inline constexpr float kSleepLinearSpeed = 0.12f;
inline constexpr float kSleepAngularSpeed = 0.15f;
inline constexpr float kSleepDelay = 0.4f;

// What a collision object of ours stands for (its user pointer).
struct ObjectOwner {
    ColliderRecord* collider = nullptr; // a collider with its own object
    BodyRecord* body = nullptr;         // a body's compound
};

// The part of a shape that a rebuild depends on (not its pose).
struct ShapeKey {
    Collider::Geometry::Kind kind = Collider::Geometry::Kind::Box;
    Vec3 halfExtents{0};
    float radius = 0;
    float halfLength = 0;
    int axis = 1;
    uint64_t meshRevision = 0;
    bool operator==(const ShapeKey&) const = default;
};

struct ColliderRecord {
    uint64_t id = 0;
    Collider* collider = nullptr;
    std::weak_ptr<Handle> handle;
    BodyRecord* body = nullptr; // the Rigidbody it moves with
    int childIndex = -1;        // its place in that body's compound, when solid
    bool trigger = false;       // as last applied
    int layer = 0;              // as last applied
    uint64_t version = 0;       // its object's transform version when last applied
    bool attached = false;      // resolved to a body (or to none) since the last change
    ShapeKey key;
    Collider::LocalShape local;           // the collider's own shape fields when last applied
    float friction = -1, bounciness = -1; // as last applied to its own object
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles; // what a mesh shape reads from
    std::unique_ptr<btCollisionObject> object; // only when not a compound child
    ObjectOwner owner;
    Vec3 localCenter{0}; // in its body's frame (compound children)
    Quat localRotation{1, 0, 0, 0};
};

struct BodyRecord {
    uint64_t id = 0;
    Rigidbody* rigidbody = nullptr;
    std::weak_ptr<Handle> handle;
    std::vector<ColliderRecord*> children; // solid colliders, in compound order
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty; // the shape while it has no solid collider
    std::unique_ptr<btRigidBody> body;
    ObjectOwner owner;
    bool inWorld = false;
    bool rebuild = true;    // compound or mass properties out of date
    bool kinematic = false; // as last applied
    bool useGravity = true;
    float mass = 1;
    int constraints = 0;
    int layer = 0;
    // Offset of the centre of mass from the object's origin, in the object's unscaled frame.
    Vec3 centerOfMass{0};
    Vec3 unitInertia{1}; // the inertia of the shape at mass 1
    uint64_t version = 0;
    // Velocities before the current step, for the contacts it finds.
    Vec3 stepVelocity{0};
    Vec3 stepAngularVelocity{0};
    // A force and torque to apply over the next step.
    Vec3 force{0};
    Vec3 torque{0};
    // Time a kinematic body has been still; it sleeps after the same delay as dynamic ones.
    float stillTime = 0;
    bool swept = false; // moved by MovePosition in this step
};

// A touching or overlapping pair of colliders, lower id first.
struct PairKey {
    uint64_t a = 0;
    uint64_t b = 0;
    auto operator<=>(const PairKey&) const = default;
};

struct PairState {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    Vec3 relativeVelocity{0};           // a's minus b's
    std::vector<ContactPoint> contacts; // seen from a
};

class Dispatcher;
class PairFilter;

struct PhysicsCore {
    explicit PhysicsCore(PhysicsWorld& owner);
    ~PhysicsCore();

    PhysicsWorld& owner;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<PairFilter> filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;

    Vec3 gravity{0, -9.81f, 0};
    std::array<uint32_t, Layers::kCount> ignoreMatrix{}; // bit b of row a: a and b ignore
    uint64_t nextId = 1;
    std::map<uint64_t, std::unique_ptr<ColliderRecord>> colliders;
    // The same records in id order, for the walk of every step: a list in one block of memory
    // costs far less to go through than the map's scattered nodes.
    std::vector<ColliderRecord*> colliderOrder;
    std::map<uint64_t, std::unique_ptr<BodyRecord>> bodies;
    std::map<PairKey, PairState> pairs;
    bool topologyChanged = true;
    uint64_t seenHierarchy = 0; // the scene's parent changes when last synced
    // Replaced shapes, kept until the compounds and pairs that used them have let go.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    std::vector<std::unique_ptr<btTriangleMesh>> retiredMeshes;
    float stepDelta = 1.f / 60.f;

    // Lifecycle of records.
    ColliderRecord& AddCollider(Collider& c);
    void RemoveCollider(ColliderRecord& r, bool notify);
    BodyRecord& AddBody(Rigidbody& rb);
    void RemoveBody(BodyRecord& b);

    // Keeping the simulation in step with the scene.
    void Sync();
    void ResolveAttachment(ColliderRecord& r);
    void Detach(ColliderRecord& r);
    void BuildShape(ColliderRecord& r, const Collider::Geometry& g);
    void PlaceOwnObject(ColliderRecord& r, const Collider::Geometry& g);
    void UpdateOwnObject(ColliderRecord& r);
    void RebuildBody(BodyRecord& b);
    void ApplyBodySettings(BodyRecord& b);
    void SyncBody(BodyRecord& b);
    void AddToWorld(btCollisionObject& o, bool isBody);
    void RemoveFromWorld(btCollisionObject& o, bool isBody);
    void Refresh(ColliderRecord& r);
    void Refresh(BodyRecord& b);
    btTransform BodyTransformOf(const BodyRecord& b) const;
    void WriteBack(BodyRecord& b);

    // One step and its notifications.
    void StepOnce(float dt);
    std::map<PairKey, PairState> FindContacts();
    ColliderRecord* ColliderOf(const btCollisionObject* o, int childIndex) const;
    Vec3 VelocityAt(const BodyRecord* b, const Vec3& point) const;
    void Notify(const std::map<PairKey, PairState>& previous);
    void Deliver(const PairState& pair, int kind, const PairKey* key);
    void DeliverSide(Collider& self, Collider& other, const PairState& pair, bool selfIsA,
                     int kind);

    bool Ignored(int layerA, int layerB) const {
        return layerA >= 0 && layerA < Layers::kCount && layerB >= 0 && layerB < Layers::kCount &&
               (ignoreMatrix[static_cast<size_t>(layerA)] & (1u << layerB)) != 0;
    }
};

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

} // namespace nuppi
