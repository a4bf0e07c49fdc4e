// What reacts to the rooms: the ambience that fades with the rooms it belongs to and turns to its
// night loop, the doors (who may open them, when they sound, the tutorial's front door) and the
// garden butterfly (its flight, its swerves and wobbles, and when it comes back).
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/renderer.h"
#include "foundation/util/brand_colors.h"
#include "rooms_fixture.h"
#include "state/time/time_controller.h"
#include "state/tutorial/tutorial_manager.h"
#include "world/butterfly/butterfly_behaviour.h"
#include "world/rooms/ambient_audio_controller.h"
#include "world/rooms/door_view.h"

namespace nuppi::test {
namespace {

// 4800 samples at 48000 per second give a tenth of a second of constant level. Each call returns a
// new clip, so two clips differ by pointer even though their samples are equal.
std::shared_ptr<AudioClip> Clip(const char* name) {
    return AudioClip::FromSamples(name, std::vector<float>(4800, 0.1f), 1, 48000);
}

class RoomPiecesTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        BuildHouse();
    }
    // Adding 0.5 before the cast rounds to the nearest frame; a plain cast would drop a frame when
    // the division lands just below a whole number.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    // The source loops because its clip is far shorter than the fades and room changes the tests
    // wait through.
    AudioSource& Source(const char* name) {
        auto& s = world.CreateObject(name).AddComponent<AudioSource>();
        s.clip = Clip(name);
        s.loop = true;
        return s;
    }
};

// --- Ambience ---

class AmbienceTest : public RoomPiecesTest {
protected:
    void SetUp() override {
        RoomPiecesTest::SetUp();
        day = &Source("Day");
        night = &Source("Night");
        // Half volume is neither silence nor full, so a test can tell a source that was faded from
        // one that was left alone.
        day->volume = night->volume = 0.5f;
        SceneObject& o = world.CreateObject("Ambience");
        ambience = &o.AddComponent<AmbientAudioController>();
        ambience->m_dayTimeSource = Ref<AudioSource>(*day);
        ambience->m_nightTimeSource = Ref<AudioSource>(*night);
        ambience->m_activeEnvironments = {Ref<Environment>(room("Living")),
                                          Ref<Environment>(room("Garden"))};
    }
    AudioSource* day = nullptr;
    AudioSource* night = nullptr;
    AmbientAudioController* ambience = nullptr;
};

TEST_F(AmbienceTest, ItFadesInAsNuppiSetsOffIntoItsRoomsAndOutAsSheLeaves) {
    // It hooks the rooms before the manager announces the starting room.
    BuildManager("Living");
    Frame();
    EXPECT_TRUE(ambience->playing());
    // Far below the 0.5 of the set-up, so the fade begins from silence and not from the volume the
    // source had.
    EXPECT_LT(day->volume, 0.1f);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(day->volume, 1.f);
    // By day only the day loop is faded in; the night loop keeps its set-up volume.
    EXPECT_FLOAT_EQ(night->volume, 0.5f);
    // Into another of its rooms: no new fade.
    ASSERT_TRUE(manager->Transition(Vec2(1, 0)));
    Frame();
    // A fade begun again would show a volume near 0 after this single frame.
    EXPECT_FLOAT_EQ(day->volume, 1.f);
    // Outlasts the 2.25 s change. The manager refuses a request while a timed change runs, so the
    // next Transition would fail without this wait.
    Seconds(2.5f);
    // Out of its rooms: both fade to silence at the start of the change.
    ASSERT_TRUE(manager->Transition(Vec2(-1, 0)));
    Seconds(2.5f);
    ASSERT_TRUE(manager->Transition(Vec2(-1, 0)));
    // Long enough for the fade but shorter than the change itself, so silence here shows that the
    // fade began with the change and did not wait for its end.
    Seconds(1.1f);
    EXPECT_FALSE(ambience->playing());
    EXPECT_FLOAT_EQ(day->volume, 0.f);
    EXPECT_FLOAT_EQ(night->volume, 0.f);
}

