// Tweens: timing, easing, stopping, destroyed targets, scene loads and time bases.
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "foundation/motion_fixture.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/mathematiks.h"

#include <vector>

namespace nuppi {
namespace {

using E = Tweens::EasingMode;
// A value that matches no easing the tweens know, made by a cast.
constexpr auto kBadEasing = static_cast<E>(2);

// The tolerance bounds the straight-line distance between the two points, not the difference on
// each axis.
MATCHER_P2(NearVec, expected, tolerance, "") {
    return glm::distance(arg, expected) <= tolerance;
}

class TweensTest : public MotionTest {};

TEST(Curves, GiveTheQuadraticValues) {
    struct Case {
        float got, want;
    };
    // The four-number form takes time, start, change and duration: (2, 3, 4, 2) is at its full
    // time, so it gives 3 + 4 = 7. The two-number form takes time and duration: easeInQuad(1, 4)
    // is (1/4)² = 1/16 and easeOutQuad(1, 4) is 1 - (3/4)² = 0.4375. The 0.4999 row checks that
    // the two halves of the in-out curve meet without a jump.
    const Case cases[] = {
        {Mathematiks::easeInQuad(0.5f, 0, 1, 1), 0.25f},
        {Mathematiks::easeOutQuad(0.5f, 0, 1, 1), 0.75f},
        {Mathematiks::easeInQuad(2, 3, 4, 2), 7},
        {Mathematiks::easeOutQuad(2, 3, 4, 2), 7},
        {Mathematiks::easeInQuad(1, 4), 1.f / 16},
        {Mathematiks::easeOutQuad(1, 4), 0.4375f},
        {Mathematiks::easeInQuad(0.3f), 0.09f},
        {Mathematiks::easeInOutQuad(0.25f), 0.125f},
        {Mathematiks::easeInOutQuad(0.75f), 0.875f},
        {Mathematiks::easeInOutQuad(0.5f), 0.5f},
        {Mathematiks::easeInOutQuad(0.4999f), 0.5f},
        {Mathematiks::easeInOutQuad(1, 4), 0.125f},
        // Not clamped.
        {Mathematiks::easeInQuad(2, 0, 1, 1), 4},
        {Mathematiks::FindHypotenuses(3, 4), 5},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(cases[i].got, cases[i].want, 1e-3f) << "case " << i;
    }
}

TEST_F(TweensTest, ADelayedMoveStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    SceneObject& o = Make("Ball");
    int finished = 0;
    // The two numbers are the delay and then the duration, so this move begins at 1 s and ends at
    // 2 s.
    Tweens::PlayTweenPosition(o, Vec3(10, 0, 0), 1.f, 1.f, E::inQuad, [&] { ++finished; });
    Run(0.5f);
    EXPECT_EQ(o.position(), Vec3(0));
    o.SetPosition(Vec3(4, 0, 0)); // moved by something else while the tween waits
    // Uses up the rest of the delay, and the start point is read as it ends. The next run reaches
    // half of the duration: 4 + 6 × 0.25 = 5.5. The tolerance allows for frames that don't fall
    // exactly on those times.
    Run(0.5f);
    Run(0.5f);
    // inQuad at half time: a quarter of the way from 4 to 10.
    EXPECT_THAT(o.position(), NearVec(Vec3(5.5f, 0, 0), 0.25f));
    EXPECT_EQ(finished, 0);
    Run(0.6f);
    EXPECT_EQ(o.position(), Vec3(10, 0, 0));
    EXPECT_EQ(finished, 1);
    // Runs on past the end to show that the finish action isn't called again.
    Run(0.5f);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweensTest, ZeroDurationWritesAndFinishesBeforeThePlayReturns) {
    SceneObject& o = Make("Ball");
    int finished = 0;
    Tweens::PlayTweenLocalScale(o, Vec3(3), 0, 0, E::outQuad, [&] { ++finished; });
    // No frame has run since the play, so both the write and the finish happened inside the call.
    // A caller's finish action must therefore be ready to run before the play returns.
    EXPECT_EQ(o.localScale(), Vec3(3));
    EXPECT_EQ(finished, 1);
}

TEST_F(TweensTest, AnUnknownEasingHoldsTheValueThenJumpsAtTheEnd) {
    SceneObject& o = Make("Ball");
    int values = 0;
    std::vector<float> seen;
    // This overload takes three easings, and all three are unknown here, so no part of the
    // position may move before the end.
    Tweens::PlayTweenPosition(o, Vec3(0, 8, 0), 0, 1.f, kBadEasing, kBadEasing, kBadEasing,
                              nullptr);
    Tweens::PlayTweenRotation(o, Vec3(0, 90, 0), 1.f, kBadEasing);
    Tweens::TweenValue(
        2, 6, 0, 1, static_cast<E>(5), [&](float v) { seen.push_back(v), ++values; }, nullptr);
    Run(0.9f);
    EXPECT_EQ(o.position(), Vec3(0));
    EXPECT_NEAR(Angle(o.rotation(), Quat(1, 0, 0, 0)), 0, 1e-3f);
    Run(0.2f);
    EXPECT_EQ(o.position(), Vec3(0, 8, 0));
    EXPECT_NEAR(o.eulerAngles().y, 90, 1e-3f);
    // Guards the checks below: back() needs a value to read, and the loop needs more than the
    // final one to prove that the start value was held.
    ASSERT_GE(seen.size(), 3u);
    // Leaves out the last value, which is the jump to 6. Writing i + 1 < size() avoids subtracting
    // from an unsigned size.
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i], 2) << i;
    }
    EXPECT_EQ(seen.back(), 6);
}

