/*
 * Mirrors colliders and bodies into a Bullet dynamics world, steps it, and turns its contact
 * points into enter, stay and exit calls. Registering a component only makes a record; Sync later
 * builds its shape and places it as a fixed collision object or as a child of its body's compound
 * shape. StepOnce then runs in a strict order: Sync, drag and forces, the Bullet step, poses
 * written back, and the new pair map compared with the previous one. Ray casts go round Bullet and
 * test the components' current geometry. Replaced shapes are parked until Sync has rebuilt the
 * bodies that still point at them.
 */
#include "engine/core/log.h"
#include "engine/physics/bullet_world.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace nuppi {
namespace {

// Enough solver passes for a stack of five blocks to stand still and fall asleep.
constexpr int kSolverIterations = 20;
// Shapes closer than this count as touching (resting contacts hover about zero).
constexpr float kContactOffset = 0.01f;
// The rounding of box corners that keeps contacts stable, at most a quarter of the thinnest side.
constexpr float kBoxMargin = 0.04f;
// Floor for radii, masses, volumes and inertia, so that no division by them meets zero. Sync also
// uses it as the distance a child may drift within its body before the body is rebuilt.
constexpr float kSmallest = 1e-4f;
// Share of a fixed step that float rounding may leave in the accumulator without losing the step.
constexpr float kStepSlack = 1e-3f;

// Ties a World to its physics without owning either. The address serves for comparison alone, and
// SharedOf drops expired entries before comparing, so that a new World at a reused address does
// not find the physics of a dead one.
struct Entry {
    World* world;
    std::weak_ptr<PhysicsWorld> physics;
};

// The list is built on the first call, so it is ready even if that call comes while other static
// objects are still being constructed.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

// What a Bullet shape depends on besides its pose: centre and rotation are left out, so moving a
// collider keeps its shape. A mesh is represented by its revision, and its scale sits in
// halfExtents, so rescaling a mesh gives a new key.
ShapeKey KeyOf(const Collider::Geometry& g) {
    return {g.kind, g.halfExtents, g.radius, g.halfLength, g.axis, g.mesh ? g.mesh->revision() : 0};
}

// Weights the children of a body when its centre of mass is worked out. A capsule is a cylinder
// plus two caps that make one sphere: radius 0.5 and halfLength 0.5 give pi * 0.25 * (1 + 0.667),
// about 1.31.
float Volume(const Collider::Geometry& g) {
    switch (g.kind) {
    case Collider::Geometry::Kind::Box:
        return 8 * g.halfExtents.x * g.halfExtents.y * g.halfExtents.z;
    case Collider::Geometry::Kind::Sphere:
        return 4.f / 3.f * kPi * g.radius * g.radius * g.radius;
    case Collider::Geometry::Kind::Capsule:
        return kPi * g.radius * g.radius * (2 * g.halfLength + 4.f / 3.f * g.radius);
    case Collider::Geometry::Kind::Mesh:
        return 0; // never part of a body
    }
    return 0;
}

// How a collision object takes part, read from its owner.
struct Traits {
    bool trigger = false;
    bool dynamic = false;   // a non-kinematic body
    bool kinematic = false; // a kinematic body
    bool hollow = false;    // a body without solid colliders
    int layer = 0;
    // Zero stands for no body, so two fixed colliders with zero here are not taken for parts of
    // the same body.
    uint64_t bodyId = 0; // the body it belongs to, if any
};

// Reads the owner through the object's user pointer. That pointer has to be set before the object
// enters the world, because adding it already runs PairFilter on it.
Traits TraitsOf(const btCollisionObject* o) {
    auto* owner = static_cast<const ObjectOwner*>(o->getUserPointer());
    Traits t;
    if (owner->body) {
        const BodyRecord& b = *owner->body;
        t.dynamic = !b.kinematic;
        t.kinematic = b.kinematic;
        t.hollow = b.children.empty();
        // The layer of the body's object speaks for all the solid children in its compound.
        t.layer = b.layer;
        t.bodyId = b.id;
    } else {
        const ColliderRecord& c = *owner->collider;
        t.trigger = c.trigger;
        t.layer = c.layer;
        // A trigger under a body has a collision object of its own but carries the body's id, so
        // PairFilter keeps it from meeting the body it belongs to.
        t.bodyId = c.body ? c.body->id : 0;
    }
    return t;
}

// Whether a contact of this collider has anyone to tell: a listener on its object or on the
// object of the body it moves with (where its calls go).
bool Heard(const Collider& c) {
    // PhysicsListener is no base of Component, so only a dynamic_cast across the object's bases
    // can find it.
    auto listens = [](const SceneObject& o) {
        const auto& all = o.components();
        return std::any_of(all.begin(), all.end(), [](const std::unique_ptr<Component>& x) {
            return dynamic_cast<const PhysicsListener*>(x.get()) != nullptr;
        });
    };
    if (listens(c.object())) {
        return true;
    }
    const Rigidbody* body = c.attachedRigidbody();
    // A body on the collider's own object needs no second look, since that object was searched
    // just above.
    return body && &body->object() != &c.object() && listens(body->object());
}

// Turns three neighbouring constraint bits, x first, into a factor per axis. With only the bit
// firstBit << 1 set the result is (1, 0, 1), which cancels motion along or around y.
Vec3 FreezeFactor(int constraints, int firstBit) {
    Vec3 f(1);
    for (int i = 0; i < 3; ++i) {
        if (constraints & (firstBit << i)) {
            f[i] = 0;
        }
    }
    return f;
}

} // namespace

// Decides, once per new pair of overlapping boxes, whether the pair is worth looking at.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(PhysicsCore& impl) : m_impl(impl) {}
    // Bullet keeps the answer for as long as the two boxes overlap. Anything read here (layer,
    // trigger, kinematic, body) may therefore change only together with taking the object out of
    // the world and adding it again, or old pairs would live on under the old answer.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        Traits a = TraitsOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        Traits b = TraitsOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        // A body without solid colliders still exists in the simulation to fall and carry
        // velocity, but it has nothing to touch with.
        if (a.hollow || b.hollow) {
            return false;
        }
        if (a.bodyId != 0 && a.bodyId == b.bodyId) {
            return false; // a body's own colliders never meet
        }
        if (m_impl.Ignored(a.layer, b.layer)) {
            return false;
        }
        // Fixed and kinematic solids meet only through triggers or dynamic bodies.
        return a.trigger || b.trigger || a.dynamic || b.dynamic;
    }

