// The sky of the main scene: four painted layers, one per period of the day, in front of a sky
// camera. On a period change the new period's layer comes to the front and fades in while the
// old one fades out behind it, and the sky camera's background colour moves to the new period's
// colour. A new day shows the morning layer at once in front of everything else.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

#include <array>
#include <functional>
#include <vector>

namespace nuppi {

class Camera;
class Renderer;
class SkyManager;

// How the sky reaches the day clock: its current period (Morning 0 to Night 3) and the two
// events it follows (period changes and new days). It is the game's day clock unless a test
// puts a stand-in here; without a running day clock the sky shows Morning and follows nothing.
struct SkyClock {
    std::function<int()> currentPeriod;
    // Attaches the sky's AdvancePeriod and DayStarted to the clock's events, owned by the sky.
    std::function<void(SkyManager&)> follow;
    // Removes them again.
    std::function<void(SkyManager&)> unfollow;

    // The binding to the game's day clock.
    static SkyClock DayClock();
    // The binding that skies use when they start.
    static SkyClock& Current();
};

class SkyManager : public Component {
    NUPPI_COMPONENT(SkyManager, Component)
public:
    // Depth of the shown layer and of every other layer, in the sky root's local space; the sky
    // camera looks along +z, so the shown layer is the nearer one.
    static constexpr float kFrontDepth = 10.f;
    static constexpr float kBackDepth = 11.f;
    // A layer fades in over this time; the layer it replaces starts fading out once it is in.
    static constexpr float kFadeSeconds = 2.f;
    // The drawing order of the shown layer among the transparent layers (the others have 0).
    static constexpr int kFrontSortingOrder = 1;

    void Fields(FieldVisitor& v) override;

    // Brings the layer of `period` to the front and fades it in from transparent.
    void UpdateSky(int period);
    // A period change of the clock: the new layer fades in, the ending one fades out after it.
    void AdvancePeriod(int period);
    // A new day: the clock's period (Morning) shows at once in front of all others.
    void DayStarted(int day);

    // The period whose layer was shown last.
    int index() const { return m_index; }

    std::vector<Ref<Renderer>> m_skyRenderers;
    Ref<Camera> m_skyCamera;
    Color m_skyColorMorning{0.62f, 0.86f, 0.97f, 1};
    Color m_skyColorAfternoon{0.45f, 0.75f, 0.95f, 1};
    Color m_skyColorEvening{0.98f, 0.62f, 0.48f, 1};
    Color m_skyColorNight{0.13f, 0.15f, 0.36f, 1};

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    int ClockPeriod() const;

    std::array<Color, 4> m_skyColors{};
    int m_index = 0;
    bool m_following = false;
};

} // namespace nuppi
