/*
 * Plays Nuppi's activities as chains of walks, tweens, animation triggers and timed waits. In the
 * usual chain an entry method stores its object in m_currentInteraction, listens for arrival,
 * starts the walk and then listens for cancellation; the arrival handler drops those listeners and
 * starts the act. Poses, stairs, fish and scooter skip the walk and begin where she stands. Long
 * acts run as routines that block interactions, sometimes world input too, and must give both back
 * at their end. Since objects may vanish during a wait, the routines look them up again through a
 * Ref before using them.
 */
#include "world/actions/character_interactions.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/camera/transition_camera.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/tweens/tweens.h"
#include "state/time/time_controller.h"
#include "world/actions/activity_objects.h"
#include "world/character/character_behaviour.h"
#include "world/drag/holder.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/rooms/door_view.h"

namespace nuppi {

namespace {

using Ease = Tweens::EasingMode;
using Expr = CharacterExpressions::Expressions;

// An offset along the world's Z axis, not turned with the pivot. With a step of two units, a pivot
// at (3, 0, 5) gives the point (3, 0, 7), used both to come to the sink and to step back from it.
const Vec3 kTowardsCamera{0, 0, CharacterInteractions::kStepBackDistance};

// A line of the set, picked at random.
VoiceOverItemReference RandomLine(World& world, const VoiceSet& set) {
    // An empty set gives an empty reference, so no index is drawn from a range that holds none.
    if (set.empty()) {
        return {};
    }
    return LineAt(set, static_cast<size_t>(world.random().Range(0, static_cast<int>(set.size()))));
}

// For the animators of the things she plays with; a missing object or animator makes it do
// nothing, so callers pass the result of a lookup unchecked.
void Fire(SceneObject* holder, const char* trigger) {
    if (auto* animator = holder ? holder->GetComponent<Animator>() : nullptr) {
        animator->SetTrigger(trigger);
    }
}

} // namespace

// Null both when there is no character and when she lacks this component, so callers have to test
// it.
CharacterInteractions* CharacterInteractions::GetInstance() {
    CharacterBehaviour* c = CharacterBehaviour::GetInstance();
    return c ? c->object().GetComponent<CharacterInteractions>() : nullptr;
}

// Throws instead of returning null, because nothing here can work without the character component
// on the same object; the other methods use the result without a test.
CharacterBehaviour& CharacterInteractions::Character() const {
    auto* c = object().GetComponent<CharacterBehaviour>();
    if (!c) {
        throw EmptyRefError("CharacterBehaviour");
    }
    return *c;
}

void CharacterInteractions::Trigger(const char* name) {
    // Without an animator the trigger is dropped, and the timed steps around it still run.
    if (Animator* a = Character().animator()) {
        a->SetTrigger(name);
    }
}

// Input suspended in one method is often released in another: a closing door releases it in its
// last callback, while for the jack-in-the-box the toy does so. A new way out of an act has to
// keep that pairing.
void CharacterInteractions::SuspendInput(bool suspend) {
    if (auto* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(suspend);
    }
}

// Starts both tweens and returns at once. The routines that call it then wait for the same
// duration, so that she stands on the pivot before the next trigger.
void CharacterInteractions::TweenOnto(SceneObject& pivot, float duration) {
    Tweens::PlayTweenPosition(object(), pivot.position(), duration, Ease::outQuad);
    Tweens::PlayTweenRotation(object(), pivot.eulerAngles(), duration, Ease::outQuad);
}

// --- The walk-then-act pattern ---

void CharacterInteractions::Listen(Approach approach, ArriveFn arrived) {
    // Listen runs before Move, so an arrival raised while Move is still running is heard as well.
    m_approach = approach;
    Character().OnArrivedAtPosition.Attach(this, arrived);
}

// After the walk has begun: its own start or path change, raised inside Move, is not heard.
void CharacterInteractions::ListenForCancel(CancelFn cancel) {
    // One handler serves three events: whichever comes first calls off the approach, and the
    // StopListening inside the handler detaches it from the other two.
    CharacterBehaviour& c = Character();
    c.OnMoveToPosition.Attach(this, cancel);
    c.OnChangedPath.Attach(this, cancel);
    c.OnCanceledMovement.Attach(this, cancel);
}

// Takes the same pair of handlers that was given to Listen and ListenForCancel; with another pair
// the old ones would stay attached and answer her next walk.
void CharacterInteractions::StopListening(ArriveFn arrived, CancelFn cancel) {
    CharacterBehaviour& c = Character();
    c.OnArrivedAtPosition.Detach(this, arrived);
    c.OnMoveToPosition.Detach(this, cancel);
    c.OnChangedPath.Detach(this, cancel);
    c.OnCanceledMovement.Detach(this, cancel);
    // The jack-in-the-box endings read this to tell whether she is still on her way to the toy.
    m_approach = Approach::None;
}

// --- Doors ---

void CharacterInteractions::OpenDoor(SceneObject& doorView) {
    CharacterBehaviour& c = Character();
    auto* door = doorView.GetComponent<DoorView>();
    if (!door) {
        return;
    }
    // Riding or with something in her hand she does not walk to the pivot or play the animation;
    // the door just opens.
    if (c.UsingScooter() || c.HoldingObject()) {
        door->Open();
        return;
    }
    SceneObject* pivot = door->openPivot.get();
    if (!pivot) {
        return;
    }
    // Set before the walk, because the arrival handler gets no door and DoorArrived reads it from
    // here.
    c.m_currentInteraction = Ref(doorView);
    Listen(Approach::OpenDoor, &CharacterInteractions::ArrivedToOpenDoor);
    c.Move(pivot->position(), true);
    ListenForCancel(&CharacterInteractions::CancelOpenDoor);
}

// The mirror of OpenDoor with the pivot for closing. The difference comes on arrival, where only
// closing suspends world input.
void CharacterInteractions::CloseDoor(SceneObject& doorView) {
    CharacterBehaviour& c = Character();
    auto* door = doorView.GetComponent<DoorView>();
    if (!door) {
        return;
    }
    if (c.UsingScooter() || c.HoldingObject()) {
        door->Close();
        return;
    }
    SceneObject* pivot = door->closePivot.get();
    if (!pivot) {
        return;
    }
    c.m_currentInteraction = Ref(doorView);
    Listen(Approach::CloseDoor, &CharacterInteractions::ArrivedToCloseDoor);
    c.Move(pivot->position(), true);
    ListenForCancel(&CharacterInteractions::CancelCloseDoor);
}

void CharacterInteractions::ArrivedToOpenDoor(SceneObject&, Vec3) {
    // Detached first, so that the end of some later walk cannot open this door again.
    StopListening(&CharacterInteractions::ArrivedToOpenDoor,
                  &CharacterInteractions::CancelOpenDoor);
    DoorArrived(true);
}

void CharacterInteractions::ArrivedToCloseDoor(SceneObject&, Vec3) {
    StopListening(&CharacterInteractions::ArrivedToCloseDoor,
                  &CharacterInteractions::CancelCloseDoor);
    DoorArrived(false);
}

// Runs the door act as nested tween callbacks: step onto the pivot, trigger her animation and
// push, then move the door while she turns away, and at last release her. Each stage starts only
// when the one before it has ended.
void CharacterInteractions::DoorArrived(bool open) {
    CharacterBehaviour& c = Character();
    SceneObject* doorObject = c.m_currentInteraction.get();
    auto* door = doorObject ? doorObject->GetComponent<DoorView>() : nullptr;
    SceneObject* pivot = door ? (open ? door->openPivot.get() : door->closePivot.get()) : nullptr;
    // Leaves before anything is blocked, so a door that vanished during the walk leaves her free.
    if (!pivot) {
        return;
    }
    c.StopLookAtCamera();
    c.BlockInteractions(true);
    if (!open) {
        SuspendInput(true);
    }
    // The callbacks run after this method has returned; a Ref can tell them that the door or its
    // pivot is gone, which a raw pointer could not.
    Ref<SceneObject> pivotRef(pivot);
    Ref<SceneObject> doorRef(doorObject);
    Tweens::PlayTweenRotation(object(), pivot->eulerAngles(), kDoorStepOn, Ease::outQuad);
    // The turn above takes equally long but has no callback; only this tween carries the chain on,
    // so the next stage starts once.
    Tweens::PlayTweenPosition(
        object(), pivot->position(), 0.f, kDoorStepOn, Ease::outQuad, [=, this] {
            SceneObject* p = pivotRef.get();
            if (!p) {
                return;
            }
            Trigger(open ? "OpenDoor" : "CloseDoor");
            // She already stands on this point, so unless the pivot has moved the tween mainly
            // measures the time of the push, and the door moves when it ends.
            Tweens::PlayTweenPosition(
                object(), p->position(), 0.f, open ? kOpenDoorPush : kCloseDoorPush, Ease::outQuad,
                [=, this] {
                    SceneObject* d = doorRef.get();
                    SceneObject* p2 = pivotRef.get();
                    // If the door is gone she still turns away, so that the last callback is
                    // reached and frees her.
                    if (auto* dv = d ? d->GetComponent<DoorView>() : nullptr) {
                        open ? dv->Open() : dv->Close();
                    }
                    // Added to the pivot's own angles: a pivot facing 90 with a turn of 180 would
                    // leave her facing 270. Without the pivot her present angles serve as the
                    // base.
                    Vec3 away = (p2 ? p2->eulerAngles() : object().eulerAngles()) +
                                Vec3(0, kDoorTurnAwayDegrees, 0);
                    Tweens::PlayTweenRotation(object(), away, 0.f, kDoorTurnAway, Ease::outQuad,
                                              [=, this] {
                                                  Character().BlockInteractions(false);
                                                  if (!open) {
                                                      SuspendInput(false);
                                                  }
                                              });
                });
        });
}

// Nothing is blocked during a walk to a door, so dropping the listeners is all there is to undo.
void CharacterInteractions::CancelOpenDoor(SceneObject&, Vec3, bool) {
    StopListening(&CharacterInteractions::ArrivedToOpenDoor,
                  &CharacterInteractions::CancelOpenDoor);
}

void CharacterInteractions::CancelCloseDoor(SceneObject&, Vec3, bool) {
    StopListening(&CharacterInteractions::ArrivedToCloseDoor,
                  &CharacterInteractions::CancelCloseDoor);
}

// --- The jack-in-the-box ---

void CharacterInteractions::PlayJackInTheBox(SceneObject& jackInTheBox) {
    CharacterBehaviour& c = Character();
    auto* toy = FindOn<IJackInTheBox>(jackInTheBox);
    SceneObject* pivot = toy ? toy->Pivot() : nullptr;
    if (!pivot) {
        return;
    }
    c.m_currentInteraction = Ref(jackInTheBox);
    Listen(Approach::JackInTheBox, &CharacterInteractions::ArrivedAtJackInTheBox);
    c.Move(pivot->position(), true);
    ListenForCancel(&CharacterInteractions::CancelJackInTheBox);
    // Comes after Move, since a block set earlier would keep the walk from starting;
    // StepBackRoutine lifts the block around its own Move for the same reason.
    c.BlockInteractions(true);
    SuspendInput(true);
}

void CharacterInteractions::ArrivedAtJackInTheBox(SceneObject&, Vec3) {
    StopListening(&CharacterInteractions::ArrivedAtJackInTheBox,
                  &CharacterInteractions::CancelJackInTheBox);
    StartRoutine(PlayJackInTheBoxRoutine());
}

void CharacterInteractions::CancelJackInTheBox(SceneObject&, Vec3, bool) {
    StopListening(&CharacterInteractions::ArrivedAtJackInTheBox,
                  &CharacterInteractions::CancelJackInTheBox);
    // For this toy world input is suspended as the walk begins, not on arrival, so calling off the
    // walk has to give it back.
    SuspendInput(false);
}

// The controller may sit on a parent of the toy, so the search goes upwards. Null is a valid
// answer, because Fire ignores it.
SceneObject* CharacterInteractions::ToyAnimatorObject() const {
    SceneObject* toy = Character().m_currentInteraction.get();
    auto* animator = toy ? toy->GetComponentInParent<Animator>(true) : nullptr;
    return animator ? &animator->object() : nullptr;
}

Routine CharacterInteractions::PlayJackInTheBoxRoutine() {
    CharacterBehaviour& c = Character();
    SceneObject* toyObject = c.m_currentInteraction.get();
    auto* toy = toyObject ? FindOn<IJackInTheBox>(*toyObject) : nullptr;
    SceneObject* pivot = toy ? toy->Pivot() : nullptr;
    if (Animator* a = c.animator()) {
        // A trigger stays set until a transition uses it up; one left from an earlier round would
        // end the new play as soon as it began.
        a->ResetTrigger("JackInTheBox_End");
    }
    c.BlockInteractions(true);
    c.StopLookAtCamera();
    if (LookAtOverride* head = c.HeadLookAt.get()) {
        head->Stop();
    }
    if (pivot) {
        TweenOnto(*pivot, kStepOnPivot);
    }
    co_await Seconds(kStepOnPivot);
    c.BeginJackInBoxEvent.Raise();
    Trigger("JackInTheBox");
    Fire(ToyAnimatorObject(), "Play");
    // Comparing with one minus the chance keeps the top part of the range: for a chance of 0.3,
    // draws above 0.7 pass, three in ten if the draw is even between 0 and 1. The number is drawn
    // even when she has no clips.
    if (world().random().Value() > 1.f - kJackWindingChance && c.AudioClips()) {
        c.Say(RandomLine(world(), c.AudioClips()->Toys.JackWinding));
    }
}

// The toy's end may come before she has reached it (her walk was slow or refused): the end then
// calls off her approach, so that arriving later cannot start the play and block her again.
void CharacterInteractions::PlayJackInTheBoxEnd() {
    if (m_approach == Approach::JackInTheBox) {
        StopListening(&CharacterInteractions::ArrivedAtJackInTheBox,
                      &CharacterInteractions::CancelJackInTheBox);
        // Stopped only after the listeners are gone, so a cancellation raised by the stop cannot
        // run CancelJackInTheBox as well.
        Character().Stop();
    }
    StartRoutine(PlayJackInTheBoxEndRoutine());
}

Routine CharacterInteractions::PlayJackInTheBoxEndRoutine() {
    CharacterBehaviour& c = Character();
    // The toy pops and her own ending starts together; the smile and the giggle wait a moment, and
    // the look at the toy follows them.
    Fire(ToyAnimatorObject(), "Pop");
    Trigger("JackInTheBox_End");
    co_await Seconds(kJackPopToSmile);
    if (CharacterExpressions* face = c.Expressions.get()) {
        face->SetExpression(0.f, Expr::Smiling_EyesClosed, kJackSmile);
    }
    if (c.AudioClips()) {
        c.Say(RandomLine(world(), c.AudioClips()->VoiceGiggles));
    }
    co_await Seconds(kJackSmileToLook);
    if (LookAtOverride* head = c.HeadLookAt.get()) {
        if (SceneObject* toy = c.m_currentInteraction.get()) {
            head->LookAt(*toy);
            // The look ends in a later call, by which time the component may be gone, so the call
            // holds a Ref and tests it.
            Ref<LookAtOverride> headRef(head);
            CallLater("Stop", kJackLookFor, [headRef] {
                if (LookAtOverride* h = headRef.get()) {
                    h->Stop();
                }
            });
        }
    }
    // She stays blocked through the smile and the wait, so a tap cannot send her off before the
    // reaction is over.
    c.BlockInteractions(false);
    c.Idle();
}

void CharacterInteractions::PlayJackInTheBoxFail() {
    if (m_approach == Approach::JackInTheBox) {
        StopListening(&CharacterInteractions::ArrivedAtJackInTheBox,
                      &CharacterInteractions::CancelJackInTheBox);
        Character().Stop();
    }
    // Unlike the pop, a failed round has no timed reaction: the trigger is fired and she is free
    // within the same call.
    Fire(ToyAnimatorObject(), "Fail");
    Character().BlockInteractions(false);
    Character().Idle();
}

// --- The sink and the tooth brush ---

void CharacterInteractions::BathroomGoWashHands(SceneObject& washingHands) {
    CharacterBehaviour& c = Character();
    // These walks start even while she is held, but never out of the bath: she would climb out
    // undressed and leave the bath going on without her.
    if (c.GetState() == CharacterBehaviour::InBath) {
        return;
    }
    auto* sink = FindOn<IWashHands>(washingHands);
    SceneObject* pivot = sink ? sink->Pivot() : nullptr;
    if (!pivot) {
        return;
    }
    c.m_currentInteraction = Ref(washingHands);
    Listen(Approach::WashHands, &CharacterInteractions::BathroomWashHands);
    // Two points make her come in from the front: with a step of two units and a pivot at (1, 0,
    // 4) she goes to (1, 0, 6) first and then straight in to (1, 0, 4).
    c.Move(std::vector<Vec3>{pivot->position() + kTowardsCamera, pivot->position()});
    ListenForCancel(&CharacterInteractions::CancelWashHands);
}

void CharacterInteractions::BathroomWashHands(SceneObject&, Vec3) {
    StartRoutine(WashHandsRoutine());
    StopListening(&CharacterInteractions::BathroomWashHands,
                  &CharacterInteractions::CancelWashHands);
    SuspendInput(true);
}

void CharacterInteractions::CancelWashHands(SceneObject&, Vec3, bool) {
    StopListening(&CharacterInteractions::BathroomWashHands,
                  &CharacterInteractions::CancelWashHands);
    SuspendInput(false);
    if (SceneObject* o = Character().m_currentInteraction.get()) {
        if (auto* sink = FindOn<IWashHands>(*o)) {
            // Arrival detaches this handler, so the cancel comes from the walk, before this visit
            // has opened the tap; Stop allows for a tap that is already off.
            sink->Stop();
        }
    }
}

Routine CharacterInteractions::WashHandsRoutine() {
    CharacterBehaviour& c = Character();
    // A copy of its own, because a later interaction may overwrite m_currentInteraction while this
    // routine waits.
    Ref<SceneObject> sinkObject = c.m_currentInteraction;
    // Looks the sink up afresh on each call and gives null once it is gone. The captured Ref lives
    // in the routine's frame, so the reference to it holds across the waits.
    auto sink = [&]() -> IWashHands* {
        SceneObject* o = sinkObject.get();
        return o ? FindOn<IWashHands>(*o) : nullptr;
    };
    if (!sink()) {
        co_return;
    }
    // Worked out before the first wait, so she can still step back if the sink disappears while
    // she washes.
    Vec3 approach = sink()->Pivot()->position() + kTowardsCamera;
    c.BlockInteractions(true);
    auto* body = object().GetComponent<Collider>();
    if (body) {
        // Off until near the end of the routine. A new early exit after this point would have to
        // switch the collider on again and also release the block and the world input.
        body->SetEnabled(false);
    }
    if (TransitionCamera* cam = sink()->CloseUpCamera()) {
        cam->ActivateCamera();
    }
    c.StopLookAtCamera();
    TweenOnto(*sink()->Pivot(), kStepOnPivot);
    co_await Seconds(kStepOnPivot);
    if (world().random().Value() > 1.f - kWashIdleLineChance && c.AudioClips()) {
        // The line is picked now and spoken by a delayed call, so the wash goes on without waiting
        // for it.
        VoiceOverItemReference line = RandomLine(world(), c.AudioClips()->VoiceIdles);
        CallLater("WashIdleLine", kWashIdleLineDelay, [this, line] { Character().Say(line); });
    }
    if (Animator* a = c.animator()) {
        // Washing and brushing share the BathroomTap trigger, and this flag tells them apart. It
        // has to be set before the trigger, and set to false here because brushing leaves it true.
        a->SetBool("Toothbrush", false);
    }
    Trigger("BathroomTap");
    co_await Seconds(kWashReach);
    if (sink()) {
        sink()->Tap();
    }
    co_await Seconds(kWashTapRuns);
    if (sink()) {
        sink()->Stop();
    }
    co_await Seconds(kWashAfterTap);
    if (c.AudioClips()) {
        c.Say(RandomLine(world(), c.AudioClips()->Bathroom.FinishedTeeth));
    }
    if (body) {
        body->SetEnabled(true);
    }
    if (IWashHands* s = sink()) {
        if (TransitionCamera* cam = s->CloseUpCamera()) {
            cam->ReturnToPreviousCamera();
        }
        // Repeats the stop from above, which does no harm to a tap that is off already.
        s->Stop();
    }
    SuspendInput(false);
    // She is still blocked here; the step back lifts the block for good after its wait.
    StepBack(approach, kStepBackWait);
}

void CharacterInteractions::BathroomGoBrushTeeth(SceneObject& toothBrush) {
    CharacterBehaviour& c = Character();
    // These walks start even while she is held, but never out of the bath: she would climb out
    // undressed and leave the bath going on without her.
    if (c.GetState() == CharacterBehaviour::InBath) {
        return;
    }
    auto* brush = FindOn<IToothBrush>(toothBrush);
    SceneObject* pivot = brush ? brush->Pivot() : nullptr;
    if (!pivot) {
        return;
    }
    c.m_currentInteraction = Ref(toothBrush);
    Listen(Approach::BrushTeeth, &CharacterInteractions::BathroomBrushTeeth);
    c.Move(std::vector<Vec3>{pivot->position() + kTowardsCamera, pivot->position()});
    ListenForCancel(&CharacterInteractions::CancelBrushTeeth);
}

void CharacterInteractions::BathroomBrushTeeth(SceneObject&, Vec3) {
    StartRoutine(BrushTeethRoutine());
    StopListening(&CharacterInteractions::BathroomBrushTeeth,
                  &CharacterInteractions::CancelBrushTeeth);
    SuspendInput(true);
}

void CharacterInteractions::CancelBrushTeeth(SceneObject&, Vec3, bool) {
    StopListening(&CharacterInteractions::BathroomBrushTeeth,
                  &CharacterInteractions::CancelBrushTeeth);
    SuspendInput(false);
    if (SceneObject* o = Character().m_currentInteraction.get()) {
        if (auto* brush = FindOn<IToothBrush>(*o)) {
            brush->Stop();
        }
    }
}

// Follows the same course as WashHandsRoutine, but the brush shows its close-up camera itself, her
// collider stays on, and her idle and yawn are held back until the end.
Routine CharacterInteractions::BrushTeethRoutine() {
    CharacterBehaviour& c = Character();
    Ref<SceneObject> brushObject = c.m_currentInteraction;
    auto brush = [&]() -> IToothBrush* {
        SceneObject* o = brushObject.get();
        return o ? FindOn<IToothBrush>(*o) : nullptr;
    };
    if (!brush()) {
        co_return;
    }
    Vec3 approach = brush()->Pivot()->position() + kTowardsCamera;
    if (AnalyticsManager::Exists()) {
        AnalyticsManager::Instance().BathroomBrushTeeth();
    }
    // Both flags stay on through all the waits and are cleared just before the step back; an exit
    // added in between has to clear them too.
    c.SuppressIdle = true;
    c.SuppressYawn = true;
    c.BlockInteractions(true);
    c.StopLookAtCamera();
    TweenOnto(*brush()->Pivot(), kStepOnPivot);
    co_await Seconds(kStepOnPivot);
    if (world().random().Value() > 1.f - kBrushStepLineChance && c.AudioClips()) {
        c.Say(c.AudioClips()->Bathroom.Step);
    }
    if (Animator* a = c.animator()) {
        // Set before the shared BathroomTap trigger, so that the animator takes the brushing
        // branch and not the washing one.
        a->SetBool("Toothbrush", true);
    }
    Trigger("BathroomTap");
    co_await Seconds(kBrushReach);
    if (LookAtOverride* head = c.HeadLookAt.get()) {
        head->Stop();
    }
    if (c.AudioClips()) {
        c.Say(c.AudioClips()->Bathroom.BrushTeeth);
    }
    if (brush()) {
        // Sound, animation and camera start here, after her reach, while the water follows later
        // through Tap.
        brush()->BrushTeeth();
    }
    co_await Seconds(kBrushBeforeTap);
    if (brush()) {
        brush()->Tap();
    }
    co_await Seconds(kBrushTapRuns);
    if (brush()) {
        brush()->StopTap();
    }
    co_await Seconds(kBrushAfterTap);
    if (c.AudioClips()) {
        c.Say(RandomLine(world(), c.AudioClips()->Bathroom.FinishedTeeth));
    }
    if (brush()) {
        brush()->Stop();
    }
    co_await Seconds(kBrushFinish);
    // The brush's controller belongs to its parent, so the search starts there and comes down
    // again. It gets Stop only after the finishing wait, later than the brush's own sound and
    // camera.
    if (SceneObject* o = brushObject.get(); o && o->parent()) {
        if (auto* a = o->parent()->GetComponentInChildren<Animator>(true)) {
            a->SetTrigger("Stop");
        }
    }
    SuspendInput(false);
    c.SuppressIdle = false;
    c.SuppressYawn = false;
    StepBack(approach, kStepBackWait);
}

// Unblocked so that the step may start, blocked again so that a tap cannot redirect it.
void CharacterInteractions::StepBack(Vec3 point, float wait) {
    StartRoutine(StepBackRoutine(point, wait));
}

Routine CharacterInteractions::StepBackRoutine(Vec3 point, float wait) {
    CharacterBehaviour& c = Character();
    c.BlockInteractions(false);
    c.Move(point, false);
    c.BlockInteractions(true);
    // A fixed time, not her arrival, ends the block. The wait has to cover the walk to the point,
    // or she would be free to be redirected halfway.
    co_await Seconds(wait);
    c.BlockInteractions(false);
}

// --- Poses where she stands ---

void CharacterInteractions::SitOnCouch(SceneObject& seat) {
    // Whatever she holds is let go before the pose starts, so it does not go with her onto the
    // seat.
    if (auto* hand = object().GetComponent<Holder>()) {
        hand->Drop();
    }
    // Sat down again within a second of standing up: that stand-up's late unblock must not free
    // her on the cushion and forget she sits (she would walk off mid-story, the book open).
    CancelCall("StandUp");
    StartRoutine(SitRoutine(Ref(seat)));
    // Marked as sitting at once, not when the animation starts, so the state already holds while
    // she is still moving to the seat.
    Character().SetSitting(true);
}

// Takes a Ref by value because a routine can outlive its caller's arguments. Without a front pivot
// she skips the move but still waits, and sits down where she is.
Routine CharacterInteractions::SitRoutine(Ref<SceneObject> seat) {
    CharacterBehaviour& c = Character();
    c.BlockInteractions(true);
    c.StopLookAtCamera();
    SceneObject* seatObject = seat.get();
    auto* view = seatObject ? FindOn<ISeatView>(*seatObject) : nullptr;
    if (SceneObject* front = view ? view->FrontPivot() : nullptr) {
        TweenOnto(*front, kStepOnPivot);
    }
    co_await Seconds(kStepOnPivot);
    Trigger("SitOnCouch");
}

void CharacterInteractions::StandUpFromSitting() {
    Trigger("StandFromSitting");
    // The name is the key that SitOnCouch passes to CancelCall, so the two must be changed
    // together. Until the call runs she still counts as sitting and stays blocked.
    CallLater("StandUp", kStandUp, [this] {
        Character().BlockInteractions(false);
        Character().SetSitting(false);
    });
}

void CharacterInteractions::ReadBook() {
    Trigger("ReadSitting");
}

void CharacterInteractions::TurnPage() {
    Trigger("TurnPage");
}

void CharacterInteractions::StopReading() {
    Trigger("StopReadSitting");
}

void CharacterInteractions::GoUpstairs(SceneObject& stairsPivot) {
    CharacterBehaviour& c = Character();
    c.StopLookAtCamera();
    if (Animator* a = c.animator()) {
        // An Idle trigger still pending would pull her out of the walking animation started below.
        a->ResetTrigger("Idle");
    }
    c.ChangeState(CharacterBehaviour::Walking);
    if (Animator* a = c.animator()) {
        // Tweens carry her here instead of Move, so both the state and the animation have to be
        // set by hand.
        a->Play("Walking");
    }
    // The climb begins when the turn ends; the step onto the pivot runs beside it with a duration
    // of its own.
    Tweens::PlayTweenRotation(object(), stairsPivot.eulerAngles(), 0.f, kStairsTurn, Ease::outQuad,
                              [this] { Trigger("Upstairs"); });
    Tweens::PlayTweenPosition(object(), stairsPivot.position(), kStairsStep, Ease::outQuad);
}

void CharacterInteractions::FeedFish(SceneObject& characterPosition) {
    CharacterBehaviour& c = Character();
    c.BlockInteractions(true);
    c.StopLookAtCamera();
    Tweens::PlayTweenRotation(object(), characterPosition.eulerAngles(), kFishTurn, Ease::outQuad);
    // Only the position tween carries the callback, so the feeding starts once, when she has
    // reached her place.
    Tweens::PlayTweenPosition(object(), characterPosition.position(), 0.f, kFishTurn, Ease::outQuad,
                              [this] { StartRoutine(FeedFishRoutine()); });
}

Routine CharacterInteractions::FeedFishRoutine() {
    CharacterBehaviour& c = Character();
    c.SuppressIdle = true;
    c.SuppressYawn = true;
    Trigger("FeedFish");
    if (c.AudioClips()) {
        c.Say(RandomLine(world(), c.AudioClips()->LivingRoom.FeedFish));
    }
    co_await Seconds(kFishFeeding);
    // The same unblock, move and block as in StepBackRoutine, written out here because going idle
    // and clearing the two flags must wait until the step is over.
    c.BlockInteractions(false);
    c.Move(object().position() + kTowardsCamera, false);
    c.BlockInteractions(true);
    co_await Seconds(kFishStepBackWait);
    c.BlockInteractions(false);
    c.Idle();
    c.SuppressIdle = false;
    c.SuppressYawn = false;
}

void CharacterInteractions::JumpOnScooter() {
    log::Info("CharacterBehaviour::JumpOnScooter");
    if (auto* hand = object().GetComponent<Holder>()) {
        hand->Drop();
    }
    // The riding state is set before the event is raised, so listeners to JumpedOnScooter find it
    // in place.
    Character().SetRidingScooter(true);
    Trigger("JumpOnScooter");
    Character().JumpedOnScooter.Raise();
}

void CharacterInteractions::JumpOffScooter() {
    CharacterBehaviour& c = Character();
    // Makes a second call do nothing, so the trigger and the event come once for each ride.
    if (!c.UsingScooter()) {
        return;
    }
    log::Info("CharacterBehaviour::JumpOffScooter");
    c.Stop();
    // While she rides, the scooter listens to clicks on her and lets her go on one.
    if (auto* pressable = object().GetComponent<PressableObject>()) {
        pressable->Clicked();
    }
    c.SetRidingScooter(false);
    Trigger("JumpOffScooter");
    c.JumpedOffScooter.Raise();
}

// --- The kite ---

void CharacterInteractions::GoPlayWithKite(SceneObject& kite) {
    CharacterBehaviour& c = Character();
    // Refused during a flight, because the ending reads m_currentInteraction and must find the
    // kite that is in the air.
    if (c.FlyingKite()) {
        return;
    }
    c.Stop();
    c.m_currentInteraction = Ref(kite);
}

void CharacterInteractions::CancelKite(SceneObject&, Vec3, bool userInput) {
    // Movement events that the player did not cause leave the listeners attached. ArrivedAtKite
    // passes true to get past this test and detach them itself.
    if (!userInput) {
        return;
    }
    CharacterBehaviour& c = Character();
    c.OnMoveToPosition.Detach(this, &CharacterInteractions::CancelKite);
    c.OnChangedPath.Detach(this, &CharacterInteractions::CancelKite);
    c.OnCanceledMovement.Detach(this, &CharacterInteractions::CancelKite);
}

void CharacterInteractions::ArrivedAtKite(SceneObject& kite, Vec3 position) {
    CharacterBehaviour& c = Character();
    // A tween still running on the kite would go on moving it after it has been attached to her
    // and placed.
    Tweens::StopTweens(kite);
    c.SetFlyingKite(true);
    CancelKite(kite, position, true);
    c.StopLookAtCamera();
    if (Animator* a = c.animator()) {
        a->ResetTrigger("Idle");
    }
    c.BlockInteractions(true);
    kite.SetParent(&object(), true);
    Tweens::PlayTweenRotation(object(), Vec3(0), kKiteTurn, Ease::outQuad);
    // Placed after it became her child, at her present pose, so it follows her through the turn
    // that has only just begun.
    kite.SetPositionAndRotation(object().position(), object().rotation());
    // The handle is kept so that StopPlayingWithKite can end the start while it is still waiting.
    m_kiteStart = StartRoutine(StartPlayingWithKite());
}

Routine CharacterInteractions::StartPlayingWithKite() {
    CharacterBehaviour& c = Character();
    // Depends on GoPlayWithKite having stored the kite; the object passed to ArrivedAtKite is not
    // handed on to this routine.
    Ref<SceneObject> kiteObject = c.m_currentInteraction;
    auto kite = [&]() -> IKiteView* {
        SceneObject* o = kiteObject.get();
        return o ? FindOn<IKiteView>(*o) : nullptr;
    };
    Trigger("KiteLift");
    if (kite()) {
        kite()->Lift();
    }
    co_await Seconds(kKiteLift);
    if (c.AudioClips()) {
        VoiceOverItemReference line = RandomLine(world(), c.AudioClips()->Toys.KiteStart);
        // Runs under a name so that an early end can cancel it; otherwise she would speak the
        // starting line after the kite had come down.
        CallLater("KiteStartLine", kKiteStartLineDelay, [this, line] { Character().Say(line); });
    }
    // She takes the handle only after the lift has had its time, and only if the kite still exists
    // and offers one.
    if (auto* hand = object().GetComponent<Holder>(); hand && kite()) {
        if (SceneObject* handle = kite()->KiteHandler()) {
            hand->Hold(*handle);
        }
    }
    co_await Seconds(kKiteRise);
    Trigger("KitePlaying");
    co_await Seconds(kKitePlaying);
    c.AllowMovement(true);
    if (auto* pressable = object().GetComponent<PressableObject>()) {
        // Attached as the last part of the start, so a tap on her ends the flight only once it is
        // fully under way.
        pressable->OnClicked.Attach(this, &CharacterInteractions::StopPlayingWithKite);
    }
    if (LookAtOverride* head = c.HeadLookAt.get(); head && kite()) {
        if (SceneObject* flying = kite()->FlyingKite()) {
            head->LookAt(*flying);
        }
    }
}

void CharacterInteractions::StopPlayingWithKite() {
    // Ended before her start was over: it must not go on to free her and listen for a tap on
    // her, which would end the flight a second time later, wherever she is.
    StopRoutine(m_kiteStart);
    CancelCall("KiteStartLine");
    if (auto* pressable = object().GetComponent<PressableObject>()) {
        // Detached before the ending starts, so a second tap on her cannot start it again.
        pressable->OnClicked.Detach(this, &CharacterInteractions::StopPlayingWithKite);
    }
    StartRoutine(StopPlayingWithKiteRoutine());
}

// Brings the flight down in order: stop her and the kite, wait, empty her hand, wait for the
// landing, and only then release the kite and her.
Routine CharacterInteractions::StopPlayingWithKiteRoutine() {
    CharacterBehaviour& c = Character();
    Ref<SceneObject> kiteObject = c.m_currentInteraction;
    c.LookAtCamera(0);
    if (LookAtOverride* head = c.HeadLookAt.get()) {
        head->Stop();
    }
    c.AllowMovement(false);
    c.Stop();
    if (SceneObject* k = kiteObject.get()) {
        // Brought back to her own pose before Stop, so that it comes down where she stands.
        k->SetPositionAndRotation(object().position(), object().rotation());
        if (auto* kite = FindOn<IKiteView>(*k)) {
            kite->Stop();
        }
    }
    co_await Seconds(kKiteComeDown);
    if (c.AudioClips()) {
        c.Say(RandomLine(world(), c.AudioClips()->Toys.KiteEnd));
    }
    if (auto* hand = object().GetComponent<Holder>()) {
        hand->Drop();
    }
    c.ReleaseHands();
    Trigger("KiteDown");
    co_await Seconds(kKiteLand);
    if (SceneObject* k = kiteObject.get()) {
        // Undoes the parenting from ArrivedAtKite, so the kite stays behind when she walks on. It
        // waits until the landing is over.
        k->SetParent(nullptr, true);
    }
    // Cleared only now, so GoPlayWithKite refuses another kite during the whole descent.
    c.SetFlyingKite(false);
    c.BlockInteractions(false);
    SuspendInput(false);
    c.Idle();
    // Three cases: without a configuration manager the value stays 1; with one that has no
    // gameplay data the built-in fallback's modifier is used; otherwise the configured one.
    float minutes = 1.f;
    if (GameConfigurationManager::Exists()) {
        const auto& gameplay = GameConfigurationManager::Instance().Gameplay();
        minutes = gameplay ? gameplay->KiteActivityModifier
                           : GameConfigurationManager::FallbackGameplay().KiteActivityModifier;
    }
    // Comes last, when she is already free and idle, so the activity is closed only after the
    // whole descent.
    if (TimeController::Exists()) {
        TimeController::Instance().EndActivity(&c, minutes);
    }
}

} // namespace nuppi
