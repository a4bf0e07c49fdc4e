// The kite's own timeline on a small kite built in code, without Nuppi: the run-up, the take-off,
// the cancel button's delay, a stop before the kite is up (nothing of the flight comes after it),
// the grab that waits for the take-off, and the steering body's chase.
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "play/kite/kite_view.h"
#include "play/kite/missile_behaviour.h"
#include "play/kite/register.h"
#include "state/state_fixture.h"
#include "world/drag/register.h"
#include "world/interaction/register.h"

#include <gtest/gtest.h>

namespace nuppi::test {
namespace {

// Press and release positions below are fractions of this screen, with y counted upwards: 0.8 of
// the height is 576, in the upper half, and 0.4 is 288, in the lower.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Builds the smallest hierarchy a KiteView needs and advances it in frames, so each test reads the
// timeline from the kite's state and from the number of matching log lines.
class KiteTest : public StateTest {
protected:
    KiteTest() {
        Graphics::SetScreenSize(kWidth, kHeight);
        RegisterWorldInteractionComponents();
        RegisterWorldDragComponents();
        RegisterPlayKiteComponents();
        StartManagers();
        SceneObject& root = world->CreateObject("Kite");
        // The root stays inactive until every reference below is set, so no component becomes
        // active on a half-wired kite.
        root.SetActive(false);
        // The tests read this collider back through GetComponent<Collider>() without a null check,
        // so it has to be here.
        root.AddComponent<BoxCollider>();
        SceneObject& jointParent = world->CreateObject("KiteJointParent", &root);
        SceneObject& joint = world->CreateObject("KiteJoint", &jointParent);
        joint.SetLocalPosition({0, 1.2f, 0});
        SceneObject& group = world->CreateObject("KiteJointsGroup", &root);
        SceneObject& handle = world->CreateObject("KiteHandle", &group);
        SceneObject& body = world->CreateObject("SteeringBody", &root);
        SceneObject& point = world->CreateObject("FlightPoint", &root);
        kite = &root.AddComponent<KiteView>();
        kite->kiteJoint = Ref<SceneObject>(joint);
        kite->kiteJointsGroup = Ref<SceneObject>(group);
        kite->kiteHandler = Ref<SceneObject>(handle);
        kite->kitePositionReference = Ref<SceneObject>(point);
        kite->kiteMissileBehaviour = Ref<MissileBehaviour>(body.AddComponent<MissileBehaviour>());
        root.SetActive(true);
        Frames(1);
    }
    // Turns seconds into whole frames at 60 a second. Adding 0.5 rounds to the nearest frame, so a
    // product just under a whole number does not lose one; 0.2 s gives 12 frames.
    void Run(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }

