// The tutorial's two figures, made from the game's own templates: Mum in the hall on day one
// until the kitchen opens (her smile and idle moves, her head turned to Nuppi only while Nuppi is
// in the hall), and Toffer's one run across the front garden with the world held until he
// arrives, once per saved game.
#include "engine/animation/animation_system.h"
#include "engine/assets/model.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/render/render_assets.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "foundation/components/look_at_override.h"
#include "foundation/components/register.h"
#include "routine/tutorial/mum_tutorial_blocker.h"
#include "routine/tutorial/register.h"
#include "routine/tutorial/toffer_tutorial.h"
#include "tutorial_fixture.h"

namespace nuppi::test {
namespace {

class FiguresTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        Resources::SetRoot(NUPPI_RESOURCES);
        RegisterRenderAssets();
        Model::Register();
        AnimationSystem::Register();
        AnimationSystem::Install(world);
        ComponentRegistry::Instance().Add<BlobShadow>();
        RegisterFoundationMotionComponents();
        RegisterTutorialComponents();
        SceneFiles::Install(world);
        nuppi->HeadLookAt = Ref<LookAtOverride>(
            world.CreateObject("Head", &nuppi->object()).AddComponent<LookAtOverride>());
    }
};

// --- Mum ---

class MumTest : public FiguresTest {
protected:
    void SetUp() override {
        FiguresTest::SetUp();
        SceneObject& place = world.CreateObject("MumBlocker");
        place.SetPosition({18.4f, 0, -0.9f});
        blocker = &place.AddComponent<MumTutorialBlocker>();
        blocker->m_mainCharacter = Ref<SceneObject>(nuppi->object());
        StartRooms("NuppiUpstairs");
    }
    Animator& Body() { return *blocker->figure()->GetComponent<Animator>(); }
    MumTutorialBlocker* blocker = nullptr;
};

TEST_F(MumTest, SheWaitsInTheHallOnDayOneUntilTheKitchenOpens) {
    NewDay(1);
    ASSERT_NE(blocker->figure(), nullptr);
    EXPECT_EQ(blocker->figure()->parent(), &blocker->object());
    EXPECT_NEAR(blocker->figure()->position().x, 18.4f, 1e-4f);
    EXPECT_NE(blocker->figure()->GetComponentInChildren<LookAtOverride>(true), nullptr);
    tutorial->SetKitchenUnlocked(true);
    Frame();
    EXPECT_EQ(blocker->figure(), nullptr);
}

TEST_F(MumTest, SheIsNotThereOnOtherDaysNorOnceTheKitchenIsOpen) {
    NewDay(1);
    ASSERT_NE(blocker->figure(), nullptr);
    NewDay(2);
    Frame();
    EXPECT_EQ(blocker->figure(), nullptr);
    // A saved game whose first parcel was opened before a restart on day one.
    tutorial->SetKitchenUnlocked(true);
    NewDay(1);
    EXPECT_EQ(blocker->figure(), nullptr);
}

TEST_F(MumTest, SheSmilesAtMostEveryTwentySecondsWhenNuppiComesNear) {
    NewDay(1);
    Enter("NuppiHall");
    ASSERT_TRUE(blocker->behaviourActive());
    // Smiles begun within the next `seconds`, each counted as the body enters the state.
    int smiles = 0;
    bool smiling = false;
    auto count = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            Frame();
            const bool now = Body().GetCurrentStateInfo(0).name == "Smile" ||
                             Body().GetNextStateInfo(0).name == "Smile";
            smiles += now && !smiling ? 1 : 0;
            smiling = now;
        }
    };
    // Far on the stairs' side: no smile.
    nuppi->object().SetPosition({14, 0, 0});
    nuppi->Stop();
    count(5);
    EXPECT_EQ(smiles, 0);
    // Near her: one smile at once, the next only after twenty seconds.
    nuppi->object().SetPosition({17, 0, 0});
    count(19);
    EXPECT_EQ(smiles, 1);
    count(3);
    EXPECT_EQ(smiles, 2);
}

TEST_F(MumTest, SheLooksAtNuppiOnlyWhileNuppiIsInTheHall) {
    NewDay(1);
    Enter("NuppiHall");
    EXPECT_TRUE(blocker->behaviourActive());
    Enter("NuppiDownstairs");
    EXPECT_FALSE(blocker->behaviourActive());
    // Her idle moves come only in the hall: the body stays in its idle elsewhere.
    Seconds(30);
    EXPECT_EQ(Body().GetCurrentStateInfo(0).name, "Idle");
    Enter("NuppiHall");
    bool moved = false;
    for (int i = 0; i < static_cast<int>(12 / kDt) && !moved; ++i) {
        Frame();
        const std::string state = Body().GetCurrentStateInfo(0).name;
        moved = state == "Idle_A" || state == "Idle_B";
    }
    EXPECT_TRUE(moved);
}

// --- Toffer ---

class TofferTest : public FiguresTest {
protected:
    void SetUp() override {
        FiguresTest::SetUp();
        SceneObject& spawn = world.CreateObject("TofferSpawn");
        spawn.SetPosition({-49, 0, 1.3f});
        target = &world.CreateObject("TofferTarget");
        target->SetPosition({-58, 0, 1.3f});
        this->spawn = &spawn.AddComponent<TofferTutorialSpawn>();
        this->spawn->m_tofferTarget = Ref<SceneObject>(*target);
        StartRooms("NuppiHall");
        nuppi->BlockInteractions(false);
    }
    SceneObject* target = nullptr;
    TofferTutorialSpawn* spawn = nullptr;
};

TEST_F(TofferTest, TheFirstStepOutsideSendsTheDogAcrossWithTheWorldHeldUntilHeArrives) {
    Enter("NuppiHouseExterior");
    ASSERT_NE(spawn->dog(), nullptr);
    EXPECT_TRUE(tutorial->DayTwoTofferIntroduced());
    auto* dog = spawn->dog()->GetComponent<TofferTutorialBehaviour>();
    ASSERT_NE(dog, nullptr);
    Frame();
    EXPECT_TRUE(dog->locked());
    EXPECT_TRUE(router->SuspendInput());
    EXPECT_TRUE(manager->Locked());
    // Nine units at his speed.
    const float run = 9.f / dog->m_speed;
    Seconds(run - 0.1f);
    EXPECT_TRUE(dog->locked());
    Seconds(0.2f);
    EXPECT_FALSE(dog->locked());
    EXPECT_FALSE(router->SuspendInput());
    EXPECT_FALSE(manager->Locked());
    EXPECT_NEAR(spawn->dog()->position().x, -58.f, 1e-4f);
    // Gone at the next change, and never again.
    Enter("NuppiHall");
    Frame();
    EXPECT_EQ(spawn->dog(), nullptr);
    Enter("NuppiHouseExterior");
    EXPECT_EQ(spawn->dog(), nullptr);
}

TEST_F(TofferTest, ADogTakenAwayBeforeHeArrivesLeavesTheWorldFree) {
    Enter("NuppiHouseExterior");
    Frame();
    ASSERT_TRUE(router->SuspendInput());
    world.Destroy(*spawn->dog());
    Frame();
    EXPECT_FALSE(router->SuspendInput());
    EXPECT_FALSE(manager->Locked());
}

} // namespace
} // namespace nuppi::test
