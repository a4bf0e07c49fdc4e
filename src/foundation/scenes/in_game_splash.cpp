/*
 * Steps through a list of canvas groups, fading one out before the next appears, and loads another
 * scene at the end. NextSplash handles one group and starts itself again for the following one.
 * OnFrame starts an extra run without a wait when there is input. Runs are numbered through
 * nextSplashID, and a run that finds a newer number gives up, so one run at a time moves pointer
 * on.
 */
#include "foundation/scenes/in_game_splash.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace nuppi {

namespace {

void Show(ui::CanvasGroup* group, bool on) {
    if (group == nullptr) {
        return;
    }
    // Alpha and active state change together, so a group shown again starts at full alpha whatever
    // a fade left behind.
    group->alpha = on ? 1.f : 0.f;
    group->object().SetActive(on);
}

} // namespace

void InGameSplash::Fields(FieldVisitor& v) {
    v("splashGroups", splashGroups);
    v("durationInterval", durationInterval);
    v("pointer", pointer);
    v("nextSplashID", nextSplashID);
}

void InGameSplash::OnStart() {
    if (splashGroups.empty()) {
        log::Error("InGameSplash::OnStart - No splash groups set.");
    }
    for (size_t i = 0; i < splashGroups.size(); ++i) {
        Show(splashGroups[i].get(), i == 0);
    }
    // Also started when the list is empty: after the wait there is nothing to fade, and the next
    // scene is loaded.
    StartRoutine(NextSplash(durationInterval));
}

void InGameSplash::OnFrame() {
    if (m_finished) {
        return;
    }
    const bool touchBegan =
        Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
    if (Input::anyKeyDown() || Input::GetMouseButtonDown(0) || touchBegan) {
        StartRoutine(NextSplash(0));
    }
}

Routine InGameSplash::NextSplash(float waitTime) {
    // Taking a new number retires the runs still waiting or fading.
    const int id = ++nextSplashID;
    if (waitTime > 0) {
        co_await Seconds(waitTime);
    }
    // During the wait, input may have started a newer run or the last group may have finished.
    if (id != nextSplashID || m_finished) {
        co_return;
    }
    ui::CanvasGroup* group = pointer >= 0 && pointer < static_cast<int>(splashGroups.size())
                                 ? splashGroups[pointer].get()
                                 : nullptr;
    const float startAlpha = group != nullptr ? group->alpha : 0.f;
    // A tap in mid-fade continues from the alpha reached: 0.5 leaves 0.75 seconds. The absolute
    // value covers a tap in the tail below zero, where -0.1 gives 0.15 seconds.
    const float length = std::abs(startAlpha) * kFadeSecondsPerAlpha;
    float elapsed = 0;
    while (elapsed < length && id == nextSplashID) {
        if (group != nullptr) {
            const float t = std::min(elapsed / length, 1.f);
            // From alpha 1 the line falls by 1.2 over 1.5 seconds, so it crosses zero after 1.25
            // seconds.
            group->alpha = startAlpha + (kFadeEndAlpha - startAlpha) * t;
        }
        co_await NextFrame();
        elapsed += world().time().deltaTime;
    }
    // A retired run must leave before pointer moves, or a group would be skipped.
    if (id != nextSplashID) {
        co_return;
    }
    Show(group, false);
    ++pointer;
    if (pointer < static_cast<int>(splashGroups.size())) {
        Show(splashGroups[pointer].get(), true);
        StartRoutine(NextSplash(durationInterval));
        co_return;
    }
    // Set before loading, so that further input in OnFrame starts no new run.
    m_finished = true;
    if (device::GraphicsMemoryMb() < kLowGraphicsMemoryMb) {
        device::SetQualityLevel(kLowQualityLevel);
    }
    // Without an active scene, loading starts from build index 0.
    const int next = world().activeScene() != nullptr ? world().activeScene()->buildIndex() + 1 : 0;
    log::Info("InGameSplash::NextSplash - Loading scene '{}'.", next);
    world().LoadScene(next, LoadMode::Single);
}

} // namespace nuppi