private:
    PhysicsCore& m_impl;
};

// Looks at trigger pairs every step, whatever moves them; solid pairs only while one side is
// awake, so that a sleeping stack keeps its contacts.
class Dispatcher final : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* configuration)
        : btCollisionDispatcher(configuration) {}
    // Replaces Bullet's own test, which skips a pair when both objects are inactive. Fixed
    // colliders and triggers are kept asleep here, so that test would also drop a trigger with a
    // sleeping body inside it.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Exclusions set on the objects themselves count from either side.
        if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) {
            return false;
        }
        Traits ta = TraitsOf(a);
        Traits tb = TraitsOf(b);
        if (ta.trigger || tb.trigger) {
            return true;
        }
        // A kinematic body counts as awake at all times, while a fixed collider never does, so a
        // body asleep on fixed ground costs no new contact search.
        auto awake = [](const Traits& t, const btCollisionObject* o) {
            return t.kinematic || (t.dynamic && o->isActive());
        };
        // A skipped pair keeps its manifold with the old points. FindContacts still reads them, so
        // listeners go on hearing stay while both sides sleep.
        return awake(ta, a) || awake(tb, b);
    }
};

// --- The world ---

PhysicsCore::PhysicsCore(PhysicsWorld& o) : owner(o) {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<Dispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    filter = std::make_unique<PairFilter>(*this);
    // The pair cache takes a bare pointer, so the core itself owns the filter.
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                         solver.get(), configuration.get());
    dynamics->setGravity(ToBt(gravity));
    dynamics->getSolverInfo().m_numIterations = kSolverIterations;
    // Only awake objects have their bounds refreshed each step; fixed colliders sleep (as the
    // library's own fixed bodies do) and are refreshed when they are moved.
    dynamics->setForceUpdateAllAabbs(false);
    // This is a global of the library: it sets the sleep delay of every Bullet world in the
    // process, not of this one alone.
    gDeactivationTime = kSleepDelay;
}

PhysicsCore::~PhysicsCore() {
    // The simulation must let go of every object before the objects go.
    for (auto& [id, c] : colliders) {
        // Solid children of a body have no object of their own; they leave with the body's
        // compound in the next loop.
        if (c->object) {
            dynamics->removeCollisionObject(c->object.get());
        }
    }
    for (auto& [id, b] : bodies) {
        if (b->inWorld) {
            dynamics->removeRigidBody(b->body.get());
        }
    }
    // Components still alive forget their records; destroyed ones are never touched.
    for (auto& [id, b] : bodies) {
        // The handle's target tells whether the component still exists. It has to be asked before
        // the bare rigidbody pointer is followed.
        if (auto h = b->handle.lock(); h && h->target) {
            b->rigidbody->m_record = nullptr;
        }
    }
    for (auto& [id, c] : colliders) {
        if (auto h = c->handle.lock(); h && h->target) {
            c->collider->m_record = nullptr;
        }
    }
    // Bodies go first because their compounds hold bare pointers to shapes that the collider
    // records own.
    bodies.clear();
    colliderOrder.clear();
    colliders.clear();
}

// The same group and mask go in for everything, which leaves the choice of pairs to PairFilter.
// Adding a body also gives it the world's gravity unless its flags forbid that, so its flags must
// be settled beforehand. isBody has to match at removal.
void PhysicsCore::AddToWorld(btCollisionObject& o, bool isBody) {
    if (isBody) {
        dynamics->addRigidBody(static_cast<btRigidBody*>(&o), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
    } else {
        dynamics->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter,
                                     btBroadphaseProxy::AllFilter);
    }
}

// Removal also drops the object's cached pairs and contacts. Taking an object out and putting it
// back is thus the way to have PairFilter asked again.
void PhysicsCore::RemoveFromWorld(btCollisionObject& o, bool isBody) {
    if (isBody) {
        dynamics->removeRigidBody(static_cast<btRigidBody*>(&o));
    } else {
        dynamics->removeCollisionObject(&o);
    }
}

// --- Records ---

ColliderRecord& PhysicsCore::AddCollider(Collider& c) {
    auto r = std::make_unique<ColliderRecord>();
    r->id = nextId++;
    r->collider = &c;
    r->handle = c.handle();
    // Bullet objects will point at this owner field. The record sits behind a unique_ptr, so its
    // address holds until it is erased.
    r->owner.collider = r.get();
    ColliderRecord& ref = *r;
    c.m_record = &ref;
    colliders[ref.id] = std::move(r);
    colliderOrder.push_back(&ref); // ids only grow, so the list stays in id order
    // Makes the next Sync look up the body of every collider again, not just of this one.
    topologyChanged = true;
    return ref;
}

// Takes the collider out completely before any listener hears of it. The exit calls come last
// because a listener may enable or disable colliders itself, and must then find the maps
// consistent. Without notify the pairs vanish silently.
void PhysicsCore::RemoveCollider(ColliderRecord& r, bool notify) {
    std::vector<PairState> left;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.a == r.id || it->first.b == r.id) {
            // The pairs are moved out before the record goes, since they are found by its id. Once
            // gone from the map they cannot produce a second exit in Notify after the next step.
            left.push_back(std::move(it->second));
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    Detach(r);
    // Its body's compound still points at the shape until the next sync rebuilds it.
    retiredShapes.push_back(std::move(r.shape));
    retiredMeshes.push_back(std::move(r.triangles));
    r.collider->m_record = nullptr;
    auto at = std::lower_bound(colliderOrder.begin(), colliderOrder.end(), r.id,
                               [](const ColliderRecord* x, uint64_t id) { return x->id < id; });
    if (at != colliderOrder.end() && *at == &r) {
        colliderOrder.erase(at);
    }
    colliders.erase(r.id); // r is gone from here on
    topologyChanged = true;
    if (notify) {
        for (auto& p : left) {
            // No key is passed, as these pairs have already left the map and Deliver would
            // otherwise stop after the first side.
            Deliver(p, 2, nullptr);
        }
    }
}

// Makes the record alone; RebuildBody creates the Bullet body in the next Sync, after the
// colliders have found this record as theirs.
BodyRecord& PhysicsCore::AddBody(Rigidbody& rb) {
    auto b = std::make_unique<BodyRecord>();
    b->id = nextId++;
    b->rigidbody = &rb;
    b->handle = rb.handle();
    b->owner.body = b.get();
    BodyRecord& ref = *b;
    rb.m_record = &ref;
    bodies[ref.id] = std::move(b);
    topologyChanged = true;
    return ref;
}

