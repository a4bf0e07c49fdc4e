// The splash screen: the maker's logo groups shown one after the other, each held for a few
// seconds and then faded out, a tap fading the current one at once. After the last group the
// scene that follows in the build order (the title) is loaded.
#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace nuppi {

namespace ui {
class CanvasGroup;
}

class InGameSplash : public Component {
    NUPPI_COMPONENT(InGameSplash, Component)
public:
    // A fade runs from the group's alpha down to this, so a fully shown group is gone a little
    // before its fade ends.
    static constexpr float kFadeEndAlpha = -0.2f;
    // Seconds of fade for a fully shown group; a partly faded one takes its share.
    static constexpr float kFadeSecondsPerAlpha = 1.5f;
    // Below this much graphics memory the game runs at the lower quality level.
    static constexpr int kLowGraphicsMemoryMb = 480;
    static constexpr int kLowQualityLevel = 1;

    void Fields(FieldVisitor& v) override;

    // Fades the current group out after waitTime seconds of game time and moves on.
    Routine NextSplash(float waitTime);

    // Scene settings: the groups in the order shown, and how long each stays fully shown.
    std::vector<Ref<ui::CanvasGroup>> splashGroups;
    float durationInterval = 4;
    // The group being shown, and the number of the newest fade run.
    int pointer = 0;
    int nextSplashID = 0;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    bool m_finished = false;
};

} // namespace nuppi
