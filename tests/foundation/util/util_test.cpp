// Lists in turn and at random, brand colours, hierarchy helpers, pools and the finger-to-world
// rule.
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/motion_fixture.h"
#include "foundation/util/brand_colors.h"
#include "foundation/util/list_extensions.h"
#include "foundation/util/mathematiks.h"
#include "foundation/util/object_pool.h"
#include "foundation/util/transform_extensions.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace nuppi {
namespace {

class UtilTest : public MotionTest {};

// The turn belongs to the list and not to its contents: four calls on the first list wrap round to
// 10 and leave the second at its start. Before Clear both would give 20 next; after it both give
// 10.
TEST_F(UtilTest, NextGoesRoundInTurnAndClearStartsEveryListAgain) {
    TurnList<int> list{10, 20, 30};
    TurnList<int> other{10, 20, 30}; // equal contents, a turn of its own
    std::vector<int> got;
    for (int i = 0; i < 4; ++i) {
        got.push_back(ListExtensions::Next(list));
    }
    EXPECT_EQ(got, (std::vector<int>{10, 20, 30, 10}));
    EXPECT_EQ(ListExtensions::Next(other), 10);
    ListExtensions::Clear();
    EXPECT_EQ(ListExtensions::Next(list), 10);
    EXPECT_EQ(ListExtensions::Next(other), 10);
}

// A copy and its source advance one shared turn, so calls on either go on through a, b, c.
TEST_F(UtilTest, ACopySharesTheTurnAndANewListInTheSameStorageDoesNot) {
    TurnList<std::string> music{"a", "b", "c"};
    EXPECT_EQ(ListExtensions::Next(music), "a");
    TurnList<std::string> copy = music; // as a copy of the configuration hands it out
    EXPECT_EQ(ListExtensions::Next(copy), "b");
    EXPECT_EQ(ListExtensions::Next(music), "c");

    std::optional<TurnList<int>> slot;
    slot.emplace(TurnList<int>{1, 2, 3});
    // An optional keeps its value inside itself, so both lists live at one address. A turn
    // remembered by address would go on to 3 here, while the new list has to begin at 1.
    const void* address = &*slot;
    ListExtensions::Next(*slot);
    ListExtensions::Next(*slot);
    slot.reset();
    slot.emplace(TurnList<int>{1, 2, 3});
    // Without the same address the check below would prove nothing, so the test stops if it
    // differs.
    ASSERT_EQ(static_cast<const void*>(&*slot), address);
    EXPECT_EQ(ListExtensions::Next(*slot), 1);
}

// There is no element to return, so Next throws where Pick gives a default value.
TEST_F(UtilTest, NextOnAnEmptyListIsACallerError) {
    TurnList<int> empty;
    EXPECT_THROW(ListExtensions::Next(empty), std::out_of_range);
}

TEST_F(UtilTest, PickAndShuffleDrawFromTheWorldsGenerator) {
    EXPECT_EQ(ListExtensions::Pick(std::vector<std::string>{}), "");
    EXPECT_EQ(ListExtensions::Pick(std::vector<int>{7}), 7);
    std::vector<int> none, one{5};
    EXPECT_TRUE(ListExtensions::Shuffle(none).empty());
    EXPECT_EQ(ListExtensions::Shuffle(one), std::vector<int>{5});

    std::vector<int> picks;
    std::vector<int> source{0, 1, 2, 3};
    // With even drawing, the chance that one of the four values is missing after 200 picks is
    // about 4 x 0.75^200, which is far too small to matter.
    for (int i = 0; i < 200; ++i) {
        picks.push_back(ListExtensions::Pick(source));
    }
    for (int v : source) {
        EXPECT_NE(std::count(picks.begin(), picks.end(), v), 0) << v;
    }

    // Seeding the world's generator before each shuffle makes the order repeatable, which would
    // fail if Shuffle drew from another source. Sorting the result afterwards shows that no
    // element was lost or doubled.
    auto shuffled = [&](uint64_t seed) {
        world.random().Seed(seed);
        std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
        return ListExtensions::Shuffle(v);
    };
    std::vector<int> a = shuffled(3);
    EXPECT_EQ(a, shuffled(3));
    EXPECT_NE(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(BrandColorsTest, NamedColoursAndHexText) {
    // The expected channels are written as bytes and divided by 255 for the comparison, so 0xF3
    // becomes 243/255, about 0.953.
    struct Case {
        Color got;
        int r, g, b;
    };
    const Case cases[] = {
        {BrandColors::Red, 0xF3, 0x39, 0x29},   {BrandColors::Green, 0x4C, 0x77, 0x2F},
        {BrandColors::Blue, 0x0D, 0x61, 0xA6},  {BrandColors::Orange, 0xF3, 0x64, 0x2C},
        {BrandColors::White, 0xF1, 0xF1, 0xF1}, {BrandColors::Yellow, 0xFD, 0xD0, 0x31},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.got.r, c.r / 255.f);
        EXPECT_FLOAT_EQ(c.got.g, c.g / 255.f);
        EXPECT_FLOAT_EQ(c.got.b, c.b / 255.f);
        EXPECT_FLOAT_EQ(c.got.a, 1);
    }
    // The last two of eight digits are the alpha: 0x80 is 128, so 128/255, about 0.502. Six digits
    // give an opaque colour, and so do seven, whereas three digits or a letter outside the hex
    // range throw.
    EXPECT_FLOAT_EQ(BrandColors::FromHex("ff000080").a, 128 / 255.f);
    EXPECT_FLOAT_EQ(BrandColors::FromHex("00FF00").a, 1);
    EXPECT_FLOAT_EQ(BrandColors::FromHex("0000FF8").a, 1); // alpha only with exactly eight
    EXPECT_THROW(BrandColors::FromHex("FFF"), std::invalid_argument);
    EXPECT_THROW(BrandColors::FromHex("GG0000"), std::invalid_argument);
}

TEST_F(UtilTest, DeepSearchPrefersADirectChildAndListingGoesDepthFirst) {
    SceneObject& root = Make("Root");
    SceneObject& a = world.CreateObject("A", &root);
    SceneObject& a1 = world.CreateObject("Hand", &a);
    SceneObject& b = world.CreateObject("B", &root);
    SceneObject& deep = world.CreateObject("Leaf", &a1);
    EXPECT_EQ(TransformExtensions::FindDeepChild(root, "Leaf"), &deep);
    EXPECT_EQ(TransformExtensions::FindDeepChild(root, "Hand"), &a1);
    EXPECT_EQ(TransformExtensions::FindDeepChild(root, "Nothing"), nullptr);
    // This second "Leaf" is added last, after the branch that holds the deeper one. A plain
    // depth-first search would still meet the deeper one first, so finding this one proves that
    // direct children are looked at before their descendants.
    SceneObject& direct = world.CreateObject("Leaf", &root);
    EXPECT_EQ(TransformExtensions::FindDeepChild(root, "Leaf"), &direct);

    std::vector<SceneObject*> all;
    TransformExtensions::GetAllChildren(root, all);
    // Each object comes before its own children, and a whole branch before the next sibling. The
    // root itself is not listed.
    EXPECT_EQ(all, (std::vector<SceneObject*>{&a, &a1, &deep, &b, &direct}));

    EXPECT_EQ(&TransformExtensions::Clear(root), &root);
    // Of the five descendants two, the hand and the leaf under it, are not direct children, which
    // leaves three. Clear only marks them, so the count drops to 0 after the next frame.
    EXPECT_EQ(root.childCount(), 5 - 2); // destroyed at the end of the frame
    world.Frame(kDt);
    EXPECT_EQ(root.childCount(), 0);
}

TEST_F(UtilTest, APoolHandsBackReleasedCopiesOldestFirstAndMakesNewOnes) {
    SceneObject& star = Make("Star");
    ObjectPool pool(&star);
    std::vector<SceneObject*> made;
    // Set before the first Acquire so that it sees both copies. It is called for new copies and
    // not for reused ones, which is why the size is still 2 after the third Acquire.
    pool.CreationCallback = [&](SceneObject& o) { made.push_back(&o); };
    SceneObject& first = pool.Acquire();
    SceneObject& second = pool.Acquire();
    EXPECT_EQ(made, (std::vector<SceneObject*>{&first, &second}));
    EXPECT_EQ(first.name(), "Star(Clone)");
    pool.Release(second);
    pool.Release(first);
    // The second copy was released first, so it comes back first. That leaves the first copy in
    // the queue and the second in use.
    EXPECT_EQ(&pool.Acquire(), &second);
    EXPECT_EQ(made.size(), 2u);
    Ref<SceneObject> firstRef(first), secondRef(second);
    // The delay is in seconds: the queued copy is alive at 0.4 s and gone at 0.6 s. The copy in
    // use is untouched, because the pool destroys what is in its queue.
    pool.DestroyAll(0.5f); // only `first` is queued
    Run(0.4f);
    EXPECT_TRUE(firstRef);
    Run(0.2f);
    EXPECT_FALSE(firstRef);
    EXPECT_TRUE(secondRef);
    EXPECT_EQ(pool.QueuedCount(), 0);

    ObjectPool empty(nullptr);
    EXPECT_THROW(empty.Acquire(), std::logic_error);
}

// The finger-to-world rule, for the cameras it is exact for.
class ScreenDepthTest : public UtilTest {
protected:
    void SetUp() override {
        UtilTest::SetUp();
        Graphics::SetScreenSize(800, 600);
        SceneObject& camObject = Make("Main Camera");
        camera = &camObject.AddComponent<Camera>();
        camera->fieldOfView = 30;
        SceneObject& holder = Make("Cameras");
        // The holder is off while the manager is added, so the camera link is in place before the
        // object becomes active.
        holder.SetActive(false);
        holder.AddComponent<CameraManager>().m_mainCamera = Ref<Camera>(camera);
        holder.SetActive(true);
    }
    Camera* camera = nullptr;
};

TEST_F(ScreenDepthTest, CentreAndEdgesOfAnUnturnedAndAHalfTurnedCamera) {
    // Half the horizontal view angle: tan(15°) x 800/600 is about 0.357, so hx is about 19.7° and
    // the right edge lies about 14.3 to the side at a depth of 40.
    float hx = std::atan(std::tan(15 * kDeg2Rad) * camera->aspect());
    struct Case {
        Vec3 euler;
        Vec2 screen;
        Vec3 local; // expected offset before the inverse turn
    };
    // The finger's distance from the centre scales the angle and not its tangent. At x = 600,
    // half-way to the edge, the offset is tan(hx / 2) x 40, about 6.93, where a flat projection
    // would give 7.15.
    const Case cases[] = {
        {Vec3(0), Vec2(400, 300), Vec3(0, 0, 40)},
        {Vec3(0), Vec2(800, 300), Vec3(std::tan(hx) * 40, 0, 40)},
        {Vec3(0), Vec2(600, 300), Vec3(std::tan(hx / 2) * 40, 0, 40)},
        {Vec3(0), Vec2(0, 600), Vec3(-std::tan(hx) * 40, std::tan(15 * kDeg2Rad) * 40, 40)},
        {Vec3(20, 180, 0), Vec2(400, 300), Vec3(0, 0, 40)},
        {Vec3(20, 180, 0), Vec2(800, 300), Vec3(std::tan(hx) * 40, 0, 40)},
    };
    camera->object().SetPosition(Vec3(1, 2, 3));
    for (const Case& c : cases) {
        camera->object().SetEulerAngles(c.euler);
        // The offset is turned by the inverse of the camera's rotation. For no turn, and for a
        // half turn about y with some pitch and no roll, the inverse equals the rotation itself,
        // so these cases agree with the true view direction.
        Vec3 want = Vec3(1, 2, 3) + glm::inverse(FromEuler(c.euler)) * c.local;
        Vec3 got = Mathematiks::FindPointInScreenBasedOnDepth(-40, c.screen);
        EXPECT_LT(glm::distance(got, want), 1e-3f) << c.screen.x << "," << c.screen.y;
    }
    // For a half-turned camera the point lies on the ray through the finger.
    camera->object().SetEulerAngles(Vec3(0, 180, 0));
    Vec3 p = Mathematiks::FindPointInScreenBasedOnDepth(-40, Vec2(800, 300));
    Ray ray = camera->ScreenPointToRay(Vec2(800, 300));
    Vec3 toPoint = glm::normalize(p - ray.origin);
    // A dot product of unit vectors above 0.9999 keeps the two directions within about 0.8° of
    // each other.
    EXPECT_GT(glm::dot(toPoint, glm::normalize(ray.direction)), 0.9999f);
}

} // namespace
} // namespace nuppi