// Takes the body out and sets its colliders loose. The velocities go back to the component, from
// where RebuildBody takes them if the body is added again.
void PhysicsCore::RemoveBody(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    if (b.body) {
        rb.m_velocity = FromBt(b.body->getLinearVelocity());
        rb.m_angularVelocity = FromBt(b.body->getAngularVelocity());
    }
    if (b.inWorld) {
        RemoveFromWorld(*b.body, true);
    }
    // Its colliders stay; they find their new place (fixed, or another body) at the next sync.
    for (auto& [id, c] : colliders) {
        if (c->body == &b) {
            if (c->object) {
                // The object was paired under this body's id, so it is dropped here and made anew
                // by Sync, which puts it through PairFilter again.
                RemoveFromWorld(*c->object, false);
                c->object.reset();
            }
            c->body = nullptr;
            c->childIndex = -1;
            c->attached = false;
        }
    }
    rb.m_record = nullptr;
    bodies.erase(b.id);
    topologyChanged = true;
}

// --- Keeping up with the scene ---

void PhysicsCore::Detach(ColliderRecord& r) {
    if (r.body) {
        auto& list = r.body->children;
        auto it = std::find(list.begin(), list.end(), &r);
        if (it != list.end()) {
            list.erase(it);
            // The compound still contains the child until RebuildBody makes a new one without it.
            r.body->rebuild = true;
        }
    }
    if (r.object) {
        RemoveFromWorld(*r.object, false);
        r.object.reset();
    }
    r.body = nullptr;
    r.childIndex = -1;
    r.attached = false;
}

// Decides which body the collider belongs to and whether it becomes part of that body's compound.
// It only sets up lists and flags; the shape and object follow later in the same Sync.
void PhysicsCore::ResolveAttachment(ColliderRecord& r) {
    Collider& c = *r.collider;
    Rigidbody* rb = c.attachedRigidbody();
    // A Rigidbody without a record is not in the simulation, so the collider is then treated as
    // having no body.
    BodyRecord* want = rb ? rb->m_record : nullptr;
    // Triangle meshes cannot be part of a moving body's shape: they follow it as fixed shapes.
    bool wantChild = want && !c.isTrigger && c.geometry().kind != Collider::Geometry::Kind::Mesh;
    bool isChild = r.body && std::find(r.body->children.begin(), r.body->children.end(), &r) !=
                                 r.body->children.end();
    int layer = c.object().layer();
    // Trigger state and layer are compared along with the body, because PairFilter has read both
    // for the pairs that exist. A change in either has to send the collider through Detach.
    if (r.attached && want == r.body && wantChild == isChild && r.trigger == c.isTrigger &&
        r.layer == layer) {
        return;
    }
    // The old place is cleared with the old values still in the record; the new ones are written
    // afterwards.
    Detach(r);
    r.body = want;
    r.trigger = c.isTrigger;
    r.layer = layer;
    if (wantChild) {
        want->children.push_back(&r);
        want->rebuild = true;
    }
    r.attached = true;
}

// Makes a new Bullet shape for g and swaps it in. The old shape is parked rather than freed, since
// a compound may point at it until RebuildBody has run.
void PhysicsCore::BuildShape(ColliderRecord& r, const Collider::Geometry& g) {
    std::unique_ptr<btCollisionShape> shape;
    switch (g.kind) {
    case Collider::Geometry::Kind::Box: {
        Vec3 h = glm::max(g.halfExtents, Vec3(0));
        auto box = std::make_unique<btBoxShape>(ToBt(h));
        float thinnest = std::min({h.x, h.y, h.z});
        // Half extents (0.5, 0.1, 0.5) give a margin of 0.1 * 0.25 = 0.025, while a cube with half
        // extents of 0.5 would reach 0.125 and is held at 0.04.
        box->setMargin(std::min(kBoxMargin, thinnest * 0.25f));
        shape = std::move(box);
        break;
    }
    case Collider::Geometry::Kind::Sphere:
        shape = std::make_unique<btSphereShape>(std::max(g.radius, kSmallest));
        break;
    case Collider::Geometry::Kind::Capsule: {
        float radius = std::max(g.radius, kSmallest);
        // Bullet wants the distance between the cap centres, without the caps: halfLength 0.5 with
        // radius 0.5 passes 1 for a capsule 2 long.
        float length = 2 * g.halfLength;
        if (g.axis == 0) {
            shape = std::make_unique<btCapsuleShapeX>(radius, length);
        } else if (g.axis == 2) {
            shape = std::make_unique<btCapsuleShapeZ>(radius, length);
        } else {
            shape = std::make_unique<btCapsuleShape>(radius, length);
        }
        break;
    }
    case Collider::Geometry::Kind::Mesh: {
        const auto& v = g.mesh->vertices();
        const auto& idx = g.mesh->indices();
        // Without triangles there is no tree to build; the empty shape collides with nothing.
        if (idx.empty()) {
            shape = std::make_unique<btEmptyShape>();
            break;
        }
        // The object's scale is baked into the triangles; its pose moves the collision object.
        auto triangles = std::make_unique<btTriangleMesh>();
        // The bound i + 2 leaves out an unfinished triangle at the end. For a mesh, halfExtents
        // holds the object's scale.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            triangles->addTriangle(ToBt(v[idx[i]] * g.halfExtents),
                                   ToBt(v[idx[i + 1]] * g.halfExtents),
                                   ToBt(v[idx[i + 2]] * g.halfExtents));
        }
        shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
        // The Bullet shape does not copy its triangles but reads them from this object. The old
        // triangles therefore have to stay alive as long as the old shape does.
        retiredMeshes.push_back(std::move(r.triangles));
        r.triangles = std::move(triangles);
        break;
    }
    }
    if (r.object) {
        // Pairs keep algorithms made for the old shape: take the object out while it changes.
        RemoveFromWorld(*r.object, false);
        r.object->setCollisionShape(shape.get());
        AddToWorld(*r.object, false);
    }
    // A solid child is reached through its body's compound, which still refers to the old shape,
    // so the compound has to be rebuilt.
    if (r.body && !r.object) {
        r.body->rebuild = true;
    }
    retiredShapes.push_back(std::move(r.shape));
    r.shape = std::move(shape);
    r.key = KeyOf(g);
}

