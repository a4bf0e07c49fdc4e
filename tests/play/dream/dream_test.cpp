// The dream's rules on a small sky built in code: steering inside the band, the speed of a held
// finger, catching stars into a trail and a ring, the chime of a tapped star, the cloud lanes and
// their bounce, the starlings' colours, the cancel button's delay and the two endings.
#include "engine/assets/model.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/game_layers.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/audio/audio_properties.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/components/small_components.h"
#include "foundation/components/timer_event.h"
#include "play/dream/dream_sequence_manager.h"
#include "play/dream/dream_star.h"
#include "world/interaction/input_handler.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace nuppi::test {
namespace {

constexpr float kDt = 1.f / 60.f;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kYMin = 0.f;
constexpr float kYMax = 5.f;

class DreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetConsole(false);
        Input::Reset();
        Graphics::SetScreenSize(kWidth, kHeight);
        device::SetScreen(kWidth, kHeight, 96);
        test::UseGameLayers();
        world.CreateScene("Dreaming");
        world.AddPhase(FramePhase::Input, [](float dt) { Input::BeginFrame(dt); });
        m_sink = log::AddSink([this](LogLevel level, std::string_view text) {
            if (level != LogLevel::Info) {
                problems.emplace_back(text);
            }
        });
        AnalyticsManager::Instance().Initialize();
    }
    void TearDown() override {
        log::RemoveSink(m_sink);
        Input::Reset();
        log::SetConsole(true);
    }

    // A star original: collider, pressable, lifetime, and `renderers` tinted children that spin.
    SceneObject& StarOriginal(const std::string& name, int renderers = 1) {
        SceneObject& star = world.CreateObject(name, originals);
        star.SetTag(DreamSequenceManager::kStarTag);
        star.AddComponent<SphereCollider>().radius = 0.5f;
        star.AddComponent<DreamStar>();
        star.AddComponent<TimerEvent>().time = 30;
        SceneObject& spin = world.CreateObject("Spin", &star);
        spin.AddComponent<AutoRotate>().angles = Vec3(0, 0, 10);
        for (int i = 0; i < renderers; ++i) {
            auto& r = world.CreateObject("Body", &spin).AddComponent<MeshRenderer>();
            r.SetSharedMaterial(std::make_shared<Material>());
        }
        return star;
    }
    SceneObject& CloudOriginal(const std::string& name) {
        SceneObject& cloud = world.CreateObject(name, originals);
        cloud.AddComponent<BoxCollider>().size = Vec3(4, 2, 2);
        cloud.AddComponent<DreamStar>();
        cloud.AddComponent<TimerEvent>().time = 30;
        return cloud;
    }
    std::shared_ptr<AudioClip> Clip() { return std::make_shared<AudioClip>(); }

    // The dream as the scene wires it; `Start` lets its first frame run.
    void Build(int starRenderers = 1) {
        SceneObject& cam = world.CreateObject("DreamCamera");
        cam.SetPosition({0, 1, -17});
        camera = &cam.AddComponent<Camera>();
        SceneObject& registry = world.CreateObject("Cameras");
        registry.SetActive(false);
        registry.AddComponent<CameraManager>().m_mainCamera = Ref<Camera>(*camera);
        registry.SetActive(true);
        input = &world.CreateObject("Input").AddComponent<InputHandler>();

        originals = &world.CreateObject("Originals");
        originals->SetActive(false);
        StarOriginal("Star", starRenderers);
        SceneObject& shooting = StarOriginal("ShootingStar");
        CloudOriginal("Cloud");
        SceneObject& puff = world.CreateObject("Puff", originals);
        puff.AddComponent<TimerEvent>().time = 3;

        pivot = &world.CreateObject("Flight");
        pivot->SetPosition({0, 2.5f, 0});
        pivot->SetEulerAngles({0, 90, 0});
        SceneObject& anchor = world.CreateObject("StarGroupPivot", pivot);
        anchor.AddComponent<AutoRotate>();
        SceneObject& top = world.CreateObject("MaxFloat");
        top.SetPosition({0, kYMax, 0});
        SceneObject& bottom = world.CreateObject("MinFloat");
        bottom.SetPosition({0, kYMin, 0});
        SceneObject& cancel = world.CreateObject("Cancel");
        cancel.SetActive(false);
        SceneObject& stars = world.CreateObject("Stars");
        SceneObject& clouds = world.CreateObject("Clouds");

        SceneObject& host = world.CreateObject("Dream");
        host.SetActive(false);
        dream = &host.AddComponent<DreamSequenceManager>();
        dream->buttonCancel = Ref<SceneObject>(cancel);
        dream->characterPivot = Ref<SceneObject>(*pivot);
        dream->maxFloatPosition = Ref<SceneObject>(top);
        dream->minFloatPosition = Ref<SceneObject>(bottom);
        dream->activityCamera = Ref<Camera>(*camera);
        dream->cameraOffset = Vec3(0, 0, -17);
        for (int i = 0; i < 3; ++i) {
            auto& source = world.CreateObject("Effects", &host).AddComponent<AudioSource>();
            dream->sfxSources.emplace_back(source);
        }
        dream->starTemplates = {Ref<SceneObject>(*originals->Find("Star"))};
        dream->shootingStarTemplate = Ref<SceneObject>(shooting);
        dream->starGroup = Ref<SceneObject>(stars);
        dream->starGroupPivot = Ref<SceneObject>(anchor);
        dream->starColor = Color(1, 0.9f, 0.5f);
        // The shooting star is authored in the ordinary stars' colour.
        for (Renderer* r : shooting.GetComponentsInChildren<Renderer>(true)) {
            r->sharedMaterial()->color = dream->starColor;
        }
        dream->specialStarColor = {Color(1, 0.6f, 0.8f), Color(0.5f, 0.9f, 1)};
        for (int i = 0; i < DreamSequenceManager::kRingSize; ++i) {
            dream->starSFX.push_back(Clip());
        }
        dream->specialStarSFX = Clip();
        dream->specialStarRevealedSFX = Clip();
        dream->starCircleSFX = Clip();
        dream->shootingStarSFX = Clip();
        dream->cloudTemplates = {Ref<SceneObject>(*originals->Find("Cloud"))};
        dream->cloudTrailTemplates = {Ref<SceneObject>(puff)};
        dream->cloudGroup = Ref<SceneObject>(clouds);
        dream->cloudSFX = {Clip()};
        if (pendingMusic.first) {
            dream->musicIntro = Ref<AudioSource>(*pendingMusic.first);
            dream->musicLoop = Ref<AudioSource>(*pendingMusic.second);
        }
        host.SetActive(true);
        Frame();
    }

    void Frame() { world.Frame(kDt); }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            Frame();
        }
    }
    float Height() const { return pivot->position().y; }
    // The screen point at a world height, at the pivot's distance.
    Vec2 ScreenAtHeight(float y) const {
        Vec3 p = pivot->position();
        return Vec2(camera->WorldToScreenPoint(Vec3(p.x, y, p.z)));
    }
    // A finger put down at a world height, held there frame after frame.
    void HoldAt(float y) {
        input->OnPressed(ScreenAtHeight(y));
        held = y;
    }
    void RunHolding(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            input->OnHold(ScreenAtHeight(held));
            Frame();
        }
    }
    // A fresh star from the pool at a point, as the dream places one.
    SceneObject& StarAt(const Vec3& position) {
        dream->InstantiateStar();
        SceneObject& star = *dream->starGroup->children().back();
        star.SetPosition(position);
        return star;
    }
    void Collect(SceneObject& star) { dream->CollectStar(star.GetComponent<Collider>()); }
    AudioClip* LastEffect() const {
        int n = static_cast<int>(dream->sfxSources.size());
        int last = (dream->currentSfxSource + n - 1) % n;
        return dream->sfxSources[static_cast<size_t>(last)]->clip.get();
    }

    World world;
    Camera* camera = nullptr;
    InputHandler* input = nullptr;
    SceneObject* originals = nullptr;
    SceneObject* pivot = nullptr;
    DreamSequenceManager* dream = nullptr;
    float held = 0;
    std::vector<std::string> problems;
    // The music's intro and loop, when a test gives the dream its music.
    std::pair<AudioSource*, AudioSource*> pendingMusic{nullptr, nullptr};

