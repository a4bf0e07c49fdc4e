/*
 * Shows one sky layer per period and blends to the next one with colour tweens. OnStart shows the
 * clock's present period and then attaches to the clock through the shared SkyClock binding; from
 * there the clock's events call AdvancePeriod and DayStarted, which both end in UpdateSky. The
 * period number indexes the layers and the colours alike. UpdateSky reads m_index to learn which
 * layer is ending, so the moment at which a caller changes m_index decides how that layer is
 * treated.
 */
#include "state/sky/sky_manager.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/tweens/tweens.h"
#include "state/time/time_controller.h"

namespace nuppi {

namespace {

// Both are white and differ in alpha alone, so a tween between them fades a layer without tinting
// it.
const Color kClearWhite{1, 1, 1, 0};
const Color kOpaqueWhite{1, 1, 1, 1};

} // namespace

// All three functions ask Exists before they touch the clock, because a sky may start without one
// or outlive it.
SkyClock SkyClock::DayClock() {
    SkyClock c;
    c.currentPeriod = [] {
        return TimeController::Exists()
                   ? static_cast<int>(TimeController::Instance().CurrentTimePeriod())
                   : 0;
    };
    c.follow = [](SkyManager& sky) {
        // The sky makes no clock of its own: a scene shown without the game's start-up (a
        // preview) keeps its morning sky.
        if (!TimeController::Exists()) {
            log::Info("SkyManager::Start - No day clock to follow.");
            return;
        }
        TimeController& clock = TimeController::Instance();
        SkyManager* self = &sky;
        // The handler holds a plain pointer to the sky, so it must be detached before the sky is
        // gone. The sky's address passed first is the key by which unfollow detaches it.
        clock.OnTimePeriodChange.Attach(&sky, [self](TimeController::TimePeriod period) {
            self->AdvancePeriod(static_cast<int>(period));
        });
        clock.OnDayStarted.Attach(&sky, &SkyManager::DayStarted);
    };
    c.unfollow = [](SkyManager& sky) {
        if (TimeController::Exists()) {
            TimeController& clock = TimeController::Instance();
            clock.OnTimePeriodChange.Detach(&sky);
            clock.OnDayStarted.Detach(&sky);
        }
    };
    return c;
}

// Hands out the shared binding itself, so assigning to it affects all skies. OnDestroy looks it up
// anew: a binding swapped while a sky is following gets the unfollow call.
SkyClock& SkyClock::Current() {
    static SkyClock clock = DayClock();
    return clock;
}

void SkyManager::Fields(FieldVisitor& v) {
    v("m_skyRenderers", m_skyRenderers);
    v("m_skyCamera", m_skyCamera);
    v("m_skyColorMorning", m_skyColorMorning);
    v("m_skyColorAfternoon", m_skyColorAfternoon);
    v("m_skyColorEvening", m_skyColorEvening);
    v("m_skyColorNight", m_skyColorNight);
}

void SkyManager::OnCreate() {
    m_skyColors.fill(Color::White());
}

void SkyManager::OnStart() {
    // The order must match the period numbers, Morning 0 to Night 3. The colours are copied here,
    // so later changes to the four fields do not reach the sky.
    m_skyColors = {m_skyColorMorning, m_skyColorAfternoon, m_skyColorEvening, m_skyColorNight};
    // A wrong number of layers is only reported; UpdateSky checks its index before it uses a
    // layer.
    if (m_skyRenderers.size() != m_skyColors.size()) {
        log::Warning("SkyManager::Start - Expected '{}' sky layers, found '{}'.",
                     m_skyColors.size(), m_skyRenderers.size());
    }
    // Set before UpdateSky, so no layer counts as ending and all but the shown one go to the back.
    m_index = ClockPeriod();
    UpdateSky(m_index);
    SkyClock& clock = SkyClock::Current();
    if (clock.follow) {
        clock.follow(*this);
        m_following = true;
    }
}

void SkyManager::OnDestroy() {
    SkyClock& clock = SkyClock::Current();
    if (m_following && clock.unfollow) {
        clock.unfollow(*this);
    }
    m_following = false;
}

int SkyManager::ClockPeriod() const {
    SkyClock& clock = SkyClock::Current();
    return clock.currentPeriod ? clock.currentPeriod() : 0;
}

// Expects m_index to hold the period being left. Going from Morning 0 to Afternoon 1, layer 1 gets
// depth 10 and order 1, layer 0 stays at its depth with order 0, and layers 2 and 3 go to depth
// 11.
void SkyManager::UpdateSky(int period) {
    const int count = static_cast<int>(m_skyRenderers.size());
    for (int i = 0; i < count; ++i) {
        Renderer* layer = m_skyRenderers[static_cast<size_t>(i)].get();
        if (!layer) {
            continue;
        }
        SceneObject& o = layer->object();
        Vec3 p = o.localPosition();
        // The ending layer keeps the front depth too; the new one must draw over it.
        layer->sortingOrder = i == period ? kFrontSortingOrder : 0;
        if (i == period) {
            o.SetLocalPosition({p.x, p.y, kFrontDepth});
        } else if (i != m_index) {
            o.SetLocalPosition({p.x, p.y, kBackDepth});
        }
    }
    if (period < 0 || period >= count || !m_skyRenderers[static_cast<size_t>(period)]) {
        log::Warning("SkyManager::UpdateSky - No sky layer for period '{}'.", period);
    } else {
        Renderer& layer = *m_skyRenderers[static_cast<size_t>(period)];
        // Made transparent first, so the fade starts from nothing even if the layer was left
        // opaque.
        layer.material()->color = kClearWhite;
        Tweens::PlayTweenColor(layer, kOpaqueWhite, 0, kFadeSeconds, Tweens::EasingMode::outQuad,
                               nullptr);
    }
    // Checked apart from the layer, so the background colour still moves when the period's layer
    // is missing.
    if (Camera* camera = m_skyCamera.get();
        camera && period >= 0 && period < static_cast<int>(m_skyColors.size())) {
        Tweens::PlayTweenColor(*camera, m_skyColors[static_cast<size_t>(period)], kFadeSeconds,
                               Tweens::EasingMode::outQuad, nullptr);
    }
}

void SkyManager::AdvancePeriod(int period) {
    log::Info("SkyManager::AdvancePeriod - Fading to the '{}' sky.",
              TimeController::ToString(static_cast<TimeController::TimePeriod>(period)));
    if (m_index >= 0 && m_index < static_cast<int>(m_skyRenderers.size())) {
        if (Renderer* ending = m_skyRenderers[static_cast<size_t>(m_index)].get()) {
            // The first time is the delay and the second the length: the ending layer holds for 2
            // s while the new one covers it, and is gone after 4 s.
            Tweens::PlayTweenColor(*ending, kClearWhite, kFadeSeconds, kFadeSeconds,
                                   Tweens::EasingMode::outQuad, nullptr);
        }
    }
    UpdateSky(period);
    // Must follow UpdateSky, which would otherwise send the ending layer to the back while it is
    // still seen.
    m_index = period;
}

void SkyManager::DayStarted(int day) {
    // Set before UpdateSky, unlike in AdvancePeriod: from Night, layer 3 goes straight to the
    // back. The clock sets its period before it raises the event, so this reads Morning.
    m_index = ClockPeriod();
    log::Info("SkyManager::DayStarted - Day '{}' shows the '{}' sky at once.", day,
              TimeController::ToString(static_cast<TimeController::TimePeriod>(m_index)));
    UpdateSky(m_index);
}

} // namespace nuppi