TEST_F(AmbienceTest, RoomsAreComparedByName) {
    EXPECT_TRUE(ambience->IsActiveEnvironment(&room("Garden")));
    EXPECT_FALSE(ambience->IsActiveEnvironment(&room("NuppiHall")));
    EXPECT_FALSE(ambience->IsActiveEnvironment(nullptr));
    // A different object that shares only its name with the listed garden; it still counts as one
    // of the ambience's rooms.
    Environment& twin = Room("Garden", -40);
    EXPECT_TRUE(ambience->IsActiveEnvironment(&twin));
    // An empty list matches no room; it does not stand for all of them.
    ambience->m_activeEnvironments.clear();
    EXPECT_FALSE(ambience->IsActiveEnvironment(&room("Garden")));
}

TEST_F(AmbienceTest, AtNightItStartsOnTheNightLoopAndTheNightCrossFadesIntoIt) {
    // The clock is told of the night by hand; its own frames stay still.
    TimeController& clock = TimeController::Instance();
    clock.SetEnabled(false);
    // The hall is not among the ambience's rooms, so the ambience first starts with the move to
    // the living room below.
    BuildManager("NuppiHall");
    Frame();
    // Night falls in its room: day out, night in, over two seconds.
    ASSERT_TRUE(manager->Transition(Vec2(1, 0)));
    Seconds(2.5f);
    ASSERT_TRUE(ambience->playing());
    clock.OnTimePeriodChange.Raise(TimeController::TimePeriod::Night);
    // Halfway through the cross-fade both loops are between their ends; the further 1.1 s bring
    // the total to 2.1 s, just past its end.
    Seconds(1.f);
    EXPECT_GT(day->volume, 0.f);
    EXPECT_LT(night->volume, 1.f);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(day->volume, 0.f);
    EXPECT_FLOAT_EQ(night->volume, 1.f);
}

// --- Doors ---

class DoorTest : public RoomPiecesTest {
protected:
    void SetUp() override {
        RoomPiecesTest::SetUp();
        SceneObject& t = world.CreateObject("Tutorial");
        tutorial = &t.AddComponent<TutorialManager>();
        tutorial->SetEnabled(false);
        BuildManager("NuppiHall");
        source = &Source("DoorSound");
        // Source() hands out a clip of its own. It is removed so that Played() reports "-" until
        // the door puts one of its two clips there.
        source->clip = nullptr;
        door = &Pressable<DoorView>("FrontDoor", {0, 0, 0});
        door->m_environments = {Ref<SceneObject>(room("NuppiHall").object())};
        door->audioSource = Ref<AudioSource>(*source);
        door->openDoorAudio = openClip = Clip("open");
        door->closeDoorAudio = closeClip = Clip("close");
        bell = &Pressable("Bell", {3, 0, 0});
        door->openDoorPressables = {Ref<PressableObject>(*bell)};
        Frame();
        // Drops the lines written while the starting room was announced, so a test can expect an
        // empty journal.
        journal.clear();
    }
    // The clip the door last played, then forgotten.
    std::string Played() {
        // Compares pointers, not names or samples. Only the last clip set is seen, so two sounds
        // between calls show as the later one.
        std::string name = source->clip == openClip    ? "open"
                           : source->clip == closeClip ? "close"
                                                       : "-";
        source->clip = nullptr;
        return name;
    }
    TutorialManager* tutorial = nullptr;
    AudioSource* source = nullptr;
    DoorView* door = nullptr;
    PressableObject* bell = nullptr;
    std::shared_ptr<AudioClip> openClip, closeClip;
};

TEST_F(DoorTest, OpeningAlwaysSoundsAndClosingOnlyInTheHall) {
    door->Open();
    EXPECT_TRUE(door->isOpen());
    EXPECT_EQ(Played(), "open");
    door->Open();
    EXPECT_EQ(Played(), "-");
    door->Close();
    EXPECT_EQ(Played(), "close");
    door->Close();
    EXPECT_EQ(Played(), "-");
    manager->MoveToEnvironment(&room("Living"));
    door->Open();
    door->Close();
    EXPECT_FALSE(door->isOpen());
    // Had closing sounded here too, its clip would have replaced this one. One check thus covers
    // both the sound of opening and the silence of closing.
    EXPECT_EQ(Played(), "open");
}

