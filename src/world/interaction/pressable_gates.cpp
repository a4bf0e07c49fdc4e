/*
 * Lets an operation through to the base class only when its trigger flag is on and a condition
 * holds; a refused one raises no event and reaches no child. Two of the classes look up a source
 * object by its interface at start and question it anew at each operation, so they follow changes
 * of state or room. The third compares game time with the moment of the last accepted press or
 * click.
 */
#include "world/interaction/pressable_gates.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "world/interaction/gate_sources.h"

#include <algorithm>

namespace nuppi {
namespace {

// The first component of the loaded scenes that implements the source.
template <class Source>
Ref<Component> FindSource(World& world) {
    Component* found = nullptr;
    // Returning false from the callback ends the search at the first match, and true goes on to
    // the next object. If nothing matches, found stays null and the returned reference is empty,
    // which the OnStart methods test for.
    world.ForEachObject(false, [&](SceneObject& o) {
        for (auto& c : o.components()) {
            if (!c->destroyed() && dynamic_cast<Source*>(c.get())) {
                found = c.get();
                return false;
            }
        }
        return true;
    });
    return Ref<Component>(found);
}

} // namespace

// --- PressableObjectRequireCharacterState ---

void PressableObjectRequireCharacterState::Fields(FieldVisitor& v) {
    CustomPressableObject::Fields(v);
    v("m_validStates", m_validStates);
}

void PressableObjectRequireCharacterState::OnStart() {
    m_character = FindSource<CharacterStateSource>(world());
    if (!m_character) {
        log::Warning("PressableObjectRequireCharacterState::OnStart - No character in the scene, "
                     "'{}' will not react.",
                     name());
    }
}

bool PressableObjectRequireCharacterState::IsValidState() const {
    // The reference is kept as a Component, so the interface has to be cast back at each use. An
    // empty reference casts to null, and the gate stays shut.
    auto* character = dynamic_cast<const CharacterStateSource*>(m_character.get());
    if (!character) {
        return false;
    }
    int state = character->GetState();
    // With valid states 2 and 5, a current state of 5 passes and 3 does not.
    return std::find(m_validStates.begin(), m_validStates.end(), state) != m_validStates.end();
}

void PressableObjectRequireCharacterState::Pressed() {
    if (triggerOnPressed && IsValidState()) {
        CustomPressableObject::Pressed();
    }
}

void PressableObjectRequireCharacterState::Released() {
    if (triggerOnReleased && IsValidState()) {
        CustomPressableObject::Released();
    }
}

void PressableObjectRequireCharacterState::Clicked() {
    if (triggerOnClicked && IsValidState()) {
        CustomPressableObject::Clicked();
    }
}

// --- PressableObjectRequireEnvironment ---

void PressableObjectRequireEnvironment::Fields(FieldVisitor& v) {
    CustomPressableObject::Fields(v);
    v("m_environments", m_environments);
}

void PressableObjectRequireEnvironment::OnStart() {
    m_environmentManager = FindSource<CurrentEnvironmentSource>(world());
    if (!m_environmentManager) {
        log::Warning("PressableObjectRequireEnvironment::OnStart - No room manager in the scene, "
                     "'{}' will not react.",
                     name());
    }
}

bool PressableObjectRequireEnvironment::IsValidState() const {
    auto* rooms = dynamic_cast<const CurrentEnvironmentSource*>(m_environmentManager.get());
    SceneObject* current = rooms ? rooms->CurrentEnvironmentObject() : nullptr;
    // Needed before the comparison: an empty entry in m_environments also yields null and would
    // otherwise match a missing current room.
    if (!current) {
        return false;
    }
    return std::any_of(m_environments.begin(), m_environments.end(),
                       [&](const Ref<SceneObject>& room) { return room.get() == current; });
}

void PressableObjectRequireEnvironment::Pressed() {
    if (triggerOnPressed && IsValidState()) {
        CustomPressableObject::Pressed();
    }
}

void PressableObjectRequireEnvironment::Released() {
    if (triggerOnReleased && IsValidState()) {
        CustomPressableObject::Released();
    }
}

void PressableObjectRequireEnvironment::Clicked() {
    if (triggerOnClicked && IsValidState()) {
        CustomPressableObject::Clicked();
    }
}

// --- PressableObjectInterval ---

void PressableObjectInterval::Fields(FieldVisitor& v) {
    CustomPressableObject::Fields(v);
    v("m_interval", m_interval);
}

bool PressableObjectInterval::IntervalPassed() const {
    // With an interval of 3, a press accepted at 10 shuts out operations until 13: 12.9 gives 2.9
    // and is refused, 13 gives 3 and passes. The starting value of -10 gives 10 at time 0, so the
    // first press passes.
    return world().time().time - m_lastPress >= static_cast<double>(m_interval);
}

void PressableObjectInterval::Pressed() {
    if (triggerOnPressed && IntervalPassed()) {
        // Stamped before the base call, so a listener or child that presses this object again
        // while reacting is already measured against the new time. Clicks share the same stamp.
        m_lastPress = world().time().time;
        CustomPressableObject::Pressed();
    }
}

void PressableObjectInterval::Clicked() {
    if (triggerOnClicked && IntervalPassed()) {
        m_lastPress = world().time().time;
        CustomPressableObject::Clicked();
    }
}

void PressableObjectInterval::Released() {
    // A release does not restart the interval.
    if (triggerOnReleased && IntervalPassed()) {
        CustomPressableObject::Released();
    }
}

// Hovering passes whatever the interval and does not touch the time stamp.
void PressableObjectInterval::HoverEnter() {
    CustomPressableObject::HoverEnter();
}

void PressableObjectInterval::HoverExit() {
    CustomPressableObject::HoverExit();
}

} // namespace nuppi
