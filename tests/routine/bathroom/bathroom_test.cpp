// The bathroom's fixtures with a walking Nuppi: a toilet visit looks away and back, then leads
// her on to wash her hands and leaves the world free; her way round the tub on the way still
// ends on the toilet, while a walk elsewhere calls the visit off; a water tap runs at every tap and
// stops two seconds after each; the sink's tap shows its stream while it runs and puts it back as
// it was when stopped; the tooth brush goes from its cup into her paw, its head at her mouth, and
// back.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "routine/bathroom/bathroom_fixtures.h"
#include "routine/bathroom/toilet_manager.h"
#include "routine/livingroom/seat_view.h"
#include "world/actions/character_interactions.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_behaviour.h"
#include "world/character/character_fixture.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/drag/holder.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi::test {
namespace {

std::shared_ptr<AudioClip> Hum() {
    return AudioClip::FromSamples("hum", std::vector<float>(48000 * 10, 0.1f), 1, 48000);
}

class BathroomTest : public CharacterTestBase {
protected:
    void SetUp() override {
        CharacterTestBase::SetUp();
        UseModels();
        AddCamera();
        AddObstacleCheck();
        router = &AddRouter();
        SceneObject& o = NuppiObject();
        o.AddComponent<CosmeticEquipmentHolder>();
        o.AddComponent<Holder>();
        nuppi = &o.AddComponent<CharacterBehaviour>();
        o.AddComponent<CharacterInteractions>();
        o.AddComponent<CharacterVerbs>();
        camera = world.Find("Main Camera");
        Frame();
        nuppi->BlockInteractions(false);
    }

