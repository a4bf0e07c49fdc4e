// The vegetable patch as the house scene builds it, with the game's own slot, plant and vase
// templates: what a start reads back from the settings store (and what it puts right), growth at
// each day start, what the day's end and a stop keep, the tools' and seeds' fit, and the vases.
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/assets/model.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_registration.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "engine/render/render_assets.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/registry.h"
#include "engine/scene_components.h"
#include "play/gardening/garden_views.h"
#include "play/gardening/gardening_manager.h"
#include "play/gardening/gardening_tools.h"
#include "play/gardening/register.h"
#include "state/state_fixture.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_behaviour.h"
#include "world/character/walker_services.h"
#include "world/drag/holder.h"
#include "world/drag/register.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/register.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

#include <fmt/format.h>

namespace nuppi::test {
namespace {

constexpr int kSlots = 6;

// The scene's movement component as far as walks need it.
class Walkway : public Component, public WalkerObstacleCheck {
public:
    bool AvoidObstacles(NavigatorBehaviour&) override { return false; }
};

class PatchTest : public StateTest {
protected:
    PatchTest() {
        test::RegisterSceneFileComponents();
        RegisterWorldInteractionComponents();
        RegisterWorldDragComponents();
        RegisterPlayGardeningComponents();
    }

    // The patch with its anchors and manager, started as a scene start starts it.
    void Build(int slots = kSlots) {
        SceneFiles::Install(*world);
        StartManagers();
        SceneObject& patch = world->CreateObject("GardeningActivityEnvironment");
        if (withNuppi) {
            BuildNuppiInPatch(patch);
        }
        SceneObject& m = world->CreateObject("Gardening");
        m.SetActive(false);
        manager = &m.AddComponent<GardeningManager>();
        manager->m_gardenSlotViewPrefab = Resources::Load<Template>("Templates/Garden/SlotView");
        for (int i = 0; i < slots; ++i) {
            SceneObject& anchor = world->CreateObject(fmt::format("Slot{}", i + 1), &patch);
            anchor.SetPosition({-2.f - 1.26f * static_cast<float>(i), 0.36f, 1.15f});
            manager->m_gardenSlotsPositions.push_back(Ref<SceneObject>(anchor));
        }
        if (patchRoom) {
            manager->m_activityEnvironment = Ref(*patchRoom);
        }
        m.SetActive(true);
        Frames(1);
    }
    // The patch as a room that Nuppi stands in, with the floor, the press router and the scene's
    // movement component that her walks need.
    void BuildNuppiInPatch(SceneObject& patch) {
        World& w = *world;
        Layers::SetNames({"Default", "TransparentFX", "Ignore Raycast", "Characters", "Water", "UI",
                          "Interactive", "Floor", "Doors", "Furniture", "Environment", "Walls",
                          "CharacterBody"});
        w.CreateObject("Masks").AddComponent<LayerMasksDefinitions>();
        SceneObject& floor = w.CreateObject("Floor");
        floor.SetLayer(Layers::NameToLayer("Floor"));
        floor.SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {60, 1, 20};
        w.CreateObject("Movement").AddComponent<Walkway>();
        SceneObject& routerObject = w.CreateObject("Router");
        routerObject.SetActive(false);
        auto& input = routerObject.AddComponent<InputHandler>();
        router = &routerObject.AddComponent<WorldInteractionManager>();
        router->m_inputHandler = Ref(input);
        routerObject.SetActive(true);
        router->SetSuspendInput(false);
        auto marker = [&](const char* n, const Vec3& local) {
            SceneObject& o = w.CreateObject(n, &patch);
            o.SetLocalPosition(local);
            return Ref<SceneObject>(o);
        };
        patchRoom = &patch.AddComponent<Environment>();
        patchRoom->m_foreground = marker("Foreground", {0, 0, 1.6f});
        patchRoom->m_midground = marker("Midground", {0, 0, 0});
        patchRoom->m_background = marker("Background", {0, 0, -2.2f});
        patchRoom->m_borderLimitLeft = marker("BorderLeft", {0.8f, 0, 0});
        patchRoom->m_borderLimitRight = marker("BorderRight", {-9.f, 0, 0});
        patchRoom->m_spawnPoint = marker("SpawnPoint", {0, 0, 0});
        SceneObject& roomsObject = w.CreateObject("Rooms");
        roomsObject.SetActive(false);
        auto& rooms = roomsObject.AddComponent<EnvironmentManager>();
        rooms.m_currentEnvironment = Ref(*patchRoom);
        rooms.m_cameraTarget = Ref(w.CreateObject("CameraTarget"));
        roomsObject.SetActive(true);

        SceneObject& o = w.CreateObject("Nuppi");
        o.AddComponent<Animator>().SetController(Resources::Load<AnimatorController>(
            CharacterBehaviour::ControllerPath(CharacterBehaviour::AnimatorType::General)));
        o.AddComponent<CharacterBehaviourAudioClips>();
        o.AddComponent<PressableObject>();
        o.AddComponent<Holder>();
        nuppi = &o.AddComponent<CharacterBehaviour>();
        o.AddComponent<CharacterVerbs>();
        o.SetPosition({0, 0, 0});
    }
    void Restart(int slots = kSlots) {
        StateTest::Restart();
        Build(slots);
    }
    static std::string Key(int n) { return fmt::format("GardenSlot{}", n); }
    static std::string Plant(const std::string& id, int level, int limit = 4) {
        return fmt::format(
            R"({{"ItemID":"{}","ItemCategory":"Vegetables","Level":{},"LevelLimit":{},)"
            R"("PrefabName":["{}_0","{}_1","{}_2","{}_3"]}})",
            id, level, limit, id, id, id, id);
    }
    GardenSlot& Slot(int n) const { return *manager->Slots()[static_cast<size_t>(n)]; }
    GardenSlotView& View(int n) const {
        return *manager->SlotViews()[static_cast<size_t>(n)].get();
    }
    void StartDay() { TimeController::Instance().OnDayStarted(2); }