TEST_F(TweensTest, StopTweensEndsEveryListedTweenOfThatObjectWithoutFinishing) {
    SceneObject& o = Make("Ball");
    SceneObject& other = Make("Other");
    int finished = 0;
    auto count = [&] { ++finished; };
    Tweens::PlayTweenPosition(o, Vec3(10, 0, 0), 0, 1, E::inQuad, count);
    Tweens::PlayTweenPosition(o, Vec3(0, 10, 0), 0, 1, E::inQuad, count);
    Tweens::PlayTweenLocalScale(o, Vec3(2), 1, E::inQuad, count);
    Tweens::PlayTweenPosition(other, Vec3(5, 0, 0), 0, 1, E::inQuad, count);
    // Two moves of the same object are both listed, since a second play doesn't replace the first,
    // and the scale makes three. The other object's move isn't counted here.
    EXPECT_EQ(Tweens::ListedTweenCount(o), 3);
    Run(0.5f);
    // Taken part way and just before the stop, so any later write by a stopped tween would show as
    // a difference.
    Vec3 where = o.position();
    Vec3 scale = o.localScale();
    Tweens::StopTweens(o);
    EXPECT_EQ(Tweens::ListedTweenCount(o), 0);
    Run(1.f);
    EXPECT_EQ(o.position(), where);
    EXPECT_EQ(o.localScale(), scale);
    EXPECT_EQ(other.position(), Vec3(5, 0, 0));
    EXPECT_EQ(finished, 1); // only the other object's
    // Stopping an object without tweens, or twice, does nothing.
    Tweens::StopTweens(o);
    Tweens::StopTweens(Make("Never"));
}

TEST_F(TweensTest, TheLocalMoveLeavesItsListAfterItsDurationAloneTheWorldMoveDoesNot) {
    SceneObject& local = Make("Local");
    SceneObject& worldMove = Make("World");
    Tweens::PlayTweenLocalPosition(local, Vec3(1, 0, 0), 1, 1, E::inQuad);
    Tweens::PlayTweenPosition(worldMove, Vec3(1, 0, 0), 1, 1, E::inQuad);
    // At 1.5 s both moves are half way, having waited one second. The local move left its list at
    // 1 s, its duration counted from the play without the delay, so StopTweens no longer finds it
    // and it arrives at 2 s. The world move is still listed and stays where it is stopped, about a
    // quarter of the way.
    Run(1.5f);
    Tweens::StopTweens(local);
    Tweens::StopTweens(worldMove);
    Run(1.f);
    EXPECT_EQ(local.localPosition(), Vec3(1, 0, 0));
    EXPECT_LT(worldMove.position().x, 1.f);
}

