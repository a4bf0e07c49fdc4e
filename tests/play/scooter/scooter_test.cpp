// The scooter with Nuppi in a small house: a tap while she cannot walk only logs; a tap walks her
// to it with world input held, and any other walk on the way gives input back; on it, presses
// reach only her and the doors, its roll sounds with her walks, and a tap on her lets it go where
// she stands.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_registration.h"
#include "engine/audio/audio_source.h"
#include "play/scooter/scooter_view.h"
#include "world/actions/character_interactions.h"
#include "world/character/character_fixture.h"
#include "world/drag/holder.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi::test {
namespace {

using Mask = LayerMasksDefinitions::InteractionMask;

class ScooterTest : public CharacterTestBase {
protected:
    void SetUp() override {
        CharacterTestBase::SetUp();
        UseModels();
        AddCamera();
        AddObstacleCheck();
        router = &AddRouter();
        SceneObject& o = NuppiObject();
        o.AddComponent<Holder>();
        nuppi = &o.AddComponent<CharacterBehaviour>();
        o.AddComponent<CharacterInteractions>();
        her = o.GetComponent<PressableObject>();
        SceneObject& s = world.CreateObject("Scooter");
        s.SetActive(false);
        s.SetPosition({-3, 0.24f, -1});
        SceneObject& pivot = world.CreateObject("GetOn", &s);
        pivot.SetLocalPosition({0, -0.24f, 0.5f});
        SceneObject& roll = world.CreateObject("Rolling", &s);
        sound = &roll.AddComponent<AudioSource>();
        sound->loop = true;
        RegisterAudio();
        AttachAudio(world);
        sound->clip = Resources::Load<AudioClip>("Sounds/Scooter_Roll_Loop");
        scooter = &s.AddComponent<ScooterView>();
        scooter->m_pivot = Ref(pivot);
        scooter->scooterAudio = Ref(*sound);
        s.SetActive(true);
        Frame();
        nuppi->BlockInteractions(false);
    }
    void Run(float seconds) { Frames(static_cast<int>(seconds / kDt)); }
    bool Logged(std::string_view text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    void Listen() {
        sink = log::AddSink([this](LogLevel, std::string_view t) { lines.emplace_back(t); });
    }
    void TearDown() override {
        if (sink) {
            log::RemoveSink(sink);
        }
        CharacterTestBase::TearDown();
    }

    WorldInteractionManager* router = nullptr;
    CharacterBehaviour* nuppi = nullptr;
    PressableObject* her = nullptr;
    ScooterView* scooter = nullptr;
    AudioSource* sound = nullptr;
    std::vector<std::string> lines;
    int sink = 0;
};

TEST_F(ScooterTest, ATapWhileSheCannotWalkOnlyLogs) {
    Listen();
    nuppi->BlockInteractions(true);
    scooter->Clicked();
    EXPECT_TRUE(Logged("ScooterView::Clicked - Can't Move."));
    EXPECT_FALSE(nuppi->Moving());
    EXPECT_FALSE(router->SuspendInput());
    Run(3);
    EXPECT_FALSE(nuppi->UsingScooter());
}

TEST_F(ScooterTest, SheWalksToItRidesItAndLeavesItWhereATapOnHerSays) {
    scooter->Clicked();
    EXPECT_TRUE(nuppi->Moving());
    EXPECT_TRUE(router->SuspendInput());
    Run(6);
    ASSERT_TRUE(nuppi->UsingScooter());
    EXPECT_TRUE(scooter->riding());
    EXPECT_FALSE(router->SuspendInput());
    EXPECT_EQ(scooter->object().parent(), &nuppi->object());
    EXPECT_EQ(masks->interactionType, Mask::CharacterAndDoors);
    EXPECT_NEAR(glm::distance(scooter->object().localPosition(), ScooterView::kRidePosition), 0,
                1e-3f);
    // Her walks roll it along, with its sound while she moves.
    nuppi->Move(Vec3(2, 0, 0), true);
    EXPECT_TRUE(sound->isPlaying());
    Run(8);
    EXPECT_FALSE(sound->isPlaying());
    const Vec3 at = scooter->object().position();
    her->Clicked();
    EXPECT_FALSE(nuppi->UsingScooter());
    EXPECT_FALSE(scooter->riding());
    EXPECT_EQ(scooter->object().parent(), nullptr);
    EXPECT_NEAR(glm::distance(scooter->object().position(), at), 0, 1e-3f);
    EXPECT_EQ(masks->interactionType, Mask::CharacterAndObjects);
    EXPECT_TRUE(scooter->moved());
    // A second tap on her has nothing to let go of.
    her->Clicked();
    EXPECT_FALSE(nuppi->UsingScooter());
}

TEST_F(ScooterTest, AnotherWalkOnTheWayCallsTheApproachOffAndGivesInputBack) {
    scooter->Clicked();
    Run(0.3f);
    nuppi->Move(Vec3(4, 0, 0), true);
    EXPECT_FALSE(router->SuspendInput());
    Run(8);
    EXPECT_FALSE(nuppi->UsingScooter());
    EXPECT_EQ(scooter->object().parent(), nullptr);
}

} // namespace
} // namespace nuppi::test
