// The pressables that switch, animate and sound: delayed switches that stack, the reset that
// turns things off, names played in turn with the replay after their length, the newest collider
// request winning, emission switched on and off, and sources played in turn.
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particles.h"
#include "interaction_fixture.h"
#include "world/interaction/pressable_animations.h"
#include "world/interaction/pressable_sounds.h"
#include "world/interaction/pressable_switches.h"

namespace nuppi::test {
namespace {

using ::testing::ElementsAre;

class PressableVariantTest : public InteractionTest {
protected:
    // Rounds to the nearest whole frame; plain truncation could lose a frame when the division
    // lands just under a whole number.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
};

// The first tap falls at 0 s and switches Glow off at 1 s; the second falls at 0.5 s and switches
// it on again at 1.5 s. The checks at about 0.5, 1.1 and 1.6 s show that the second tap neither
// cancels nor restarts the first one's delay.
TEST_F(PressableVariantTest, ADelayedSwitchRaisesAtOnceAndTwoTapsSwitchTwice) {
    auto& lamp = Make<PressableActivateObjects>("Lamp");
    SceneObject& glow = world.CreateObject("Glow");
    lamp.m_objects = {Ref<SceneObject>(glow)};
    lamp.m_delay = 1;
    Frame();
    ASSERT_TRUE(glow.activeSelf());
    Tap(lamp);
    EXPECT_THAT(journal, ElementsAre("Lamp.Pressed")); // the default flags: presses only
    Seconds(0.5f);
    Tap(lamp);
    // The journal already holds the press, but the switch itself is still waiting.
    EXPECT_TRUE(glow.activeSelf());
    Seconds(0.6f);
    EXPECT_FALSE(glow.activeSelf());
    Seconds(0.5f);
    EXPECT_TRUE(glow.activeSelf());
}

TEST_F(PressableVariantTest, ResetTurnsObjectsOffWhateverTheInitialState) {
    auto& curtain = Make<PressableActivateObjects>("Curtain");
    SceneObject& open = world.CreateObject("Open");
    curtain.m_objects = {Ref<SceneObject>(open)};
    // The initial state is applied by the first frame, which turns off an object that was created
    // active.
    curtain.m_initialState = false;
    Frame();
    EXPECT_FALSE(open.activeSelf());
    Tap(curtain);
    EXPECT_TRUE(open.activeSelf());
    curtain.Reset();
    EXPECT_FALSE(open.activeSelf());
    // A second reset would turn the object on again if Reset toggled as a tap does; it has to stay
    // off.
    curtain.Reset();
    EXPECT_FALSE(open.activeSelf());
}

class PressableAnimatorTest : public PressableVariantTest {
protected:
    // A controller with states "Open" and "Close" (one second each, no clip) and their triggers.
    Animator& Cupboard(const std::string& name) {
        auto controller = std::make_shared<AnimatorController>();
        AnimatorController::Layer layer;
        layer.name = "Base";
        // Idle gives the animator a state that is neither of the two the tests play, so a check
        // for "Open" can fail before anything has been played.
        for (const char* s : {"Idle", "Open", "Close"}) {
            AnimatorController::State st;
            st.name = s;
            layer.states.push_back(st);
        }
        controller->layers.push_back(layer);
        // The triggers share their names with the states. No transitions are added, so nothing
        // uses a trigger up before SetTriggers reads it.
        for (const char* t : {"Open", "Close"}) {
            AnimatorController::Parameter p;
            p.name = t;
            p.type = AnimatorController::ParameterType::Trigger;
            controller->parameters.push_back(p);
        }
        SceneObject& o = world.CreateObject(name);
        Animator& a = o.AddComponent<Animator>();
        a.SetController(controller);
        return a;
    }
    // Returns the names of the triggers now set, joined in the fixed order Open, Close, and clears
    // them so that the next call reports only newer ones. An empty string means that none was set.
    std::string SetTriggers(Animator& a) {
        std::string out;
        for (const char* t : {"Open", "Close"}) {
            if (a.GetBool(t)) {
                out += t;
                a.ResetTrigger(t);
            }
        }
        return out;
    }
};

TEST_F(PressableAnimatorTest, TriggersPlayInTurnAndResetStartsAgainUnlessTheFirstWasLast) {
    Animator& animator = Cupboard("Cupboard");
    auto& p = animator.object().AddComponent<PressableAnimator>();
    p.m_playType = PressableAnimator::PlayType::Trigger;
    p.m_states = {"Open", "Close"};
    Frame();
    std::vector<std::string> played;
    for (int i = 0; i < 3; ++i) {
        Tap(p);
        played.push_back(SetTriggers(animator));
    }
    EXPECT_THAT(played, ElementsAre("Open", "Close", "Open"));
    // Reset plays the first entry only if something else was played last. Here it leaves the turn
    // where it was, so the next tap goes on to "Close".
    p.Reset(); // "Open" was the last one played
    EXPECT_EQ(SetTriggers(animator), "");
    Tap(p);
    EXPECT_EQ(SetTriggers(animator), "Close");
    p.Reset();
    EXPECT_EQ(SetTriggers(animator), "Open");
    // The index names the entry to play next, not the one just played: the reset played entry 0
    // and left 1 behind.
    EXPECT_EQ(p.m_currentState, 1);
}

// The press comes at 0 s, the state starts at 0.5 s and ends at 1.5 s, when Next gets its replay.
// The checks at about 0.25, 0.75 and 1.75 s each fall between two of these moments.
TEST_F(PressableAnimatorTest, AStatePlaysAfterTheDelayAndReplaysTheNextObjectAfterItsLength) {
    Animator& animator = Cupboard("Cupboard");
    auto& p = animator.object().AddComponent<PressableAnimator>();
    auto& next = Make<PressableObject>("Next");
    p.m_states = {"Open"};
    p.m_delay = 0.5f;
    p.m_eventEndChildren = {Ref<PressableObject>(next)};
    Frame();
    p.Pressed();
    Seconds(0.25f);
    EXPECT_FALSE(animator.GetCurrentStateInfo(0).IsName("Open"));
    Seconds(0.5f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Open"));
    EXPECT_THAT(journal, ::testing::IsEmpty());
    Seconds(1.f); // a state without a clip lasts one second
    EXPECT_THAT(journal, ElementsAre("Next.Pressed", "Next.Clicked", "Next.Released"));
}

// The press asks for the colliders to go off after 0.5 s, and the release asks for them to be on
// at once. The release is the newer request, so the one still pending from the press must not take
// effect later.
TEST_F(PressableVariantTest, AQuickTapLeavesTheCollidersAsTheReleaseAsks) {
    auto& door = Make<PressableEnableCollider>("Door");
    SceneObject& wall = Solid("Wall", {0, 0, 0}, Vec3(1), 0);
    auto* collider = wall.GetComponent<BoxCollider>();
    door.m_colliders = {Ref<Collider>(*collider)};
    door.m_delayAfterPress = 0.5f;
    Frame();
    door.Pressed();
    Frame();
    door.Released();
    EXPECT_TRUE(collider->enabled());
    // Waits well past the press's 0.5 s, so that a switch left over from it would show.
    Seconds(1.f);
    EXPECT_TRUE(collider->enabled());
    // Held past its delay, the press does switch them off.
    door.Pressed();
    Seconds(0.75f);
    EXPECT_FALSE(collider->enabled());
    door.Released();
    EXPECT_TRUE(collider->enabled());
}

TEST_F(PressableVariantTest, TapsSwitchEmissionAndResetAndCreationSwitchItOff) {
    for (bool onAwake : {false, true}) {
        SCOPED_TRACE(onAwake ? "on awake" : "off");
        SceneObject& tap = world.CreateObject("Tap");
        // Kept inactive until the particle system and the flag are set, since the flag decides the
        // emission from the moment the object wakes.
        tap.SetActive(false);
        auto& water = tap.AddComponent<ParticleSystem>();
        auto& p = tap.AddComponent<PressableSwitchParticleSystem>();
        p.m_particleSystem = Ref<ParticleSystem>(water);
        p.m_playOnAwake = onAwake;
        tap.SetActive(true);
        Frame();
        EXPECT_EQ(p.isEmitting(), onAwake);
        p.Pressed();
        EXPECT_EQ(p.isEmitting(), !onAwake);
        p.Pressed();
        EXPECT_EQ(p.isEmitting(), onAwake);
        // The two presses have brought emission back to its starting value, so in the "on awake"
        // round it is on and Reset really has to switch it off. Reset does not return to the
        // m_playOnAwake setting.
        p.Reset();
        EXPECT_FALSE(p.isEmitting());
        EXPECT_TRUE(water.isPlaying()); // emission is switched, not the effect
    }
}

TEST_F(PressableVariantTest, AlternateSourcesPlayOneEachPressInTurn) {
    auto& bird = Make<PressablePlayAlternateAudioSources>("Bird");
    std::vector<AudioSource*> sources;
    // 48000 samples in one channel at 48000 per second last one second, long enough for a source
    // to be still playing when it is checked.
    auto clip = AudioClip::FromSamples("call", std::vector<float>(48000, 0.1f), 1, 48000);
    for (int i = 0; i < 3; ++i) {
        auto& s = world.CreateObject("Call" + std::to_string(i)).AddComponent<AudioSource>();
        s.clip = clip;
        sources.push_back(&s);
        bird.m_audioSource.emplace_back(s);
    }
    Frame();
    std::vector<int> played;
    for (int tap = 0; tap < 4; ++tap) {
        bird.Pressed();
        // Looks at all the sources, so a press that started two would add two entries. Stopping
        // the one found keeps it from being counted again after the next press.
        for (int i = 0; i < 3; ++i) {
            if (sources[static_cast<size_t>(i)]->isPlaying()) {
                played.push_back(i);
                sources[static_cast<size_t>(i)]->Stop();
            }
        }
    }
    EXPECT_THAT(played, ElementsAre(0, 1, 2, 0));
}

} // namespace
} // namespace nuppi::test
