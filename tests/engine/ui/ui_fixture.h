// A world with an event system and one canvas on an 800x600 screen, fingers fed through Input
// exactly as the platform feeds them, and every error line collected (any fails the test).
#pragma once

#include "engine/core/log.h"
#include "engine/finger_steps.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

#include <gtest/gtest.h>

namespace nuppi::test {

class UiTest : public ::testing::Test, public FingerSteps<UiTest> {
    friend struct FingerSteps<UiTest>; // its steps run our frames

protected:
    void SetUp() override {
        Input::Reset();
        Graphics::SetScreenSize(800, 600);
        ui::RegisterComponents();
        world.CreateScene("Ui");
        world.AddPhase(FramePhase::Input, [](float dt) { Input::BeginFrame(dt); });
        ui::Install(world);
        canvasObject = &world.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<ui::Canvas>();
        m_sink = log::AddSink([this](LogLevel l, std::string_view t) {
            if (l == LogLevel::Error) {
                errors.emplace_back(t);
            }
        });
    }
    void TearDown() override {
        log::RemoveSink(m_sink);
        if (expectErrors == 0) {
            EXPECT_TRUE(errors.empty()) << errors.front();
        }
        Input::Reset();
    }

    // An object with a rectangle of `size` whose centre sits at `centre` (canvas units from the
    // parent's bottom-left corner).
    SceneObject& Box(const std::string& name, SceneObject* parent, Vec2 centre, Vec2 size) {
        SceneObject& o = world.CreateObject(name, parent ? parent : canvasObject);
        auto& rt = o.AddComponent<ui::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        return o;
    }
    ui::Image& ImageBox(const std::string& name, SceneObject* parent, Vec2 centre, Vec2 size,
                        Color c = Color::White()) {
        auto& img = Box(name, parent, centre, size).AddComponent<ui::Image>();
        img.color = c;
        return img;
    }

    void Frame(float dt = 1.f / 60.f) { world.Frame(dt); }
    void Tap(const Vec2& p) {
        Down(p);
        Up(p);
    }
    // A finger moved from a to b over `steps` frames, then lifted.
    void Drag(const Vec2& a, const Vec2& b, int steps = 10, bool lift = true) {
        Down(a);
        for (int i = 1; i <= steps; ++i) {
            Move(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        if (lift) {
            Up(b);
        }
    }

    World world;
    SceneObject* canvasObject = nullptr;
    ui::Canvas* canvas = nullptr;
    std::vector<std::string> errors;
    int expectErrors = 0;

private:
    int m_sink = 0;
};

} // namespace nuppi::test