// Places a collider that has a collision object of its own, creating the object on first use. Its
// shape must have been built before this.
void PhysicsCore::PlaceOwnObject(ColliderRecord& r, const Collider::Geometry& g) {
    btTransform t(ToBt(g.rotation), ToBt(g.center));
    if (!r.object) {
        r.object = std::make_unique<btCollisionObject>();
        r.object->setCollisionShape(r.shape.get());
        r.object->setUserPointer(&r.owner);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (r.trigger) {
            // Overlaps are still found and reported, but the solver pushes nothing apart.
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        r.object->setCollisionFlags(flags);
        r.object->setWorldTransform(t);
        r.object->setInterpolationWorldTransform(t);
        r.object->setActivationState(ISLAND_SLEEPING);
        // Adding comes after the rest because it computes the box from the shape and pose and runs
        // PairFilter on the user pointer.
        AddToWorld(*r.object, false);
    } else {
        r.object->setWorldTransform(t);
        r.object->setInterpolationWorldTransform(t);
        // The object sleeps, so the step would not refresh its box; without this call it would
        // still be found at its old place.
        dynamics->updateSingleAabb(r.object.get());
    }
    r.object->setFriction(r.collider->friction);
    r.object->setRestitution(r.collider->bounciness);
}

// Brings the simulation in line with the scene in three stages: colliders, then bodies, then the
// disposal of old shapes. Bodies come second because RebuildBody needs the children lists and
// shapes that the first stage prepares. When nothing has changed, a collider costs a few
// comparisons.
void PhysicsCore::Sync() {
    // The body a collider moves with changes only with the bodies, the colliders or a parent;
    // looking for it up the tree each step was a tenth of the simulation's time.
    if (uint64_t hierarchy = SceneObject::hierarchyVersion(); hierarchy != seenHierarchy) {
        seenHierarchy = hierarchy;
        topologyChanged = true;
    }
    for (ColliderRecord* rp : colliderOrder) {
        ColliderRecord& r = *rp;
        Collider& c = *r.collider;
        const SceneObject& o = c.object();
        uint64_t version = o.version();
        bool moved = version != r.version;
        // The conditions besides topologyChanged catch changes that raise no flag: a collider set
        // loose by RemoveBody, a switched isTrigger or a new layer.
        if (topologyChanged || !r.attached || r.trigger != c.isTrigger || r.layer != o.layer()) {
            ResolveAttachment(r);
        }
        // A collider that neither moved nor had its shape fields changed keeps its shape and
        // place: most of a house's colliders never move, and working out their world shape
        // each step was most of the simulation's time.
        Collider::LocalShape local = c.localShape();
        bool reshaped = !r.shape || local != r.local;
        bool child = r.body && !c.isTrigger;
        if (!moved && !reshaped && (child || r.object)) {
            // Material values are no part of the shape, so they are compared on their own. For
            // solid children ApplyBodySettings passes them on with the body.
            if (!child && (r.friction != c.friction || r.bounciness != c.bounciness)) {
                r.object->setFriction(c.friction);
                r.object->setRestitution(c.bounciness);
                r.friction = c.friction;
                r.bounciness = c.bounciness;
            }
            r.version = version;
            continue;
        }
        r.local = local;
        Collider::Geometry g = c.geometry();
        // A second, finer test: a collider that merely moved, or had only its centre changed, has
        // the same key and keeps its shape.
        if (!r.shape || KeyOf(g) != r.key) {
            BuildShape(r, g);
        }
        if (!child) {
            PlaceOwnObject(r, g);
            r.friction = c.friction;
            r.bounciness = c.bounciness;
        } else if (r.body->body) {
            // A child's place in its body changes only when game code moves it there.
            const SceneObject& bo = r.body->rigidbody->object();
            // Expresses the child's pose in the frame of the body's object without scale, since g
            // already has the scale applied. When body and child move together, the result stays
            // the same and no rebuild is needed.
            Quat inv = glm::inverse(bo.rotation());
            Vec3 center = inv * (g.center - bo.position());
            Quat rotation = inv * g.rotation;
            // The pose is derived from world coordinates and carries rounding, so small
            // differences are let pass; an exact comparison would rebuild bodies again and again.
            if (glm::length(center - r.localCenter) > kSmallest ||
                Angle(rotation, r.localRotation) > 0.01f) {
                r.body->rebuild = true;
            }
        }
        r.version = version;
    }
    topologyChanged = false;
    for (auto& [id, bp] : bodies) {
        BodyRecord& b = *bp;
        if (b.rebuild || !b.body) {
            RebuildBody(b);
        } else {
            // Fields of a Rigidbody can change without notice, so they are all passed on in each
            // Sync.
            ApplyBodySettings(b);
        }
        SyncBody(b);
    }
    // No compound points at the old shapes any more, since BuildShape and Detach marked the
    // affected bodies and the loop above has rebuilt them.
    retiredShapes.clear();
    retiredMeshes.clear();
}

// Bullet puts a body's origin at its centre of mass, while the object's origin may lie elsewhere.
// An unrotated object at (5, 0, 0) with centerOfMass (0, 1, 0) gives a body at (5, 1, 0).
// WriteBack does the reverse.
btTransform PhysicsCore::BodyTransformOf(const BodyRecord& b) const {
    const SceneObject& o = b.rigidbody->object();
    Quat q = o.rotation();
    return btTransform(ToBt(q), ToBt(o.position() + q * b.centerOfMass));
}

// Makes the compound, centre of mass and inertia anew from the children, and creates the Bullet
// body if there is none. An existing body keeps its velocity. All the children must have their
// shapes by now.
void PhysicsCore::RebuildBody(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    const SceneObject& o = rb.object();
    // Sorting by id makes the order independent of when each collider was attached. The order
    // matters: it gives the child indices that ColliderOf looks up, and the first child lends the
    // body its material.
    std::sort(b.children.begin(), b.children.end(),
              [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; });
    Quat inv = glm::inverse(o.rotation());
    float totalVolume = 0;
    Vec3 weighted(0);
    std::vector<Collider::Geometry> shapes;
    for (ColliderRecord* c : b.children) {
        Collider::Geometry g = c->collider->geometry();
        c->localCenter = inv * (g.center - o.position());
        c->localRotation = inv * g.rotation;
        // The floor lets a collider of zero size still pull the centre of mass to itself instead
        // of causing a division by zero.
        float v = std::max(Volume(g), kSmallest);
        totalVolume += v;
        weighted += c->localCenter * v;
        shapes.push_back(g);
    }
    // Each centre counts by its volume: volumes 1 and 3 at x = 0 and x = 4 put the centre at (0 *
    // 1 + 4 * 3) / 4 = 3. A body without children turns about its object's origin.
    b.centerOfMass = totalVolume > 0 ? weighted / totalVolume : Vec3(0);

    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.children.size()));
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderRecord* c = b.children[i];
        // Children are placed relative to the centre of mass, because that is where the compound's
        // origin lies.
        btTransform local(ToBt(c->localRotation), ToBt(c->localCenter - b.centerOfMass));
        compound->addChildShape(local, c->shape.get());
        c->childIndex = static_cast<int>(i);
    }
    // Inertia for a mass of 1. It grows in proportion to mass, so ApplyBodySettings can scale it
    // and a change of mass needs no rebuild.
    btVector3 inertia(1, 1, 1);
    // A lone unrotated child sits exactly at the centre of mass, so the formula of its own shape
    // holds. For compounds Bullet uses the inertia of the surrounding box, which is coarser.
    if (b.children.size() == 1 && Angle(b.children[0]->localRotation, Quat(1, 0, 0, 0)) < 0.01f) {
        b.children[0]->shape->calculateLocalInertia(1, inertia);
    } else if (!b.children.empty()) {
        compound->calculateLocalInertia(1, inertia);
    }
    b.unitInertia = glm::max(FromBt(inertia), Vec3(kSmallest));
    if (!b.empty) {
        b.empty = std::make_unique<btEmptyShape>();
    }
    btCollisionShape* shape =
        b.children.empty() ? static_cast<btCollisionShape*>(b.empty.get()) : compound.get();
    if (!b.body) {
        // The mass of 1 holds until ApplyBodySettings sets the real one. No motion state is given;
        // poses are read from and written to the body directly.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, ToBt(b.unitInertia));
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b.owner);
        b.body->setLinearVelocity(ToBt(rb.m_velocity));
        b.body->setAngularVelocity(ToBt(rb.m_angularVelocity));
        b.kinematic = !rb.isKinematic; // forces the first settings through
    } else {
        if (b.inWorld) {
            // Cached pairs were made for the old compound, so the body leaves the world before its
            // shape is exchanged.
            RemoveFromWorld(*b.body, true);
            b.inWorld = false;
        }
        b.body->setCollisionShape(shape);
    }
    // The old compound is freed by this assignment, which is why the body was given its new shape
    // first.
    b.compound = std::move(compound);
    btTransform t = BodyTransformOf(b);
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    // Remembers the pose just used, so that SyncBody does not take it for a move by game code.
    b.version = o.version();
    b.rebuild = false;
    ApplyBodySettings(b);
    // ApplyBodySettings has added the body already if its layer or kinematic state differed; this
    // covers the case where neither did.
    if (!b.inWorld) {
        AddToWorld(*b.body, true);
        b.inWorld = true;
    }
    // A body that slept on its old shape may have lost its support and has to settle again.
    b.body->activate(true);
}

