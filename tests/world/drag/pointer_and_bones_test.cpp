// The block-building pointer tracker (down, a drag each frame, up, up-as-button, the interface,
// one slot, cancelled fingers, travel), the trigger relay and the bone tools.
#include "../interaction/interaction_fixture.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "world/drag/bone_tools.h"
#include "world/drag/input_manager.h"
#include "world/drag/trigger_event.h"

namespace nuppi::test {
namespace {

using ::testing::ElementsAre;

// Drives the pointer tracker with screen fingers and reads back what a block heard, then tests the
// trigger relay and the bone tools on objects built by hand. A Block writes each pointer call into
// the shared journal as its object's name and a word, so a test can compare the order of calls
// across several blocks. Its journal pointer must be set before a pointer call reaches it, which
// MakeBlock does. Tap counts are kept for each press, while the travel is overwritten by each
// drag.
class Block : public Component, public IInteractable {
public:
    bool HasActiveInteraction() override { return active; }
    void OnPointerDown(InputManager::MyTouch& t) override {
        Log("down");
        taps.push_back(t.tapCount);
    }
    void OnPointerDrag(InputManager::MyTouch& t) override {
        Log("drag");
        travelled = t.travelled;
    }
    void OnPointerUp(InputManager::MyTouch&) override { Log("up"); }
    void OnPointerUpAsButton(InputManager::MyTouch&) override { Log("button"); }
    void Log(const std::string& what) { journal->push_back(object().name() + " " + what); }
    Journal* journal = nullptr;
    bool active = false;
    float travelled = 0;
    std::vector<int> taps;
};

class PointerTest : public InteractionTest {
protected:
    // BuildRouter supplies the camera that ScreenOf needs to turn world points into finger
    // positions. The tracker is an object of its own beside the router.
    void SetUp() override {
        InteractionTest::SetUp();
        BuildRouter();
        tracker = &world.CreateObject("Tracker").AddComponent<InputManager>();
        Frame();
    }
    // A unit cube on layer 0, centred on the given point, so a block at x = -3 reaches from -3.5
    // to -2.5.
    Block& MakeBlock(const std::string& name, const Vec3& at) {
        SceneObject& o = Solid(name, at, Vec3(1), 0);
        auto& b = o.AddComponent<Block>();
        b.journal = &journal;
        return b;
    }
    InputManager* tracker = nullptr;
};

// Down, Move and Up run one frame each. The press frame brings no drag, the two held frames and
// the move bring one each, and the lift frame brings the up and then the button. The lift at x =
// -3.2 is still on the block.
TEST_F(PointerTest, DownDragEachFrameUpAndUpAsButtonOnlyOverTheBlock) {
    MakeBlock("Red", {-3, 0, 0});
    Down(ScreenOf({-3, 0, 0}));
    Frames(2); // held still: a drag each frame
    Move(ScreenOf({-3.2f, 0, 0}));
    Up(ScreenOf({-3.2f, 0, 0}));
    EXPECT_THAT(journal, ElementsAre("Red down", "Red drag", "Red drag", "Red drag", "Red up",
                                     "Red button"));
    journal.clear();
    // The finger leaves for an empty spot. The block that took the press still gets the drag and
    // the up, but not the button, since the lift is not over it.
    Down(ScreenOf({-3, 0, 0}));
    Move(ScreenOf({3, 0, 0}));
    Up(ScreenOf({3, 0, 0}));
    EXPECT_THAT(journal, ElementsAre("Red down", "Red drag", "Red up"));
}

TEST_F(PointerTest, ACancelledFingerLetsTheBlockGoWithoutAButtonPress) {
    MakeBlock("Blue", {0, 0, 0});
    Down(ScreenOf({0, 0, 0}));
    Cancel();
    // Two more frames show that the block is really let go: a touch still tracked would add drags
    // here.
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("Blue down", "Blue up"));
}

TEST_F(PointerTest, WithOneSlotASecondFingerIsIgnoredAndTheFirstStillEnds) {
    MakeBlock("Left", {-3, 0, 0});
    MakeBlock("Right", {3, 0, 0});
    Down(ScreenOf({-3, 0, 0}), 1);
    // The second finger's press takes a frame in which the first is held, and that frame gives the
    // one "Left drag". The right block hears nothing, not even when its finger lifts after the
    // slot has become free.
    Down(ScreenOf({3, 0, 0}), 2);
    Up(ScreenOf({-3, 0, 0}), 1);
    Up(ScreenOf({3, 0, 0}), 2);
    EXPECT_THAT(journal, ElementsAre("Left down", "Left drag", "Left up", "Left button"));
}

TEST_F(PointerTest, QuickPressesAtOneSpotCountUpAndALateOrDistantOneStartsAgain) {
    auto& b = MakeBlock("Yellow", {0, 0, 0});
    Vec2 spot = ScreenOf({0, 0, 0});
    // Each press lasts one frame; the gap is the time from one press to the next.
    struct Press {
        float gapSeconds;
        Vec2 offset;
    };
    // Offsets count from the spot, not from the press before, so the presses lie at 0, 1, 1, 1 and
    // 4 pixels. The fourth fails on time alone and the fifth on distance alone, 3 pixels after a
    // gap that was short enough before.
    const Press presses[] = {
        {1.f, {0, 0}},  {0.2f, {1, 0}}, {0.2f, {1, 0}}, // one, two, three
        {0.4f, {1, 0}},                                 // too late: one again
        {0.2f, {4, 0}},                                 // too far (3 px): one again
    };
    for (const Press& p : presses) {
        // The press and lift frames are part of the gap, hence the 2 taken off: 0.2 s is 12
        // frames, so 10 idle ones are run. Adding 0.5 rounds to the nearest frame, where a plain
        // cast could lose one to float error.
        Frames(static_cast<int>(p.gapSeconds / kDt + 0.5f) - 2);
        Down(spot + p.offset);
        Up(spot + p.offset);
    }
    EXPECT_THAT(b.taps, ElementsAre(1, 2, 3, 1, 1));
}

TEST_F(PointerTest, TravelKeepsTheLargestDistanceFromTheStart) {
    auto& b = MakeBlock("Green", {0, 0, 0});
    Vec2 start = ScreenOf({0, 0, 0});
    Down(start);
    Move(start + Vec2(50, 0));
    Move(start);
    // One more drag is reported with the finger back at its start. The Block copies the value at
    // each drag, so the 50 must come from the touch itself and not from an older copy.
    Frame();
    EXPECT_FLOAT_EQ(b.travelled, 50);
}

TEST_F(PointerTest, ATouchBeginningOverTheInterfaceReachesNoBlockEvenWhenDraggedOverOne) {
    // The interface's component types are registered and the interface is installed in the world
    // before any canvas or button is made.
    ui::RegisterComponents();
    ui::Install(world);
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    SceneObject& button = world.CreateObject("Button", &canvas);
    auto& rt = button.AddComponent<ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = {100, 100};
    rt.sizeDelta = {100, 100};
    button.AddComponent<ui::Image>();
    // The wall grows from a unit cube to 60 by 40, so the drag ends over a block that could have
    // answered.
    MakeBlock("Wall", {0, 0, -1}).object().GetComponent<BoxCollider>()->size = Vec3(60, 40, 1);
    Frame();
    Down({100, 100});
    Move(ScreenOf({0, 0, 0}));
    Up(ScreenOf({0, 0, 0}));
    EXPECT_TRUE(journal.empty());
    // The counter-check: a new touch at the very point where the drag ended does reach the wall,
    // so the silence before came from where the first touch began.
    Down(ScreenOf({0, 0, 0}));
    EXPECT_THAT(journal, ElementsAre("Wall down"));
}

TEST_F(PointerTest, TriggerSubscribersHearAnEnteringColliderInOrder) {
    SceneObject& zone = Solid("Star", {0, 0, 0}, Vec3(2), 0);
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    auto& relay = zone.AddComponent<TriggerEvent>();
    SceneObject& listener = world.CreateObject("Listener");
    // This Block serves only as the owner of the two subscriptions. Its own journal stays unset,
    // because the callbacks write to the fixture's journal and nothing sends it a pointer call.
    auto& owner = listener.AddComponent<Block>();
    relay.OnTriggerEnterEvent.Attach(
        &owner, [this](Collider* c) { journal.push_back("first " + c->object().name()); });
    relay.OnTriggerEnterEvent.Attach(
        &owner, [this](Collider* c) { journal.push_back("second " + c->object().name()); });
    SceneObject& flyer = Solid("Nuppi", {5, 0, 0}, Vec3(0.5f), 0);
    flyer.AddComponent<Rigidbody>().isKinematic = true;
    // The flyer first spends two frames well outside the zone, so the later jump to the centre is
    // an entry. Three frames inside must still give one call for each subscriber, in the order
    // they were attached, with the entering collider and not the zone's own.
    Frames(2);
    flyer.SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_THAT(journal, ElementsAre("first Nuppi", "second Nuppi"));
}

// A skeleton with one skinned mesh on it. The mesh's bones are Spine, Head, Leg and Foot at
// indices 0 to 3, and the tests rely on that order. Hips is only the root bone, and Prop, Strap
// and Cap are not used by the mesh at all.
class BoneTest : public InteractionTest {
protected:
    // root > hips > (spine > head, leg > foot), and two extras: root > prop > strap.
    void SetUp() override {
        InteractionTest::SetUp();
        root = &world.CreateObject("Root");
        // A parent has to come before its children in this list, since each one is looked up among
        // the objects made so far.
        for (auto [name, parent] :
             std::vector<std::pair<const char*, const char*>>{{"Hips", "Root"},
                                                              {"Spine", "Hips"},
                                                              {"Head", "Spine"},
                                                              {"Leg", "Hips"},
                                                              {"Foot", "Leg"},
                                                              {"Prop", "Root"},
                                                              {"Strap", "Prop"},
                                                              {"Cap", "Head"}}) {
            SceneObject* p = std::string(parent) == "Root" ? root : root->FindDeep(parent);
            world.CreateObject(name, p);
        }
        SceneObject& m = world.CreateObject("Body");
        mesh = &m.AddComponent<SkinnedMeshRenderer>();
        for (const char* b : {"Spine", "Head", "Leg", "Foot"}) {
            mesh->bones.emplace_back(*root->FindDeep(b));
        }
        mesh->rootBone = Ref<SceneObject>(*root->FindDeep("Hips"));
    }
    SceneObject* root = nullptr;
    SkinnedMeshRenderer* mesh = nullptr;
};

TEST_F(BoneTest, RetargetFollowsTheNewSkeletonByNameAndLeavesAMissingOneEmpty) {
    SceneObject& other = world.CreateObject("Other");
    SceneObject& hips = world.CreateObject("Hips", &other);
    SceneObject& spine = world.CreateObject("Spine", &hips);
    world.CreateObject("Head", &spine);
    world.CreateObject("Leg", &hips); // no foot
    auto& retarget = mesh->object().AddComponent<RetargetBones>();
    // The reference is to the object above the new hips, yet the mesh's root bone must become the
    // hips, as it too is matched by name.
    retarget.m_newRootBone = Ref<SceneObject>(other);
    retarget.Apply();
    ASSERT_EQ(mesh->bones.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(mesh->bones[static_cast<size_t>(i)]);
        // Both skeletons use the same names, so a check by name would prove nothing; the ancestor
        // tells which one the bone belongs to.
        EXPECT_TRUE(mesh->bones[static_cast<size_t>(i)]->IsChildOf(other));
    }
    // The missing Foot leaves an empty entry instead of a shorter list, so the other bones keep
    // their indices, which skin weights refer to.
    EXPECT_FALSE(mesh->bones[3]);
    EXPECT_EQ(mesh->rootBone.get(), &hips);
}

TEST_F(BoneTest, RemovingUnusedBonesKeepsBonesAndAncestorsAndLogsTheCounts) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it has to be removed before the test ends. It takes
    // lines of every level, and the expected list therefore allows no other log line during
    // Remove.
    int sink = log::AddSink([&lines](LogLevel, std::string_view t) { lines.emplace_back(t); });
    auto& clean = world.CreateObject("Cleaner").AddComponent<RemoveUnusedBones>();
    clean.target = Ref<SceneObject>(*root);
    // The second entry is an empty reference, which Remove has to get past.
    clean.skinnedMeshes = {Ref<SkinnedMeshRenderer>(*mesh), Ref<SkinnedMeshRenderer>()};
    clean.Remove();
    log::RemoveSink(sink);
    // Eight objects lie below the root. Five stay: the four bones, and Hips as their ancestor.
    // Prop, Strap and Cap go, which makes 3; Cap goes although its parent Head is a bone.
    EXPECT_THAT(lines, ElementsAre("8", "5", "Removed : 3"));
    EXPECT_EQ(root->FindDeep("Prop"), nullptr);
    EXPECT_EQ(root->FindDeep("Cap"), nullptr);
    EXPECT_NE(root->FindDeep("Foot"), nullptr);
}

