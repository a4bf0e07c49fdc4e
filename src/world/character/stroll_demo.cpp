/*
 * Sends the character round a list of points, over and over. OnStart hooks her events and
 * schedules the first walk; from then on her arrival schedules the next one after `rest` seconds,
 * so the loop is driven by events, not by frames. The component also answers the walker's obstacle
 * check, and logs her state changes and taps.
 */
#include "world/character/stroll_demo.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "world/character/character_behaviour.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi {

void StrollDemo::Fields(FieldVisitor& v) {
    v("points", points);
    v("rest", rest);
    v("firstWalkDelay", firstWalkDelay);
}

// True means furniture was hit on the way to the next waypoint, even when the detour round it is
// already under way. Without layer masks nothing counts as an obstacle.
bool StrollDemo::AvoidObstacles(NavigatorBehaviour& n) {
    auto* masks = LayerMasksDefinitions::GetInstance();
    return masks && AvoidFurniture(n, masks->furnitureLayerMask);
}

void StrollDemo::OnStart() {
    CharacterBehaviour* c = CharacterBehaviour::GetInstance();
    if (!c) {
        log::Warning("StrollDemo::OnStart - No character in the scene.");
        return;
    }
    m_character = Ref<CharacterBehaviour>(*c);
    c->OnEnterState.Attach(this, &StrollDemo::EnteredState);
    c->OnArrivedAtPosition.Attach(this, [this](SceneObject&, Vec3) {
        CallLater("WalkToNext", rest, &StrollDemo::WalkToNext);
    });
    // Her own reaction to a tap runs first (she attached when she started); then what she shows.
    if (auto* p = c->object().GetComponent<PressableObject>()) {
        p->OnClicked.Attach(this, &StrollDemo::Tapped);
    }
    // She starts with movement prevented, so this has to be lifted before she can be walked by the
    // finger.
    c->AllowMovement(true);
    if (auto* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(false);
    }
    CallLater("WalkToNext", firstWalkDelay, &StrollDemo::WalkToNext);
}

void StrollDemo::WalkToNext() {
    CharacterBehaviour* c = m_character.get();
    if (!c || points.empty()) {
        return;
    }
    // Move would refuse without a word while she is blocked, and with no arrival to follow,
    // nothing would schedule another walk; hence the check and the retry here.
    if (!c->CanMove()) {
        // Busy (a giggle does not block her, an outfit reaction does): try again after a rest.
        CallLater("WalkToNext", rest, &StrollDemo::WalkToNext);
        return;
    }
    // With three points the index runs 0, 1, 2, 0. It is wrapped on reading too, so it stays in
    // range if the list has become shorter since the last walk.
    SceneObject* point = points[m_next % points.size()].get();
    m_next = (m_next + 1) % points.size();
    if (point) {
        log::Info("StrollDemo: walking to {}", point->name());
        c->Move(point->position(), false);
    }
}

void StrollDemo::Tapped() {
    CharacterBehaviour* c = m_character.get();
    CharacterExpressions* face = c ? c->Expressions.get() : nullptr;
    if (face) {
        log::Info("StrollDemo: Nuppi tapped in state {}, face {}", c->GetState(),
                  static_cast<int>(face->current()));
    }
}

void StrollDemo::EnteredState(int state) {
    log::Info("StrollDemo: Nuppi enters state {}", state);
}

} // namespace nuppi