TEST_F(TweensTest, StopTweensAfterFramesWaitsThoseFrames) {
    SceneObject& o = Make("Ball");
    Tweens::PlayTweenPosition(o, Vec3(10, 0, 0), 1, E::inQuad);
    // Asks for the stop three frames ahead. After two frames the object must be moving; after four
    // the stop has taken effect, and the further half second must not change x.
    Tweens::StopTweens(o, 3);
    Run(2 * kDt);
    float x = o.position().x;
    EXPECT_GT(x, 0);
    Run(2 * kDt);
    float stopped = o.position().x;
    Run(0.5f);
    EXPECT_EQ(o.position().x, stopped);
}

// A tween whose target is destroyed makes no further write and does not finish.
TEST_F(TweensTest, ADestroyedTargetEndsEveryKindOfTweenSilently) {
    struct Case {
        const char* kind;
        // Starts one kind of tween on the given object and hands it the finish action. The kinds
        // that need a component add it to that same object, so destroying the object takes the
        // component with it.
        std::function<void(SceneObject&, Tweens::Action)> play;
    };
    const Case cases[] = {
        {"position",
         [](SceneObject& o, Tweens::Action a) {
             Tweens::PlayTweenPosition(o, Vec3(1), 0, 1, E::inQuad, std::move(a));
         }},
        {"local scale",
         [](SceneObject& o, Tweens::Action a) {
             Tweens::PlayTweenLocalScale(o, Vec3(2), 1, E::inQuad, std::move(a));
         }},
        {"rotation",
         [](SceneObject& o, Tweens::Action a) {
             Tweens::PlayTweenRotation(o, Vec3(0, 90, 0), 0, 1, E::inQuad, std::move(a));
         }},
        {"thrown",
         [](SceneObject& o, Tweens::Action a) {
             Tweens::PlayTweenPositionWithGravity(o, Vec3(3), 1, E::outQuad, std::move(a));
         }},
        {"renderer colour",
         [](SceneObject& o, Tweens::Action a) {
             Tweens::PlayTweenColor(o.AddComponent<MeshRenderer>(), Color(1, 0, 0, 1), 0, 1,
                                    E::inQuad, std::move(a));
         }},
        {"camera colour",
         [](SceneObject& o, Tweens::Action a) {
             Tweens::PlayTweenColor(o.AddComponent<Camera>(), Color(1, 0, 0, 1), 1, E::inQuad,
                                    std::move(a));
         }},
        {"volume",
         [](SceneObject& o, Tweens::Action a) {
             Tweens::PlayTweenVolume(o.AddComponent<AudioSource>(), 0, 1, E::inQuad, std::move(a));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SceneObject& o = Make("Doomed");
        SceneObject& witness = Make("Witness");
        int finished = 0;
        c.play(o, [&] { ++finished; });
        // A move towards another object runs beside the listed kind in each case. The witness
        // survives, so this tween ends because of its own target, and the shared counter covers
        // both tweens.
        Tweens::PlayTweenPosition(o, witness, 0, 1, E::inQuad, [&] { ++finished; });
        // Read after the plays, so that just the errors logged while the tweens run and lose their
        // target are compared.
        int errors = log::ErrorCount();
        Run(0.3f);
        // At 0.3 s the one-second tweens are part way. The 1.5 s run that follows goes past the
        // time at which they would have finished.
        world.Destroy(o);
        Run(1.5f);
        EXPECT_EQ(finished, 0);
        EXPECT_EQ(log::ErrorCount(), errors); // no write to an empty reference
    }
}

// A target gone by the last step gets no final write; only the scale kind still finishes, so what
// a caller chained on a shrink goes on.
TEST_F(TweensTest, AScaleTweenWhoseTargetIsGoneAtItsLastStepStillFinishes) {
    const struct {
        const char* kind;
        std::function<void(SceneObject&, Tweens::Action)> play;
        // The number of finish calls expected although the target is gone: 1 for the scale, 0 for
        // the position.
        int finishes;
    } cases[] = {
        {"local scale",
         [](SceneObject& o, Tweens::Action a) {
             Tweens::PlayTweenLocalScale(o, Vec3(0), 0.15f, E::inQuad, std::move(a));
         },
         1},
        {"local position",
         [](SceneObject& o, Tweens::Action a) {
             Tweens::PlayTweenLocalPosition(o, Vec3(2), 0.15f, E::inQuad, std::move(a));
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SceneObject& o = Make("Shrinking");
        int finished = 0;
        c.play(o, [&] { ++finished; });
        // With a duration of 0.15 s, the first 0.1 s step falls inside the tween and the second,
        // at 0.2 s, is past its end. The object has to disappear between those two for the last
        // step to meet a missing target.
        Run(0.1f, 0.1f); // a step part way (frames are at most 0.1 s)
        world.DestroyImmediate(o);
        Run(0.1f, 0.1f); // the next step is past the end
        Run(0.5f);
        EXPECT_EQ(finished, c.finishes);
    }
}

TEST_F(TweensTest, AValueTweenEndsSilentlyOnceItsOwnerIsDestroyed) {
    SceneObject& o = Make("Owner");
    auto& owner = o.AddComponent<Tweens::NullBehaviour>();
    int updates = 0, finished = 0;
    // A value tween has no target object whose loss could end it, so the owner passed last ties it
    // to a component's lifetime.
    Tweens::TweenValue(
        0, 1, 0, 1, E::inQuad, [&](float) { ++updates; }, [&] { ++finished; }, &owner);
    Run(0.2f);
    int before = updates;
    world.Destroy(o);
    Run(1.5f);
    // One more update is allowed around the Destroy itself; more would mean that the tween
    // outlived its owner.
    EXPECT_LE(updates, before + 1);
    EXPECT_EQ(finished, 0);
}

TEST_F(TweensTest, AValueTweenReportsTheEasedValuesAndEndsOnTheTarget) {
    std::vector<std::pair<double, float>> seen;
    int finished = 0;
    size_t atFinish = 0;
    Tweens::TweenValue(
        0, 10, 0, 1, E::outQuad, [&](float v) { seen.emplace_back(Now(), v); },
        [&] { ++finished, atFinish = seen.size(); });
    // Steps of 0.1 s put one at half time, where outQuad gives 10 × (1 - 0.5²) = 7.5.
    Run(1.2f, 0.1f);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().second, 0);
    for (auto [t, v] : seen) {
        if (std::abs(t - 0.5) < 1e-4) {
            EXPECT_NEAR(v, 7.5f, 1e-3f);
        }
    }
    EXPECT_EQ(seen.back().second, 10);
    EXPECT_EQ(finished, 1);
    // Equal counts mean that the target value was reported before the finish action and that
    // nothing was reported after it.
    EXPECT_EQ(atFinish, seen.size());
}

TEST_F(TweensTest, UnlistedTweensAreNotStoppedByStopTweens) {
    SceneObject& o = Make("Speaker");
    auto& source = o.AddComponent<AudioSource>();
    source.volume = 1;
    int finished = 0;
    // The source belongs to the very object that is stopped below, yet the volume tween runs to
    // its end because its kind isn't in the object's list.
    Tweens::PlayTweenVolume(source, 0.2f, 0.5f, E::inQuad, [&] { ++finished; });
    Tweens::PlayTweenAmbientColor(Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), 0.5f,
                                  E::outQuad, [&] { ++finished; });
    // A null update action is allowed; the tween still runs its time and finishes.
    Tweens::TweenValue(0, 1, 0, 0.5f, E::inQuad, nullptr, [&] { ++finished; });
    Tweens::StopTweens(o);
    Run(0.6f);
    EXPECT_FLOAT_EQ(source.volume, 0.2f);
    EXPECT_EQ(Lighting::Current().ambientEquator, Color(0, 1, 0, 1));
    EXPECT_EQ(finished, 3);
    // The lighting is shared beyond this test, so the ambient colours are put back to their
    // defaults.
    Lighting::Current() = Lighting{};
}

TEST_F(TweensTest, ARendererColourTweenChangesOnlyThatRenderersMaterial) {
    SceneObject& a = Make("A");
    SceneObject& b = Make("B");
    auto shared = std::make_shared<Material>();
    auto& ra = a.AddComponent<MeshRenderer>();
    auto& rb = b.AddComponent<MeshRenderer>();
    // Both renderers start on one material. The tween has to write to a material of ra's own, or
    // the other renderer's white would turn blue too.
    ra.SetSharedMaterials({shared});
    rb.SetSharedMaterials({shared});
    Tweens::PlayTweenColor(ra, Color(0, 0, 1, 0.5f), 0, 0.5f, E::inQuad, nullptr);
    Run(0.6f);
    EXPECT_EQ(ra.material()->color, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(rb.sharedMaterials().front()->color, Color::White());
}

TEST_F(TweensTest, AtTimeScaleZeroGameTimeTweensWaitAndRealTimeColoursRunOn) {
    SceneObject& o = Make("Ball");
    auto& r = o.AddComponent<MeshRenderer>();
    // Stops game time, which the position tween counts, but not real time, which the renderer
    // colour counts.
    world.time().timeScale = 0;
    Tweens::PlayTweenPosition(o, Vec3(1, 0, 0), 0.5f, E::inQuad);
    Tweens::PlayTweenColor(r, Color(0, 0, 0, 1), 0, 0.5f, E::inQuad, nullptr);
    Run(0.6f);
    EXPECT_EQ(o.position(), Vec3(0));
    EXPECT_EQ(r.material()->color, Color(0, 0, 0, 1));
    // Held at its start until now, the move gets its full half second from here, and 0.6 s is
    // enough to complete it.
    world.time().timeScale = 1;
    Run(0.6f);
    EXPECT_EQ(o.position(), Vec3(1, 0, 0));
}

TEST_F(TweensTest, AGraphicColourTweenRunsOnRealTimeAndIsStoppedWithItsObject) {
    SceneObject& label = Make("Label");
    ui::Graphic& g = label.AddComponent<ui::Image>();
    g.color = Color(1, 0, 0, 1);
    int finished = 0;
    world.time().timeScale = 0;
    // Finishing at time scale zero shows that the colour counts real time.
    Tweens::PlayTweenColor(g, Color(1, 1, 1, 0), 0, 0.5f, E::outQuad, [&] { ++finished; });
    Run(0.6f);
    EXPECT_EQ(g.color, Color(1, 1, 1, 0));
    EXPECT_EQ(finished, 1);
    world.time().timeScale = 1;
    // A second tween for the stop. Unlike the volume tween, a graphic's colour is listed under the
    // object that carries the graphic, so StopTweens on the label ends it and finished stays at 1.
    Tweens::PlayTweenColor(g, Color(0, 0, 0, 1), 0, 1, E::inQuad, [&] { ++finished; });
    Run(0.5f);
    Tweens::StopTweens(label);
    Color where = g.color;
    Run(1);
    EXPECT_EQ(g.color, where);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweensTest, LoadingASceneEndsEveryTweenAndTheNextMakesANewHost) {
    world.SetSceneBuilder([](World&, Scene&) { return true; });
    SceneObject& keeper = Make("Keeper");
    // Keeps the target alive through the load. The move can then end just because the object that
    // runs the tweens goes with the old scene.
    world.DontDestroyOnLoad(keeper);
    int finished = 0;
    Tweens::PlayTweenPosition(keeper, Vec3(1), 0, 1, E::inQuad, [&] { ++finished; });
    Tweens::TweenValue(0, 1, 0, 1, E::inQuad, nullptr, [&] { ++finished; });
    Run(0.2f);
    world.LoadSceneNow("Next");
    Run(1.5f);
    EXPECT_EQ(finished, 0);
    // The load leaves no host behind, and none is made until another tween is played.
    EXPECT_EQ(world.Find("Tween Coroutines Object"), nullptr);
    SceneObject& speaker = Make("Speaker");
    Tweens::PlayTweenVolume(speaker.AddComponent<AudioSource>(), 0, 0.1f, E::inQuad,
                            [&] { ++finished; });
    SceneObject* host = world.Find("Tween Coroutines Object");
    ASSERT_NE(host, nullptr);
    // The new host belongs to the scene that is active at the play, so the next load would end its
    // tweens in the same way.
    EXPECT_EQ(host->scene()->name(), "Next");
    Run(0.2f);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweensTest, AMoveTowardsAMovingObjectEndsExactlyOnIt) {
    SceneObject& o = Make("Follower");
    SceneObject& goal = Make("Goal");
    goal.SetPosition(Vec3(10, 0, 0));
    int checks = 0;
    Tweens::PlayTweenPosition(o, goal, 0, 1, E::outQuad, [&] {
        // Compared inside the finish action because the goal keeps moving in later frames; a check
        // after the loop would find it elsewhere.
        EXPECT_EQ(o.position(), goal.position());
        ++checks;
    });
    for (int i = 0; i < 60; ++i) {
        // Sixty steps of 0.1 lift the goal by 6. A move that fixed its destination at the play
        // would end at height 0 and fail the last check.
        goal.Translate(Vec3(0, 0.1f, 0), true);
        world.Frame(kDt);
    }
    EXPECT_EQ(checks, 1);
    EXPECT_GT(o.position().y, 4.f); // it followed the goal up
}

TEST_F(TweensTest, AThrowSinksBelowTheEasedLineAndLandsOnItsPoint) {
    SceneObject& thrown = Make("Thrown");
    SceneObject& line = Make("Line");
    Vec3 to(4, 2, 0);
    int landed = 0;
    Tweens::PlayTweenPositionWithGravity(thrown, to, 1, E::outQuad, [&] { ++landed; });
    // The reference for the throw: same start, destination, duration and easing, without the
    // sinking. At half time outQuad has covered 0.75 of the way, so this object is near height 1.5
    // and the thrown one must be more than 1 lower, with the same x.
    Tweens::PlayTweenPosition(line, to, 1, E::outQuad);
    Run(0.5f);
    EXPECT_LT(thrown.position().y, line.position().y - 1.f);
    EXPECT_NEAR(thrown.position().x, line.position().x, 1e-4f);
    Run(0.6f);
    // Exact equality holds because the sinking is gone at the end and the object is put on the
    // point itself.
    EXPECT_EQ(thrown.position(), to);
    EXPECT_EQ(landed, 1);
}

TEST_F(TweensTest, RotationsBlendLinearlyAndEndExactly) {
    SceneObject& o = Make("Head");
    SceneObject& child = Make("Hand");
    // The parent turns while the child's tween runs, so the child is checked by its local
    // rotation, which the parent's turn doesn't affect.
    child.SetParent(&o);
    o.SetEulerAngles(Vec3(0, 30, 0));
    Tweens::PlayTweenRotation(o, Vec3(0, 90, 0), 1, E::inQuad);
    Tweens::PlayTweenLocalRotation(child, Vec3(45, 0, 0), 0, 1, E::outQuad, nullptr);
    Run(1.1f);
    // Measures the angle between two rotations instead of comparing Euler numbers, since different
    // numbers can describe the same rotation.
    EXPECT_NEAR(Angle(o.rotation(), FromEuler(Vec3(0, 90, 0))), 0, 1e-3f);
    EXPECT_NEAR(Angle(child.localRotation(), FromEuler(Vec3(45, 0, 0))), 0, 1e-3f);
}

} // namespace
} // namespace nuppi