// Passes the Rigidbody's fields on to Bullet. The order matters: mass before gravity, because
// Bullet stores gravity as a force, and the record's fields before the body is added back, because
// PairFilter reads them from there.
void PhysicsCore::ApplyBodySettings(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    int layer = rb.object().layer();
    // These two changes decide which pairs are allowed and how Bullet files the body, so the body
    // is taken out now and added again at the end.
    bool refresh = rb.isKinematic != b.kinematic || layer != b.layer;
    if (refresh && b.inWorld) {
        RemoveFromWorld(body, true);
        b.inWorld = false;
    }
    float mass = std::max(rb.mass, kSmallest);
    if (rb.isKinematic) {
        // When the switch happens, the speed from the time as a dynamic body is cleared.
        if (!b.kinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        // A mass of 0 makes Bullet mark the body as static, so the flags can be corrected only
        // after this call.
        body.setMassProps(0, btVector3(0, 0, 0));
        // Kinematic, not fixed: the library would otherwise leave it out of its moving bodies.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // A unit cube has a unit inertia of 1/6 around each axis; with mass 6 that becomes 1.
        body.setMassProps(mass, ToBt(b.unitInertia * mass));
        // The state that forbids sleep yields to a forced change alone; without this a formerly
        // kinematic body would never fall asleep.
        if (b.kinematic || body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);
            b.stillTime = 0;
        }
    }
    int flags = body.getCollisionFlags();
    flags = b.children.empty() ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                               : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    // The flag keeps Bullet from overwriting the value with the world's gravity when that changes
    // or when the body is added.
    if (rb.useGravity && !rb.isKinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.setLinearFactor(ToBt(FreezeFactor(rb.constraints, kFreezePositionX)));
    body.setAngularFactor(ToBt(FreezeFactor(rb.constraints, kFreezeRotationX)));
    // Drag is applied by the step itself, so that it reads as a share lost per second.
    body.setDamping(0, 0);
    body.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    // Bullet keeps one friction and one bounciness per body, so the child with the lowest id lends
    // its values to the whole.
    if (!b.children.empty()) {
        const Collider& first = *b.children.front()->collider;
        body.setFriction(first.friction);
        body.setRestitution(first.bounciness);
    }
    // Recomputes the inertia in world space, which depends on the mass and rotation set so far.
    body.updateInertiaTensor();
    b.kinematic = rb.isKinematic;
    b.useGravity = rb.useGravity;
    b.mass = mass;
    b.constraints = rb.constraints;
    b.layer = layer;
    // Comes last so that PairFilter meets the new layer and kinematic state in the record.
    if (refresh) {
        AddToWorld(body, true);
        b.inWorld = true;
        if (!b.kinematic) {
            body.activate(true);
        }
    }
}

// Carries poses from the game to the body: first a direct move of the object, then a requested
// movePosition or moveRotation, which wins if both occurred.
void PhysicsCore::SyncBody(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    const SceneObject& o = rb.object();
    // WriteBack and RebuildBody store the version they leave behind, so a difference means that
    // someone else moved the object. The velocity stays as it was.
    if (o.version() != b.version) {
        // Game code moved the object: the body goes there at once.
        btTransform t = BodyTransformOf(b);
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        if (!b.kinematic) {
            body.activate(true);
        }
        b.version = o.version();
        b.stillTime = 0;
    }
    if (rb.m_movePosition || rb.m_moveRotation) {
        btTransform t = body.getWorldTransform();
        // A request may name just a position or just a rotation; the other half comes from the
        // body's present pose. The position is that of the object's origin, so the centre of mass
        // is taken off here and added back below with the new rotation.
        Quat q = rb.m_moveRotation ? *rb.m_moveRotation : FromBt(t.getRotation());
        Vec3 p = rb.m_movePosition
                     ? *rb.m_movePosition
                     : FromBt(t.getOrigin()) - FromBt(t.getRotation()) * b.centerOfMass;
        btTransform target(ToBt(q), ToBt(p + q * b.centerOfMass));
        // For a kinematic body Bullet derives the velocity from the gap between this pose and the
        // interpolation pose, which is left behind: a move of 0.1 in a step of 0.02 pushes others
        // at a speed of 5.
        body.setWorldTransform(target);
        if (!b.kinematic) {
            // A dynamic body is put there; a kinematic one sweeps from where it was.
            body.setInterpolationWorldTransform(target);
        }
        body.activate(true);
        rb.m_movePosition.reset();
        rb.m_moveRotation.reset();
        // Tells StepOnce to write the pose back to the object, which it does for no other
        // kinematic bodies.
        b.swept = true;
        b.stillTime = 0;
    }
}

// Carries the simulated pose to the object, taking the rotated centre of mass off again: a body at
// (5, 1, 0) with centerOfMass (0, 1, 0) puts an unrotated object at (5, 0, 0).
void PhysicsCore::WriteBack(BodyRecord& b) {
    SceneObject& o = b.rigidbody->object();
    const btTransform& t = b.body->getWorldTransform();
    Quat q = FromBt(t.getRotation());
    o.SetPositionAndRotation(FromBt(t.getOrigin()) - q * b.centerOfMass, q);
    b.version = o.version();
    // Its colliders moved with it; that is no move by game code. They are its compound's
    // children (every other collider has an object of its own once synced).
    for (ColliderRecord* c : b.children) {
        if (c->body == &b && !c->object) {
            c->version = c->collider->object().version();
        }
    }
}

// --- Stepping ---

void PhysicsCore::StepOnce(float dt) {
    stepDelta = dt;
    Sync();
    for (auto& [id, bp] : bodies) {
        BodyRecord& b = *bp;
        btRigidBody& body = *b.body;
        Rigidbody& rb = *b.rigidbody;
        // Dividing by 1 + drag * dt can slow a body but never turn it round, however large the
        // drag: drag 1 at dt 0.02 leaves 1 / 1.02, about 98 percent. Negative drag counts as 0.
        if (!b.kinematic && body.isActive()) {
            // Frozen axes hold even against velocities set by game code.
            btVector3 v = body.getLinearVelocity() * body.getLinearFactor() *
                          (1.f / (1.f + std::max(0.f, rb.drag) * dt));
            btVector3 w = body.getAngularVelocity() * body.getAngularFactor() *
                          (1.f / (1.f + std::max(0.f, rb.angularDrag) * dt));
            body.setLinearVelocity(v);
            body.setAngularVelocity(w);
        }
        // Forces gathered since the last step wake a sleeping body. They are cleared below for
        // kinematic bodies too, so none is left over for a later switch to dynamic.
        if (!b.kinematic && (glm::length(b.force) > 0 || glm::length(b.torque) > 0)) {
            body.applyCentralForce(ToBt(b.force));
            body.applyTorque(ToBt(b.torque));
            body.activate(true);
        }
        b.force = Vec3(0);
        b.torque = Vec3(0);
        if (b.kinematic && !b.swept) {
            b.stillTime += dt;
        }
        // Kept from before the solver runs, because afterwards the impact has already changed the
        // velocities. VelocityAt uses these to report how the bodies met.
        b.stepVelocity = FromBt(body.getLinearVelocity());
        b.stepAngularVelocity = FromBt(body.getAngularVelocity());
    }
    // With 0 substeps Bullet advances by exactly dt at once and keeps no time of its own;
    // OnFixedPhase does the dividing.
    dynamics->stepSimulation(dt, 0);
    for (auto& [id, bp] : bodies) {
        BodyRecord& b = *bp;
        // Sleeping bodies are left alone, so their objects keep their version and Sync can pass
        // over them.
        if ((!b.kinematic && b.body->isActive()) || (b.kinematic && b.swept)) {
            WriteBack(b);
        }
        b.swept = false;
    }
    // The new pairs are in place before listeners run, so a collider disabled during a call is
    // removed from the current map and not from the old one.
    auto previous = std::move(pairs);
    pairs = FindContacts();
    Notify(previous);
}

// Finds the collider behind a contact. An object of its own has just one, whatever the index says;
// in a compound the index is the place in the children list. The result is null when the index
// fits no child.
ColliderRecord* PhysicsCore::ColliderOf(const btCollisionObject* o, int childIndex) const {
    auto* owner = static_cast<const ObjectOwner*>(o->getUserPointer());
    if (owner->collider) {
        return owner->collider;
    }
    const auto& list = owner->body->children;
    // With a single child a missing index leaves no doubt about which one was hit.
    if (childIndex < 0 && list.size() == 1) {
        childIndex = 0;
    }
    if (childIndex < 0 || childIndex >= static_cast<int>(list.size())) {
        return nullptr;
    }
    return list[static_cast<size_t>(childIndex)];
}

// The speed of a point fixed to the body: its own velocity plus the share from spinning. A spin of
// (0, 0, 2) moves a point 1 to the right of the centre with (0, 2, 0). Without a body it is zero.
Vec3 PhysicsCore::VelocityAt(const BodyRecord* b, const Vec3& point) const {
    if (!b || !b->body) {
        return Vec3(0);
    }
    Vec3 com = FromBt(b->body->getCenterOfMassPosition());
    return b->stepVelocity + glm::cross(b->stepAngularVelocity, point - com);
}

// Gathers Bullet's contact points into one entry per pair of colliders, so bodies with several
// children yield several entries. A pair whose points are all too far apart gets none.
std::map<PairKey, PairState> PhysicsCore::FindContacts() {
    std::map<PairKey, PairState> found;
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() >= kContactOffset) {
                continue;
            }
            ColliderRecord* c0 = ColliderOf(m->getBody0(), pt.m_index0);
            ColliderRecord* c1 = ColliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) {
                continue;
            }
            // Bullet may list the two in either order. Sorting by id gives a pair the same key in
            // every step, which Notify needs to tell stay from enter.
            bool firstIsA = c0->id < c1->id;
            ColliderRecord* a = firstIsA ? c0 : c1;
            ColliderRecord* b = firstIsA ? c1 : c0;
            PairKey key{a->id, b->id};
            auto [it, added] = found.try_emplace(key);
            PairState& s = it->second;
            if (added) {
                s.a = Ref<Collider>(a->collider);
                s.b = Ref<Collider>(b->collider);
                s.trigger = a->trigger || b->trigger;
            }
            // For triggers the entry itself is enough; their calls pass no points.
            if (s.trigger) {
                continue;
            }
            Vec3 point =
                (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            // The library's normal points from body 1 towards body 0.
            Vec3 normal = FromBt(pt.m_normalWorldOnB) * (firstIsA ? 1.f : -1.f);
            s.contacts.push_back({point, normal, pt.getDistance(), a->collider, b->collider});
            // The first accepted point stands for the whole pair; later points add to the contacts
            // but leave the velocity alone.
            if (s.contacts.size() == 1) {
                s.relativeVelocity = VelocityAt(a->body, point) - VelocityAt(b->body, point);
            }
        }
    }
    return found;
}

