// What the tests of the household activities stand on, without a house: the game's layers and
// resources, the state managers, analytics, the layer masks, a main camera that the camera
// registry knows, the press router taking touches, and a Nuppi with her animator, voice sets,
// clothes holder, hand and verbs, standing at the origin.
#pragma once

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/assets/model.h"
#include "engine/assets/scene_file.h"
#include "engine/game_layers.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/camera/camera_manager.h"
#include "state/state_fixture.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_behaviour.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/drag/holder.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi {

class HouseStageTest : public StateTest {
protected:
    static constexpr float kDt = 1.f / 60.f;

    // Builds the stage; Nuppi is made and started with it.
    void BuildStage() {
        test::UseGameLayers();
        Model::Register();
        AnimationSystem::Register();
        StartManagers();
        SceneFiles::Install(*world);
        AnalyticsManager::Instance().Initialize();
        World& w = *world;
        w.CreateObject("Masks").AddComponent<LayerMasksDefinitions>();

        SceneObject& camObject = w.CreateObject("Main Camera");
        camObject.SetPosition({0, 1, 10});
        camObject.LookAt({0, 1, 0});
        camera = &camObject.AddComponent<Camera>();
        SceneObject& registry = w.CreateObject("Cameras");
        registry.SetActive(false);
        auto& cameras = registry.AddComponent<CameraManager>();
        cameras.m_mainCamera = Ref(*camera);
        registry.SetActive(true);
        cameras.SetCamera(*camera);

        SceneObject& routerObject = w.CreateObject("Router");
        routerObject.SetActive(false);
        auto& input = routerObject.AddComponent<InputHandler>();
        router = &routerObject.AddComponent<WorldInteractionManager>();
        router->m_inputHandler = Ref(input);
        routerObject.SetActive(true);
        router->SetSuspendInput(false);

        SceneObject& o = w.CreateObject("Nuppi");
        o.AddComponent<Animator>().SetController(Resources::Load<AnimatorController>(
            CharacterBehaviour::ControllerPath(CharacterBehaviour::AnimatorType::General)));
        o.AddComponent<CharacterBehaviourAudioClips>();
        o.AddComponent<PressableObject>();
        holder = &o.AddComponent<CosmeticEquipmentHolder>();
        o.AddComponent<Holder>();
        nuppi = &o.AddComponent<CharacterBehaviour>();
        o.AddComponent<CharacterVerbs>();
    }

    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    Vec2 ScreenOf(Vec3 p) const { return Vec2(camera->WorldToScreenPoint(p)); }

    Camera* camera = nullptr;
    WorldInteractionManager* router = nullptr;
    CharacterBehaviour* nuppi = nullptr;
    CosmeticEquipmentHolder* holder = nullptr;
};

} // namespace nuppi
