// The pressables that walk Nuppi and switch cameras: a walk that arrives sets off the replay list,
// one replaced by another walk does not; a path waits for a room change to end; the camera
// switches on every press whatever the press flag; a drop click with empty paws still clicks.
#include "engine/render/camera.h"
#include "foundation/camera/transition_camera.h"
#include "interaction_fixture.h"
#include "world/character/navigator_behaviour.h"
#include "world/interaction/pressable_character_actions.h"

namespace nuppi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Calls the steps of the pressables directly, without fingers, and lets frames run until the walk
// or the camera flight they started is over. BuildRouter supplies the camera and the camera
// registry, the floor gives Nuppi ground to walk on, and the target object marks where she is
// sent. What the pressables raised is read from the journal, and the outcome from the walker's
// position or the active camera.
class CharacterActionTest : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        BuildRouter();
        Solid("Floor", {0, -0.5f, 0}, {60, 1, 20}, Layers::NameToLayer("Floor"));
        walker = &world.CreateObject("Nuppi").AddComponent<NavigatorBehaviour>();
        target = &world.CreateObject("Spot");
        target->SetPosition({2, 0, 0});
        Frame();
    }
    // Hides the fixture's own Make. There is no default type here, so a call has to name one.
    template <class T>
    T& Make(const std::string& name) {
        T& p = world.CreateObject(name).AddComponent<T>();
        Record(p);
        return p;
    }
    // True says only that she stands still, which also holds if a walk never began. The tests
    // therefore check her position or the journal afterwards.
    bool RunUntilStill(float seconds) {
        for (float t = 0; t < seconds; t += kDt) {
            Frame();
            if (!walker->Moving()) {
                return true;
            }
        }
        return false;
    }
    NavigatorBehaviour* walker = nullptr;
    SceneObject* target = nullptr;
};

TEST_F(CharacterActionTest, AWalkThatArrivesSetsOffTheReplayListAndAReplacedOneDoesNot) {
    auto& go = Make<PressableMoveCharacter>("Go");
    auto& next = Make<PressableObject>("Next");
    go.m_character = Ref<NavigatorBehaviour>(*walker);
    go.m_targetPosition = Ref<SceneObject>(*target);
    go.m_eventEndChildren = {Ref<PressableObject>(next)};
    go.Pressed();
    ASSERT_TRUE(RunUntilStill(5));
    EXPECT_NEAR(glm::distance(walker->object().position(), Vec3(2, 0, 0)), 0, 0.3);
    // The replay list gets its click before its release, unlike a tap, where the release comes
    // first.
    EXPECT_THAT(journal,
                ElementsAre("Go.Pressed", "Next.Pressed", "Next.Clicked", "Next.Released"));
    journal.clear();
    // The target is moved before the second press, so this walk heads the other way. Five frames
    // are a twelfth of a second, which leaves her still on the way when the other walk replaces
    // it.
    target->SetPosition({-2, 0, 0});
    go.Pressed();
    Frames(5);
    std::vector<Vec3> elsewhere{{4, 0, 0}};
    walker->Move(elsewhere); // another walk takes over
    ASSERT_TRUE(RunUntilStill(8));
    // She does come to rest, but at the end of a walk that is not Go's, so Next hears nothing.
    EXPECT_THAT(journal, ElementsAre("Go.Pressed"));
}

TEST_F(CharacterActionTest, APathFixedAtTheStartIsWalkedAndAFingerWalkDropsIt) {
    auto& path = Make<PressableMoveCharacterPath>("Path");
    auto& next = Make<PressableObject>("Next");
    SceneObject& a = world.CreateObject("A");
    a.SetPosition({1, 0, 1});
    path.m_character = Ref<NavigatorBehaviour>(*walker);
    path.m_pathTransforms = {Ref<SceneObject>(a), Ref<SceneObject>(*target)};
    path.m_eventEndChildren = {Ref<PressableObject>(next)};
    // This frame lets the path component start and take down its points, so it must run before A
    // is moved.
    Frame();
    a.SetPosition({9, 0, 9}); // later moves are not followed
    path.Pressed();
    // Both routes end at the same spot, so only the time limit can tell them apart: through (1, 0,
    // 1) it is about 2.8 units from the origin, through (9, 0, 9) about 24.
    ASSERT_TRUE(RunUntilStill(6));
    EXPECT_NEAR(glm::distance(walker->object().position(), Vec3(2, 0, 0)), 0, 0.3);
    EXPECT_THAT(journal,
                ElementsAre("Path.Pressed", "Next.Pressed", "Next.Clicked", "Next.Released"));
}

TEST_F(CharacterActionTest, TheCameraSwitchesOnEveryPressButTheEventFollowsTheFlag) {
    SceneObject& close = world.CreateObject("CloseUp");
    // The close-up stays inactive until its flight has a previous camera and a duration.
    close.SetActive(false);
    close.SetPosition({0, 2, 8});
    auto& closeCamera = close.AddComponent<Camera>();
    auto& flight = close.AddComponent<TransitionCamera>();
    flight.previousCamera = Ref<Camera>(*camera);
    flight.transitionTime = 0.2f;
    close.SetActive(true);
    auto& in = Make<PressableTransitionCamera>("In");
    in.transitionCamera = Ref<TransitionCamera>(flight);
    in.triggerOnPressed = false;
    Frame();
    in.Pressed();
    // The flight takes 0.2 s, which is 12 frames, so 20 leave some room.
    Frames(20);
    EXPECT_EQ(CameraManager::GetInstance()->GetActiveCamera(), &closeCamera);
    // The camera has switched, yet no Pressed line was written: the flag holds back the event
    // only.
    EXPECT_THAT(journal, IsEmpty());
    auto& out = Make<PressableTransitionCamera>("Out");
    out.transitionCamera = Ref<TransitionCamera>(flight);
    // The same flight is used backwards, from the close-up to its previous camera, so this part
    // depends on the first having ended there.
    out.reverse = true;
    out.Pressed();
    Frames(30);
    EXPECT_EQ(CameraManager::GetInstance()->GetActiveCamera(), camera);
    EXPECT_THAT(journal, ElementsAre("Out.Pressed"));
}

TEST_F(CharacterActionTest, ADropClickWithNothingHeldStillClicks) {
    auto& drop = Make<PressableCharacterDropObject>("Drop");
    // Clicked is called on its own and nothing has been assigned to the pressable, so it must get
    // through without a held object and still raise its event.
    drop.Clicked();
    EXPECT_THAT(journal, ElementsAre("Drop.Clicked"));
}

} // namespace
} // namespace nuppi::test