// Compares the pairs of two steps: gone means exit, new means enter, in both means stay. Work
// lists are drawn up before the first call, because listeners can change pairs at any moment.
void PhysicsCore::Notify(const std::map<PairKey, PairState>& previous) {
    struct Pending {
        PairKey key;
        int kind; // 0 enter, 1 stay, 2 exit
    };
    std::vector<Pending> order;
    order.reserve(pairs.size());
    std::vector<PairState> exits;
    for (auto& [key, state] : previous) {
        if (!pairs.count(key)) {
            exits.push_back(state);
        }
    }
    for (auto& [key, state] : pairs) {
        order.push_back({key, previous.count(key) ? 1 : 0});
    }
    // Exits go out before enters and stays, so a listener that moves from one thing to the next
    // hears of leaving first.
    for (auto& e : exits) {
        Deliver(e, 2, nullptr);
    }
    for (auto& p : order) {
        // A listener may have disabled one of the two meanwhile (its exit has gone out then).
        auto it = pairs.find(p.key);
        if (it == pairs.end()) {
            continue;
        }
        // Most things at rest touch something that nobody listens to: those pairs are not copied.
        Collider* a = it->second.a.get();
        Collider* b = it->second.b.get();
        if (!a || !b || (!Heard(*a) && !Heard(*b))) {
            continue;
        }
        // The call may erase the entry from the map, so Deliver works on a copy.
        PairState copy = it->second;
        Deliver(copy, p.kind, &p.key);
    }
}

