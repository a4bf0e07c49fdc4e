// Ray casts: which colliders a ray finds, where, and in what order.
#include "physics_fixture.h"

#include <functional>

namespace nuppi::testing {
namespace {

constexpr float kTolerance = 1e-4f;

// Checks each component on its own and does not stop the test, so one failure can show all the
// axes that are off.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using RaycastTest = PhysicsTest;

// The shapes are created in the order box, capsule, sphere but lie at sphere, box, capsule along
// the ray, so results in creation order would fail.
TEST_F(RaycastTest, FirstHitIsTheNearestAndAllHitsComeNearestFirst) {
    Box("Box", {0, 0, 10}, Vec3(2));
    auto& capsule = Object("Capsule", {0, 0, 15}).AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    Sphere("Sphere", {0, 0, 5}, 1.f);
    Ray ray({0, 0, 0}, {0, 0, 1});

    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(ray, hit, 3000, kAllLayers));
    EXPECT_EQ(hit.collider->name(), "Sphere");
    // The sphere's near side is at 5 - 1 = 4.
    EXPECT_NEAR(hit.distance, 4.f, kTolerance);
    ExpectNear(hit.point, {0, 0, 4});
    ExpectNear(hit.normal, {0, 0, -1});

    // A direction of any length measures in world units all the same.
    ASSERT_TRUE(physics().Raycast(Ray{{0, 0, 0}, {0, 0, 5}}, hit, 3000, kAllLayers));
    // Were the distance counted in lengths of the direction, it would come out as 4 / 5 = 0.8.
    EXPECT_NEAR(hit.distance, 4.f, kTolerance);
    ExpectNear(hit.point, {0, 0, 4});

    auto all = physics().RaycastAll(ray, 3000, kAllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->name(), "Sphere");
    EXPECT_EQ(all[1].collider->name(), "Box");
    // Distances run to the near surface: the box, 2 deep at z = 10, starts at 9, and the capsule
    // of radius 0.5 at z = 15 starts at 14.5.
    EXPECT_NEAR(all[1].distance, 9.f, kTolerance);
    EXPECT_EQ(all[2].collider->name(), "Capsule");
    EXPECT_NEAR(all[2].distance, 14.5f, kTolerance);
}

// Each shape under scale, rotation and offsets, hit (or missed) by one ray.
struct ShapeCase {
    // Becomes part of the test's name through CaseName, so it must be unique and hold just
    // letters, digits and underscores.
    const char* name;
    // Fills the world of the fixture it is given. It runs inside the test, because no world exists
    // yet when the table is built.
    std::function<void(RaycastTest&)> build;
    Ray ray;
    float maxDistance;
    bool hits;
    // This and `normal` are read for hits alone; cases that miss fill them with 0 and {}.
    float distance;
    Vec3 normal;
};

class ShapeRays : public RaycastTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeRays, HitWhereTheShapeIs) {
    const ShapeCase& c = GetParam();
    c.build(*this);
    RaycastHit hit;
    bool found = physics().Raycast(c.ray, hit, c.maxDistance, kAllLayers);
    // Stops here on a mismatch, so the values of a hit that was never found are not compared.
    ASSERT_EQ(found, c.hits);
    if (found) {
        EXPECT_NEAR(hit.distance, c.distance, kTolerance);
        ExpectNear(hit.normal, c.normal);
        // The expected point follows from the ray and the distance, so the table need not list it.
        ExpectNear(hit.point, c.ray.GetPoint(c.distance));
    }
}

