// The drag engine: following the finger at the room's depth, landing on the drop target under the
// lift, the larger z winning, refusals (zero pivot, not fitting, own object), ending by Release or
// a new selection (each object back under its own parent, IsDragging cleared), the busy
// character, the ground, height-based depth, the rooted pull and the sway.
#include "drag_fixture.h"

namespace nuppi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// A target that refuses everything by a zero pivot.
class ClosedTarget : public Recipient {
public:
    Vec3 GetPivotPosition(DraggableObject&) override { return Vec3(0); }
};

TEST_F(DragTest, TheObjectFollowsTheFingerAndLandsOnTheTargetUnderTheLift) {
    auto& toy = Toy("Ball", {-3, 0, 0});
    SceneObject* shelf = toy.object().parent();
    auto& basket = Target("Basket", {3, 0, -1}, {3, 1, -1});
    Press({-3, 0, 0});
    EXPECT_TRUE(drag->IsDragging());
    EXPECT_EQ(toy.object().parent(), pivot);
    DragTo({0, 2, 0});
    EXPECT_NEAR(toy.object().position().x, 0, 0.1);
    EXPECT_NEAR(toy.object().position().y, 2, 0.1);
    EXPECT_NEAR(toy.object().position().z, 0, 0.1);
    DragTo({3, 0, 0}, 60);
    // Gliding onto the basket's pivot while hovering it.
    EXPECT_NEAR(glm::distance(pivot->position(), Vec3(3, 1, -1)), 0, 0.05);
    EXPECT_TRUE(basket.hovering);
    journal.clear();
    Lift({3, 0, 0});
    // The press router's own hover of the ball ends first.
    EXPECT_THAT(journal, ElementsAre("Ball.HoverExit", "Ball.Released", "Basket.Exit",
                                     "Basket.Dropped", "Ball.DroppedOn Basket"));
    EXPECT_EQ(toy.object().parent(), shelf);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_NEAR(glm::distance(toy.object().position(), Vec3(3, 1, -1)), 0, 1e-4);
}

TEST_F(DragTest, ATargetTheObjectDoesNotFitStillTakesTheDropButIsNeverHovered) {
    auto& toy = Toy("Carrot", {-3, 0, 0});
    auto& other = Target("Elsewhere", {-6, 0, -1}, {-6, 1, -1});
    Target("Pot", {3, 0, -1}, {3, 1, -1});
    toy.AddSpecifiedRecipient(other);
    Press({-3, 0, 0});
    DragTo({3, 0, 0});
    EXPECT_THAT(journal, Not(Contains("Pot.Enter")));
    Lift({3, 0, 0});
    EXPECT_THAT(journal, Contains("Pot.Dropped"));
    EXPECT_THAT(journal, Contains("Carrot.DroppedOn Pot"));
}

TEST_F(DragTest, RefusalsLeaveTheObjectWhereTheFingerLetItGo) {
    struct Case {
        const char* name;
        bool fits;
        bool closed;
    };
    for (Case c : {Case{"not fitting", false, false}, Case{"zero pivot", true, true}}) {
        SCOPED_TRACE(c.name);
        journal.clear();
        auto& toy = Toy(std::string("Toy") + c.name, {-3, 0, 0});
        toy.fitInRecipients = c.fits;
        Recipient& r =
            c.closed
                ? static_cast<Recipient&>(Target<ClosedTarget>("Closed", {3, 0, -1}, {3, 1, -1}))
                : Target("Open", {3, 0, -1}, {3, 1, -1});
        Press({-3, 0, 0});
        DragTo({3, 0, 0});
        Lift({3, 0, 0});
        EXPECT_FALSE(r.hovering);
        for (auto& line : journal) {
            EXPECT_EQ(line.find("Dropped"), std::string::npos) << line;
        }
        EXPECT_NEAR(toy.object().position().x, 3, 0.2);
        world.DestroyImmediate(r.object());
        world.DestroyImmediate(toy.object());
        Frame();
    }
}

TEST_F(DragTest, OfTwoTargetsUnderTheFingerTheNearerToTheCameraWins) {
    Toy("Egg", {-3, 0, 0});
    Target("Back", {3, 0, -2}, {3, 1, -2});
    Target("Front", {3, 0, -1}, {3, 1, -1});
    Press({-3, 0, 0});
    DragTo({3, 0, 0});
    Lift({3, 0, 0});
    EXPECT_THAT(journal, Contains("Front.Dropped"));
    EXPECT_THAT(journal, Not(Contains("Back.Dropped")));
}