    GardeningManager* manager = nullptr;
    bool withNuppi = false;
    Environment* patchRoom = nullptr;
    WorldInteractionManager* router = nullptr;
    CharacterBehaviour* nuppi = nullptr;
};

TEST_F(PatchTest, AStoreWithoutTheGardenGivesOneEmptySlotPerAnchorEachKnowingItsPlace) {
    Build();
    ASSERT_EQ(manager->Slots().size(), static_cast<size_t>(kSlots));
    ASSERT_EQ(manager->SlotViews().size(), static_cast<size_t>(kSlots));
    for (int n = 0; n < kSlots; ++n) {
        EXPECT_FALSE(Slot(n).Plant);
        EXPECT_FALSE(Slot(n).Dug);
        EXPECT_EQ(Slot(n).index, n);
        // Each view stands on its anchor with the bare soil showing.
        EXPECT_EQ(View(n).object().parent(), manager->m_gardenSlotsPositions[n].get());
        ASSERT_NE(View(n).SoilGraphic(), nullptr);
        EXPECT_EQ(View(n).SoilGraphic()->name(), "SoilMound(Clone)");
    }
}

TEST_F(PatchTest, WhatAStartPutsRight) {
    store().SetString(Key(0), R"({"Plant":null,"Dug":true,"Watered":false,"index":0})");
    store().SetString(Key(1), "{ not a slot");
    store().SetString(Key(2), fmt::format(R"({{"Plant":{},"Dug":false,"Watered":true,"index":2}})",
                                          Plant("Carrot", 7)));
    store().SetString(Key(3), R"({"Plant":{"ItemID":"","Level":0},"index":3})");
    store().SetString(
        Key(4), fmt::format(R"({{"Plant":{},"Watered":true,"index":4}})", Plant("Tomato", 2)));
    Build();
    // A hole dug but not sown is closed again.
    EXPECT_FALSE(Slot(0).Dug);
    // An unreadable record and a level outside the plant's levels are logged and start empty.
    EXPECT_FALSE(Slot(1).Plant);
    EXPECT_EQ(Slot(1).index, 1);
    EXPECT_EQ(Count("'GardenSlot1' cannot be read"), 1);
    EXPECT_FALSE(Slot(2).Plant);
    EXPECT_EQ(Count("is at level '7' of '4'") + Count("is at level 7 of 4"), 1);
    // A plant without an id is no plant.
    EXPECT_FALSE(Slot(3).Plant);
    // A good record comes back as it was, with its plant showing its level.
    ASSERT_TRUE(Slot(4).Plant);
    EXPECT_EQ(Slot(4).Plant->Level, 2);
    EXPECT_TRUE(Slot(4).Watered);
    ASSERT_NE(View(4).PlantView(), nullptr);
    ASSERT_NE(View(4).PlantView()->Graphic(), nullptr);
    EXPECT_EQ(View(4).PlantView()->Graphic()->name(), "Tomato_2(Clone)");
}

TEST_F(PatchTest, EachDayStartGrowsEveryPlantOneLevelUpToRipeAndDriesItsSlot) {
    store().SetString(Key(0), fmt::format(R"({{"Plant":{},"Watered":true}})", Plant("Carrot", 0)));
    store().SetString(Key(1), fmt::format(R"({{"Plant":{},"Watered":false}})", Plant("Tulip", 3)));
    Build();
    StartDay();
    EXPECT_EQ(Slot(0).Plant->Level, 1);
    EXPECT_FALSE(Slot(0).Watered);
    EXPECT_EQ(View(0).PlantView()->Graphic()->name(), "Carrot_1(Clone)");
    // Ripe stays ripe; one that was not watered grows all the same.
    EXPECT_EQ(Slot(1).Plant->Level, 3);
    StartDay();
    StartDay();
    StartDay();
    EXPECT_EQ(Slot(0).Plant->Level, 3);
    EXPECT_TRUE(Slot(0).Plant->Ripe());
}

TEST_F(PatchTest, TheDaysEndAndTheSceneGoingBothKeepTheGardenThroughAStop) {
    Build();
    Slot(2).Sow(std::make_shared<GardenPlant>(
        "Carrot", "Vegetables",
        std::vector<std::string>{"Carrot_0", "Carrot_1", "Carrot_2", "Carrot_3"},
        "Templates/Garden/Harvest/Carrot", 0, 4));
    TimeController::Instance().OnDayEnd(1);
    Restart();
    ASSERT_TRUE(Slot(2).Plant);
    EXPECT_EQ(Slot(2).Plant->ItemID, "Carrot");
    // Painting reloads the house in the middle of a day: its going keeps that day's work too.
    Slot(3).Dig();
    Slot(3).Sow(std::make_shared<GardenPlant>(*Slot(2).Plant));
    world->Destroy(manager->object());
    Frames(1);
    Restart();
    ASSERT_TRUE(Slot(3).Plant);
    // Anchors removed from the scene leave their saved slots alone.
    Restart(2);
    EXPECT_EQ(manager->Slots().size(), 2u);
    EXPECT_NE(store().GetString(Key(3)).find("Carrot"), std::string::npos);
}

TEST_F(PatchTest, ToolsAndSeedsFitOnlyTheSlotsTheyCanWorkOn) {
    store().SetString(Key(1), fmt::format(R"({{"Plant":{}}})", Plant("Carrot", 1)));
    store().SetString(Key(2), fmt::format(R"({{"Plant":{},"Watered":true}})", Plant("Carrot", 1)));
    store().SetString(Key(3), fmt::format(R"({{"Plant":{}}})", Plant("Carrot", 3)));
    Build();
    Slot(4).Dig();
    // A slot sown from a bag stays dug: it must not swallow a second seed.
    Slot(5).Dig();
    View(5).Sow(std::make_shared<GardenPlant>(*Slot(1).Plant));
    ASSERT_TRUE(Slot(5).Dug);
    SceneObject& tools = world->CreateObject("Tools");
    auto& trowel = tools.AddComponent<Trowel>();
    auto& can = world->CreateObject("Can").AddComponent<WateringCan>();
    auto& seed = world->CreateObject("Seed").AddComponent<SeedView>();
    struct Case {
        int slot;
        bool trowel, can, seed;
    };
    for (Case c : {Case{0, true, false, false},
                   {1, false, true, false},
                   {2, false, false, false},
                   {3, false, false, false},
                   {4, false, false, true},
                   {5, false, true, false}}) {
        EXPECT_EQ(trowel.FitOnRecipient(View(c.slot)), c.trowel) << "trowel, slot " << c.slot;
        EXPECT_EQ(can.FitOnRecipient(View(c.slot)), c.can) << "can, slot " << c.slot;
        EXPECT_EQ(seed.FitOnRecipient(View(c.slot)), c.seed) << "seed, slot " << c.slot;
    }
    // Anything but a tool or a seed is refused by the slot itself.
    auto& other = world->CreateObject("Ball").AddComponent<DraggableObject>();
    EXPECT_EQ(View(0).GetPivotPosition(other), Vec3(0));
    EXPECT_NE(View(0).GetPivotPosition(trowel), Vec3(0));
}

TEST_F(PatchTest, AVaseRemembersItsFlowerAndStaysFullWhenReadBack) {
    Build();
    auto make = [&](const std::string& id) {
        SceneObject& o = world->CreateObject("Vase" + id);
        o.SetActive(false);
        auto& vase = o.AddComponent<Vase>();
        vase.m_vaseID = "vase_test";
        vase.m_plantViewPrefab = Resources::Load<Template>("Templates/Garden/Vase");
        o.SetActive(true);
        Frames(1);
        return &vase;
    };
    Vase* vase = make("A");
    EXPECT_FALSE(vase->HasPlant());
    auto tulip = std::make_shared<GardenPlant>(
        "Tulip", "Flowers", std::vector<std::string>{"Tulip_0", "Tulip_1", "Tulip_2", "Tulip_3"},
        "Templates/Garden/Harvest/Tulip", 3, 4);
    vase->SetPlant(tulip);
    ASSERT_NE(vase->PlantView(), nullptr);
    EXPECT_EQ(vase->PlantView()->Graphic()->name(), "PickedTulip(Clone)");
    // A vegetable dropped on a vase is not taken.
    auto carrot = std::make_shared<GardenPlant>(*tulip);
    carrot->ItemID = "Carrot";
    carrot->ItemCategory = "Vegetables";
    SceneObject& held = world->CreateObject("Held");
    auto& carrotView = held.AddComponent<GardenPlantView>();
    carrotView.SetModel(carrot);
    vase->SetPlant(&carrotView);
    EXPECT_EQ(vase->Plant()->ItemID, "Tulip");
    // Read back by another vase of the same id (the next day's scene), it counts as full.
    Vase* again = make("B");
    ASSERT_TRUE(again->HasPlant());
    EXPECT_EQ(again->Plant()->ItemID, "Tulip");
    // A stored text that is no flower is logged and the vase starts empty.
    store().SetString("vase_test", "[]");
    Vase* broken = make("C");
    EXPECT_FALSE(broken->HasPlant());
    EXPECT_EQ(Count("Vase::LoadPlant"), 1);
}

// A tap on a ripe plant sends Nuppi to pick it, and world input waits for her; a walk that
// cannot start, or one stopped on the way, must give input back at once.
TEST_F(PatchTest, AWalkToASlotThatIsRefusedOrCutShortGivesInputBack) {
    store().SetString(Key(4), fmt::format(R"({{"Plant":{}}})", Plant("Carrot", 3)));
    withNuppi = true;
    Build();
    auto tap = [&] { View(4).object().GetComponent<PressableObject>()->OnClicked.Raise(); };
    struct Case {
        const char* name;
        std::function<void()> cutShort; // empty: the walk is refused
    };
    const std::vector<Case> cases = {
        {"refused", {}},
        {"stopped on the way", [&] { nuppi->Stop(); }},
    };
    // Standing free in the patch, as she is after walking in.
    nuppi->BlockInteractions(false);
    nuppi->ChangeState(CharacterBehaviour::IdleState);
    for (const Case& c : cases) {
        nuppi->object().SetPosition({0, 0, 0});
        if (!c.cutShort) {
            nuppi->ChangeState(CharacterBehaviour::Dressing);
        }
        tap();
        Frames(2);
        if (c.cutShort) {
            ASSERT_TRUE(nuppi->Moving()) << c.name;
            EXPECT_TRUE(router->SuspendInput()) << c.name << ": input waits while she walks";
            c.cutShort();
            Frames(2);
        }
        EXPECT_FALSE(router->SuspendInput()) << c.name;
        EXPECT_FALSE(nuppi->MovementPrevented()) << c.name;
        nuppi->Stop();
        nuppi->ChangeState(CharacterBehaviour::IdleState);
        Frames(30);
    }
    // And the next tap still sends her there and she picks it.
    tap();
    for (int i = 0; i < 600 && nuppi->Moving(); ++i) {
        Frames(1);
    }
    EXPECT_NEAR(nuppi->object().position().x, View(4).object().position().x, 0.3f);
    EXPECT_TRUE(router->SuspendInput()) << "input waits while she works";
    Frames(180);
    EXPECT_FALSE(router->SuspendInput());
}

} // namespace
} // namespace nuppi::test
