// The vegetable patch as the house scene builds it, with the game's own slot, plant and vase
// templates: what a start reads back from the settings store (and what it puts right), growth at
// each day start, what the day's end and a stop keep, the tools' and seeds' fit, and the vases.
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/assets/model.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_registration.h"
#include "engine/game_layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "engine/render/render_assets.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/registry.h"
#include "engine/scene_components.h"
#include "foundation/components/register.h"
#include "foundation/core/register.h"
#include "play/gardening/dad_gardening_manager.h"
#include "play/gardening/garden_views.h"
#include "play/gardening/gardening_manager.h"
#include "play/gardening/gardening_tools.h"
#include "play/gardening/register.h"
#include "state/items/item_types.h"
#include "state/state_fixture.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_behaviour.h"
#include "world/character/register.h"
#include "world/character/walker_services.h"
#include "world/drag/basket.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/holder.h"
#include "world/drag/register.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/register.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"
#include "world/rooms/register.h"

#include <fmt/format.h>

namespace nuppi::test {
namespace {

constexpr int kSlots = 6;

// The scene's movement component as far as walks need it; with `detours` it walks round
// furniture as the game's does.
class Walkway : public Component, public WalkerObstacleCheck {
public:
    bool AvoidObstacles(NavigatorBehaviour& n) override {
        LayerMasksDefinitions* masks = LayerMasksDefinitions::GetInstance();
        return detours && masks && AvoidFurniture(n, masks->furnitureLayerMask);
    }
    bool detours = false;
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
        if (withTools) {
            auto tool = [&](const char* name, const Vec3& at) {
                SceneObject& o = world->CreateObject(name);
                o.SetPosition(at);
                return Ref<DraggableObject>(o.AddComponent<DraggableObject>());
            };
            manager->m_toolShovel = tool("Trowel", {1.5f, 0.5f, 1.f});
            manager->m_toolShovel->object().AddComponent<Trowel>();
            manager->m_wateringCan = tool("WateringCan", {2.f, 0.5f, 1.f});
            manager->m_wateringCan->object().AddComponent<WateringCan>();
        }
        m.SetActive(true);
        Frames(1);
    }
    // The patch as a room that Nuppi stands in, with the floor, the press router and the scene's
    // movement component that her walks need.
    void BuildNuppiInPatch(SceneObject& patch) {
        World& w = *world;
        test::UseGameLayers();
        w.CreateObject("Masks").AddComponent<LayerMasksDefinitions>();
        SceneObject& floor = w.CreateObject("Floor");
        floor.SetLayer(Layers::NameToLayer("Floor"));
        floor.SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {60, 1, 20};
        walkway = &w.CreateObject("Movement").AddComponent<Walkway>();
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
    // A room of the house or the orchard, as the scene names them.
    Environment& Room(const char* name) {
        SceneObject& o = world->CreateObject(name);
        o.SetPosition({30, 0, 0});
        return o.AddComponent<Environment>();
    }
    // A timed room change as the room manager runs it: the change begins while the room left is
    // still current, and ends in the room entered.
    void ChangeRoom(Environment& to) {
        EnvironmentManager& rooms = *EnvironmentManager::GetInstance();
        EnvironmentTransitionEventArgs args;
        args.Environment = &to;
        args.TransitionTime = 0.5f;
        rooms.BeginTransition(args);
        Frames(30);
        rooms.m_currentEnvironment = Ref(to);
        rooms.EndTransition();
        Frames(30);
    }
    int Charged() const { return TimeController::Instance().ActivitiesChargedToday(); }

    bool withNuppi = false;
    bool withTools = false;
    Environment* patchRoom = nullptr;
    WorldInteractionManager* router = nullptr;
    CharacterBehaviour* nuppi = nullptr;
    Walkway* walkway = nullptr;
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
    // Painting replaces the house scene in the middle of a day: the scene's going keeps that
    // day's work too, before anything of the next scene runs.
    Slot(3).Dig();
    Slot(3).Sow(std::make_shared<GardenPlant>(*Slot(2).Plant));
    world->UnloadScene("NuppisDay");
    Frames(1);
    EXPECT_NE(store().GetString(Key(3)).find("Carrot"), std::string::npos);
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

// Leaving the vegetable patch charges the day's garden work to the clock once, and always ends
// with her hands empty, the tools going home and world input given back.
TEST_F(PatchTest, LeavingThePatchChargesTheDaysWorkOnceAndEndsWithEmptyHandsAndInputBack) {
    withNuppi = true;
    withTools = true;
    Build();
    Environment& outside = Room("NuppiHouseExterior");
    Environment& orchard = Room("FruitTreesActivityEnvironment");
    nuppi->BlockInteractions(false);
    nuppi->ChangeState(CharacterBehaviour::IdleState);

    // Nothing done: nothing charged, and input waits only while the change runs.
    EnvironmentManager& rooms = *EnvironmentManager::GetInstance();
    EnvironmentTransitionEventArgs args;
    args.Environment = &outside;
    args.TransitionTime = 0.5f;
    rooms.BeginTransition(args);
    EXPECT_TRUE(router->SuspendInput());
    rooms.m_currentEnvironment = Ref<Environment>(outside);
    rooms.EndTransition();
    EXPECT_FALSE(router->SuspendInput());
    EXPECT_EQ(Charged(), 0);

    // A dig by the trowel, then out: the minutes are charged.
    ChangeRoom(*patchRoom);
    manager->m_toolShovel->OnClicked.Raise();
    Frames(240);
    ASSERT_TRUE(Slot(0).Dug);
    EXPECT_EQ(manager->ActionsPerformed(), 1);
    ChangeRoom(outside);
    EXPECT_EQ(Charged(), 1);
    // In again with the can in her paw, out by the orchard: the can goes home, her hands are
    // empty, and the day is not charged twice.
    ChangeRoom(*patchRoom);
    SceneObject& can = manager->m_wateringCan->Target();
    const Vec3 home = can.position();
    nuppi->object().GetComponent<Holder>()->Hold(can);
    ASSERT_EQ(manager->Tool(), GardeningManager::CharacterTool::WateringCan);
    ChangeRoom(orchard);
    Frames(60);
    EXPECT_EQ(manager->Tool(), GardeningManager::CharacterTool::None);
    EXPECT_EQ(nuppi->object().GetComponent<Holder>()->HeldObject(), nullptr);
    EXPECT_NEAR(glm::distance(can.position(), home), 0.f, 1e-3f);
    EXPECT_FALSE(router->SuspendInput());
    EXPECT_EQ(Charged(), 1);
}

// A jump straight out of the patch (a room asked for by name makes it current before the change
// is announced) leaves the patch as a walk out does: tools home, empty paws, input back, the
// day's work charged, and the patch no longer following her walks.
TEST_F(PatchTest, AJumpStraightOutOfThePatchLeavesItAsAWalkOutDoes) {
    withNuppi = true;
    withTools = true;
    Build();
    Environment& outside = Room("NuppiHouseExterior");
    Environment& orchard = Room("FruitTreesActivityEnvironment");
    auto& link = outside.object().AddComponent<EnvironmentTransition>();
    link.Environment = Ref(orchard);
    outside.RightEnvironmentTransition = Ref(link);
    nuppi->BlockInteractions(false);
    nuppi->ChangeState(CharacterBehaviour::IdleState);
    ChangeRoom(*patchRoom);
    manager->m_toolShovel->OnClicked.Raise();
    Frames(240);
    ASSERT_EQ(manager->ActionsPerformed(), 1);
    SceneObject& can = manager->m_wateringCan->Target();
    const Vec3 home = can.position();
    nuppi->object().GetComponent<Holder>()->Hold(can);
    ASSERT_EQ(manager->Tool(), GardeningManager::CharacterTool::WateringCan);

    EnvironmentManager& rooms = *EnvironmentManager::GetInstance();
    rooms.MoveToEnvironment(&outside);
    ASSERT_EQ(rooms.CurrentEnvirontment(), &outside);
    Frames(60);
    EXPECT_EQ(manager->Tool(), GardeningManager::CharacterTool::None);
    EXPECT_EQ(nuppi->object().GetComponent<Holder>()->HeldObject(), nullptr);
    EXPECT_NEAR(glm::distance(can.position(), home), 0.f, 1e-3f);
    EXPECT_FALSE(router->SuspendInput());
    EXPECT_EQ(Charged(), 1);
    EXPECT_FALSE(nuppi->SuppressYawn);
    std::vector<Environment*> asked;
    rooms.BeginTransition.Attach(
        &rooms, [&](const EnvironmentTransitionEventArgs& a) { asked.push_back(a.Environment); });
    nuppi->OnMoveToPosition(nuppi->object(), Vec3(-10.f, 0, 0), true);
    EXPECT_TRUE(asked.empty()) << "a walk outside the patch is no way out of it";
}

// Only a walk the player asked for, ending past the patch's right border, leads on to the next
// room; the patch's own walks to a slot never do.
TEST_F(PatchTest, OnlyTheChildsWalkPastTheBorderLeavesThePatch) {
    withNuppi = true;
    Build();
    EnvironmentManager& rooms = *EnvironmentManager::GetInstance();
    ChangeRoom(*patchRoom); // the patch's handlers follow her walks from here
    Environment& orchard = Room("FruitTreesActivityEnvironment");
    auto& link = patchRoom->object().AddComponent<EnvironmentTransition>();
    link.Environment = Ref(orchard);
    patchRoom->RightEnvironmentTransition = Ref(link);
    std::vector<Environment*> asked;
    rooms.BeginTransition.Attach(
        &rooms, [&](const EnvironmentTransitionEventArgs& a) { asked.push_back(a.Environment); });
    struct Case {
        float x;
        bool child;
        bool leaves;
    };
    for (Case c : {Case{-10.f, false, false}, {-5.f, true, false}, {-10.f, true, true}}) {
        asked.clear();
        nuppi->OnMoveToPosition(nuppi->object(), Vec3(c.x, 0, 0), c.child);
        EXPECT_EQ(asked.size(), c.leaves ? 1u : 0u)
            << c.x << (c.child ? " by the child" : " by the game");
        if (!asked.empty()) {
            EXPECT_EQ(asked[0], &orchard);
        }
    }
}

// Handing Dad something, Nuppi stands at his right hand, one towards the front, and then steps 4
// more towards the front: beside each of his spots in the two garden rooms that lane is clear of
// the furniture she would have to walk round and of the things that answer a tap.
TEST_F(PatchTest, BesideEachOfDadsSpotsTheLaneTowardsTheFrontIsClear) {
    withNuppi = true; // the layers
    Build();
    RegisterFoundationCoreComponents();
    RegisterFoundationMotionComponents();
    RegisterWorldCharacterComponents();
    RegisterWorldRoomComponents();
    const LayerMask blocking =
        (1u << Layers::NameToLayer("Furniture")) | (1u << Layers::NameToLayer("Interactive"));
    for (const char* room : {"Templates/Rooms/GardeningActivityEnvironment",
                             "Templates/Rooms/FruitTreesActivityEnvironment"}) {
        auto prefab = Resources::Load<Template>(room);
        ASSERT_TRUE(prefab) << room;
        SceneObject* copy = prefab->Instantiate(*world);
        ASSERT_NE(copy, nullptr) << room;
        copy->SetPosition({0, 0, 40}); // away from the test's own patch
        Frames(1);
        SceneObject* spots = copy->FindDeep("DadSpots", false);
        ASSERT_NE(spots, nullptr) << room;
        ASSERT_GT(spots->childCount(), 0) << room;
        for (int i = 0; i < spots->childCount(); ++i) {
            SceneObject& spot = spots->child(i);
            const Vec3 start = spot.position() + Vec3(1, 0, 1);
            // Her body's width, at the height of her knees and of her shoulders.
            for (float dx : {-0.35f, 0.f, 0.35f}) {
                for (float y : {0.3f, 0.9f}) {
                    const Ray lane{start + Vec3(dx, y, 0), Vec3(0, 0, 1)};
                    for (const RaycastHit& hit : Physics::RaycastAll(lane, 4.f, blocking)) {
                        ADD_FAILURE() << room << ", " << spot.name() << ": '"
                                      << hit.collider->object().name() << "' stands in the lane";
                    }
                }
            }
        }
        world->Destroy(*copy);
        Frames(1);
    }
}

// Dad in the patch with his basket of three slots and the two vases: what a delivery does to the
// basket, the inventory, the gathered-ingredient memory and the vases.
TEST_F(PatchTest, DadsBasketTakesFoodOnceIntoTheInventoryAndFlowersIntoTheLaterEmptyVase) {
    withNuppi = true;
    Build();
    nuppi->object().AddComponent<Recipient>(); // her drop target
    SceneObject& o = world->CreateObject("Dad");
    o.SetActive(false);
    auto& dadManager = o.AddComponent<DadGardeningManager>();
    dadManager.m_dadAssetPath = "Templates/Characters/Dad";
    dadManager.m_validEnvironments.push_back(Ref(*patchRoom));
    std::vector<Vase*> vases;
    for (const char* id : {"vase_a", "vase_b"}) {
        SceneObject& v = world->CreateObject(id);
        v.SetActive(false);
        auto& vase = v.AddComponent<Vase>();
        vase.m_vaseID = id;
        vase.m_plantViewPrefab = Resources::Load<Template>("Templates/Garden/Vase");
        v.SetActive(true);
        dadManager.m_vases.push_back(Ref(vase));
        vases.push_back(&vase);
    }
    o.SetActive(true);
    Frames(1);
    // Outside his rooms an ingredient dropped on Nuppi is hers to keep.
    auto ingredient = [&](const char* id) {
        return IngredientView::Create(*world,
                                      *ItemsDefinitions::GetInstance().GetCookingIngredient(id),
                                      Vec3(0, 1, 0), Quat(1, 0, 0, 0));
    };
    IngredientView* kept = ingredient("Orange");
    nuppi->object().GetComponent<Recipient>()->DropOnRecipient(*kept);
    Frames(1);
    EXPECT_EQ(Count("GardenBasketDrop"), 0);
    world->Destroy(kept->object());

    ChangeRoom(*patchRoom);
    ASSERT_TRUE(dadManager.Loaded());
    auto* basket = dadManager.Dad()->GetComponent<BasketHolder>();
    ASSERT_NE(basket, nullptr);
    ASSERT_EQ(basket->basketSlots.size(), 3u);
    Recipient* dad = dadManager.Dad()->GetComponentInChildren<Recipient>(true);
    ASSERT_NE(dad, nullptr);
    auto owned = [] {
        return InventoryManager::Instance()
            .All<EdibleItem>([](const EdibleItem& e) { return e.Name == "Orange"; })
            .size();
    };
    // The same fruit twice is one food owned, but each delivery is reported.
    IngredientView* first = ingredient("Orange");
    dad->DropOnRecipient(*first);
    dad->DropOnRecipient(*ingredient("Orange"));
    dad->DropOnRecipient(*ingredient("Apple"));
    Frames(1);
    EXPECT_EQ(owned(), 1u);
    EXPECT_EQ(Count("GardenBasketDrop"), 3);
    EXPECT_NE(store().GetString("InventoryIngredients").find("Apple"), std::string::npos);
    EXPECT_EQ(first->Target().parent(), basket->basketSlots[0].get());
    // The fourth delivery takes the first slot's place.
    IngredientView* fourth = ingredient("Pear");
    dad->DropOnRecipient(*fourth);
    Frames(1);
    EXPECT_EQ(basket->basketSlots[0]->childCount(), 1u);
    EXPECT_EQ(fourth->Target().parent(), basket->basketSlots[0].get());
    EXPECT_EQ(dadManager.BasketIndex(), 1);

    // A flower handed over goes into the later of the empty vases, then into the other one.
    auto flower = [&](const char* id) {
        SceneObject& f = world->CreateObject(id);
        auto& view = f.AddComponent<GardenPlantView>();
        view.SetModel(std::make_shared<GardenPlant>(
            id, "Flowers",
            std::vector<std::string>{std::string(id) + "_0", std::string(id) + "_1",
                                     std::string(id) + "_2", std::string(id) + "_3"},
            std::string("Templates/Garden/Harvest/") + id, 3, 4));
        return &view;
    };
    dad->DropOnRecipient(*flower("Tulip"));
    Frames(1);
    ASSERT_TRUE(vases[1]->HasPlant());
    EXPECT_EQ(vases[1]->Plant()->ItemID, "Tulip");
    EXPECT_FALSE(vases[0]->HasPlant());
    dad->DropOnRecipient(*flower("Sunflower"));
    Frames(1);
    ASSERT_TRUE(vases[0]->HasPlant());
    EXPECT_EQ(vases[0]->Plant()->ItemID, "Sunflower");
    EXPECT_NE(store().GetString("vase_b").find("Tulip"), std::string::npos);
}

// A tap on Dad with food in her paw sends Nuppi to his right hand to hand it in, and then she
// steps back towards the front: the whole step in the open, but only up to the raised bed when
// he was tapped walking behind it, so that she stays beside him in the patch rather than walking
// round the bed to the lawn's front edge.
TEST_F(PatchTest, AfterHandingDadSomethingNuppiStepsBackTowardsTheFrontButNeverRoundTheBed) {
    withNuppi = true;
    Build();
    RegisterFoundationCoreComponents();
    RegisterFoundationMotionComponents();
    RegisterWorldCharacterComponents(); // Dad's walker
    RegisterWorldRoomComponents();
    walkway->detours = true;
    // The raised bed as the patch lays it out: in front of the walking line.
    SceneObject& bed = world->CreateObject("RaisedBed");
    bed.SetLayer(Layers::NameToLayer("Furniture"));
    bed.SetPosition({-5.3f, 0, 1.15f});
    auto& bedBox = bed.AddComponent<BoxCollider>();
    bedBox.center = {0, 0.5f, 0};
    bedBox.size = {8, 1, 1.3f};
    const float bedBack = 1.15f - 0.65f;
    SceneObject& o = world->CreateObject("Dad");
    o.SetActive(false);
    auto& dadManager = o.AddComponent<DadGardeningManager>();
    dadManager.m_dadAssetPath = "Templates/Characters/Dad";
    dadManager.m_validEnvironments.push_back(Ref(*patchRoom));
    o.SetActive(true);
    Frames(1);
    ChangeRoom(*patchRoom);
    ASSERT_TRUE(dadManager.Loaded());
    SceneObject& dad = *dadManager.Dad();
    auto* walker = dad.GetComponent<NavigatorBehaviour>();
    ASSERT_NE(walker, nullptr);
    Recipient* basket = dad.GetComponentInChildren<Recipient>(true);
    ASSERT_NE(basket, nullptr);
    auto* tapTarget = basket->object().GetComponent<PressableObject>();
    ASSERT_NE(tapTarget, nullptr);
    struct Case {
        const char* name;
        Vec3 dad;       // where he is when tapped
        bool walking;   // on his way to screen right, behind the bed
        float stepBack; // how far she steps towards the front (at least)
    };
    for (const Case& c : {Case{"at his spot by the bench", {1.8f, 0, -1.3f}, false, 4.5f},
                          Case{"walking behind the bed", {-5.f, 0, -1.9f}, true, 1.f}}) {
        nuppi->Stop();
        nuppi->ChangeState(CharacterBehaviour::IdleState);
        nuppi->BlockInteractions(false);
        nuppi->object().SetPosition(c.dad + Vec3(3, 0, 0));
        walker->Stop();
        dad.SetPosition(c.dad);
        dad.SetEulerAngles({0, 0, 0});
        if (c.walking) {
            walker->Move(Vec3(-10.8f, 0, c.dad.z), false);
            Frames(2);
            ASSERT_TRUE(walker->Moving()) << c.name;
        }
        IngredientView* food = IngredientView::Create(
            *world, *ItemsDefinitions::GetInstance().GetCookingIngredient("Orange"),
            nuppi->object().position() + Vec3(0, 1, 0), Quat(1, 0, 0, 0));
        nuppi->object().GetComponent<Holder>()->Hold(food->object());
        Frames(1);
        tapTarget->OnClicked.Raise();
        Frames(2);
        const Vec3 stopped = dad.position();
        float deepest = -100.f;
        for (int i = 0; i < 1200; ++i) {
            Frames(1);
            deepest = std::max(deepest, nuppi->object().position().z);
            if (i > 30 && !nuppi->Moving() &&
                nuppi->object().GetComponent<Holder>()->HeldObject() == nullptr) {
                break;
            }
        }
        Frames(120);
        const Vec3 at = nuppi->object().position();
        EXPECT_EQ(nuppi->object().GetComponent<Holder>()->HeldObject(), nullptr)
            << c.name << ": she handed it in";
        EXPECT_GE(at.z - stopped.z, c.stepBack) << c.name;
        EXPECT_LT(std::abs(at.x - stopped.x), 2.f) << c.name << ": she stays beside him";
        if (c.walking) {
            EXPECT_LT(deepest, bedBack) << c.name << ": she never went round the bed";
        }
    }
}

} // namespace
} // namespace nuppi::test