// Most rays start 10 units from the origin, so the distance is 10 less the shape's reach towards
// the ray. The sphere scaled by (2, 3, 1) takes the largest factor: 0.5 * 3 = 1.5, hence 8.5. The
// box with its centre moved up by 1 has its top at 1.5, hence 8.5 again.
const ShapeCase kShapeCases[] = {
    ShapeCase{"TallBoxTippedOverPresentsItsLength",
              [](RaycastTest& fx) {
                  // The turn about x lays the length of 4 along z, so the box spans z -2 to 2 and
                  // is hit after 8. Left upright it would be hit after 9.5.
                  fx.Box("B", {0, 0, 0}, {1, 4, 1}).object().SetEulerAngles({90, 0, 0});
              },
              Ray({0, 0, -10}, {0, 0, 1}),
              kInfiniteDistance,
              true,
              8.f,
              {0, 0, -1}},
    ShapeCase{
        "SphereGrowsWithItsLargestScale",
        [](RaycastTest& fx) { fx.Sphere("S", {0, 0, 0}).object().SetLocalScale(Vec3(2, 3, 1)); },
        Ray({0, 0, -10}, {0, 0, 1}),
        kInfiniteDistance,
        true,
        8.5f,
        {0, 0, -1}},
    ShapeCase{"CapsuleAlongXIsHitOnItsCap",
              [](RaycastTest& fx) {
                  // The height includes both caps, so the capsule spans x -2 to 2 and the ray from
                  // -10 meets the cap's tip after 8.
                  auto& c = fx.Object("C", {0, 0, 0}).AddComponent<CapsuleCollider>();
                  c.height = 4;
                  c.direction = CapsuleCollider::Direction::X;
              },
              Ray({-10, 0, 0}, {1, 0, 0}),
              kInfiniteDistance,
              true,
              8.f,
              {-1, 0, 0}},
    ShapeCase{"CapsuleAlongXIsHitOnItsSide",
              [](RaycastTest& fx) {
                  // The ray comes down at x = 1.5, where the straight side ends and the cap of
                  // radius 0.5 begins. The surface there is still at y = 0.5, hence 9.5.
                  auto& c = fx.Object("C", {0, 0, 0}).AddComponent<CapsuleCollider>();
                  c.height = 4;
                  c.direction = CapsuleCollider::Direction::X;
              },
              Ray({1.5f, 10, 0}, {0, -1, 0}),
              kInfiniteDistance,
              true,
              9.5f,
              {0, 1, 0}},
    ShapeCase{"CentreOffsetMovesTheShape",
              [](RaycastTest& fx) { fx.Box("B", {0, 0, 0}).center = {0, 1, 0}; },
              Ray({0, 10, 0}, {0, -1, 0}),
              kInfiniteDistance,
              true,
              8.5f,
              {0, 1, 0}},
    ShapeCase{"ChildFollowsItsScaledParent",
              [](RaycastTest& fx) {
                  // The parent's scale of 2 acts on the child's offset and its size alike: the
                  // centre lands at z = 2 and the half size becomes 1, so the near face is at z =
                  // 1, 11 units from the ray's start.
                  SceneObject& parent = fx.Object("P", {5, 0, 0});
                  parent.SetLocalScale(2.f);
                  SceneObject& child = fx.world.CreateObject("Child", &parent);
                  child.SetLocalPosition({0, 0, 1});
                  child.AddComponent<BoxCollider>();
              },
              Ray({5, 0, -10}, {0, 0, 1}),
              kInfiniteDistance,
              true,
              11.f,
              {0, 0, -1}},
    ShapeCase{"RayStartingInsideMisses",
              [](RaycastTest& fx) { fx.Box("B", {0, 0, 0}, Vec3(4)); },
              Ray({0, 0, 0}, {0, 0, 1}),
              kInfiniteDistance,
              false,
              0,
              {}},
    ShapeCase{"RayPassingBesideMisses",
              [](RaycastTest& fx) { fx.Box("B", {0, 0, 0}); },
              Ray({2, 0, -10}, {0, 0, 1}),
              kInfiniteDistance,
              false,
              0,
              {}},
    ShapeCase{"HitBeyondTheMaximumDistanceIsNone",
              [](RaycastTest& fx) { fx.Box("B", {0, 0, 0}); },
              Ray({0, 0, -10}, {0, 0, 1}),
              9.f,
              false,
              0,
              {}}};

// Without this, gtest would name the cases by their index.
std::string CaseName(const ::testing::TestParamInfo<ShapeCase>& p) {
    return p.param.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeRays, ::testing::ValuesIn(kShapeCases), CaseName);

