// The blocks toy in a bare room: a tap that Nuppi cannot follow (no way to walk there) or a walk
// to the toy that is cancelled on the way leaves the house free at once, and the toy answers the
// next tap; a walk that arrives locks the house for the game.
#include "engine/core/log.h"
#include "engine/game_layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "play/blocks/building_blocks_toy.h"
#include "world/character/character_behaviour.h"
#include "world/character/walker_services.h"
#include "world/interaction/world_interaction_manager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nuppi::test {
namespace {

constexpr float kDt = 1.f / 60.f;

// The scene's movement component as far as a walk needs one: nothing is ever in the way.
class OpenFloor : public Component, public WalkerObstacleCheck {
public:
    bool AvoidObstacles(NavigatorBehaviour&) override { return false; }
};

class BlocksToyTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetConsole(false);
        test::UseGameLayers();
        m_sink =
            log::AddSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
        world.CreateScene("House");
        SceneObject& floor = world.CreateObject("Floor");
        floor.SetLayer(Layers::NameToLayer("Floor"));
        floor.SetPosition(Vec3(0, -0.5f, 0));
        floor.AddComponent<BoxCollider>().size = Vec3(40, 1, 40);
        router = &world.CreateObject("Router").AddComponent<WorldInteractionManager>();
        SceneObject& nuppiObject = world.CreateObject("Nuppi");
        nuppi = &nuppiObject.AddComponent<CharacterBehaviour>();
        SceneObject& toyObject = world.CreateObject("BlocksToy");
        toyObject.SetPosition(Vec3(6, 0, 0));
        toy = &toyObject.AddComponent<BuildingBlocksToy>();
        Frame();
    }
    void TearDown() override {
        log::RemoveSink(m_sink);
        log::SetConsole(true);
    }
    void Frame() { world.Frame(kDt); }
    bool Logged(const std::string& text) const {
        for (const auto& l : lines) {
            if (l.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    World world;
    WorldInteractionManager* router = nullptr;
    CharacterBehaviour* nuppi = nullptr;
    BuildingBlocksToy* toy = nullptr;
    std::vector<std::string> lines;

private:
    int m_sink = 0;
};

TEST_F(BlocksToyTest, AWalkSheCannotMakeLeavesTheHouseFree) {
    // No movement component in the scene: the walk is refused.
    toy->Clicked();
    EXPECT_TRUE(Logged("BuildingBlocksToy - Clicked"));
    EXPECT_TRUE(Logged("Nuppi cannot walk to the blocks."));
    EXPECT_FALSE(router->SuspendInput());
    EXPECT_FALSE(toy->playing());
    EXPECT_EQ(toy->state(), BuildingBlocksToy::State::Idle);
    lines.clear();
    toy->Clicked();
    EXPECT_TRUE(Logged("Nuppi cannot walk to the blocks."));
}

TEST_F(BlocksToyTest, ACancelledWalkLeavesTheHouseFreeAndAnArrivalLocksIt) {
    world.CreateObject("Movement").AddComponent<OpenFloor>();
    SceneObject& again = world.CreateObject("Nuppi2");
    nuppi->object().SetActive(false);
    world.Destroy(nuppi->object());
    nuppi = &again.AddComponent<CharacterBehaviour>();
    Frame();
    nuppi->ChangeState(CharacterBehaviour::IdleState);
    nuppi->BlockInteractions(false);
    toy->m_character = Ref<CharacterBehaviour>(*nuppi);
    EXPECT_TRUE(nuppi->CanMove());
    EXPECT_NE(nuppi->movementManager(), nullptr);
    toy->Clicked();
    ASSERT_TRUE(nuppi->Moving());
    EXPECT_TRUE(router->SuspendInput());
    EXPECT_EQ(toy->state(), BuildingBlocksToy::State::Walking);
    nuppi->Stop();
    EXPECT_TRUE(Logged("The walk to the blocks was cancelled."));
    EXPECT_FALSE(router->SuspendInput());
    EXPECT_FALSE(toy->playing());

    // Tapped again she walks all the way: the house stays locked and the game begins.
    toy->Clicked();
    ASSERT_TRUE(nuppi->Moving());
    for (int i = 0; i < 600 && nuppi->Moving(); ++i) {
        Frame();
    }
    EXPECT_FALSE(nuppi->Moving());
    EXPECT_TRUE(router->SuspendInput());
    EXPECT_EQ(toy->state(), BuildingBlocksToy::State::Entering);
    EXPECT_TRUE(nuppi->MovementPrevented());
}

} // namespace
} // namespace nuppi::test
