// The physics of one World: gravity, ray casts, the layer collision matrix and the fixed steps.
//
// Each World gets its own PhysicsWorld the first time something asks for it; it lives as long as
// that World and steps in the frame's fixed-step phase, at time().fixedDeltaTime of game time per
// step (so nothing moves at time scale 0). Before each step (and for every ray cast) colliders
// follow where their objects are now; after each step dynamic bodies write their poses back and
// the trigger and contact notifications go out. `Physics` is the same for World::Current().
#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/physics_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"

#include <memory>
#include <vector>

namespace nuppi {

class World;
// The simulation behind a PhysicsWorld, private to the physics module.
struct PhysicsCore;

// Every layer but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = ~(1u << 2);

enum class QueryTriggers { UseGlobal, Ignore, Collide };

class PhysicsWorld : public std::enable_shared_from_this<PhysicsWorld> {
public:
    static PhysicsWorld& Of(World& world);
    static std::shared_ptr<PhysicsWorld> SharedOf(World& world);

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity() const;
    void SetGravity(const Vec3& g);

    // The nearest hit within maxDistance on the mask.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfiniteDistance,
                 LayerMask mask = kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every hit (one per collider), nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfiniteDistance,
                                       LayerMask mask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Whether ray casts hit triggers when they do not say (true at first).
    bool queriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool on) { m_queriesHitTriggers = on; }

    // Colliders on layers a and b neither touch nor trigger each other while ignored.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Brings the simulation up to the objects' transforms (each step does this first).
    void SyncTransforms();
    // Runs one physics step of dt seconds now, notifications included.
    void Step(float dt);
    // Game time not yet simulated (less than one fixed step).
    float pendingTime() const { return m_accumulated; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend struct PhysicsCore;

    void OnFixedPhase(float gameDelta);
    void Add(Collider& c);
    void Remove(Collider& c, bool notify);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);

    World& m_world;
    std::unique_ptr<PhysicsCore> m_impl;
    float m_accumulated = 0;
    bool m_queriesHitTriggers = true;
};

// The physics of the current world.
class Physics {
public:
    static PhysicsWorld& world();
    static Vec3 gravity() { return world().gravity(); }
    static void SetGravity(const Vec3& g) { world().SetGravity(g); }
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfiniteDistance,
                        LayerMask mask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return world().Raycast(ray, hit, maxDistance, mask, triggers);
    }
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfiniteDistance,
                                              LayerMask mask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return world().RaycastAll(ray, maxDistance, mask, triggers);
    }
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        world().IgnoreLayerCollision(a, b, ignore);
    }
    static bool GetIgnoreLayerCollision(int a, int b) {
        return world().GetIgnoreLayerCollision(a, b);
    }
    static void SyncTransforms() { world().SyncTransforms(); }
};

// Adds the collider and body types to the component registry, for scene files.
void RegisterPhysicsComponents();
// Lets the play driver aim at colliders (see engine/input/reach.h).
void RegisterPhysicsReach();

} // namespace nuppi