// Tells both sides of a pair, a first. The key is passed for enter and stay, whose pairs must
// still be in the map before the second side is called; exits pass null.
void PhysicsCore::Deliver(const PairState& pair, int kind, const PairKey* key) {
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    if (!a || !b) {
        return;
    }
    DeliverSide(*a, *b, pair, true, kind);
    // The first side may have destroyed the other, or ended the pair (its exit went out then).
    if (!pair.a.get() || !pair.b.get() || (key && !pairs.count(*key))) {
        return;
    }
    DeliverSide(*b, *a, pair, false, kind);
}

// Calls the listeners on the collider's object and then those on its body's object, if that is
// another one. Enter, stay and exit are kinds 0, 1 and 2.
void PhysicsCore::DeliverSide(Collider& self, Collider& other, const PairState& pair, bool selfIsA,
                              int kind) {
    std::vector<SceneObject*> targets{&self.object()};
    Rigidbody* ownBody = self.attachedRigidbody();
    if (ownBody && &ownBody->object() != &self.object()) {
        targets.push_back(&ownBody->object());
    }
    Collision collision;
    if (!pair.trigger) {
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        collision.thisCollider = &self;
        // The pair is stored as seen from a. For b the velocity, the normals and the two collider
        // pointers are turned round.
        collision.relativeVelocity = selfIsA ? pair.relativeVelocity : -pair.relativeVelocity;
        if (kind != 2) {
            collision.contacts = pair.contacts;
            if (!selfIsA) {
                for (auto& c : collision.contacts) {
                    c.normal = -c.normal;
                    std::swap(c.thisCollider, c.otherCollider);
                }
            }
        }
    }
    static constexpr const char* kTriggerCalls[] = {"OnTriggerEnter", "OnTriggerStay",
                                                    "OnTriggerExit"};
    static constexpr const char* kCollisionCalls[] = {"OnCollisionEnter", "OnCollisionStay",
                                                      "OnCollisionExit"};
    // These notice when a listener destroys one of the colliders, after which the remaining
    // listeners are skipped and the bare references are not used again.
    Ref<Collider> selfRef(&self);
    Ref<Collider> otherRef(&other);
    for (SceneObject* target : targets) {
        Ref<SceneObject> targetRef(target);
        // Handles are collected first because a listener may add or remove components, which would
        // upset a loop over the object's own list.
        std::vector<std::weak_ptr<Handle>> listeners;
        for (auto& c : target->components()) {
            if (dynamic_cast<PhysicsListener*>(c.get())) {
                listeners.push_back(c->handle());
            }
        }
        for (auto& w : listeners) {
            auto h = w.lock();
            // Checked anew before each call, since an earlier listener may have changed any of it.
            // targetRef comes before activeInHierarchy so that a destroyed object is not touched.
            if (!h || !h->target || !selfRef || !otherRef || !targetRef ||
                !target->activeInHierarchy()) {
                continue;
            }
            auto* component = static_cast<Component*>(h->target);
            if (!component->enabled() || !component->created()) {
                continue;
            }
            auto* listener = dynamic_cast<PhysicsListener*>(component);
            const char* where = pair.trigger ? kTriggerCalls[kind] : kCollisionCalls[kind];
            owner.m_world.Guard(where, component, [&] {
                if (pair.trigger) {
                    switch (kind) {
                    case 0:
                        listener->OnTriggerEnter(other);
                        break;
                    case 1:
                        listener->OnTriggerStay(other);
                        break;
                    default:
                        listener->OnTriggerExit(other);
                        break;
                    }
                } else {
                    switch (kind) {
                    case 0:
                        listener->OnCollisionEnter(collision);
                        break;
                    case 1:
                        listener->OnCollisionStay(collision);
                        break;
                    default:
                        listener->OnCollisionExit(collision);
                        break;
                    }
                }
            });
        }
    }
}

// --- PhysicsWorld ---

