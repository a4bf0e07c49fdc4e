// The parcel close-up on its own: the box opens once, to any finger that reaches it; the lid
// wobbles only while closed and not in the first second; each model rises, floats and leaves;
// and the end comes at its time even with nothing to show.
#include "engine/animation/animator.h"
#include "foundation/camera/camera_manager.h"
#include "parcel_fixture.h"

#include <gtest/gtest.h>

namespace nuppi::test {
namespace {

// Each test builds its own screen through Make, since some of them first need a model or a house
// camera in the world.
class ParcelScreenTest : public ParcelTest {
protected:
    // The models and the end handler are set before the single frame runs, so the screen's first
    // update already finds them. The models are moved in, so a caller that wants to watch one must
    // keep its own reference.
    ParcelScreen& Make(std::vector<Ref<SceneObject>> models = {}) {
        auto tpl = Resources::Load<Template>(kScreenTemplate);
        SceneObject* o = tpl->Instantiate(*world);
        auto* screen = o->GetComponent<ParcelScreen>();
        screen->itemsToPresent = std::move(models);
        screen->onPresentationFinished.Attach(screen, [this] { ++finished; });
        Frames(1, kDt);
        return *screen;
    }
    // A count and not a flag, so that an end raised twice would show.
    int finished = 0;
};

TEST_F(ParcelScreenTest, SeveralFingersInOneFrameOpenTheBoxOnce) {
    ParcelScreen& screen = Make();
    const Vec2 p = BoxPoint(screen);
    // Both presses land before the next frame, the second 3 units to the side. The full tap
    // further down comes when the box is already open, and the expected count of one covers it as
    // well.
    Input::FingerDown(1, 1, p);
    Input::FingerDown(1, 2, p + Vec2(3, 0));
    Frames(2, kDt);
    EXPECT_TRUE(screen.parcelOpened);
    Input::FingerUp(1, 1, p);
    Input::FingerUp(1, 2, p);
    Tap(p);
    EXPECT_EQ(Count("ParcelScreen - Opened"), 1);
}

TEST_F(ParcelScreenTest, AFingerThatSlidesOntoTheBoxOpensItAndOneBesideItDoesNot) {
    ParcelScreen& screen = Make();
    Input::FingerDown(1, 1, {5, 5});
    Frames(3, kDt);
    EXPECT_FALSE(screen.parcelOpened);
    // The same finger moves without a new press, so reaching the box is enough to open it.
    Input::FingerMove(1, 1, BoxPoint(screen));
    Frames(2, kDt);
    EXPECT_TRUE(screen.parcelOpened);
    Input::FingerUp(1, 1, BoxPoint(screen));
}

TEST_F(ParcelScreenTest, TheLidWobblesEveryPeriodAfterTheFirstSecondUntilTheBoxOpens) {
    ParcelScreen& screen = Make();
    Animator& box = *screen.parcelAnimator;
    // No animation runs in this world, so a trigger stays set until read here.
    auto wobbled = [&box] {
        // Reading also resets the trigger, so each call answers whether a wobble came since the
        // last one. Without the reset the first wobble would read as true for ever.
        const bool set = box.GetBool("Wobble");
        box.ResetTrigger("Wobble");
        return set;
    };
    // With a period P, the checks fall about 0.9, 1.1, P + 0.1 and P + 1.1 seconds in. That fits
    // wobbles at 1 and at P + 1, so the period counts from the first wobble.
    Step(0.9f);
    EXPECT_FALSE(wobbled()) << "not in the first second";
    Step(0.2f);
    EXPECT_TRUE(wobbled());
    Step(screen.lidWobblePeriod - 1.f);
    EXPECT_FALSE(wobbled());
    Step(1.f);
    EXPECT_TRUE(wobbled());
    Tap(BoxPoint(screen));
    EXPECT_TRUE(box.GetBool("Open"));
    // Three whole periods, so a wobble still running on its timer could not be missed.
    Step(3 * screen.lidWobblePeriod);
    EXPECT_FALSE(wobbled()) << "no wobble once open";
}

TEST_F(ParcelScreenTest, WithNothingToShowItEndsOneSecondAfterOpening) {
    ParcelScreen& screen = Make();
    Tap(BoxPoint(screen));
    // The two steps straddle the end: the first stops 0.1 s short of the delay plus the fade, the
    // second goes 0.05 s beyond it.
    Step(ParcelScreen::kAfterLastModel + ParcelScreen::kFadeDuration - 0.1f);
    EXPECT_EQ(finished, 0);
    Step(0.15f);
    EXPECT_EQ(finished, 1);
}

TEST_F(ParcelScreenTest, AModelRisesGrowingFloatsWhileItsLineIsSpokenAndLeavesToTheRight) {
    SceneObject& model = world->CreateObject("Gift");
    model.SetLocalScale(0.5f);
    ParcelScreen& screen = Make({Ref<SceneObject>(model)});
    // The line is given after the first frame but before the tap, so it is there when the box
    // opens.
    screen.VoiceOver = {"Item_Kite"};
    EXPECT_FALSE(model.activeSelf()) << "hidden until the box opens";
    const Vec3 start = screen.itemStartPosRef->position();
    const Vec3 floating = screen.itemFloatingPosRef->position();

    Tap(BoxPoint(screen));
    EXPECT_TRUE(model.activeSelf());
    Step(ParcelScreen::kRiseDuration + 0.1f);
    EXPECT_NEAR(model.position().x, floating.x, 1e-3f);
    // Height gets a wider tolerance than x, because 0.1 s after the rise the bobbing may already
    // have moved the model a little.
    EXPECT_NEAR(model.position().y, floating.y, 0.02f);
    // The growth builds on the scale the model came with: 0.5 times 2 is 1, so the expected scale
    // here equals kRiseGrowth itself.
    EXPECT_NEAR(model.localScale().x, 0.5f * 2.f * ParcelScreen::kRiseGrowth, 1e-4f);
    EXPECT_GT(floating.y, start.y);
    Step(ParcelScreen::kFloatDuration * 0.5f);
    EXPECT_LT(model.position().y, floating.y) << "bobbing below its floating height";

    // Half way through leaving (the float ends 5 s after the box opened).
    Ref<SceneObject> alive(model);
    // The steps since the tap add up to the rise, the whole float and half the leaving, less 0.05
    // s (0.1 - 0.15).
    Step(ParcelScreen::kFloatDuration * 0.5f - 0.15f + ParcelScreen::kLeaveDuration * 0.5f);
    // The weak look through alive is needed from here on, as the plain reference to the model
    // dangles once it is destroyed. The assertion also guards the dereference below.
    ASSERT_NE(alive.get(), nullptr);
    EXPECT_LT(alive->position().x, floating.x - 0.5f) << "on its way along the world's left";
    Step(ParcelScreen::kLeaveDuration);
    EXPECT_EQ(alive.get(), nullptr) << "destroyed once it has left";
    Step(ParcelScreen::kAfterLastModel + ParcelScreen::kFadeDuration + 0.1f);
    EXPECT_EQ(finished, 1);
}

TEST_F(ParcelScreenTest, TheBoxTakesTheCratesColour) {
    ParcelScreen& screen = Make();
    const Color c{0.2f, 0.6f, 0.6f, 1};
    screen.SetBoxColor(c);
    // Without this an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(screen.boxRenderers.empty());
    for (const Ref<Renderer>& r : screen.boxRenderers) {
        ASSERT_NE(r.get(), nullptr);
        EXPECT_EQ(r->materials().front()->color, c);
    }
}

TEST_F(ParcelScreenTest, ItsCameraTakesOverWhileItIsUpAndTheHouseComesBackAfter) {
    SceneObject& eye = world->CreateObject("Main Camera");
    Camera& house = eye.AddComponent<Camera>();
    SceneObject& registry = world->CreateObject("Cameras");
    // The registry is switched off while its component is added, so that the main camera is
    // already assigned when the manager becomes active.
    registry.SetActive(false);
    registry.AddComponent<CameraManager>().m_mainCamera = Ref<Camera>(house);
    registry.SetActive(true);
    Frames(1, kDt);
    CameraManager& cameras = *CameraManager::GetInstance();
    // Fixes the starting point: without it, the checks after the screen has gone could not be read
    // as a return to the house.
    ASSERT_EQ(cameras.GetActiveCamera(), &house);

    ParcelScreen& screen = Make();
    EXPECT_EQ(cameras.GetActiveCamera(), screen.parcelCamera.get());
    EXPECT_FALSE(house.enabled()) << "the house is not drawn behind the stage";
    // Nothing is opened or finished here; destroying the screen's object is alone enough to give
    // the view back.
    world->Destroy(screen.object());
    Frames(1, kDt);
    EXPECT_EQ(cameras.GetActiveCamera(), &house);
    EXPECT_TRUE(house.enabled());
}

} // namespace
} // namespace nuppi::test
