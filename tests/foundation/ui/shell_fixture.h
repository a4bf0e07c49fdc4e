// A screen with an event system and a canvas (the interface fixture), the shell's components
// named for scene files, and stand-ins for the world's touch input that record what the shell
// did to them.
#pragma once

#include "engine/assets/resources.h"
#include "engine/audio/audio_listener.h"
#include "engine/ui/ui_fixture.h"
#include "foundation/ui/modal_pause.h"
#include "foundation/ui/register.h"

namespace nuppi::test {

class ShellTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        log::SetConsole(false);
        RegisterFoundationInterfaceComponents();
        m_previousRoot = Resources::Root();
        Resources::SetRoot(NUPPI_RESOURCES);
        AudioListener::SetPause(false);
        WorldInputLinks& links = WorldInputLinks::Current();
        links.gesturesEnabled = [this] { return gestures; };
        links.setGesturesEnabled = [this](bool on) { gestures = on; };
        links.inputSuspended = [this] { return suspended; };
        links.setInputSuspended = [this](bool on) { suspended = on; };
        links.isDragging = [this] { return dragging; };
    }
    void TearDown() override {
        WorldInputLinks::Current() = {};
        AudioListener::SetPause(false);
        log::SetConsole(true);
        Resources::SetRoot(m_previousRoot);
        UiTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    void Run(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
    // One press of the back key, seen in the next frame.
    void BackKey() {
        Input::KeyDown(Key::Escape);
        Frame();
        Input::KeyUp(Key::Escape);
        Frame();
    }
    float timeScale() { return world.time().timeScale; }

    bool gestures = true;
    bool suspended = false;
    bool dragging = false;

private:
    std::string m_previousRoot;
};

} // namespace nuppi::test