TEST_F(DragTest, ATargetOnTheDraggedObjectItselfIsNeverChosen) {
    auto& toy = Toy("Bucket", {-3, 0, 0});
    SceneObject& own = world.CreateObject("BucketPivot", &toy.object());
    auto& r = toy.object().AddComponent<Recipient>();
    r.m_pivot = Ref<SceneObject>(own);
    recorder->Watch(r, journal);
    Press({-3, 0, 0});
    DragTo({0, 0, 0});
    Lift({0, 0, 0});
    EXPECT_THAT(journal, Not(Contains("Bucket.Enter")));
    EXPECT_THAT(journal, Not(Contains("Bucket.Dropped")));
}

// Release from code: back under the former parent where it is, no drop, no hover exit, and the
// engine no longer claims a drag (the parents' menu and exit buttons wait for that).
TEST_F(DragTest, ReleaseFromCodeEndsTheDragAtItsNextStepWithoutADrop) {
    auto& toy = Toy("Duck", {-3, 0, 0});
    SceneObject* shelf = toy.object().parent();
    auto& basket = Target("Basket", {3, 0, -1}, {3, 1, -1});
    Press({-3, 0, 0});
    DragTo({3, 0, 0});
    ASSERT_TRUE(basket.hovering);
    journal.clear();
    drag->Release();
    Vec3 where = toy.object().position();
    Move(ScreenOf({3, 0, 0}));
    EXPECT_EQ(toy.object().parent(), shelf);
    EXPECT_NEAR(glm::distance(toy.object().position(), where), 0, 1e-4);
    EXPECT_FALSE(drag->IsDragging());
    Lift({3, 0, 0});
    EXPECT_THAT(journal, Not(Contains("Basket.Exit")));
    EXPECT_THAT(journal, Not(Contains("Basket.Dropped")));
    EXPECT_TRUE(basket.hovering); // left as it was: nobody told it
}

TEST_F(DragTest, ANewSelectionPutsTheOldObjectBackUnderItsOwnParent) {
    auto& first = Toy("First", {-3, 0, 0});
    auto& second = Toy("Second", {3, 0, 0});
    SceneObject* firstShelf = first.object().parent();
    SceneObject* secondShelf = second.object().parent();
    Press({-3, 0, 0});
    DragTo({-2, 1, 0}, 5);
    // A second press reaches the other toy while the first is carried (from code, as activities
    // do); the first drag ends at its next step.
    selection->SelectObject(second);
    Frame();
    EXPECT_EQ(first.object().parent(), firstShelf);
    EXPECT_EQ(second.object().parent(), pivot);
    EXPECT_TRUE(drag->IsDragging());
    EXPECT_EQ(drag->CurrentDraggableObject(), &second.object());
    drag->Release();
    Frame();
    EXPECT_EQ(second.object().parent(), secondShelf);
    EXPECT_FALSE(drag->IsDragging());
}

TEST_F(DragTest, PressingTheSameObjectAgainKeepsItUnderThePivot) {
    auto& toy = Toy("Kite", {-3, 0, 0});
    SceneObject* shelf = toy.object().parent();
    Press({-3, 0, 0});
    drag->Release();
    selection->SelectObject(toy); // taken up again before the old drag's next step
    Frame();
    EXPECT_EQ(toy.object().parent(), pivot);
    EXPECT_TRUE(drag->IsDragging());
    drag->Release();
    Frame();
    EXPECT_EQ(toy.object().parent(), shelf);
}

TEST_F(DragTest, NuppiIsDraggedOnlyInHerDraggedStateAndABusyPressClaimsNoDrag) {
    SceneObject& nuppi = Solid("Nuppi", {-3, 0, 0}, {1, 2, 1}, Layers::NameToLayer("Characters"));
    auto& body = nuppi.AddComponent<FakeNuppi>();
    SceneObject& hand = world.CreateObject("HandLeft", &nuppi);
    hand.SetLocalPosition({0.5f, 1, 0});
    body.left = Ref<SceneObject>(hand);
    body.state = 4; // walking
    auto& d = nuppi.AddComponent<DraggableObject>();
    d.hangingEffect = false;
    Press({-3, 0, 0});
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(nuppi.parent(), nullptr);
    Lift({-3, 0, 0});
    body.state = CharacterHands::kBeingDraggedState;
    Press({-3, 0, 0});
    EXPECT_TRUE(drag->IsDragging());
    DragTo({0, 2, 0}, 90);
    // She hangs from her left hand at the pivot.
    EXPECT_NEAR(glm::distance(hand.position(), pivot->position()), 0, 0.05);
    Lift({0, 2, 0});
    EXPECT_FALSE(drag->IsDragging());
}

