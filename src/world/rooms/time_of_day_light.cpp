/*
 * Picks a tint from the sky's period and the current room, and eases the shared Lighting's
 * timeOfDay colour towards it. Target is worked out afresh each frame, so a new room or period
 * merely moves the goal, and the fade goes on from the colour reached so far.
 */
#include "world/rooms/time_of_day_light.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "state/sky/sky_manager.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

#include <cmath>

namespace nuppi {

void TimeOfDayLight::Fields(FieldVisitor& v) {
    v("morning", morning);
    v("afternoon", afternoon);
    v("evening", evening);
    v("night", night);
}

Color TimeOfDayLight::Tint(int period) const {
    switch (period) {
    case 0:
        return morning;
    case 1:
        return afternoon;
    case 2:
        return evening;
    case 3:
        return night;
    default:
        return Color::White();
    }
}

void TimeOfDayLighting::Fields(FieldVisitor& v) {
    v("morning", defaults.morning);
    v("afternoon", defaults.afternoon);
    v("evening", defaults.evening);
    v("night", defaults.night);
    v("fadeSeconds", fadeSeconds);
}

Color TimeOfDayLighting::Target() const {
    SkyClock& clock = SkyClock::Current();
    // Without a period source the clock counts as period 0, the morning.
    const int period = clock.currentPeriod ? clock.currentPeriod() : 0;
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        if (Environment* room = rooms->CurrentEnvirontment()) {
            if (auto* light = room->object().GetComponent<TimeOfDayLight>()) {
                return light->Tint(period);
            }
        }
    }
    return defaults.Tint(period);
}

void TimeOfDayLighting::OnStart() {
    // The first colour is set at once, so the scene does not open with a fade.
    Lighting::Current().timeOfDay = Target();
}

void TimeOfDayLighting::OnFrame() {
    const float dt = world().time().deltaTime;
    // Three time constants make up the fade, which then lies within 5% of its end.
    const float k = fadeSeconds > 0 ? 1.f - std::exp(-3.f * dt / fadeSeconds) : 1.f;
    const Vec4 to = Target().vec();
    Color& tint = Lighting::Current().timeOfDay;
    // The step depends on the frame's length, so the fade keeps its pace at any frame rate: with
    // fadeSeconds 1.5 and a frame of 1/60 s, k is about 0.033.
    tint = Color::FromVec(tint.vec() + (to - tint.vec()) * k);
}

void TimeOfDayLighting::OnDestroy() {
    Lighting::Current().timeOfDay = Color::White();
}

} // namespace nuppi
