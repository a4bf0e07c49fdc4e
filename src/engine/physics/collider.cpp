/*
 * Describes colliders as plain world-space geometry and answers ray and extent questions from it.
 * Each shape's geometry() folds its fields and its object's transform into a Geometry on every
 * call, so results follow the object without a cache; the free functions then switch on the kind
 * and need no collider, except that a mesh is read through a pointer. Enabling registers a
 * collider with its world's physics, disabling or destroying removes it, and Raycast answers only
 * while a physics record exists.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"

#include <cmath>

namespace nuppi {
namespace {

float MaxComponent(const Vec3& v) {
    return std::max({v.x, v.y, v.z});
}

Vec3 AxisVector(int axis) {
    Vec3 v(0);
    v[axis] = 1;
    return v;
}

// The nearest entry of a ray into a sphere, for a ray that starts outside it.
bool EnterSphere(const Vec3& c, float r, const Ray& ray, float& t) {
    // Solves t*t + 2*b*t + cc = 0, which has no leading factor only because the direction has unit
    // length. A sphere of radius 1 centred 5 ahead gives b = -5, cc = 24, disc = 1 and t = 4.
    Vec3 oc = ray.origin - c;
    float b = glm::dot(oc, ray.direction);
    float cc = glm::dot(oc, oc) - r * r;
    float disc = b * b - cc;
    if (disc < 0) {
        return false;
    }
    // The smaller root is the entry; it is negative when the sphere lies behind the ray.
    t = -b - std::sqrt(disc);
    return t >= 0;
}

bool RaycastBox(const Collider::Geometry& g, const Ray& ray, float maxDistance, float& distance,
                Vec3& normal) {
    // Works in the box's own frame, where each pair of faces is a slab along one axis. Only
    // rotation and translation are undone, since halfExtents already holds the scale, so distances
    // remain world units.
    Quat inv = glm::inverse(g.rotation);
    Vec3 o = inv * (ray.origin - g.center);
    Vec3 d = inv * ray.direction;
    const Vec3& h = g.halfExtents;
    if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) {
        return false; // starts inside
    }
    float tNear = -kInfiniteDistance;
    float tFar = kInfiniteDistance;
    int nearAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up. Outside the slab the ray can
        // never enter, inside it the axis sets no limit.
        if (std::abs(d[i]) < kEpsilon) {
            if (std::abs(o[i]) > h[i]) {
                return false;
            }
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // The ray is in the box once it has entered all slabs and before it leaves one, so the
        // latest entry counts, and its axis names the face that was hit. Entries at 2 and 3 with
        // exits at 6 and 2.5 miss, since 3 > 2.5.
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) {
            return false;
        }
    }
    // A negative entry means the box is behind the origin, as a start inside was ruled out above.
    if (nearAxis < 0 || tNear < 0 || tNear > maxDistance) {
        return false;
    }
    Vec3 n(0);
    // The face entered looks against the ray: moving along +x hits the -x face.
    n[nearAxis] = d[nearAxis] > 0 ? -1.f : 1.f;
    distance = tNear;
    normal = g.rotation * n;
    return true;
}

bool RaycastSphere(const Collider::Geometry& g, const Ray& ray, float maxDistance, float& distance,
                   Vec3& normal) {
    // A start inside or on the surface is no hit, as for the box and the capsule.
    if (glm::length(ray.origin - g.center) <= g.radius) {
        return false;
    }
    float t = 0;
    if (!EnterSphere(g.center, g.radius, ray, t) || t > maxDistance) {
        return false;
    }
    distance = t;
    normal = SafeNormalize(ray.GetPoint(t) - g.center);
    return true;
}

bool RaycastCapsule(const Collider::Geometry& g, const Ray& ray, float maxDistance, float& distance,
                    Vec3& normal) {
    Vec3 u = g.rotation * AxisVector(g.axis);
    // p0 and p0 + u * length are the centres of the round ends, so the capsule reaches one radius
    // further at each end.
    Vec3 p0 = g.center - u * g.halfLength;
    float length = 2 * g.halfLength;
    auto closestOnAxis = [&](const Vec3& p) {
        return p0 + u * std::clamp(glm::dot(p - p0, u), 0.f, length);
    };
    if (glm::length(ray.origin - closestOnAxis(ray.origin)) <= g.radius) {
        return false;
    }
    // The union of a cylinder and two spheres: the first entry into any of them.
    float best = kInfiniteDistance;
    Vec3 oc = ray.origin - p0;
    // Removing the part along the axis leaves a circle test in the plane across it. The remaining
    // direction is shorter than 1 in general, so the quadratic keeps its factor a.
    Vec3 dPerp = ray.direction - u * glm::dot(ray.direction, u);
    Vec3 ocPerp = oc - u * glm::dot(oc, u);
    float a = glm::dot(dPerp, dPerp);
    // A ray along the axis never crosses the side and can only enter through an end.
    if (a > kEpsilon) {
        float b = glm::dot(ocPerp, dPerp);
        float c = glm::dot(ocPerp, ocPerp) - g.radius * g.radius;
        float disc = b * b - a * c;
        if (disc >= 0) {
            float t = (-b - std::sqrt(disc)) / a;
            // The quadratic is for an endless cylinder; s is the hit's place along the axis, and
            // one beyond either end is left to the spheres.
            float s = glm::dot(oc + ray.direction * t, u);
            if (t >= 0 && s >= 0 && s <= length) {
                best = t;
            }
        }
    }
    for (const Vec3& cap : {p0, p0 + u * length}) {
        float t = 0;
        // A sphere entry buried inside the cylinder does no harm: the ray crossed the side
        // earlier, so best is already smaller.
        if (EnterSphere(cap, g.radius, ray, t) && t < best) {
            best = t;
        }
    }
    if (best > maxDistance) {
        return false;
    }
    distance = best;
    Vec3 p = ray.GetPoint(best);
    // Measured from the nearest axis point, which gives the right normal on the side and on both
    // ends.
    normal = SafeNormalize(p - closestOnAxis(p));
    return true;
}

// The nearest triangle crossed, either side facing; worked in the object's space, where the
// triangles are, and measured back in the world.
bool RaycastMesh(const Collider::Geometry& g, const Ray& ray, float maxDistance, float& distance,
                 Vec3& normal) {
    if (!g.mesh) {
        return false;
    }
    Mat4 toLocal = glm::inverse(g.toWorld);
    Vec3 o = Vec3(toLocal * Vec4(ray.origin, 1));
    // The w of 0 leaves out translation. The direction is not normalised again, so t means the
    // same place on the ray in both spaces and triangles can be compared by it under any scale.
    Vec3 d = Vec3(toLocal * Vec4(ray.direction, 0));
    const auto& v = g.mesh->vertices();
    const auto& idx = g.mesh->indices();
    float best = kInfiniteDistance;
    Vec3 bestNormal(0);
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        // Indices are not checked here; SetTriangles has already dropped triangles that point past
        // the vertices.
        const Vec3& a = v[idx[i]];
        Vec3 e1 = v[idx[i + 1]] - a;
        Vec3 e2 = v[idx[i + 2]] - a;
        Vec3 p = glm::cross(d, e2);
        float det = glm::dot(e1, p);
        // Near zero the ray runs along the triangle's plane or the triangle has no area. Testing
        // the absolute value lets both facings through.
        if (std::abs(det) < 1e-12f) {
            continue;
        }
        float inv = 1.f / det;
        Vec3 s = o - a;
        // u and w are the weights of the second and third corners; the point lies in the triangle
        // when neither is negative and their sum is at most 1.
        float u = glm::dot(s, p) * inv;
        if (u < 0 || u > 1) {
            continue;
        }
        Vec3 q = glm::cross(s, e1);
        float w = glm::dot(d, q) * inv;
        if (w < 0 || u + w > 1) {
            continue;
        }
        float t = glm::dot(e2, q) * inv; // in units of the local direction
        // Unlike the other shapes there is no test for a start inside, so a ray from within a
        // closed mesh hits its far wall.
        if (t >= 0 && t < best) {
            best = t;
            bestNormal = glm::cross(e1, e2);
        }
    }
    if (best == kInfiniteDistance) {
        return false;
    }
    Vec3 hitWorld = Vec3(g.toWorld * Vec4(o + d * best, 1));
    float dist = glm::length(hitWorld - ray.origin);
    if (dist > maxDistance) {
        return false;
    }
    // Normals go to the world through the inverse transpose, then face the ray.
    Vec3 n = SafeNormalize(glm::transpose(Mat3(toLocal)) * bestNormal);
    // Makes the normal independent of the winding, which a mirrored scale would also reverse.
    if (glm::dot(n, ray.direction) > 0) {
        n = -n;
    }
    distance = dist;
    normal = n;
    return true;
}

Bounds BoxAround(const Vec3& center, const Vec3& extents) {
    Bounds b;
    b.min = center - extents;
    b.max = center + extents;
    b.empty = false;
    return b;
}

} // namespace

bool RaycastGeometry(const Collider::Geometry& g, const Ray& given, float maxDistance,
                     float& distance, Vec3& normal) {
    // Written as a negation so that a NaN distance is refused along with negative ones.
    if (!(maxDistance >= 0) || glm::length(given.direction) < kEpsilon) {
        return false;
    }
    // Distances along the ray are world units.
    Ray ray{given.origin, glm::normalize(given.direction)};
    switch (g.kind) {
    case Collider::Geometry::Kind::Box:
        return RaycastBox(g, ray, maxDistance, distance, normal);
    case Collider::Geometry::Kind::Sphere:
        return RaycastSphere(g, ray, maxDistance, distance, normal);
    case Collider::Geometry::Kind::Capsule:
        return RaycastCapsule(g, ray, maxDistance, distance, normal);
    case Collider::Geometry::Kind::Mesh:
        return RaycastMesh(g, ray, maxDistance, distance, normal);
    }
    return false;
}

Bounds GeometryBounds(const Collider::Geometry& g) {
    switch (g.kind) {
    case Collider::Geometry::Kind::Box: {
        Mat3 r = glm::mat3_cast(g.rotation);
        Vec3 e(0);
        for (int axis = 0; axis < 3; ++axis) {
            // Adds how far each turned half edge reaches along the world axes. A cube with half
            // size 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 in x and z, and 1 in
            // y.
            e += glm::abs(r[axis]) * g.halfExtents[axis];
        }
        return BoxAround(g.center, e);
    }
    case Collider::Geometry::Kind::Sphere:
        return BoxAround(g.center, Vec3(g.radius));
    case Collider::Geometry::Kind::Capsule: {
        Vec3 u = g.rotation * AxisVector(g.axis);
        // The reach of the inner segment, plus the radius in every direction for the round ends.
        Vec3 e = glm::abs(u) * g.halfLength + Vec3(g.radius);
        return BoxAround(g.center, e);
    }
    case Collider::Geometry::Kind::Mesh: {
        // Without vertices the loop below would leave lo and hi at their infinite starting values.
        if (!g.mesh || g.mesh->vertices().empty()) {
            return BoxAround(g.center, Vec3(0));
        }
        Vec3 lo(kInfiniteDistance);
        Vec3 hi(-kInfiniteDistance);
        // Transforms all vertices on each call, including those no triangle uses, so a large mesh
        // makes this costly.
        for (const Vec3& v : g.mesh->vertices()) {
            Vec3 w = Vec3(g.toWorld * Vec4(v, 1));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        Bounds b;
        b.min = lo;
        b.max = hi;
        b.empty = false;
        return b;
    }
    }
    return {};
}

// --- Hits and contacts ---

SceneObject& RaycastHit::object() const {
    // Needs a hit that still has its collider; rigidbody() can be asked without one and gives
    // null.
    return collider->object();
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

SceneObject& Collision::object() const {
    return collider->object();
}

// --- Collider ---

Collider::~Collider() {
    if (m_record) {
        // The collider does not keep the physics world alive, so at teardown that may already be
        // gone and there is nothing to leave.
        if (auto physics = m_physics.lock()) {
            physics->Remove(*this, false);
        }
    }
}

void Collider::Fields(FieldVisitor& v) {
    v("center", center);
    v("isTrigger", isTrigger);
    v("friction", friction);
    v("bounciness", bounciness);
}

void Collider::OnEnable() {
    auto physics = PhysicsWorld::SharedOf(world());
    // Remembered so that disabling and destruction reach the same physics world this collider
    // joined.
    m_physics = physics;
    physics->Add(*this);
}

void Collider::OnDisable() {
    if (auto physics = m_physics.lock()) {
        physics->Remove(*this, true);
    }
}

Bounds Collider::bounds() const {
    return GeometryBounds(geometry());
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // No record means the collider is not registered with physics, so a ray passes through
    // although its geometry could still be computed.
    if (!m_record) {
        return false;
    }
    float distance = 0;
    Vec3 normal(0);
    if (!RaycastGeometry(geometry(), ray, maxDistance, distance, normal)) {
        return false;
    }
    // The distance is in world units, so the direction is normalised here too: with (0, 0, 2) and
    // a distance of 3 the point is 3 ahead, not 6.
    hit.point = ray.origin + SafeNormalize(ray.direction) * distance;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = Ref<Collider>(const_cast<Collider*>(this));
    return true;
}

Rigidbody* Collider::attachedRigidbody() const {
    // The first body of each object up the tree, found by the engine's own type chain: the
    // contacts ask this of both sides every step, and the language's run-time types cost more.
    const TypeInfo& body = TypeOf<Rigidbody>();
    // Starts at the collider's own object, so a body there wins over one on a parent.
    for (SceneObject* o = &object(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (!c->destroyed() && c->type().IsA(body)) {
                auto* rb = static_cast<Rigidbody*>(c.get());
                if (rb->enabled()) {
                    return rb;
                }
                // A disabled body does not end the search: this leaves only the component loop,
                // and the parent is tried next. Further bodies on the same object are not looked
                // at.
                break;
            }
        }
    }
    return nullptr;
}

// --- Shapes ---

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("size", size);
}

Collider::Geometry BoxCollider::geometry() const {
    const SceneObject& o = object();
    Geometry g;
    g.kind = Geometry::Kind::Box;
    g.center = o.TransformPoint(center);
    g.rotation = o.rotation();
    // abs keeps the extents positive under a mirrored scale: size (2, 2, 2) at scale (1, -3, 1)
    // gives (1, 3, 1).
    g.halfExtents = glm::abs(size * o.lossyScale()) * 0.5f;
    return g;
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", radius);
}

Collider::Geometry SphereCollider::geometry() const {
    const SceneObject& o = object();
    Geometry g;
    g.kind = Geometry::Kind::Sphere;
    g.center = o.TransformPoint(center);
    g.rotation = o.rotation();
    // A sphere stays round under uneven scale by taking the largest: radius 0.5 at scale (1, 2, 4)
    // becomes 2.
    g.radius = std::abs(radius) * MaxComponent(glm::abs(o.lossyScale()));
    return g;
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", radius);
    v("height", height);
    v("direction", direction);
}

Collider::Geometry CapsuleCollider::geometry() const {
    const SceneObject& o = object();
    Vec3 scale = glm::abs(o.lossyScale());
    Geometry g;
    g.kind = Geometry::Kind::Capsule;
    // Used as an index into vectors, so the values of direction must run 0, 1, 2 for x, y, z.
    g.axis = static_cast<int>(direction);
    g.center = o.TransformPoint(center);
    g.rotation = o.rotation();
    float across = 0;
    // The thickness follows the larger scale of the two axes across the capsule; the scale along
    // it affects only the length.
    for (int i = 0; i < 3; ++i) {
        if (i != g.axis) {
            across = std::max(across, scale[i]);
        }
    }
    g.radius = std::abs(radius) * across;
    // The height includes both round ends: height 2 and radius 0.5 at scale 1 leave a half length
    // of 0.5. A capsule shorter than its own width becomes a sphere.
    g.halfLength = std::max(0.f, std::abs(height) * scale[g.axis] * 0.5f - g.radius);
    return g;
}

void MeshCollider::SetTriangles(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    // Cuts a trailing incomplete triangle, so 7 indices become 6 and the loop can read three at a
    // time.
    indices.resize(indices.size() / 3 * 3);
    std::vector<uint32_t> kept;
    kept.reserve(indices.size());
    for (size_t i = 0; i < indices.size(); i += 3) {
        // One bad index drops its whole triangle and leaves the others in order. The ray test
        // depends on this check.
        if (indices[i] < vertices.size() && indices[i + 1] < vertices.size() &&
            indices[i + 2] < vertices.size()) {
            kept.insert(kept.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                        indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
    }
    // Moved only now, because the loop above still needs the vertex count.
    m_vertices = std::move(vertices);
    m_indices = std::move(kept);
    // Goes up on every call, even for equal data, so whoever compares revisions sees a change.
    ++m_revision;
}

Collider::Geometry MeshCollider::geometry() const {
    const SceneObject& o = object();
    Geometry g;
    g.kind = Geometry::Kind::Mesh;
    g.center = o.position();
    g.rotation = o.rotation();
    // For a mesh this field holds the signed scale, not half a size. The ray and bounds functions
    // here use toWorld instead.
    g.halfExtents = o.lossyScale();
    // A plain pointer to this collider: the Geometry must not be kept beyond its life.
    g.mesh = this;
    g.toWorld = o.localToWorld();
    return g;
}

} // namespace nuppi