TEST_F(DoorTest, ATapWorksTheDoorOnlyInItsRoomsAndRaisesNoClickOfItsOwn) {
    door->Clicked();
    EXPECT_TRUE(door->isOpen());
    door->Clicked();
    EXPECT_FALSE(door->isOpen());
    // Checked before the jump below, which writes its own begin and end lines into the journal.
    EXPECT_TRUE(journal.empty());
    manager->MoveToEnvironment(&room("Living"));
    door->Clicked();
    EXPECT_FALSE(door->isOpen());
}

TEST_F(DoorTest, TheTutorialsFlagAndOtherPressablesOpenItAtOnce) {
    // Neither another flag set to true nor the door's own flag set to false may open it.
    tutorial->SetValue("KitchenUnlocked", true);
    tutorial->SetValue(DoorView::kUnlockFlag, false);
    EXPECT_FALSE(door->isOpen());
    tutorial->SetValue(DoorView::kUnlockFlag, true);
    EXPECT_TRUE(door->isOpen());
    EXPECT_EQ(Played(), "open");
    door->Reset();
    EXPECT_FALSE(door->isOpen());
    bell->Clicked();
    EXPECT_TRUE(door->isOpen());
}

// --- The butterfly ---

class ButterflyTest : public RoomPiecesTest {
protected:
    void SetUp() override {
        RoomPiecesTest::SetUp();
        Room("NuppiHouseExterior", -40);
        Room("FruitTreesActivityEnvironment", -60);
        BuildManager("NuppiHall");
        home = &world.CreateObject("ButterflySpawn");
        home->SetPosition({1, 1.5f, 0.5f});
        home->SetEulerAngles({0, 90, 0});
        sound = &Source("Flutter");
        butterfly = &Pressable<ButterflyBehaviour>("Butterfly", {0, 0, 0});
        butterfly->spawn = Ref<SceneObject>(*home);
        butterfly->m_interactionAudioSource = Ref<AudioSource>(*sound);
        butterfly->m_interactionAudioClips = {Clip("one"), Clip("two"), Clip("three")};
        Frame();
        // Copied after the first frame, when the clips are already shuffled, so tests can follow
        // the order without knowing how the shuffle fell.
        shuffled = butterfly->m_interactionAudioClips;
    }
    // Taps it and flies until it stops.
    void FlyAway() {
        butterfly->Clicked();
        // At most 3600 frames, a minute of flight: a butterfly that never stops fails a later
        // check instead of hanging the test.
        for (int i = 0; i < 60 * 60 && butterfly->state() != ButterflyState::Stopped; ++i) {
            Frame();
        }
    }
    SceneObject* home = nullptr;
    AudioSource* sound = nullptr;
    ButterflyBehaviour* butterfly = nullptr;
    std::vector<std::shared_ptr<AudioClip>> shuffled;
};

TEST_F(ButterflyTest, ItRestsAtItsPlaceAndATapSendsItUpUntilItStops) {
    EXPECT_EQ(butterfly->object().position(), home->position());
    Frames(120);
    EXPECT_EQ(butterfly->state(), ButterflyState::Idle);
    // Resting wings stay half open.
    EXPECT_LE(butterfly->blendWeightValue, ButterflyBehaviour::kIdleWingUpper);
    FlyAway();
    ASSERT_EQ(butterfly->state(), ButterflyState::Stopped);
    EXPECT_GE(butterfly->object().position().y, butterfly->maxHeight);
    const Vec3 stoppedAt = butterfly->object().position();
    Frames(60);
    EXPECT_EQ(butterfly->object().position(), stoppedAt);
    // Taps now only raise its click.
    butterfly->Clicked();
    EXPECT_EQ(butterfly->state(), ButterflyState::Stopped);
    EXPECT_EQ(journal.back(), "Butterfly.Clicked");
}

TEST_F(ButterflyTest, ItComesBackOnlyWhenNuppiGoesIndoors) {
    FlyAway();
    // Both of these rooms are outdoors, so entering them leaves the butterfly where it stopped.
    manager->MoveToEnvironment(&room("NuppiHouseExterior"));
    manager->MoveToEnvironment(&room("FruitTreesActivityEnvironment"));
    EXPECT_EQ(butterfly->state(), ButterflyState::Stopped);
    manager->MoveToEnvironment(&room("NuppiHall"));
    EXPECT_EQ(butterfly->state(), ButterflyState::Idle);
    EXPECT_EQ(butterfly->object().position(), home->position());
    // Still in flight when she goes indoors: it flies on.
    butterfly->Clicked();
    Frames(10);
    manager->MoveToEnvironment(&room("Living"));
    EXPECT_EQ(butterfly->state(), ButterflyState::Flight);
}

