// Colliders: the solid or trigger shapes of scene objects that rays hit and bodies rest on.
//
// A collider follows its object's transform (scaled by it) with an offset `center` in the
// object's own space. While it is enabled and its object active it takes part in ray casts,
// triggers and contacts; a collider under a Rigidbody (on the same object or an ancestor) moves
// with that body, any other one is fixed in place until game code moves its object. Fields may be
// changed at any time: ray casts see the change at once, the simulation at its next step.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace nuppi {

// A distance for "as far as the ray goes".
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class Collider;
class MeshCollider;
class PhysicsWorld;
struct PhysicsCore;
class Rigidbody;
struct ColliderRecord;

// One hit of a ray cast. The collider reference reads as empty once that collider is destroyed.
struct RaycastHit {
    Vec3 point{0};
    // The surface normal at the hit, pointing out of the collider.
    Vec3 normal{0};
    float distance = 0;
    Ref<Collider> collider;

    SceneObject& object() const;
    // The body the collider moves with, or nullptr.
    Rigidbody* rigidbody() const;
};

class Collider : public Component {
    NUPPI_COMPONENT(Collider, Component)
public:
    // Offset of the shape from the object's origin, in the object's own (scaled) space.
    Vec3 center{0};
    // A trigger reports what passes through it and stops nothing.
    bool isTrigger = false;
    // Surface material: sliding resistance (0 = ice) and bounce (0 = none, 1 = fully elastic).
    float friction = 0.6f;
    float bounciness = 0.f;

    ~Collider() override;
    void Fields(FieldVisitor& v) override;

    // The shape in world space, scale applied.
    struct Geometry {
        enum class Kind { Box, Sphere, Capsule, Mesh };
        Kind kind = Kind::Box;
        Vec3 center{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 halfExtents{0};  // box
        float radius = 0;     // sphere, capsule
        float halfLength = 0; // capsule: half the distance between its two cap centres
        int axis = 1;         // capsule: 0 x, 1 y, 2 z in the object's space
        // Mesh: its triangles in the object's space, the object's scale in halfExtents and its
        // whole object-to-world matrix.
        const MeshCollider* mesh = nullptr;
        Mat4 toWorld{1};
    };
    virtual Geometry geometry() const = 0;
    // The collider's own say in its shape, before its object's transform: while neither this
    // nor the transform changes, neither does the shape, and the simulation need not look again.
    struct LocalShape {
        Vec3 center{0};
        Vec4 size{0};
        uint64_t revision = 0;
        bool operator==(const LocalShape&) const = default;
    };
    virtual LocalShape localShape() const = 0;

    // The world-space box around the shape.
    Bounds bounds() const;
    // A ray against this collider alone (layers and triggers do not matter). Like every ray cast,
    // it misses a shape that it starts inside, and a disabled collider or inactive object.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfiniteDistance) const;
    // The body this collider moves with: the nearest enabled Rigidbody on its object or above.
    Rigidbody* attachedRigidbody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsCore;
    std::weak_ptr<PhysicsWorld> m_physics;
    ColliderRecord* m_record = nullptr;
};

// Ray casts against a bare shape, for the world's queries: false when the ray starts inside or
// misses within maxDistance.
bool RaycastGeometry(const Collider::Geometry& g, const Ray& ray, float maxDistance,
                     float& distance, Vec3& normal);
Bounds GeometryBounds(const Collider::Geometry& g);

class BoxCollider final : public Collider {
    NUPPI_COMPONENT(BoxCollider, Collider)
public:
    Vec3 size{1};
    void Fields(FieldVisitor& v) override;
    Geometry geometry() const override;
    LocalShape localShape() const override { return {center, Vec4(size, 0), 0}; }
};

class SphereCollider final : public Collider {
    NUPPI_COMPONENT(SphereCollider, Collider)
public:
    float radius = 0.5f;
    void Fields(FieldVisitor& v) override;
    Geometry geometry() const override;
    LocalShape localShape() const override { return {center, Vec4(radius, 0, 0, 0), 0}; }
};

// A capsule along one axis of its object: `height` is its whole length, caps included, and never
// less than its diameter.
class CapsuleCollider final : public Collider {
    NUPPI_COMPONENT(CapsuleCollider, Collider)
public:
    enum class Direction { X, Y, Z };
    float radius = 0.5f;
    float height = 2.f;
    Direction direction = Direction::Y;
    void Fields(FieldVisitor& v) override;
    Geometry geometry() const override;
    LocalShape localShape() const override {
        return {center, Vec4(radius, height, static_cast<float>(direction), 0), 0};
    }
};

// Triangles in the object's space, hit from either side. Rays, triggers and contacts see it; it
// never moves with a Rigidbody's simulation (a body under it carries it along as a fixed shape
// moved each step), so bodies should use the primitive colliders.
class MeshCollider final : public Collider {
    NUPPI_COMPONENT(MeshCollider, Collider)
public:
    // Three indices per triangle; indices past the vertices are dropped.
    void SetTriangles(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vec3>& vertices() const { return m_vertices; }
    const std::vector<uint32_t>& indices() const { return m_indices; }
    // Counts changes of the triangles.
    uint64_t revision() const { return m_revision; }
    Geometry geometry() const override;
    LocalShape localShape() const override { return {center, Vec4(0), m_revision}; }

private:
    std::vector<Vec3> m_vertices;
    std::vector<uint32_t> m_indices;
    uint64_t m_revision = 0;
};

} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::CapsuleCollider::Direction, "X", "Y", "Z")
