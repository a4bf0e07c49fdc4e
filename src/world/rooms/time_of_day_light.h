// The time of day over the rooms' own ambient colours. Each room may carry a TimeOfDayLight with
// its tint for the morning, the afternoon, the evening and the night (a bright nursery keeps more
// of its warmth at night than the garden under the stars); the scene's TimeOfDayLighting eases the
// light towards the tint of the room Nuppi is in and of the sky's period, so a new period or a new
// room glides rather than jumps.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

#include <array>

namespace nuppi {

class TimeOfDayLight : public Component {
    NUPPI_COMPONENT(TimeOfDayLight, Component)
public:
    void Fields(FieldVisitor& v) override;
    // The tint for a period (0 morning to 3 night); white for any other.
    Color Tint(int period) const;

    Color morning = Color::White();
    Color afternoon = Color::White();
    Color evening = Color::White();
    Color night = Color::White();
};

class TimeOfDayLighting : public Component {
    NUPPI_COMPONENT(TimeOfDayLighting, Component)
public:
    void Fields(FieldVisitor& v) override;
    // What the light heads for now: the current room's tint for the sky's period, or the
    // scene's own where the room has none (or there are no rooms, as on the title).
    Color Target() const;

    // For scenes and rooms without their own.
    TimeOfDayLight defaults;
    // Roughly how long a change takes (seconds of game time).
    float fadeSeconds = 1.5f;

protected:
    void OnStart() override;
    void OnFrame() override;
    // Leaves the light untinted for scenes that have no time of day.
    void OnDestroy() override;
};

} // namespace nuppi
