// The small scene components and the tween components.
#include "engine/animation/animator.h"
#include "engine/audio/audio_high_pass_filter.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "foundation/components/lock_position.h"
#include "foundation/components/look_at_override.h"
#include "foundation/components/small_components.h"
#include "foundation/components/spawner.h"
#include "foundation/components/tail.h"
#include "foundation/components/timer_event.h"
#include "foundation/motion_fixture.h"
#include "foundation/tweens/tween_components.h"

namespace nuppi {
namespace {

// Runs small scene components in a stepped world and checks what they do to their objects over
// time. Most tests build objects, set a component's fields, run some seconds and compare
// transforms, counters or surviving references. Components that read their fields on activation
// are added to an inactive object, which is switched on once they are filled in. Run lengths lie
// just before or just after a deadline, so they depend on the durations set beside them.
class ComponentsTest : public MotionTest {};

// Stands in for an animation that puts the bone back in its rest pose every frame.
struct RestPose : Component {
    // The look has to be applied after this reset within a frame, or the checks would read the
    // rest pose.
    void OnFrame() override { object().SetLocalRotation(Quat(1, 0, 0, 0)); }
};

TEST_F(ComponentsTest, LookAtTurnsAtMostTheLimitFromRestAndEasesBackAfterStop) {
    SceneObject& head = Make("Head");
    head.AddComponent<RestPose>();
    auto& look = head.AddComponent<LookAtOverride>();
    SceneObject& behind = Make("Behind");
    // Almost straight behind, but 0.01 to the side, so the direction of the turn is defined. The
    // target is nearly 180 degrees away and the head stops at 45.
    behind.SetPosition(Vec3(0.01f, 0, -5));
    look.LookAt(behind);
    world.Frame(0.1f); // factor 1: the goal in one frame
    EXPECT_NEAR(Angle(head.rotation(), Quat(1, 0, 0, 0)), 45, 0.1f);

    SceneObject& side = Make("Side");
    side.SetPosition(Vec3(5, 0, 5)); // 45 degrees off: reached in full
    look.LookAt(side);
    world.Frame(0.1f);
    EXPECT_NEAR(Angle(head.forward(), Vec3(1, 0, 1)), 0, 0.1f);

    look.Stop();
    std::vector<float> angles;
    // The rest pose is restored in each of these frames, so the angles that remain come from the
    // look fading out: above 20 degrees after one frame, below 2 after thirty.
    for (int i = 0; i < 30; ++i) {
        world.Frame(kDt);
        angles.push_back(Angle(head.rotation(), Quat(1, 0, 0, 0)));
    }
    EXPECT_GT(angles.front(), 20.f); // no snap
    EXPECT_LT(angles.back(), 2.f);
}

// A skeleton's head bone whose own axes point up the head (as the bones of a character model do):
// the look turns the face, the way the character faces at rest, to the target.
TEST_F(ComponentsTest, LookAtTurnsTheCharactersFaceWhateverTheBonesAxes) {
    SceneObject& fox = Make("Fox");
    fox.AddComponent<Animator>();
    fox.SetEulerAngles(Vec3(0, 30, 0));
    SceneObject& head = world.CreateObject("Head", &fox);
    head.SetLocalPosition(Vec3(0, 1.5f, 0));
    // This points the bone's own forward axis up. Aiming that axis at the toy would tip the head
    // over instead of turning the face.
    const Quat boneRest = FromEuler(Vec3(-90, 0, 0));
    head.SetLocalRotation(boneRest);
    struct BoneRest : Component {
        Quat rest{1, 0, 0, 0};
        void OnFrame() override { object().SetLocalRotation(rest); }
    };
    // Set before the first frame, since the default rest is the identity and would replace the
    // bone's pose.
    head.AddComponent<BoneRest>().rest = boneRest;
    auto& look = head.AddComponent<LookAtOverride>();
    // At rest the face is the fox's forward, carried in the bone's frame.
    const Vec3 faceInBone = glm::inverse(head.rotation()) * fox.forward();
    SceneObject& toy = Make("Toy");
    // The toy lies level with the head at yaw 60. The fox faces yaw 30, so the turn is 30 degrees,
    // under the limit of 45, and is reached in full.
    toy.SetPosition(head.position() + FromEuler(Vec3(0, 60, 0)) * Vec3(0, 0, 3));
    look.LookAt(toy);
    world.Frame(0.1f);
    EXPECT_NEAR(Angle(head.rotation() * faceInBone, toy.position() - head.position()), 0, 0.5f);
    // The head stays upright: the top of the head still points up.
    const Vec3 topInBone = glm::inverse(FromEuler(Vec3(0, 30, 0)) * boneRest) * kUp;
    EXPECT_NEAR(Angle(head.rotation() * topInBone, kUp), 0, 0.5f);
}

TEST_F(ComponentsTest, ATimedLockMovesStraightHoldsAndLetsGoOnce) {
    SceneObject& tool = Make("Trowel");
    tool.SetEulerAngles(Vec3(0, 10, 0));
    auto& lock = tool.AddComponent<LockPosition>();
    int released = 0;
    // The way there takes about 0.5 s of the lock. Halfway, at 0.25 s, x is near 5 and the yaw
    // near (10 + 30) / 2 = 20.
    lock.Lock(Vec3(10, 0, 0), FromEuler(Vec3(0, 30, 0)), 2.5f, [&] { ++released; });
    Run(0.25f);
    EXPECT_NEAR(tool.position().x, 5, 0.3f);
    EXPECT_NEAR(tool.position().y, 0, 1e-4f); // a straight line, no easing bend
    EXPECT_NEAR(tool.eulerAngles().y, 20, 0.6f);
    Run(0.3f);
    EXPECT_EQ(tool.position(), Vec3(10, 0, 0));
    EXPECT_NEAR(tool.eulerAngles().y, 30, 1e-3f);
    tool.SetPosition(Vec3(0)); // pinned: undone after the frame's updates
    // The time run is now 0.25 + 0.3 + 1.4 = 1.95 s and the lock still holds. The next 0.1 s
    // brings the release, so it comes at about 2 s, not after the full 2.5 s passed in.
    Run(1.4f);
    EXPECT_EQ(tool.position(), Vec3(10, 0, 0));
    EXPECT_TRUE(lock.locked);
    EXPECT_EQ(released, 0);
    Run(0.1f);
    EXPECT_FALSE(lock.locked);
    EXPECT_EQ(released, 1);
    // More time must not call the release action again.
    Run(1);
    EXPECT_EQ(released, 1);
}

TEST_F(ComponentsTest, ANewerLockSupersedesTheOlderOnesRelease) {
    SceneObject& tool = Make("Can");
    auto& lock = tool.AddComponent<LockPosition>();
    int first = 0, second = 0;
    lock.Lock(Vec3(1, 0, 0), Quat(1, 0, 0, 0), 1, [&] { ++first; });
    Run(0.5f);
    // The first lock would have ended 0.5 s from here. The run of 1 s passes that moment, and its
    // action must stay silent while the second one's runs.
    lock.Lock(Vec3(2, 0, 0), Quat(1, 0, 0, 0), 1, [&] { ++second; });
    Run(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    lock.Lock(0.5f);
    lock.Unlock();
    EXPECT_FALSE(lock.locked);
    // The unlocked 0.5 s lock must not end this one: at 0.6 s its time is over and the new lock
    // still holds. At 1.1 s the new lock's own second has passed.
    lock.Lock(1);
    Run(0.6f);
    EXPECT_TRUE(lock.locked);
    Run(0.5f);
    EXPECT_FALSE(lock.locked);
}

TEST_F(ComponentsTest, TheSpawnerMakesTintedCopiesBetweenItsMarkersAtItsPace) {
    SceneObject& bubble = Make("Bubble");
    bubble.AddComponent<MeshRenderer>();
    SceneObject& a = Make("A");
    SceneObject& b = Make("B");
    b.SetPosition(Vec3(10, 0, 0));
    auto& spawner = Make("Bath").AddComponent<Spawner>();
    spawner.m_template = Ref<SceneObject>(bubble);
    spawner.m_point1 = Ref<SceneObject>(a);
    spawner.m_point2 = Ref<SceneObject>(b);
    // Finds the copies by the name given to clones, so the template itself is not counted. The
    // list is built afresh on each call because copies appear between calls.
    auto copies = [&] {
        std::vector<SceneObject*> out;
        world.ForEachObject(false, [&](SceneObject& o) {
            if (o.name() == "Bubble(Clone)") {
                out.push_back(&o);
            }
            return true;
        });
        return out;
    };
    Run(1.1f); // the first copy comes once more than 1 s has passed since 0
    spawner.SetColor(Color(1, 0, 0, 1));
    spawner.StartSpawning();
    // A second start while already spawning must not add a copy. The first one appears within the
    // call, before another frame runs.
    spawner.StartSpawning();
    ASSERT_EQ(copies().size(), 1u);
    Run(0.29f);
    EXPECT_EQ(copies().size(), 1u); // never faster than the shortest interval
    Run(4);
    auto made = copies();
    EXPECT_GE(made.size(), 3u);
    // The copies are at least 0.29 s apart, so the 4.29 s since the start hold at most 14 after
    // the first, 15 in all. The lower bound is loose because the pace varies.
    EXPECT_LE(made.size(), 15u);
    for (SceneObject* o : made) {
        EXPECT_GE(o->position().x, 0);
        EXPECT_LE(o->position().x, 10);
        EXPECT_EQ(o->position().y, 0);
    }
    // Recolouring the spawner affects later copies. One already made keeps its red, so it can't
    // share a material that the spawner repaints.
    spawner.SetColor(Color(0, 1, 0, 1));
    EXPECT_EQ(made.front()->GetComponent<MeshRenderer>()->material()->color, Color(1, 0, 0, 1));
    spawner.Stop();
    size_t count = copies().size();
    Run(3);
    EXPECT_EQ(copies().size(), count);
    EXPECT_FALSE(spawner.spawning());
}

TEST_F(ComponentsTest, ATimerHeardOnlyBySubscribersSinceItsLastEnabling) {
    SceneObject& star = Make("Star");
    star.SetActive(false);
    auto& timer = star.AddComponent<TimerEvent>();
    timer.time = 2;
    auto& listener = Make("Dream").AddComponent<Tweens::NullBehaviour>();
    int heard = 0;
    timer.OnTimeUp.Attach(&listener, [&] { ++heard; }); // before enabling: dropped
    star.SetActive(true);
    // Activation cleared the earlier subscription, so this one alone is counted. The timer fires
    // between 1.9 and 2.1 s, and the 3 s after that bring no repeat.
    timer.OnTimeUp.Attach(&listener, [&] { ++heard; });
    Run(1.9f);
    EXPECT_EQ(heard, 0);
    Run(0.2f);
    EXPECT_EQ(heard, 1);
    Run(3);
    EXPECT_EQ(heard, 1);

    star.SetActive(false);
    star.SetActive(true);
    timer.OnTimeUp.Attach(&listener, [&] { ++heard; });
    Run(1);
    star.SetActive(false); // re-enabling drops it before it fires
    star.SetActive(true);
    // The timer starts over and passes its 2 s, but the re-enabling removed the listener, so the
    // count stays at 1.
    Run(2.5f);
    EXPECT_EQ(heard, 1);
}

TEST_F(ComponentsTest, ATailTrailsItsTargetAndGoesWithIt) {
    SceneObject& target = Make("Body");
    SceneObject& root = Make("Tail");
    SceneObject& b0 = world.CreateObject("Bone0", &root);
    SceneObject& b1 = world.CreateObject("Bone1", &b0);
    b1.SetLocalPosition(Vec3(0, 0, -1));
    auto& tail = root.AddComponent<Tail>();
    tail.target = Ref<SceneObject>(target);
    tail.bones = {Ref<SceneObject>(b0), Ref<SceneObject>(b1)};
    world.Frame(kDt);
    // The tail detaches its bones on the first frame, so each moves on its own in world space.
    // They would therefore not go away with the root by parentage, and the checks at the end cover
    // each one separately.
    EXPECT_EQ(b1.parent(), nullptr);
    target.SetPosition(Vec3(4, 0, 0));
    Run(0.2f);
    EXPECT_GT(b0.position().x, 0);
    EXPECT_LT(b0.position().x, 4);
    EXPECT_LT(b1.position().x, b0.position().x); // follows where its leader already went
    // Taken before the destruction, since plain references to these objects would dangle
    // afterwards. A Ref turns false once its object is gone.
    Ref<SceneObject> r0(b0), r1(b1), self(root);
    world.Destroy(target);
    Run(0.1f);
    EXPECT_FALSE(r0);
    EXPECT_FALSE(r1);
    EXPECT_FALSE(self);
}

TEST_F(ComponentsTest, SimpleComponentsActEachFrame) {
    SceneObject& spinner = Make("Spinner");
    spinner.AddComponent<AutoRotate>().angles = Vec3(0, 90, 0);
    SceneObject& swing = Make("Swing");
    swing.SetLocalPosition(Vec3(1, 0, 0));
    swing.AddComponent<Oscilation>().m_direction = Vec3(0, 2, 0);
    SceneObject& target = Make("Target");
    SceneObject& sized = Make("Sized");
    sized.SetPosition(Vec3(0, 0, 2));
    sized.SetLocalScale(Vec3(2));
    // Inactive until the target is set. Its size of 2 at distance 2 is what the later scale is
    // measured from.
    sized.SetActive(false);
    auto& size = sized.AddComponent<SizeBasedOnDistance>();
    size.m_target = Ref<SceneObject>(target);
    sized.SetActive(true);
    SceneObject& parent = Make("Parent");
    SceneObject& fixed = world.CreateObject("Fixed", &parent);
    fixed.AddComponent<FixedRotation>();

    Run(1);
    EXPECT_NEAR(spinner.eulerAngles().y, 90, 0.5f);
    // The offset follows the sine of the world's clock, not of the time since the component was
    // added. It is added to the starting position, so x stays at 1.
    EXPECT_NEAR(swing.localPosition().y, 2 * std::sin(static_cast<float>(Now())), 1e-3f);
    EXPECT_EQ(swing.localPosition().x, 1);
    sized.SetPosition(Vec3(0, 0, 6)); // 4 farther of 8: halfway to the smallest size
    parent.SetEulerAngles(Vec3(0, 70, 0));
    world.Frame(kDt);
    // Distance grows from 2 to 6, half of the 8 units over which the size falls from 2 to 0, so
    // the scale is 1.
    EXPECT_NEAR(sized.localScale().x, 1, 1e-4f);
    EXPECT_NEAR(Angle(fixed.rotation(), Quat(1, 0, 0, 0)), 0, 1e-3f);
}

TEST_F(ComponentsTest, TheHighPassCutoffRisesWithTheSquareOfTheWayOut) {
    SceneObject& listener = Make("Listener");
    SceneObject& plane = Make("Plane");
    auto& filter = plane.AddComponent<AudioHighPassFilter>();
    auto& muffle = plane.AddComponent<HighPassFilerWithDistance>();
    muffle.m_filter = Ref<AudioHighPassFilter>(filter);
    muffle.m_audioListener = Ref<SceneObject>(listener);
    // Distance 19 lies (19 - 8) / (30 - 8) = 0.5 of the way, squared 0.25. From 0 up to 5000 that
    // gives 1250; with a minimum of 1000 it gives 1000 + 0.25 * 4000 = 2000.
    struct Case {
        float distance;
        float minCutoff;
        float cutoff;
    };
    // Clamped below 8 and beyond 30; the midpoint of 8..30 is a quarter of the way in cutoff.
    for (const Case& c : {Case{2, 0, 0}, Case{19, 0, 1250}, Case{30, 0, 5000}, Case{80, 0, 5000},
                          Case{19, 1000, 2000}}) {
        muffle.minCutoff = c.minCutoff;
        // The factors 0.6 and 0.8 form a direction of length 1, so the plane is exactly c.distance
        // from the listener at the origin, and off any single axis.
        plane.SetPosition(Vec3(0, c.distance * 0.6f, c.distance * 0.8f));
        world.Frame(kDt);
        EXPECT_NEAR(filter.cutoffFrequency, c.cutoff, 0.5f) << "at " << c.distance;
    }
}

TEST_F(ComponentsTest, TheFrameRateShowsTheMeanOfTheLastFramesEveryHalfSecond) {
    SceneObject& label = Make("Fps");
    auto& text = label.AddComponent<ui::Text>();
    auto& fps = label.AddComponent<FrameRateIndicator>();
    fps.m_text = Ref<ui::Text>(text);
    // Frame times of 1/64 and 1/16 s are exact in binary, so the mean shown comes out as a whole
    // number.
    Run(0.4f, 1.f / 64);
    EXPECT_EQ(text.text, "") << "nothing before the first half second";
    Run(0.2f, 1.f / 64);
    EXPECT_EQ(text.text, "64");
    // Only the last five frames count: a slow stretch shows alone once it fills them.
    Run(0.2f, 1.f / 64);
    // Twelve slow frames. The refresh near 1 s may still mix fast and slow ones; by the refresh
    // near 1.5 s the last five are all slow, so it shows 16.
    Run(0.75f, 1.f / 16);
    EXPECT_EQ(text.text, "16");
}

TEST_F(ComponentsTest, SelfDestroyEndsTheObjectAndItsTweens) {
    SceneObject& o = Make("Cloud");
    o.AddComponent<SelfDestroy>().m_delay = 1;
    int finished = 0;
    // The tween needs 3 s but its object lives for 1 s. The last run goes past the tween's end to
    // show that its action is dropped with the object.
    Tweens::PlayTweenPosition(o, Vec3(5), 0, 3, Tweens::EasingMode::inQuad, [&] { ++finished; });
    Ref<SceneObject> ref(o);
    Run(0.9f);
    EXPECT_TRUE(ref);
    Run(0.2f);
    EXPECT_FALSE(ref);
    Run(3);
    EXPECT_EQ(finished, 0);
}

TEST_F(ComponentsTest, RandomRotationTurnsOnceWithinItsRange) {
    // The angle is random, so twenty objects are tried rather than one.
    for (int i = 0; i < 20; ++i) {
        SceneObject& o = Make("Rock");
        o.AddComponent<RandomRotation>();
        world.Frame(kDt);
        float y = o.eulerAngles().y;
        // Euler angles come back as 0 to 360, so a turn of -10 reads as 350 and is mapped back to
        // -10 before the range check.
        float signedY = y > 180 ? y - 360 : y;
        EXPECT_GE(signedY, -20.01f);
        EXPECT_LE(signedY, 20.01f);
        Run(0.1f);
        // Compared exactly: later frames must not touch the rotation again.
        EXPECT_EQ(o.eulerAngles().y, y);
    }
}

TEST_F(ComponentsTest, TweenScaleRunsItsActionOnceAndAPlayWithoutOneRunsNone) {
    SceneObject& o = Make("Pop");
    // Activation starts the tween, so the goal, the duration and the action are set while the
    // object is off.
    o.SetActive(false);
    auto& scale = o.AddComponent<TweenScale>();
    scale.finalScale = Vec3(2);
    scale.duration = 0.5f;
    int finished = 0;
    scale.SetFinishedAction([&] { ++finished; });
    o.SetActive(true);
    Run(0.6f);
    EXPECT_EQ(o.localScale(), Vec3(2));
    EXPECT_EQ(finished, 1);
    scale.finalScale = Vec3(1);
    scale.delay = 0.2f;
    // The action belonged to the first play and is used up, so this play ends without raising the
    // count.
    scale.Play();
    Run(0.15f);
    EXPECT_EQ(o.localScale(), Vec3(2)); // still waiting for its delay
    // 0.15 + 0.6 = 0.75 s covers the 0.2 s delay and the 0.5 s tween.
    Run(0.6f);
    EXPECT_EQ(o.localScale(), Vec3(1));
    EXPECT_EQ(finished, 1);
}

TEST_F(ComponentsTest, ANewerRotationPlayEndsTheOlderWhereItStands) {
    SceneObject& o = Make("Door");
    auto& turn = o.AddComponent<TweenRotation>();
    int finished = 0;
    turn.SetFinishAction([&] { ++finished; });
    turn.Play(o, Vec3(0, 90, 0), 1);
    Run(0.2f);
    // Replaces the 90 degree turn after 0.2 s and goes on from the angle reached. The replaced
    // turn must neither pull the door on nor run the action, so the count is 1 after the newer one
    // ends.
    turn.Play(o, Vec3(0, 45, 0), 0.5f);
    Run(0.6f);
    EXPECT_NEAR(o.eulerAngles().y, 45, 1e-3f);
    EXPECT_EQ(finished, 1);
    turn.Play(o, Vec3(0, 0, 0), 1);
    Run(0.3f);
    // Stopping leaves the door at its present angle and does not count as finishing.
    turn.Stop();
    float y = o.eulerAngles().y;
    Run(1);
    EXPECT_EQ(o.eulerAngles().y, y);
    EXPECT_EQ(finished, 1);
}

TEST_F(ComponentsTest, TweenPositionPlaysOnStartRepeatsItsActionAndStops) {
    SceneObject& o = Make("Drawer");
    // Kept off until target and flags are set, since playOnStart acts once the object starts.
    o.SetActive(false);
    auto& move = o.AddComponent<TweenPosition>();
    move.target = Ref<SceneObject>(o);
    move.tweenPosition = Vec3(0, 0, 1);
    move.tweenDuration = 0.5f;
    move.playOnStart = true;
    int finished = 0;
    move.SetFinishAction([&] { ++finished; });
    o.SetActive(true);
    Run(0.6f);
    EXPECT_EQ(o.localPosition(), Vec3(0, 0, 1));
    move.Play(o, Vec3(0), 0.5f);
    Run(0.6f);
    // Unlike the scale tween, this one keeps its action: the play on start and the explicit play
    // each ran it.
    EXPECT_EQ(finished, 2);
    move.Play(o, Vec3(0, 0, 1), 1);
    Run(0.3f);
    move.Stop();
    Vec3 where = o.localPosition();
    Run(1);
    // The stopped move would have ended within this second. The drawer stays where it was and the
    // action does not run a third time.
    EXPECT_EQ(o.localPosition(), where);
    EXPECT_EQ(finished, 2);
}

TEST_F(ComponentsTest, AMoveOrTurnWithoutATargetPlaysNothing) {
    // Scene data may leave the target unset; starting such a component must not bring the game
    // down, and the object stays where it is.
    SceneObject& o = Make("Shelf");
    o.SetActive(false);
    auto& move = o.AddComponent<TweenPosition>();
    move.tweenPosition = Vec3(0, 0, 1);
    move.playOnStart = true;
    auto& turn = o.AddComponent<TweenRotation>();
    turn.tweenEuler = Vec3(0, 90, 0);
    turn.playOnStart = true;
    o.SetActive(true);
    Run(1.5f);
    // The start-up path has been tried above; a direct call must cope with the unset target as
    // well.
    move.Play();
    turn.Play();
    Run(1.5f);
    EXPECT_EQ(o.localPosition(), Vec3(0));
    EXPECT_NEAR(Angle(o.rotation(), Quat(1, 0, 0, 0)), 0, 1e-3f);
}

} // namespace
} // namespace nuppi
