// A world for the interaction tests: the game's layer names, a camera registry whose camera looks
// at the origin from +z, the gesture source and the press router wired as a scene wires them,
// fingers fed through Input as the platform feeds them, and a journal that every recorder writes
// into, so a test can check the order of what happened.
#pragma once

#include "engine/core/log.h"
#include "engine/finger_steps.h"
#include "engine/game_layers.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "foundation/camera/camera_manager.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/selection_manager.h"
#include "world/interaction/world_interaction_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nuppi::test {

using Journal = std::vector<std::string>;

// Writes a pressable's own events into the journal as "Name.Pressed" and so on.
class PressRecorder : public Component {
public:
    void Watch(PressableObject& p, Journal& journal) {
        std::string n = p.object().name();
        Journal* j = &journal;
        p.OnPressed.Attach(this, [j, n] { j->push_back(n + ".Pressed"); });
        p.OnReleased.Attach(this, [j, n] { j->push_back(n + ".Released"); });
        p.OnClicked.Attach(this, [j, n] { j->push_back(n + ".Clicked"); });
        p.OnHoverEnter.Attach(this, [j, n] { j->push_back(n + ".HoverEnter"); });
        p.OnHoverExit.Attach(this, [j, n] { j->push_back(n + ".HoverExit"); });
        p.OnResetEvent.Attach(this, [j, n] { j->push_back(n + ".Reset"); });
    }
};

class InteractionTest : public ::testing::Test, public FingerSteps<InteractionTest> {
    friend struct FingerSteps<InteractionTest>; // its steps run our frames

protected:
    static constexpr float kDt = 1.f / 60.f;
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        log::SetConsole(false);
        Input::Reset();
        Graphics::SetScreenSize(kWidth, kHeight);
        device::SetScreen(kWidth, kHeight, 96);
        test::UseGameLayers();
        world.CreateScene("Test");
        world.AddPhase(FramePhase::Input, [](float dt) { Input::BeginFrame(dt); });
        m_sink = log::AddSink([this](LogLevel level, std::string_view text) {
            if (level != LogLevel::Info) {
                warnings.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        log::RemoveSink(m_sink);
        Input::Reset();
        log::SetConsole(true);
    }

    // The camera, its registry, the masks, the gesture source and the router (input released).
    void BuildRouter() {
        SceneObject& camObject = world.CreateObject("Main Camera");
        camObject.SetPosition({0, 0, 20});
        camObject.LookAt({0, 0, 0});
        camera = &camObject.AddComponent<Camera>();
        SceneObject& registry = world.CreateObject("Cameras");
        registry.SetActive(false);
        registry.AddComponent<CameraManager>().m_mainCamera = Ref<Camera>(*camera);
        registry.SetActive(true);
        masks = &world.CreateObject("Masks").AddComponent<LayerMasksDefinitions>();
        SceneObject& input = world.CreateObject("Input");
        handler = &input.AddComponent<InputHandler>();
        SceneObject& routerObject = world.CreateObject("Router");
        routerObject.SetActive(false);
        router = &routerObject.AddComponent<WorldInteractionManager>();
        router->m_inputHandler = Ref<InputHandler>(*handler);
        routerObject.SetActive(true);
        world.Frame(kDt);
        router->SetSuspendInput(false);
    }
    SelectionManager& BuildSelection() {
        auto& s = world.CreateObject("Selection").AddComponent<SelectionManager>();
        world.Frame(kDt);
        return s;
    }

    // A pressable of type T with a box collider on the interactive layer, recorded in the journal.
    template <class T = PressableObject>
    T& Pressable(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1)) {
        SceneObject& o = Solid(name, position, size, Layers::NameToLayer("Interactive"));
        T& p = o.AddComponent<T>();
        Record(p);
        return p;
    }
    // A recorded pressable of type T on an object of its own, with no collider: for calling its
    // steps directly.
    template <class T = PressableObject>
    T& Make(const std::string& name) {
        T& p = world.CreateObject(name).AddComponent<T>();
        Record(p);
        return p;
    }
    // Press, release and click, as the router calls them for a tap.
    static void Tap(PressableObject& p) {
        p.Pressed();
        p.Released();
        p.Clicked();
    }
    // A collider without a pressable.
    SceneObject& Solid(const std::string& name, const Vec3& position, const Vec3& size, int layer) {
        SceneObject& o = world.CreateObject(name);
        o.SetPosition(position);
        o.SetLayer(layer);
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }
    void Record(PressableObject& p) {
        if (!recorder) {
            recorder = &world.CreateObject("Recorder").AddComponent<PressRecorder>();
        }
        recorder->Watch(p, journal);
    }

    // The screen point (pixels) where a world point is seen.
    Vec2 ScreenOf(const Vec3& worldPoint) const {
        return Vec2(camera->WorldToScreenPoint(worldPoint));
    }
    float Height() const { return static_cast<float>(kHeight); }

    void Frame() { world.Frame(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }

    World world;
    Camera* camera = nullptr;
    LayerMasksDefinitions* masks = nullptr;
    InputHandler* handler = nullptr;
    WorldInteractionManager* router = nullptr;
    PressRecorder* recorder = nullptr;
    Journal journal;
    std::vector<std::string> warnings;

private:
    int m_sink = 0;
};

} // namespace nuppi::test