// The boxes stand in one line, two units apart, so each one missing from a result was left out by
// a filter and not by its place.
TEST_F(RaycastTest, MasksDisabledCollidersInactiveObjectsAndTriggersAreSkipped) {
    constexpr int kPlayLayer = 8;
    Box("OnPlayLayer", {0, 0, 2}, Vec3(1), kPlayLayer);
    // Here just the collider is off; the next box has its whole object inactive. Neither may show
    // up under any mask.
    Box("Disabled", {0, 0, 4}).SetEnabled(false);
    Box("Inactive", {0, 0, 6}).object().SetActive(false);
    Box("Trigger", {0, 0, 8}).isTrigger = true;
    // This layer is still part of kAllLayers; it is kDefaultRaycastLayers that leaves it out, as
    // the fourth check below shows.
    Box("IgnoresRays", {0, 0, 10}, Vec3(1), Layers::NameToLayer("Ignore Raycast"));
    Box("Plain", {0, 0, 12});
    Ray ray({0, 0, 0}, {0, 0, 1});
    // Clears the one bit of layer 8 and keeps all the others.
    LayerMask withoutPlay = kAllLayers & ~(1u << kPlayLayer);

    auto names = [&](LayerMask mask, QueryTriggers triggers) {
        std::vector<std::string> out;
        for (auto& h : physics().RaycastAll(ray, kInfiniteDistance, mask, triggers)) {
            out.push_back(h.collider->name());
        }
        return out;
    };
    using V = std::vector<std::string>;
    // UseGlobal follows the physics world's own setting, which starts with triggers being hit.
    EXPECT_EQ(names(kAllLayers, QueryTriggers::UseGlobal),
              (V{"OnPlayLayer", "Trigger", "IgnoresRays", "Plain"}));
    EXPECT_EQ(names(withoutPlay, QueryTriggers::Collide), (V{"Trigger", "IgnoresRays", "Plain"}));
    EXPECT_EQ(names(withoutPlay, QueryTriggers::Ignore), (V{"IgnoresRays", "Plain"}));
    EXPECT_EQ(names(kDefaultRaycastLayers & withoutPlay, QueryTriggers::Ignore), (V{"Plain"}));
    // Changes what UseGlobal means from here on: the mask that found "Trigger" under Collide now
    // skips it.
    physics().SetQueriesHitTriggers(false);
    EXPECT_EQ(names(withoutPlay, QueryTriggers::UseGlobal), (V{"IgnoresRays", "Plain"}));

    RaycastHit hit;
    // No box is on layer 20, so the ray passes them all.
    EXPECT_FALSE(physics().Raycast(ray, hit, kInfiniteDistance, 1u << 20));
}