PhysicsWorld& PhysicsWorld::Of(World& world) {
    return *SharedOf(world);
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::SharedOf(World& world) {
    auto& entries = Registry();
    std::erase_if(entries, [](const Entry& e) { return e.physics.expired(); });
    // Expired entries are gone by now, so a match can be locked without getting null.
    for (auto& e : entries) {
        if (e.world == &world) {
            return e.physics.lock();
        }
    }
    auto physics = std::make_shared<PhysicsWorld>(world);
    // The world's phase list keeps the physics alive exactly as long as the world itself.
    world.AddPhase(FramePhase::FixedStep, [physics](float dt) { physics->OnFixedPhase(dt); });
    entries.push_back({&world, physics});
    return physics;
}

PhysicsWorld::PhysicsWorld(World& world)
    : m_world(world), m_impl(std::make_unique<PhysicsCore>(*this)) {}

// Defined here because destroying the unique_ptr needs the full PhysicsCore type, which the header
// only declares.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const {
    return m_impl->gravity;
}

// Sleeping bodies get the new value but are not woken. Bodies that Bullet does not know yet
// receive it from ApplyBodySettings.
void PhysicsWorld::SetGravity(const Vec3& g) {
    PhysicsCore& s = *m_impl;
    s.gravity = g;
    s.dynamics->setGravity(ToBt(g));
    // The library updates only awake bodies; sleeping ones must fall the new way when woken.
    for (auto& [id, b] : s.bodies) {
        if (b->body && b->useGravity && !b->kinematic) {
            b->body->setGravity(ToBt(g));
        }
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) {
        log::Error("Physics::IgnoreLayerCollision - No layer {} or {}", a, b);
        return;
    }
    PhysicsCore& s = *m_impl;
    // The matrix is kept symmetric so that the order of the layers does not matter: ignoring 3 and
    // 5 sets bit 5 in row 3 and bit 3 in row 5.
    auto set = [&](int row, int column) {
        uint32_t bit = 1u << column;
        auto& r = s.ignoreMatrix[static_cast<size_t>(row)];
        r = ignore ? (r | bit) : (r & ~bit);
    };
    set(a, b);
    set(b, a);
    // Pairs already found were let through by the old matrix: find them all again.
    for (auto& [id, c] : s.colliders) {
        if (c->object) {
            s.RemoveFromWorld(*c->object, false);
            s.AddToWorld(*c->object, false);
        }
    }
    for (auto& [id, body] : s.bodies) {
        if (body->inWorld) {
            s.RemoveFromWorld(*body->body, true);
            s.AddToWorld(*body->body, true);
            if (!body->kinematic) {
                // A body may have been resting on something it now ignores, so it has to be awake
                // to fall.
                body->body->activate(true);
            }
        }
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return m_impl->Ignored(a, b);
}

void PhysicsWorld::SyncTransforms() {
    m_impl->Sync();
}

// A dt of zero or less is ignored; drag, forces and notifications wait for a real step.
void PhysicsWorld::Step(float dt) {
    if (dt > 0) {
        m_impl->StepOnce(dt);
    }
}

// Divides the frame's game time into steps of equal length and carries the rest over: 0.05 with a
// fixed step of 0.02 runs two steps and leaves 0.01.
void PhysicsWorld::OnFixedPhase(float gameDelta) {
    float fixed = m_world.time().fixedDeltaTime;
    if (fixed <= 0 || gameDelta <= 0) {
        return;
    }
    m_accumulated += gameDelta;
    // With a step of 0.02 the threshold is 0.01998, so 0.019999 still counts as a full step. The
    // subtraction then falls just below zero and is held at 0.
    while (m_accumulated >= fixed * (1 - kStepSlack)) {
        // Taken off before the step runs, so that listeners asking for pendingTime do not count
        // the step they are in.
        m_accumulated = std::max(0.f, m_accumulated - fixed);
        Step(fixed);
    }
}

// The list is sorted, so its first entry is the nearest. On a miss hit keeps its former content.
bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
    auto hits = RaycastAll(ray, maxDistance, mask, triggers);
    if (hits.empty()) {
        return false;
    }
    hit = hits.front();
    return true;
}

// Tests each registered collider in turn with its geometry of this moment, so it needs no Sync and
// sees moves made in the same frame. The cost grows with the number of colliders.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
    bool withTriggers = triggers == QueryTriggers::Collide ||
                        (triggers == QueryTriggers::UseGlobal && m_queriesHitTriggers);
    std::vector<RaycastHit> hits;
    for (auto& [id, r] : m_impl->colliders) {
        Collider& c = *r->collider;
        if (c.destroyed() || !c.isActiveAndEnabled() || (c.isTrigger && !withTriggers) ||
            !Layers::Contains(mask, c.object().layer())) {
            continue;
        }
        float distance = 0;
        Vec3 normal(0);
        if (RaycastGeometry(c.geometry(), ray, maxDistance, distance, normal)) {
            RaycastHit h;
            // The direction is normalised because distance is in world units, whatever length the
            // caller's direction has.
            h.point = ray.origin + SafeNormalize(ray.direction) * distance;
            h.normal = normal;
            h.distance = distance;
            h.collider = Ref<Collider>(&c);
            hits.push_back(std::move(h));
        }
    }
    // A stable sort keeps hits at equal distance in the order in which they were found, instead of
    // an arbitrary one.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance < y.distance;
    });
    return hits;
}

// The record pointer doubles as the mark of being registered, so adding twice or removing twice
// does nothing.
void PhysicsWorld::Add(Collider& c) {
    if (!c.m_record) {
        m_impl->AddCollider(c);
    }
}

void PhysicsWorld::Remove(Collider& c, bool notify) {
    if (c.m_record) {
        m_impl->RemoveCollider(*c.m_record, notify);
    }
}

void PhysicsWorld::Add(Rigidbody& rb) {
    if (!rb.m_record) {
        m_impl->AddBody(rb);
    }
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    if (rb.m_record) {
        m_impl->RemoveBody(*rb.m_record);
    }
}

// Creates the physics of the current World if this is the first time anyone asks for it.
PhysicsWorld& Physics::world() {
    return PhysicsWorld::Of(World::Current());
}

void RegisterPhysicsComponents() {
    auto& registry = ComponentRegistry::Instance();
    registry.Add<BoxCollider>();
    registry.Add<SphereCollider>();
    registry.Add<CapsuleCollider>();
    registry.Add<MeshCollider>();
    registry.Add<Rigidbody>();
}

} // namespace nuppi