    KiteView* kite = nullptr;
};

TEST_F(KiteTest, TheKiteTakesOffAfterItsRunUpAndOffersTheCancelButtonAtEightSeconds) {
    kite->Lift();
    EXPECT_TRUE(kite->lifting());
    EXPECT_FALSE(kite->object().GetComponent<Collider>()->enabled());
    // Ends 0.1 s short of the take-off; the next 0.2 s carries the kite 0.1 s past it.
    Run(KiteView::kRunUp - 0.1f);
    EXPECT_FALSE(kite->playing());
    Run(0.2f);
    EXPECT_TRUE(kite->playing());
    EXPECT_EQ(Count("KiteView::Flight - The kite takes off."), 1);
    // From kRunUp + 0.1 this leads to 0.2 s before kStopButtonAfter, which therefore counts from
    // Lift() and not from the take-off. The last 0.2 s closes exactly that gap.
    Run(KiteView::kStopButtonAfter - KiteView::kRunUp - 0.3f);
    EXPECT_EQ(Count("KiteView::StopButton"), 0);
    Run(0.2f);
    EXPECT_EQ(Count("KiteView::StopButton"), 1);
    // Once risen, the flying body chases the flight point, and the kite rides the body.
    EXPECT_EQ(kite->kiteMissileBehaviour->m_target.get(), kite->kitePositionReference.get());
    EXPECT_EQ(kite->kiteJoint->parent(), &kite->kiteMissileBehaviour->object());
}

TEST_F(KiteTest, AStopDuringTheRunUpPutsTheKiteAwayForGood) {
    kite->Lift();
    // Has to stay shorter than kRunUp, or the kite would be up before the stop.
    Run(3);
    kite->Stop();
    EXPECT_TRUE(kite->finishing());
    Run(KiteView::kDownAfter + 0.1f);
    EXPECT_EQ(Count("Down()"), 1);
    EXPECT_FALSE(kite->finishing());
    // Long enough to pass the moments at which the stopped lift would have taken off and offered
    // its button, so a call left pending would show in the counts.
    Run(12);
    EXPECT_FALSE(kite->playing());
    EXPECT_EQ(Count("KiteView::Flight - The kite takes off."), 0);
    EXPECT_EQ(Count("KiteView::StopButton"), 0);
    EXPECT_TRUE(kite->object().GetComponent<Collider>()->enabled());
    // It flies again after its restart.
    kite->Lift();
    Run(KiteView::kRunUp + 0.1f);
    EXPECT_TRUE(kite->playing());
}

TEST_F(KiteTest, AStopJustAfterTheTakeOffCancelsTheFlyingSoundAndTheCancelButtonStillToCome) {
    kite->Lift();
    Run(KiteView::kRunUp + 0.5f);
    ASSERT_TRUE(kite->playing());
    // Both calls must be seen pending first; otherwise their absence after Stop() would prove
    // nothing.
    EXPECT_TRUE(kite->IsCallPending("FadeInAmbient"));
    EXPECT_TRUE(kite->IsCallPending("StopButton"));
    kite->Stop();
    EXPECT_FALSE(kite->IsCallPending("FadeInAmbient"));
    EXPECT_FALSE(kite->IsCallPending("StopButton"));
    Run(KiteView::kStopButtonAfter);
    EXPECT_EQ(Count("KiteView::StopButton"), 0);
    EXPECT_EQ(Count("Down()"), 1);
}

TEST_F(KiteTest, AGrabWaitsForTheTakeOffAndOnlyTheUpperHalfOfTheScreenGrabs) {
    kite->Lift();
    Run(2);
    // High enough to grab, so only the unfinished run-up can refuse this press.
    kite->PlayingPress({kWidth / 2.f, kHeight * 0.8f});
    EXPECT_FALSE(kite->draggingKite());
    Run(KiteView::kRunUp);
    ASSERT_TRUE(kite->playing());
    kite->PlayingPress({kWidth / 2.f, kHeight * 0.4f});
    EXPECT_FALSE(kite->draggingKite());
    kite->PlayingPress({kWidth / 2.f, kHeight * 0.8f});
    EXPECT_TRUE(kite->draggingKite());
    // A release above 35% of the screen lets it fly on.
    kite->PlayingRelease({kWidth / 2.f, kHeight * 0.5f});
    EXPECT_FALSE(kite->draggingKite());
    EXPECT_TRUE(kite->playing());
}

TEST_F(KiteTest, TheSteeringBodySlowsNearItsTargetAndCoastsToAStopWithoutOne) {
    MissileBehaviour& body = *kite->kiteMissileBehaviour.get();
    SceneObject& target = world->CreateObject("Target");
    target.SetPosition({0, 10, 0});
    // Off the kite, the body moves by its own steering alone.
    body.object().SetParent(nullptr, true);
    body.m_target = Ref<SceneObject>(target);
    Run(1);
    // One second in, the target 10 units up is still far enough away for full speed.
    EXPECT_NEAR(body.currentSpeed(), body.m_maxSpeed, 1e-3f);
    Run(8);
    EXPECT_LT(glm::distance(body.object().position(), target.position()), 1.5f);
    EXPECT_LT(body.currentSpeed(), body.m_maxSpeed);
    body.Stop();
    Run(8);
    // The speed fades out gradually, so the check is for nearly zero rather than exactly zero.
    EXPECT_LT(body.currentSpeed(), 0.02f);
}

} // namespace
} // namespace nuppi::test