    // A toilet at x = 4 and a sink at x = -3, each with the place where she stands in front.
    ToiletManager& Bathroom() {
        SceneObject& toiletObject = world.CreateObject("Toilet");
        toiletObject.SetPosition({4, 0, -2});
        SceneObject& front = world.CreateObject("ToiletFront", &toiletObject);
        front.SetLocalPosition({0, 0, 0.9f});
        seat = &toiletObject.AddComponent<SeatView>();
        seat->m_frontPivot = Ref(front);

        SceneObject& sinkObject = world.CreateObject("Sink");
        sinkObject.SetPosition({-3, 0, -2});
        sinkPivot = &world.CreateObject("SinkPivot", &sinkObject);
        sinkPivot->SetLocalPosition({0, 0, 0.8f});
        sink = &sinkObject.AddComponent<WashHands>();
        sink->m_pivot = Ref(*sinkPivot);
        sinkTap = &sinkObject.AddComponent<AudioSource>();
        sinkTap->clip = Hum();
        sinkTap->loop = true;
        sink->m_tapAudioSource = Ref(*sinkTap);

        SceneObject& managerObject = world.CreateObject("Toilets");
        managerObject.SetActive(false);
        auto& toilets = managerObject.AddComponent<ToiletManager>();
        toilets.toilets = {Ref(*seat)};
        toilets.washHandsTap = Ref(*sink);
        managerObject.SetActive(true);
        Frames(2);
        return toilets;
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    bool Free() const { return !router->SuspendInput() && !nuppi->MovementPrevented(); }
    bool At(const Vec3& p) const {
        Vec3 d = nuppi->object().position() - p;
        return std::hypot(d.x, d.z) < 0.05f;
    }

    WorldInteractionManager* router = nullptr;
    CharacterBehaviour* nuppi = nullptr;
    SceneObject* camera = nullptr;
    SeatView* seat = nullptr;
    WashHands* sink = nullptr;
    SceneObject* sinkPivot = nullptr;
    AudioSource* sinkTap = nullptr;
};

TEST_F(BathroomTest, AToiletVisitLooksAwayAndBackThenLeadsOnToWashingHands) {
    Bathroom();
    const Vec3 home = camera->position();
    seat->OnClicked.Raise();
    ASSERT_TRUE(RunUntil([&] { return router->SuspendInput(); }, 8.f)) << "she never sat down";
    Seconds(ToiletManager::kCameraOutAfter + ToiletManager::kCameraSlide + 0.1f);
    EXPECT_NEAR(camera->position().x, home.x + ToiletManager::kCameraAway.x, 0.01f);
    EXPECT_TRUE(router->SuspendInput()) << "world taps are ignored throughout";
    Seconds(ToiletManager::kCameraBackAfter - ToiletManager::kCameraOutAfter);
    EXPECT_NEAR(glm::distance(camera->position(), home), 0.f, 0.01f);
    // Up, the flush, and off to the sink, where the tap runs and is turned off again.
    ASSERT_TRUE(RunUntil([&] { return sinkTap->isPlaying(); }, 15.f)) << "no hand washing";
    EXPECT_TRUE(At(sinkPivot->position()));
    ASSERT_TRUE(RunUntil([&] { return Free() && !nuppi->Moving(); }, 10.f));
    EXPECT_FALSE(sinkTap->isPlaying());
    EXPECT_FLOAT_EQ(sinkTap->volume, 0.f);
    EXPECT_NEAR(glm::distance(camera->position(), home), 0.f, 0.01f);
}

// Seen only once she is half way there, a tub in her way sends her round it: still to the toilet.
TEST_F(BathroomTest, AWayRoundTheTubOnTheWayStillEndsInAVisit) {
    Bathroom();
    AddFurniture("Tub", {2.5f, 0.5f, -1.f}, {2, 0.2f, 1});
    nuppi->object().SetPosition({-5, 0, 0});
    seat->OnClicked.Raise();
    ASSERT_TRUE(RunUntil([&] { return check->checks > 1 && nuppi->currentObstacle.get(); }, 6.f))
        << "the tub was never in her way";
    EXPECT_TRUE(RunUntil([&] { return router->SuspendInput(); }, 10.f)) << "she never sat down";
}

TEST_F(BathroomTest, AWalkElsewhereOnTheWayToTheToiletCallsTheVisitOff) {
    Bathroom();
    const Vec3 home = camera->position();
    seat->OnClicked.Raise();
    Frames(20);
    ASSERT_TRUE(nuppi->Moving());
    nuppi->Move(Vec3(-1, 0, 1), true);
    ASSERT_TRUE(RunUntil([&] { return !nuppi->Moving(); }, 8.f));
    for (int i = 0; i < 60 * 14; ++i) {
        Frame();
        ASSERT_TRUE(Free()) << "input held " << i << " frames after the walk";
    }
    EXPECT_NEAR(glm::distance(camera->position(), home), 0.f, 1e-4f);
    EXPECT_FALSE(sinkTap->isPlaying());
}

TEST_F(BathroomTest, AWaterTapRunsAtEveryTapAndStopsTwoSecondsAfterEach) {
    SceneObject& o = world.CreateObject("Tap");
    o.SetActive(false);
    auto& tap = o.AddComponent<TapWater>();
    tap.triggerOnClicked = true;
    auto& loop = world.CreateObject("Loop", &o).AddComponent<AudioSource>();
    loop.clip = Hum();
    loop.loop = true;
    auto& finish = world.CreateObject("Finish", &o).AddComponent<AudioSource>();
    finish.clip = AudioClip::FromSamples("drip", std::vector<float>(4800, 0.1f), 1, 48000);
    tap.m_tapLoopAudio = Ref(loop);
    tap.m_tapFinishAudio = Ref(finish);
    o.SetActive(true);
    int accepted = 0;
    tap.OnClicked.Attach(&tap, [&] { ++accepted; });
    Seconds(tap.m_interval + 0.5f); // a tap long after the game started

    tap.Clicked();
    EXPECT_TRUE(loop.isPlaying());
    Seconds(1);
    tap.Clicked(); // within the interval: the water runs again, the click is not let through
    EXPECT_EQ(accepted, 1);
    Seconds(1.05f); // the first tap's stop
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_TRUE(finish.isPlaying());
    tap.Clicked();
    EXPECT_TRUE(loop.isPlaying());
    Seconds(1); // the second tap's stop, 2 s after it, ends the third tap's water early
    EXPECT_FALSE(loop.isPlaying());
    Seconds(1.1f);
    EXPECT_FALSE(loop.isPlaying());
}

TEST_F(BathroomTest, TheSinkTapShowsItsStreamWhileItRunsAndRestoresItAfter) {
    struct Case {
        bool withCharacter;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SceneObject& o = world.CreateObject("SinkTap");
        o.SetActive(false);
        auto& particles = world.CreateObject("Drops", &o).AddComponent<ParticleSystem>();
        SceneObject& stream = world.CreateObject("Stream", &o);
        stream.SetLocalScale(Vec3(1, 2, 1));
        auto& mesh = stream.AddComponent<MeshRenderer>();
        stream.SetActive(false);
        auto& tap = o.AddComponent<SinkTap>();
        tap.m_particleSystem = Ref(particles);
        tap.m_waterFlowMesh = Ref(mesh);
        tap.m_waterFlowCurve = {{0, 0.5f}, {0.02f, 1.5f}};
        if (c.withCharacter) {
            tap.m_character = Ref(*nuppi);
        }
        o.SetActive(true);
        Frame();

        tap.Pressed();
        ASSERT_TRUE(tap.isEmitting());
        EXPECT_EQ(stream.activeSelf(), c.withCharacter);
        if (!c.withCharacter) {
            continue; // only the drops run
        }
        Seconds(0.5f); // curve time 0.01: half way from 0.5 to 1.5
        EXPECT_NEAR(stream.localScale().x, 1.f, 0.05f);
        EXPECT_FLOAT_EQ(stream.localScale().y, 2.f);
        tap.Pressed();
        EXPECT_FALSE(tap.isEmitting());
        EXPECT_FALSE(stream.activeSelf());
        Frames(2);
        EXPECT_EQ(stream.localScale(), Vec3(1, 2, 1));
    }
}

TEST_F(BathroomTest, BrushingTakesTheBrushIntoHerPawWithItsHeadAtHerMouthAndStopPutsItBack) {
    SceneObject& me = nuppi->object();
    SceneObject& paw = world.CreateObject("HandPivot.R", &me);
    paw.SetLocalPosition({-0.14f, 1.0f, 0.52f});
    paw.SetLocalEulerAngles({20, 40, 70});
    SceneObject& mouth = world.CreateObject(ToothBrush::kMouth, &me);
    mouth.SetLocalPosition({0, 1.04f, 0.56f});
    nuppi->HandPivotRight = Ref(paw);
    SceneObject& cup = world.CreateObject("ToothbrushCup");
    cup.SetPosition({-1.3f, 0.95f, -2.4f});
    SceneObject& brushObject = world.CreateObject("Toothbrush", &cup);
    brushObject.SetLocalPosition({0.01f, 0, 0});
    auto& brush = brushObject.AddComponent<ToothBrush>();
    Frame();

    brush.BrushTeeth();
    ASSERT_NE(brushObject.parent(), nullptr);
    EXPECT_EQ(brushObject.parent()->parent(), &paw);
    Vec3 head =
        brushObject.position() + brushObject.rotation() * Vec3(0, ToothBrush::kBrushHead, 0);
    EXPECT_LT(glm::distance(head, mouth.position()), 0.02f);
    Seconds(1);
    EXPECT_EQ(brushObject.parent()->parent(), &paw) << "it stays in her paw while she brushes";

    brush.Stop();
    EXPECT_EQ(brushObject.parent(), &cup);
    EXPECT_LT(glm::distance(brushObject.localPosition(), Vec3(0.01f, 0, 0)), 1e-4f);
    Frame();
    EXPECT_EQ(world.Find("ToothbrushGrip"), nullptr);
    brush.Stop(); // a second stop (a cancel after the end) changes nothing
    EXPECT_EQ(brushObject.parent(), &cup);
}

} // namespace
} // namespace nuppi::test