TEST_F(RaycastTest, ATransformMovedThisFrameIsSeenAtOnce) {
    BoxCollider& box = Box("Mover", {0, 0, 5});
    // Lets a frame pass with the box in its first place. No frame runs after the move below, so
    // the queries themselves must pick up the new position.
    world.Frame(kDt);
    RaycastHit hit;
    Ray straight({0, 0, 0}, {0, 0, 1});
    Ray aside({10, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(physics().Raycast(straight, hit));

    box.object().SetPosition({10, 0, 5});
    EXPECT_FALSE(physics().Raycast(straight, hit));
    ASSERT_TRUE(physics().Raycast(aside, hit));
    EXPECT_EQ(hit.collider.get(), &box);

    // A size changed by code counts at once too: the grown box spans z -10 to 20.
    box.size = Vec3(30);
    // The ray starts at z = -30, outside the grown box, because a ray that starts inside misses.
    // It runs along x = 0, which the box now covers, since it spans x -5 to 25.
    ASSERT_TRUE(physics().Raycast(Ray({0, 0, -30}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 20.f, kTolerance);
}

TEST_F(RaycastTest, ColliderRaycastTestsThatColliderAlone) {
    BoxCollider& near = Box("Near", {0, 0, 2});
    // Stands behind "Near" and on another layer, neither of which matters when the collider is
    // asked directly.
    BoxCollider& far = Box("Far", {0, 0, 6}, Vec3(1), 8);
    Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(far.Raycast(ray, hit, 100));
    EXPECT_EQ(hit.collider.get(), &far);
    EXPECT_NEAR(hit.distance, 5.5f, kTolerance);
    // The near face is at 5.5, just beyond this limit.
    EXPECT_FALSE(far.Raycast(ray, hit, 5));
    near.SetEnabled(false);
    // Being asked directly does not bring a disabled collider back.
    EXPECT_FALSE(near.Raycast(ray, hit, 100));
}

TEST_F(RaycastTest, ReversedRayFindsTheInsideOfASurroundingCapsule) {
    // A camera inside a wide capsule projects onto its wall by casting back from outside.
    auto& plane = Object("Plane", {0, 0, 0}).AddComponent<CapsuleCollider>();
    plane.radius = 20;
    plane.height = 100;
    Vec3 direction = glm::normalize(Vec3(1, 0.2f, 0));
    // Starts 100 units out, well beyond the radius of 20, and points back through the centre. A
    // ray cast from the centre would start inside and find nothing.
    Ray reversed(direction * 100.f, -direction);
    RaycastHit hit;
    ASSERT_TRUE(plane.Raycast(reversed, hit, 100));
    // Measured without y, as the radius is the distance from the upright axis. The hit is at a
    // height of 20 * 0.2 = 4, on the straight part of the wall, which reaches 50 - 20 = 30 up and
    // down.
    EXPECT_NEAR(glm::length(Vec3(hit.point.x, 0, hit.point.z)), 20.f, 1e-3f);
    ExpectNear(glm::normalize(hit.point), direction, 1e-4f);
}

TEST_F(RaycastTest, BoundsEncloseTheWorldShape) {
    BoxCollider& box = Box("Box", {1, 2, 3}, Vec3(2));
    box.object().SetEulerAngles({0, 45, 0});
    Bounds b = box.bounds();
    ExpectNear(b.center(), {1, 2, 3});
    // Turned by 45 degrees about y, the half size of 1 reaches its corner's distance, the root of
    // 2, along x and z. The height does not change.
    ExpectNear(b.extents(), {std::sqrt(2.f), 1, std::sqrt(2.f)});

    SphereCollider& sphere = Sphere("Sphere", {0, 0, 0}, 0.5f);
    sphere.object().SetLocalScale(Vec3(1, 4, 1));
    sphere.center = {0, 1, 0};
    // The offset scales with its own axis, 1 * 4 = 4, while the radius takes the largest factor in
    // every direction, 0.5 * 4 = 2.
    ExpectNear(sphere.bounds().center(), {0, 4, 0});
    ExpectNear(sphere.bounds().extents(), Vec3(2));

    auto& capsule = Object("Capsule", {0, 0, 0}).AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 3;
    capsule.direction = CapsuleCollider::Direction::Z;
    // Half the height of 3 along z, caps included, and the radius across.
    ExpectNear(capsule.bounds().extents(), {0.5f, 0.5f, 1.5f});
}

// A quad of two triangles in the object's xy plane, one unit from the centre each way.
MeshCollider& Quad(RaycastTest& fx, const std::string& name, const Vec3& position, int layer = 0) {
    auto& mesh = fx.Object(name, position, layer).AddComponent<MeshCollider>();
    // The two triangles share the diagonal from corner 0 to corner 2.
    mesh.SetTriangles({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 1, 2, 0, 2, 3});
    return mesh;
}

TEST_F(RaycastTest, MeshCollidersAreHitFromEitherSideUnderTheirTransform) {
    MeshCollider& quad = Quad(*this, "Quad", {0, 0, 5});
    quad.object().SetLocalScale(Vec3(3, 3, 1));
    RaycastHit hit;
    // x = 2.5 lies on the quad just because of its scale: unscaled it ends at 1, scaled at 3.
    ASSERT_TRUE(physics().Raycast(Ray({2.5f, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 5.f, kTolerance);
    ExpectNear(hit.normal, {0, 0, -1});
    ASSERT_TRUE(physics().Raycast(Ray({0, 0, 10}, {0, 0, -1}), hit));
    // The normal faces the side the ray comes from, so it turns round with the ray.
    ExpectNear(hit.normal, {0, 0, 1});
    EXPECT_FALSE(physics().Raycast(Ray({3.5f, 0, 0}, {0, 0, 1}), hit)) << "beside the scaled quad";
    ExpectNear(quad.bounds().extents(), {3, 3, 0});

    // Tipped flat, it becomes a floor.
    quad.object().SetEulerAngles({90, 0, 0});
    // The quad now lies at y = 0 and spans z 2 to 8 around its object.
    ASSERT_TRUE(physics().Raycast(Ray({0, 10, 5}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.distance, 10.f, kTolerance);
    ExpectNear(hit.normal, {0, 1, 0});

    // Indices past the vertices are dropped rather than read.
    quad.SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 1, 7, 4});
    // Of the seven indices, 0, 1, 2 stay. The second triangle names vertex 7 of three and goes,
    // and the last index has no triangle to belong to.
    EXPECT_EQ(quad.indices().size(), 3u);
}

TEST_F(RaycastTest, AllHitsFindTheMaskedMeshBehindABody) {
    // A washable body behind foam: every hit on the mask, in order.
    constexpr int kBody = 11;
    constexpr int kSuds = 12;
    Quad(*this, "Suds", {0, 0, 2}, kSuds);
    Sphere("Body", {0, 0, 6}, 1.f, kBody);
    // On layer 0, outside the mask, so it must not become a third hit.
    Box("Elsewhere", {0, 0, 9});
    auto hits = physics().RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 200, (1u << kBody) | (1u << kSuds));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->name(), "Suds");
    EXPECT_EQ(hits[1].collider->name(), "Body");
    // The body's near side is at 6 - 1 = 5; the flat suds at z = 2 come first and do not stop the
    // ray.
    EXPECT_NEAR(hits[1].distance, 5.f, kTolerance);
}

} // namespace
} // namespace nuppi::testing