TEST_F(DragTest, TheColliderBottomStaysAQuarterAboveTheFloor) {
    auto& toy = Toy("Block", {-3, 0, 0});
    Press({-3, 0, 0});
    DragTo({-3, -5, 0}, 90);
    // The floor's top is at y = -2; the unit box's bottom is half a unit below its centre.
    EXPECT_NEAR(toy.object().position().y - 0.5f, -2 + DragManager::kGroundClearance, 0.02);
}

TEST_F(DragTest, DepthByHeightGoesFromTheNearReferenceLowToTheFarOneAtTheTop) {
    auto& toy = Toy("Cloud", {0, 0, 0});
    toy.depthBasedOnHeight = true;
    drag->SetReferences({0, 0, -10}, {0, 0, 10}); // 30 and 10 from the camera
    Press({0, 0, 0});
    struct Case {
        float screenY;
        float cameraDistance;
    };
    for (Case c : {Case{0.1f, 10}, Case{1.f / 6, 10}, Case{1.f, 30}}) {
        Vec2 p{kWidth / 2.f, c.screenY * kHeight};
        for (int i = 0; i < 120; ++i) {
            Move(p + Vec2(i % 2 ? 0.5f : -0.5f, 0));
        }
        EXPECT_NEAR(20 - pivot->position().z, c.cameraDistance, 0.1) << c.screenY;
    }
}

TEST_F(DragTest, SupressedDragFreezesThePivotButTheDropStillHappens) {
    auto& toy = Toy("Spoon", {-3, 0, 0});
    Target("Bowl", {3, 0, -1}, {3, 1, -1});
    Press({-3, 0, 0});
    DragTo({-2, 0, 0});
    toy.SetSupressDrag(true);
    Vec3 frozen = pivot->position();
    DragTo({0, 0, 0});
    EXPECT_NEAR(glm::distance(pivot->position(), frozen), 0, 1e-4);
    DragTo({3, 0, 0});
    Lift({3, 0, 0});
    EXPECT_THAT(journal, Contains("Bowl.Dropped"));
}

TEST_F(DragTest, NoFingerReportNoStep) {
    auto& toy = Toy("Top", {-3, 0, 0});
    int steps = 0;
    drag->OnDraggedObject.Attach(recorder, [&steps](DraggableObject*) { ++steps; });
    Press({-3, 0, 0});
    DragTo({0, 0, 0}, 10);
    EXPECT_EQ(steps, 11); // the press frame and each move

    // The finger stays down but the gesture source is off: no report, no step.
    handler->SetEnabled(false);
    Vec3 where = toy.object().position();
    Frames(5);
    EXPECT_EQ(steps, 11);
    EXPECT_EQ(toy.object().position(), where);
}

TEST_F(DragTest, SidewaysMovementSwaysTheObjectAndAFastMoveSaturatesIt) {
    auto& toy = Toy("Teddy", {-3, 0, 0});
    toy.hangingEffect = true;
    Press({-3, 0, 0});
    DragTo({3, 0, 0}, 3);
    EXPECT_GT(drag->hangingEffect(), 0); // moving towards +x
    EXPECT_LE(drag->hangingEffect(), 1);
    DragTo({3, 0, 0}, 120);
    EXPECT_NEAR(drag->hangingEffect(), 0, 1e-3);
    DragTo({-3, 0, 0}, 4);
    EXPECT_FLOAT_EQ(drag->hangingEffect(), -1.f);
}

TEST_F(DragTest, ARootedPlantLeansAtMostThirtyDegreesThenComesLooseUnderTheFinger) {
    auto& plant = Toy("Carrot", {0, 0, 0});
    plant.rooted = 3;
    int unrooted = 0;
    plant.OnUnrooted.Attach(recorder, [&unrooted] { ++unrooted; });
    Press({0, 0, 0});
    DragTo({2.5f, 0.5f, 0}, 60);
    float lean = Angle(plant.object().up(), kUp);
    EXPECT_GT(lean, 20);
    EXPECT_LE(lean, DragManager::kRootedLeanDegrees + 0.5f);
    EXPECT_EQ(plant.object().parent()->name(), "CarrotShelf");
    Lift({2.5f, 0.5f, 0});
    Frame();
    EXPECT_NEAR(Angle(plant.object().up(), kUp), lean, 0.5f); // it keeps its lean
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(unrooted, 0);
    Press({0, 0, 0});
    DragTo({4, 0.5f, 0}, 3);
    EXPECT_EQ(unrooted, 1);
    EXPECT_EQ(plant.rooted, 0);
    EXPECT_EQ(plant.object().parent(), pivot);
    EXPECT_TRUE(drag->IsDragging());
}

} // namespace
} // namespace nuppi::test