private:
    int m_sink = 0;
};

// --- The flight ------------------------------------------------------------------------------

TEST_F(DreamTest, AFingerAboveRaisesHerPastTheUpperMarkerOnlyByHerEasingAndOneBelowLikewise) {
    Build();
    // Steering stops 0.1 above the upper marker; her climb then eases away, carrying her on by
    // at most her float speed over the easing rate.
    const float carry = dream->floatSpeed / dream->easing + 0.05f;
    HoldAt(kYMax + 5);
    RunHolding(4);
    float top = Height();
    EXPECT_GT(top, kYMax);
    EXPECT_LT(top, kYMax + 0.1f + carry);
    EXPECT_NEAR(dream->movementValue.y, 0, 0.05f);
    RunHolding(2);
    EXPECT_NEAR(Height(), top, 0.02f);
    HoldAt(kYMin - 5);
    RunHolding(5);
    float bottom = Height();
    EXPECT_LT(bottom, kYMin);
    EXPECT_GT(bottom, kYMin - carry);
    RunHolding(2);
    EXPECT_NEAR(Height(), bottom, 0.02f);
    EXPECT_TRUE(problems.empty());
}

TEST_F(DreamTest, AFingerWithinAFifthOfAUnitLevelsHerOffAndALiftedFingerEasesTheClimbAway) {
    Build();
    HoldAt(kYMax + 5);
    RunHolding(0.3f);
    ASSERT_GT(dream->movementValue.y, 1);
    input->OnReleased(ScreenAtHeight(kYMax + 5));
    Run(0.1f);
    float easing = dream->movementValue.y;
    EXPECT_LT(easing, dream->GetFloatSpeed());
    Run(2);
    EXPECT_NEAR(dream->movementValue.y, 0, 0.05f);
    float level = Height();
    HoldAt(level + 0.1f);
    RunHolding(1);
    EXPECT_NEAR(Height(), level, 0.05f);
}

