// The pattern room's stand-in for tap-to-walk: sends the scene's character from point to point in
// turn, resting at each, so that she can be watched walking round the furniture, idling and
// blinking. It also checks her path for furniture, as the movement component does in the house,
// lets her walk and releases world input (taps on her make her giggle), and writes each state she
// enters, and the face she shows when tapped, to the log for the play scripts.
#pragma once

#include "engine/scene/component.h"
#include "world/character/walker_services.h"

#include <vector>

namespace nuppi {

class CharacterBehaviour;

class StrollDemo : public Component, public WalkerObstacleCheck {
    NUPPI_COMPONENT(StrollDemo, Component)
public:
    void Fields(FieldVisitor& v) override;
    bool AvoidObstacles(NavigatorBehaviour& n) override;

    // The points she walks to, in turn; each rest lasts `rest` seconds.
    std::vector<Ref<SceneObject>> points;
    float rest = 4;
    float firstWalkDelay = 2;

protected:
    void OnStart() override;

private:
    void WalkToNext();
    void EnteredState(int state);
    void Tapped();

    Ref<CharacterBehaviour> m_character;
    size_t m_next = 0;
};

} // namespace nuppi
