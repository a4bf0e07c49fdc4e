// What the parcel tests share: the game state on a settings file of its own (so a restart loses
// what was not saved), the game's own resources and templates, the press router whose presses
// the crate holds, the tutorial flags, and a crate built as the downstairs room builds it, with
// the real parcel close-up behind it. Fingers go through Input as the platform feeds them.
#pragma once

#include "engine/animation/animation_system.h"
#include "engine/assets/model.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_registration.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/particles.h"
#include "engine/render/render_assets.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene_components.h"
#include "routine/parcel/delivery_crate.h"
#include "routine/parcel/parcel_screen.h"
#include "routine/parcel/register.h"
#include "state/state_fixture.h"
#include "state/tutorial/tutorial_manager.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/world_interaction_manager.h"

#include <string>

namespace nuppi::test {

class ParcelTest : public StateTest {
protected:
    static constexpr float kDt = 1.f / 60.f;
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    static constexpr const char* kScreenTemplate = "Templates/Parcel/ParcelScreen";

    ParcelTest() {
        Graphics::SetScreenSize(kWidth, kHeight);
        device::SetScreen(kWidth, kHeight, 96);
        Input::Reset();
        RegisterSceneFileComponents();
        RegisterParcelComponents();
        Build();
    }
    ~ParcelTest() override { Input::Reset(); }

    // The game stops (unsaved changes are lost) and starts again with the same house.
    void RestartHouse() {
        Restart();
        Build();
    }

    void Step(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    // Taps the crate and waits for the close-up (nullptr when none came).
    ParcelScreen* TapCrate() {
        crate->Clicked();
        Step(DeliveryCrate::kFadeDuration + 0.05f);
        return Screen();
    }
    ParcelScreen* Screen() const {
        SceneObject* o = crate->parcelScreenGO.get();
        return o ? o->GetComponent<ParcelScreen>() : nullptr;
    }

    // Where a finger reaches the close-up's box, in pixels.
    static Vec2 BoxPoint(ParcelScreen& screen) {
        const Vec3 p =
            screen.parcelCamera->WorldToScreenPoint(screen.parcelCollider->bounds().center());
        return {p.x, p.y};
    }
    void Tap(const Vec2& point, int finger = 1) {
        Input::FingerDown(1, finger, point);
        Frames(2, kDt);
        Input::FingerUp(1, finger, point);
        Frames(1, kDt);
    }
    // Opens the box and waits for the whole close-up to end.
    void OpenAndWatch(ParcelScreen& screen) {
        Tap(BoxPoint(screen));
        Step(ParcelScreen::kRiseDuration + ParcelScreen::kFloatDuration +
             ParcelScreen::kLeaveDuration + ParcelScreen::kAfterLastModel +
             ParcelScreen::kFadeDuration + 0.2f);
    }

    TutorialManager* tutorial = nullptr;
    WorldInteractionManager* router = nullptr;
    DeliveryCrate* crate = nullptr;
    SceneObject* closedBox = nullptr;
    SceneObject* openBox = nullptr;

private:
    void Build() {
        world->AddPhase(FramePhase::Input, [](float dt) { Input::BeginFrame(dt); });
        SceneFiles::Install(*world);
        StartManagers();
        tutorial = &world->CreateObject("Tutorial").AddComponent<TutorialManager>();
        SceneObject& input = world->CreateObject("Interaction");
        auto& handler = input.AddComponent<InputHandler>();
        SceneObject& routerObject = world->CreateObject("Router");
        routerObject.SetActive(false);
        router = &routerObject.AddComponent<WorldInteractionManager>();
        router->m_inputHandler = Ref<InputHandler>(handler);
        routerObject.SetActive(true);
        router->SetSuspendInput(false);

        SceneObject& room = world->CreateObject("NuppiDownstairs");
        SceneObject& crateObject = world->CreateObject("DeliveryCrate", &room);
        crateObject.SetActive(false);
        closedBox = &world->CreateObject("ClosedBox", &crateObject);
        openBox = &world->CreateObject("OpenBox", &room);
        openBox->SetActive(false);
        crate = &crateObject.AddComponent<DeliveryCrate>();
        crate->m_closedBox = Ref<SceneObject>(*closedBox);
        crate->m_openBox = Ref<SceneObject>(*openBox);
        crate->m_colorPrimary = {Color{1, 0.5f, 0.4f, 1}, Color{0.2f, 0.6f, 0.6f, 1}};
        crate->m_parcelScreenTemplate = Resources::Load<Template>(kScreenTemplate);
        crate->m_genericVoiceOverResponses = {{"Parcel_Generic_1"}};
        for (int i = 1; i <= 6; ++i) {
            crate->m_tutorialResponses.push_back({"Parcel_Response_" + std::to_string(i)});
        }
        crateObject.SetActive(true);
        world->Frame(kDt);
    }
};

} // namespace nuppi::test