TEST_F(DreamTest, AHeldFingerMakesHerFlyFasterUntilItLifts) {
    Build();
    float calm = dream->GetMoveSpeed();
    HoldAt(Height());
    EXPECT_FLOAT_EQ(dream->GetMoveSpeed(), calm * DreamSequenceManager::kTouchSpeedFactor);
    input->OnReleased(ScreenAtHeight(Height()));
    EXPECT_FLOAT_EQ(dream->GetMoveSpeed(), calm);
    float x = pivot->position().x;
    Run(1);
    EXPECT_NEAR(pivot->position().x - x, calm, 0.1f);
}

TEST_F(DreamTest, TheCancelButtonComesAfterTwoSeconds) {
    Build();
    Run(1.9f);
    EXPECT_FALSE(dream->buttonCancel->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(dream->buttonCancel->activeSelf());
}

// --- Stars -----------------------------------------------------------------------------------

TEST_F(DreamTest, EveryTenthStarIsSpecialAndTheRestWearTheOrdinaryColour) {
    Build();
    // The start made one; nine more.
    for (int i = 0; i < 9; ++i) {
        dream->InstantiateStar();
    }
    EXPECT_EQ(dream->starSpawns, 10);
    std::vector<Color> colours;
    for (auto& child : dream->starGroup->children()) {
        if (child->activeSelf() && child->CompareTag(DreamSequenceManager::kStarTag)) {
            colours.push_back(child->GetComponentInChildren<Renderer>()->material()->color);
        }
    }
    ASSERT_EQ(colours.size(), 10u + 8u); // ten stars, eight background stars at the start
    int special = 0;
    for (const Color& c : colours) {
        special += c == dream->specialStarColor[0] ? 1 : 0;
    }
    EXPECT_EQ(special, 1);
}

TEST_F(DreamTest, ACaughtStarJoinsTheTrailOnceAndIsNoLongerTimed) {
    Build();
    SceneObject& star = StarAt({3, 2.5f, 0});
    Collect(star);
    Collect(star);
    ASSERT_EQ(dream->collectedStars.size(), 1u);
    EXPECT_EQ(dream->analyticsPayload.Stars["Default"], 1);
    Run(40); // longer than its lifetime
    EXPECT_TRUE(star.activeSelf());
    // The trail follows her: the first star behind and in front of her, lagging by about a unit
    // (her speed over the trail's easing).
    Vec3 behind = dream->starGroupPivot->position() + Vec3(-1.25f, 0, -0.5f);
    EXPECT_LT(glm::distance(star.position(), behind), 1.1f);
    EXPECT_LT(star.position().x, dream->starGroupPivot->position().x - 1.25f);
}

TEST_F(DreamTest, ATappedStarChimesTheNoteOfTheTrailLengthAndATrailStarKeepsItsOwn) {
    Build();
    SceneObject& first = StarAt({3, 2, 0});
    Collect(first); // chimes note 0 and takes index 0
    EXPECT_EQ(LastEffect(), dream->starSFX[0].get());
    for (int i = 0; i < 3; ++i) {
        Collect(StarAt({3, 2, 0}));
    }
    EXPECT_EQ(LastEffect(), dream->starSFX[3].get());
    SceneObject& loose = StarAt({8, 2, 0});
    loose.GetComponent<DreamStar>()->Pressed();
    EXPECT_EQ(LastEffect(), dream->starSFX[4].get());
    first.GetComponent<DreamStar>()->Pressed();
    EXPECT_EQ(LastEffect(), dream->starSFX[0].get());
    // The chime comes with a whirl that settles to a slow spin the same way round.
    auto* spin = loose.GetComponentInChildren<AutoRotate>();
    EXPECT_GT(std::abs(spin->angles.z), 200.f);
    Run(2);
    EXPECT_LE(std::abs(spin->angles.z), 30.f);
}

TEST_F(DreamTest, TheTenthStarClosesTheRingWhichBurstsIntoAShootingStarAndASpeedRush) {
    Build();
    for (int i = 0; i < DreamSequenceManager::kRingSize; ++i) {
        Collect(StarAt({3, 2, 0}));
    }
    EXPECT_EQ(dream->starFormation, DreamSequenceManager::StarFormation::Circle);
    EXPECT_TRUE(dream->collectedStars.empty());
    // No star is caught while the ring forms.
    Collect(StarAt({3, 2, 0}));
    EXPECT_TRUE(dream->collectedStars.empty());
    Run(2.1f);
    EXPECT_EQ(dream->starFormation, DreamSequenceManager::StarFormation::Trail);
    Run(1);
    EXPECT_EQ(dream->totalShootingStars, 1);
    EXPECT_TRUE(dream->shootingStar);
    EXPECT_NEAR(dream->speedFactor, 3, 0.01f);
    Run(9);
    EXPECT_FLOAT_EQ(dream->speedFactor, 1);
    EXPECT_NEAR(dream->bonusMoveSpeed, 1.2f, 1e-5f);
    EXPECT_FALSE(dream->shootingStar); // gone after its fourth starling
    EXPECT_FALSE(dream->endTransition);
    EXPECT_TRUE(problems.empty());
}

TEST_F(DreamTest, AfterTheLastShootingStarTheTrailGrowsPastTenWithoutARing) {
    Build();
    dream->totalShootingStars = dream->maxShootingStars;
    for (int i = 0; i < DreamSequenceManager::kRingSize + 2; ++i) {
        Collect(StarAt({3, 2, 0}));
    }
    EXPECT_EQ(dream->collectedStars.size(), 12u);
    EXPECT_EQ(dream->starFormation, DreamSequenceManager::StarFormation::Trail);
}

TEST_F(DreamTest, TheFifthBurstEndsTheDreamWhenItsSpeedRushIsOver) {
    Build();
    dream->totalShootingStars = dream->maxShootingStars - 1;
    dream->SpawnShootingStar({});
    Run(6.5f);
    EXPECT_EQ(dream->totalShootingStars, 5);
    EXPECT_TRUE(dream->endTransition);
    EXPECT_TRUE(dream->IsCallPending("EndActivity"));
}

TEST_F(DreamTest, AStarlingAdvancesTheSpawnCountOncePerRenderer) {
    Build(2);
    dream->ShootingStar();
    int before = dream->starSpawns;
    dream->ShootingStarSpawn();
    EXPECT_EQ(dream->starSpawns, before + 2);
    EXPECT_EQ(dream->shootingStarSpawns, 1);
}

// The game's shooting star comes in the scene's star colour, read where the dream reads it (its
// first renderer's material), so that an ordinary one drops ordinary starlings.
TEST_F(DreamTest, TheShootingStarModelWearsTheStarsColourWhereTheDreamReadsIt) {
    Resources::SetRoot(NUPPI_RESOURCES);
    Model::Register();
    auto model = Resources::Load<Model>("Models/Dream/ShootingStar");
    ASSERT_NE(model, nullptr);
    SceneObject& star = world.CreateObject("ShootingStar");
    model->Mount(star);
    auto renderers = star.GetComponentsInChildren<Renderer>(true);
    ASSERT_FALSE(renderers.empty());
    EXPECT_EQ(renderers.front()->material()->color, Color::FromHex("FFE28A"));
}

// --- Scenery ---------------------------------------------------------------------------------

TEST_F(DreamTest, ALaneStepsBackByFourTenthsUntilItsEighthCloudAndThenStartsAgain) {
    Build();
    dream->cloudDepths = {10};
    dream->cloudHeights = {-1};
    dream->cloudDepthOffsets = {0};
    std::vector<float> depths;
    for (int i = 0; i < 9; ++i) {
        dream->InstantiateBottomClouds();
        depths.push_back(dream->cloudGroup->children().back()->position().z - 10);
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(depths[static_cast<size_t>(i)], 0.4f * static_cast<float>(i + 1), 1e-4f);
    }
    EXPECT_NEAR(depths[8], 0.4f, 1e-4f);
}

TEST_F(DreamTest, ACloudTappedDuringItsBounceNeitherRestartsItNorSoundsAgain) {
    Build();
    SceneObject& cloud = *dream->cloudGroup->children().front();
    Run(1); // it has swollen to its size
    Vec3 rest = cloud.localScale();
    cloud.GetComponent<DreamStar>()->Pressed();
    int sound = dream->currentSfxSource;
    Run(0.1f);
    cloud.GetComponent<DreamStar>()->Pressed();
    EXPECT_EQ(dream->currentSfxSource, sound);
    Run(0.5f);
    EXPECT_NEAR(cloud.localScale().x, rest.x, 1e-4f);
    EXPECT_TRUE(dream->tappedClouds.empty());
    cloud.GetComponent<DreamStar>()->Pressed();
    EXPECT_NE(dream->currentSfxSource, sound);
}

TEST_F(DreamTest, ACloudTappedWhileItSwellsInBouncesAboutTheSizeItWasGrowingTo) {
    Build();
    dream->InstantiateBottomClouds();
    SceneObject& cloud = *dream->cloudGroup->children().back();
    Run(0.1f);
    const float early = cloud.localScale().x;
    ASSERT_LT(early, 0.75f);
    cloud.GetComponent<DreamStar>()->Pressed();
    // The swell no longer pulls at it: after the bounce it rests at its full size, not at the
    // size it had when tapped, and it stays there.
    Run(1.f);
    const float rest = cloud.localScale().x;
    EXPECT_GE(rest, 0.75f - 1e-4f);
    EXPECT_LE(rest, 1.f + 1e-4f);
    EXPECT_TRUE(dream->tappedClouds.empty());
    EXPECT_TRUE(dream->m_swellingClouds.empty() ||
                std::none_of(dream->m_swellingClouds.begin(), dream->m_swellingClouds.end(),
                             [&](const auto& e) { return e.first.get() == &cloud; }));
    Run(1.f);
    EXPECT_FLOAT_EQ(cloud.localScale().x, rest);
}

TEST_F(DreamTest, PuffsRiseBehindHerOnlyWhileSheSkimsTheClouds) {
    Build();
    HoldAt(kYMax + 5);
    RunHolding(3);
    Run(4);
    auto live = [&] {
        int n = 0;
        world.ForEachObject(false, [&](SceneObject& o) {
            n += o.name() == "Puff(Clone)" ? 1 : 0;
            return true;
        });
        return n;
    };
    EXPECT_EQ(live(), 0);
    HoldAt(kYMin - 5);
    RunHolding(5);
    EXPECT_GT(live(), 0);
}

// --- Endings ---------------------------------------------------------------------------------

TEST_F(DreamTest, ASecondEndDreamDoesNothingAndTheSpawningStops) {
    Build();
    dream->EndDream();
    EXPECT_TRUE(dream->endTransition);
    EXPECT_FALSE(dream->IsCallPending("InstantiateStar"));
    EXPECT_FALSE(dream->IsCallPending("InstantiateBottomClouds"));
    EXPECT_FALSE(dream->IsCallPending("InstantiateBackgroundStar"));
    Vec3 gliding = pivot->position();
    dream->EndDream();
    Run(1);
    // She glides on down; a second ending did not restart the glide from where she was.
    EXPECT_LT(pivot->position().y, gliding.y);
    EXPECT_TRUE(dream->IsCallPending("EndActivity"));
}

TEST_F(DreamTest, CancelAfterTheEndingHasNothingLeftToReportAndFadesAtOnce) {
    Build();
    dream->EndDream();
    EXPECT_FALSE(AnalyticsManager::Instance().currentActivityEvent().has_value());
    dream->ExitActivity();
    EXPECT_FALSE(AnalyticsManager::Instance().currentActivityEvent().has_value());
    // Without a screen cover the house is asked for at once.
    EXPECT_TRUE(world.sceneLoadPending());
}

TEST_F(DreamTest, TheSpaceKeyEndsTheDream) {
    Build();
    Input::KeyDown(Key::Space);
    Frame();
    Input::KeyUp(Key::Space);
    EXPECT_TRUE(dream->endTransition);
    EXPECT_TRUE(dream->IsCallPending("EndActivity"));
}

// Each way out of the dream fades once: a double tap on cancel, and cancel in the glide's last
// second, when the glide's own fade is due. (Without a screen cover, each fade says so.)
int Fades(const std::vector<std::string>& problems) {
    return static_cast<int>(std::count_if(problems.begin(), problems.end(), [](const auto& line) {
        return line.find("No screen cover") != std::string::npos;
    }));
}

TEST_F(DreamTest, ADoubleTapOnCancelFadesHomeOnce) {
    Build();
    dream->ExitActivity();
    dream->ExitActivity();
    EXPECT_EQ(Fades(problems), 1);
}

TEST_F(DreamTest, CancelInTheGlidesLastSecondFadesHomeOnce) {
    Build();
    dream->EndDream();
    Run(5.5f);
    dream->ExitActivity();
    EXPECT_EQ(Fades(problems), 1);
    EXPECT_FALSE(dream->IsCallPending("EndActivity"));
    Run(1.f);
    EXPECT_EQ(Fades(problems), 1);
}

// --- Camera and music ------------------------------------------------------------------------

TEST_F(DreamTest, TheCameraRidesAboveHerCountersHalfHerClimbAndDrawsBackForTheTrail) {
    Build();
    // Mid-band the camera sits one unit above her, at its offset's depth.
    Run(3);
    const Vec3 at = pivot->position() + dream->cameraOffset;
    EXPECT_NEAR(camera->object().position().y, at.y + 1, 0.05f);
    EXPECT_NEAR(camera->object().position().z, at.z, 0.05f);
    // At the upper marker it follows only 60% of the climb.
    HoldAt(kYMax + 5);
    RunHolding(3);
    HoldAt(Height());
    RunHolding(3);
    const float y = Height();
    const float band = kYMax - kYMin;
    const float expected =
        y + dream->cameraOffset.y + 1 + ((y - kYMin) / band - 0.5f) * band * -0.4f;
    EXPECT_NEAR(camera->object().position().y, expected, 0.1f);
    // Three stars in the trail draw it back by 4.5.
    input->OnReleased(ScreenAtHeight(y));
    for (int i = 0; i < 3; ++i) {
        Collect(StarAt(pivot->position()));
    }
    // (Its depth eases twice over, so it takes its time.)
    Run(8);
    EXPECT_NEAR(camera->object().position().z, pivot->position().z + dream->cameraOffset.z - 4.5f,
                0.1f);
}

TEST_F(DreamTest, TheMusicFadesInAfterAFifthOfASecondFollowsTheVolumeAndFadesOutAtTheEnd) {
    AudioProperties::Instance().SetMusicVolume(0.8f);
    SceneObject& music = world.CreateObject("Music");
    auto& intro = music.AddComponent<AudioSource>();
    auto& loop = music.AddComponent<AudioSource>();
    intro.clip = AudioClip::FromSamples("Intro", std::vector<float>(4410, 0.f), 1, 44100);
    loop.clip = AudioClip::FromSamples("Loop", std::vector<float>(4410, 0.f), 1, 44100);
    loop.loop = true;
    pendingMusic = {&intro, &loop};
    Build();
    EXPECT_TRUE(intro.isPlaying());
    EXPECT_TRUE(loop.isPlaying());
    Run(0.15f);
    EXPECT_FLOAT_EQ(loop.volume, 0);
    Run(1.2f);
    EXPECT_FLOAT_EQ(intro.volume, 0.8f);
    EXPECT_FLOAT_EQ(loop.volume, 0.8f);
    AudioProperties::Instance().SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(loop.volume, 0.5f);
    dream->ExitActivity();
    // Gone from the volume setting, and down to nothing in a second.
    AudioProperties::Instance().SetMusicVolume(0.9f);
    EXPECT_LE(loop.volume, 0.5f);
    Run(1.1f);
    EXPECT_FLOAT_EQ(loop.volume, 0);
    EXPECT_FALSE(loop.isPlaying());
    AudioProperties::Instance().SetMusicVolume(1.f);
}

} // namespace
} // namespace nuppi::test