TEST_F(BoneTest, OverrideAndReplaceGiveTheMeshItsBonesWhenTheyStart) {
    SceneObject& second = world.CreateObject("Second");
    second.SetActive(false);
    auto& other = second.AddComponent<SkinnedMeshRenderer>();
    auto& replace = second.AddComponent<ReplaceBones>();
    // Here m_target is the mesh the bones are taken from; the one that receives them sits on the
    // same object as ReplaceBones.
    replace.m_target = Ref<SkinnedMeshRenderer>(*mesh);
    SceneObject& third = world.CreateObject("Third");
    third.SetActive(false);
    auto& overridden = third.AddComponent<SkinnedMeshRenderer>();
    auto& over = third.AddComponent<OverrideBones>();
    over.m_bones = {Ref<SceneObject>(*root->FindDeep("Head"))};
    // Both objects are switched on only after their references are set, and the frame that follows
    // lets the components start.
    second.SetActive(true);
    third.SetActive(true);
    Frame();
    ASSERT_EQ(other.bones.size(), 4u);
    EXPECT_EQ(other.bones[1].get(), root->FindDeep("Head"));
    ASSERT_EQ(overridden.bones.size(), 1u);
    EXPECT_EQ(overridden.bones[0].get(), root->FindDeep("Head"));
}

} // namespace
} // namespace nuppi::test