TEST_F(ButterflyTest, EachFlightPlaysTheNextOfItsShuffledSounds) {
    // Four flights over three clips use the indices 0, 1, 2, 0: the last one shows that the order
    // wraps round unchanged.
    for (int flight = 0; flight < 4; ++flight) {
        FlyAway();
        EXPECT_EQ(sound->clip, shuffled[static_cast<size_t>(flight % 3)]) << flight;
        // The rooms alternate, starting away from the hall, because a jump into the current room
        // announces nothing and the butterfly would stay stopped.
        manager->MoveToEnvironment(&room(flight % 2 ? "NuppiHall" : "Living"));
    }
}

TEST_F(ButterflyTest, SwervesSwingTheYawAcrossAndBack) {
    butterfly->Clicked();
    // The first swerve comes after three seconds with the yaw at 0: it swings from -90 to +90.
    Seconds(3.f);
    EXPECT_FLOAT_EQ(butterfly->path, 0.f);
    Frames(2);
    EXPECT_NEAR(butterfly->path, -90.f, 1.f);
    Seconds(1.1f);
    EXPECT_NEAR(butterfly->path, 90.f, 1.f);
    // The next one, from a positive yaw, swings back down to -90.
    const float gap = butterfly->changeDirection;
    // The gap varies between 2 and 5 s, so the wait below is taken from the butterfly itself, with
    // 1.2 s added for the swing to finish.
    EXPECT_GE(gap, 2.f);
    EXPECT_LE(gap, 5.f);
    Seconds(gap + 1.2f);
    EXPECT_NEAR(butterfly->path, -90.f, 1.f);
}

TEST_F(ButterflyTest, TheWobbleCurveRunsFromItsStartToStartPlusChange) {
    struct Case {
        float t, b, c, d, expected;
    };
    // The curve is quadratic and mirrored about its middle. At 0.25 it has covered 2 x 0.25² =
    // 0.125 of the change: -45 + 90 x 0.125 = -33.75. At 0.75 it has covered 0.875, which gives
    // +33.75; at 0.5 exactly half, 15 - 35 = -20.
    for (Case k : {Case{0, 15, -70, 1, 15}, Case{1, 15, -70, 1, -55}, Case{0.5f, 15, -70, 1, -20},
                   Case{0.25f, -45, 90, 1, -33.75f}, Case{0.75f, -45, 90, 1, 33.75f}}) {
        EXPECT_NEAR(ButterflyBehaviour::QuadInOut(k.t, k.b, k.c, k.d), k.expected, 1e-4f) << k.t;
    }
}

TEST_F(ButterflyTest, ItIsRedAboutHalfTheTime) {
    int red = 0;
    const int resets = 2000;
    SkinnedMeshRenderer& body = butterfly->object().AddComponent<SkinnedMeshRenderer>();
    auto material = std::make_shared<Material>();
    body.SetSharedMaterials({material, material});
    // The fixture sets no renderer, so the other butterfly tests run without one.
    butterfly->m_renderer = Ref<SkinnedMeshRenderer>(body);
    for (int i = 0; i < resets; ++i) {
        butterfly->Reset();
        const Color c = body.materials()[0]->color;
        EXPECT_EQ(body.materials()[1]->color, c);
        ASSERT_TRUE(c == BrandColors::Red || c == BrandColors::Yellow);
        red += c == BrandColors::Red ? 1 : 0;
    }
    // With a chance of 0.51 the share over 2000 draws has a standard deviation of about 0.011, so
    // the tolerance of 0.04 spans more than three of them and chance failures stay rare. Fewer
    // resets would need a wider tolerance.
    EXPECT_NEAR(static_cast<double>(red) / resets, 0.51, 0.04);
}

} // namespace
} // namespace nuppi::test
