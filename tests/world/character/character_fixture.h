// A small house for the walker and character tests: the game's layer names and masks, a floor, a
// camera in front of the walking line, furniture on demand, the scene's obstacle check, and a
// frame clock that can run at any frame rate.
#pragma once

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/assets/model.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/game_layers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "foundation/camera/camera_manager.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_behaviour.h"
#include "world/character/navigator_behaviour.h"
#include "world/character/walker_services.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/world_interaction_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nuppi::test {

// The scene's movement component as far as walkers need it: furniture checks and detours.
class FurnitureCheck : public Component, public WalkerObstacleCheck {
public:
    bool AvoidObstacles(NavigatorBehaviour& n) override {
        ++checks;
        return AvoidFurniture(n, LayerMasksDefinitions::GetInstance()->furnitureLayerMask);
    }
    int checks = 0;
};

// Writes a walker's events into a journal.
class WalkRecorder : public Component {
public:
    struct Entry {
        std::string what;
        Vec3 point{0};
        bool userInput = false;
    };
    void Watch(NavigatorBehaviour& n) {
        n.OnMoveToPosition.Attach(
            this, [this](SceneObject&, Vec3 p, bool u) { entries.push_back({"Move", p, u}); });
        n.OnChangedPath.Attach(
            this, [this](SceneObject&, Vec3 p, bool u) { entries.push_back({"Changed", p, u}); });
        n.OnArrivedAtPosition.Attach(
            this, [this](SceneObject&, Vec3 p) { entries.push_back({"Arrived", p, false}); });
        n.OnCanceledMovement.Attach(
            this, [this](SceneObject&, Vec3 p, bool u) { entries.push_back({"Canceled", p, u}); });
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : entries) {
            out.push_back(e.what);
        }
        return out;
    }
    std::vector<Entry> entries;
};

class CharacterTestBase : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        log::SetConsole(false);
        test::UseGameLayers();
        world.CreateScene("Test");
        world.random().Seed(7);
        masks = &world.CreateObject("Masks").AddComponent<LayerMasksDefinitions>();
        SceneObject& floor = world.CreateObject("Floor");
        floor.SetLayer(Layers::NameToLayer("Floor"));
        floor.SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {60, 1, 20};
    }
    void TearDown() override { log::SetConsole(true); }

    // The game's resources, with models and animation loadable.
    static void UseModels() {
        Resources::SetRoot(NUPPI_RESOURCES);
        Model::Register();
        AnimationSystem::Register();
    }
    // A press router on its own gesture source, taking touches.
    WorldInteractionManager& AddRouter() {
        SceneObject& routerObject = world.CreateObject("Router");
        routerObject.SetActive(false);
        auto& input = routerObject.AddComponent<InputHandler>();
        auto& r = routerObject.AddComponent<WorldInteractionManager>();
        r.m_inputHandler = Ref(input);
        routerObject.SetActive(true);
        r.SetSuspendInput(false);
        return r;
    }
    // Nuppi's object with her house controller, her voice sets and her tap target; the caller adds
    // the rest.
    SceneObject& NuppiObject() {
        SceneObject& o = world.CreateObject("Nuppi");
        Animator& body = o.AddComponent<Animator>();
        body.SetController(Resources::Load<AnimatorController>(
            CharacterBehaviour::ControllerPath(CharacterBehaviour::AnimatorType::General)));
        o.AddComponent<CharacterBehaviourAudioClips>();
        o.AddComponent<PressableObject>();
        return o;
    }
    void AddObstacleCheck() {
        check = &world.CreateObject("Movement").AddComponent<FurnitureCheck>();
    }
    void AddCamera() {
        SceneObject& camObject = world.CreateObject("Main Camera");
        camObject.SetPosition({0, 3, 22});
        camObject.LookAt({0, 3, 0});
        Camera& camera = camObject.AddComponent<Camera>();
        SceneObject& registry = world.CreateObject("Cameras");
        auto& cameras = registry.AddComponent<CameraManager>();
        cameras.m_mainCamera = Ref<Camera>(camera);
        cameras.SetCamera(camera);
    }
    BoxCollider& AddFurniture(const std::string& name, Vec3 centre, Vec3 size) {
        SceneObject& o = world.CreateObject(name);
        o.SetLayer(Layers::NameToLayer("Furniture"));
        o.SetPosition(centre);
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }

    void Frame(float dt = kDt) { world.Frame(dt); }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) {
            Frame(dt);
        }
    }
    // Frames until the predicate holds; false after `seconds` of game time.
    template <class F>
    bool RunUntil(F done, float seconds, float dt = kDt) {
        for (float t = 0; t < seconds; t += dt) {
            if (done()) {
                return true;
            }
            Frame(dt);
        }
        return done();
    }

    World world;
    LayerMasksDefinitions* masks = nullptr;
    FurnitureCheck* check = nullptr;
};

} // namespace nuppi::test
