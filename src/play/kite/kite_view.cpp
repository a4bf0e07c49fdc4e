/*
 * Runs a kite flight from the drop on the character to the landing. Lift restricts input and
 * starts two routines: Flight, which works out where the kite should drift, and ExtraString, which
 * draws the string. AfterFrame moves a reference object to that spot or to the finger; the missile
 * body takes the reference as its target and carries the kite's joint. Stop ends the flight, and
 * the delayed Down and RestartKite put parents, input and colliders back. The flags m_playing,
 * m_updatePosition and m_finishing tell these phases apart.
 */
#include "play/kite/kite_view.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/list_extensions.h"
#include "foundation/util/mathematiks.h"
#include "play/kite/missile_behaviour.h"
#include "routine/activity/activity_ui.h"
#include "world/actions/character_interactions.h"
#include "world/character/character_behaviour.h"
#include "world/drag/recipient.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/narrator/narrator_manager.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

#include <cmath>

namespace nuppi {

namespace {

using Ease = Tweens::EasingMode;

// Takes a pointer to member, so one function reads whichever cue the caller names. The result
// points into the configuration itself and is null when there is no audio configuration.
const MusicCue* Cue(MusicCue AudioConfiguration::* which) {
    GameConfigurationManager& config = GameConfigurationManager::Instance();
    config.Initialize();
    if (!config.Audio()) {
        return nullptr;
    }
    return &((*config.Audio()).*which);
}

// A missing or empty cue, or an empty track name, leaves the music that is playing as it is.
void PlayNextTrack(MusicCue AudioConfiguration::* which, float crossFade) {
    AudioManager* audio = AudioManager::GetInstance();
    const MusicCue* cue = Cue(which);
    if (audio == nullptr || cue == nullptr || cue->empty()) {
        return;
    }
    const std::string& track = ListExtensions::Next(*cue);
    if (!track.empty()) {
        audio->PlayBackgroundSound(track, crossFade);
    }
}

WorldInteractionManager* Router() {
    return WorldInteractionManager::GetInstance();
}

} // namespace

void KiteView::Fields(FieldVisitor& v) {
    DraggableObject::Fields(v);
    v("kiteAnimator", kiteAnimator);
    v("kitePositionReference", kitePositionReference);
    v("kiteJoint", kiteJoint);
    v("kiteJointsGroup", kiteJointsGroup);
    v("kiteHandler", kiteHandler);
    v("kiteRotationOffsetAngles", kiteRotationOffsetAngles);
    v("kiteMissileBehaviour", kiteMissileBehaviour);
    v("movementCollider", movementCollider);
    v("AudioSource", AudioSource);
    v("TakeOffClip", TakeOffClip);
    v("FlyingClip", FlyingClip);
    v("kiteEnvironment", kiteEnvironment);
    v("nuppiHand", nuppiHand);
    v("stringRoot", stringRoot);
    v("stringParent", stringParent);
}

// The part that flies is the missile body's object, not the object this component sits on; null
// when no body is set.
SceneObject* KiteView::FlyingKite() const {
    MissileBehaviour* body = kiteMissileBehaviour.get();
    return body ? &body->object() : nullptr;
}

void KiteView::OnStart() {
    DraggableObject::OnStart();
    if (SceneObject* end = stringRoot.get()) {
        // Flight hangs the string's end on the hand, so its home has to be known beforehand. A
        // parent set in the scene file wins over the actual one.
        if (!stringParent.get() && end->parent()) {
            stringParent = Ref<SceneObject>(*end->parent());
        }
        m_stringInitLocPos = end->localPosition();
    }
    if (!m_extraString.get()) {
        CreateExtraString();
        // Hidden until the ExtraString routine shows it for a flight.
        m_extraString->object().SetActive(false);
    }
    if (InputHandler* input = InputHandler::GetInstance()) {
        m_inputHandler = Ref<InputHandler>(*input);
    }
    if (CharacterBehaviour* c = CharacterBehaviour::GetInstance()) {
        // Kept for DroppedOn, which compares the drop against it.
        if (auto* r = c->object().GetComponent<Recipient>()) {
            m_nuppiRecipient = Ref<Recipient>(*r);
            AddSpecifiedRecipient(*r);
        }
    }
    OnDroppedOnRecipient.Attach(this, &KiteView::DroppedOn);
    // Flight puts the joint under the missile body; Down and RestartKite need this parent to bring
    // it back.
    if (SceneObject* joint = kiteJoint.get(); joint && joint->parent()) {
        m_kiteJointParent = Ref<SceneObject>(*joint->parent());
    }
    // The rest pose of the group, and of the handle below, is recorded before any flight so that
    // Down can restore it.
    if (SceneObject* group = kiteJointsGroup.get()) {
        m_groupLocalPosition = group->localPosition();
        m_groupLocalEuler = group->localEulerAngles();
    }
    if (SceneObject* handle = kiteHandler.get()) {
        m_handlerLocalPosition = handle->localPosition();
        m_handlerLocalEuler = handle->localEulerAngles();
    }
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        rooms->BeginTransition.Attach(this, &KiteView::RoomChangeBegun);
    }
}

// The input handler, the character and the room manager are separate objects that can outlive the
// kite, so their events must let go of it first.
void KiteView::OnDestroy() {
    ListenToFinger(false);
    ListenToWalks(false);
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        rooms->BeginTransition.Detach(this, &KiteView::RoomChangeBegun);
    }
    DraggableObject::OnDestroy();
}

void KiteView::CreateExtraString() {
    SceneObject& line = world().CreateObject("ExtraString");
    auto& renderer = line.AddComponent<LineRenderer>();
    renderer.positions = {Vec3(0), Vec3(0)};
    // ExtraString writes world positions into the line, so it must not be drawn relative to its
    // own object.
    renderer.useWorldSpace = true;
    renderer.startWidth = kStringWidth;
    renderer.endWidth = kStringWidth;
    // The line fades along its length: clear at the string's parent, which ExtraString writes as
    // the first point, and three quarters opaque at the string's end.
    renderer.startColor = Color{0.75f, 0.75f, 0.75f, 0.f};
    renderer.endColor = Color{0.75f, 0.75f, 0.75f, 0.75f};
    m_extraString = Ref<LineRenderer>(renderer);
}

void KiteView::RoomChangeBegun(const EnvironmentTransitionEventArgs& args) {
    // The kite can be touched only if the room being entered is its own. The null test matters
    // because an unset kiteEnvironment would otherwise match an event without a room.
    SetOwnCollider(args.Environment != nullptr && args.Environment == kiteEnvironment.get());
}

void KiteView::SetOwnCollider(bool on) {
    if (auto* own = object().GetComponent<Collider>()) {
        own->SetEnabled(on);
    }
}

// --- Taking off ---

void KiteView::DroppedOn(Recipient* recipient) {
    // The null test comes first because m_nuppiRecipient is null too when no character was found,
    // and the two would compare equal.
    if (recipient == nullptr || recipient != m_nuppiRecipient.get()) {
        return;
    }
    SceneObject& kite = object();
    Vec3 p = kite.position();
    // Only the height changes: a kite let go at (2, 1.4, 3) over a recipient standing at height 0
    // ends at (2, 0, 3).
    p.y = recipient->object().position().y;
    kite.SetPosition(p);
    if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
        // The arrival is reported straight after the start, since the kite was dropped on her and
        // there is no way left to walk.
        nuppi->GoPlayWithKite(kite);
        nuppi->ArrivedAtKite(kite, kite.position());
    }
}

// Begins the run-up. The kite itself rises only when Flight's wait is over; until then m_playing
// stays false, which is how Stop tells an early end from a real landing.
void KiteView::Lift() {
    AnalyticsManager::Instance().KiteBeginActivity();
    // Detached so that the reference can travel through the world without following the kite's own
    // object.
    if (SceneObject* reference = kitePositionReference.get()) {
        reference->SetParent(nullptr, true);
    }
    if (Animator* a = kiteAnimator.get()) {
        a->SetTrigger("Lift");
    }
    m_finishing = false;
    // The handle is kept because Stop has to end this routine if it is called during the run-up.
    m_flightRoutine = StartRoutine(Flight());
    StartRoutine(ExtraString());
    SetOwnCollider(false);
    if (WorldInteractionManager* router = Router()) {
        // During the flight only the character can be pressed. Without one the list is passed on
        // empty. Down lifts the restriction.
        auto only = std::make_shared<WorldInteractionManager::PressableList>();
        if (CharacterBehaviour* c = CharacterBehaviour::GetInstance()) {
            if (auto* her = c->object().GetComponent<PressableObject>()) {
                only->push_back(Ref<PressableObject>(*her));
            }
        }
        router->RestrictInput(only);
    }
    ListenToWalks(true);
    if (Collider* body = movementCollider.get()) {
        body->SetEnabled(false);
    }
    // Scheduled under a name, so that Stop can cancel it before the button appears.
    CallLater("StopButton", kStopButtonAfter, &KiteView::StopButton);
    log::Info("KiteView::Lift - The run-up begins.");
}

void KiteView::StopButton() {
    log::Info("KiteView::StopButton - The cancel button is offered.");
    if (ActivityUI* ui = ActivityUI::GetInstance()) {
        // The button goes through CharacterInteractions, the same way as a kite let go low on the
        // screen, instead of calling Stop here.
        ui->ShowUI([] {
            if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
                nuppi->StopPlayingWithKite();
            }
        });
        ui->ShowButtonCancel(true);
    }
}

void KiteView::FadeInAmbient() {
    // The member AudioSource hides the class of the same name, so the type needs its namespace.
    if (nuppi::AudioSource* source = AudioSource.get()) {
        // FadeOutAmbient leaves the source at volume 0 after a flight, so a second flight would be
        // silent without this.
        source->volume = 1.f;
        if (AudioManager* audio = AudioManager::GetInstance()) {
            audio->PlaySound(source, FlyingClip, true);
        }
    }
}

// The flag makes repeated calls harmless: Down and OnDestroy can both ask to stop, and a handler
// is neither attached nor detached twice. It changes only once a character is found.
void KiteView::ListenToWalks(bool listen) {
    if (listen == m_listeningToWalks) {
        return;
    }
    CharacterBehaviour* c = CharacterBehaviour::GetInstance();
    if (c == nullptr) {
        return;
    }
    m_listeningToWalks = listen;
    using Arrived = void (KiteView::*)(SceneObject&, Vec3);
    using Cancelled = void (KiteView::*)(SceneObject&, Vec3, bool);
    if (listen) {
        c->OnMoveToPosition.Attach(this, &KiteView::Move);
        // StoppedMoving has two overloads, one for arriving and one for a cancelled walk; the
        // casts pick the one that fits each event.
        c->OnArrivedAtPosition.Attach(this, static_cast<Arrived>(&KiteView::StoppedMoving));
        c->OnCanceledMovement.Attach(this, static_cast<Cancelled>(&KiteView::StoppedMoving));
    } else {
        c->OnMoveToPosition.Detach(this, &KiteView::Move);
        c->OnArrivedAtPosition.Detach(this, static_cast<Arrived>(&KiteView::StoppedMoving));
        c->OnCanceledMovement.Detach(this, static_cast<Cancelled>(&KiteView::StoppedMoving));
    }
}

void KiteView::ListenToFinger(bool listen) {
    InputHandler* input = m_inputHandler.get();
    if (listen == m_listeningToFinger || input == nullptr) {
        // Without an input handler nothing can be attached, so the flag stays false whatever was
        // asked for.
        m_listeningToFinger = listen && input != nullptr;
        return;
    }
    m_listeningToFinger = listen;
    if (listen) {
        input->OnPressed.Attach(this, &KiteView::PlayingPress);
        input->OnReleased.Attach(this, &KiteView::PlayingRelease);
        input->OnDragged.Attach(this, &KiteView::PlayingDrag);
    } else {
        input->OnPressed.Detach(this, &KiteView::PlayingPress);
        input->OnReleased.Detach(this, &KiteView::PlayingRelease);
        input->OnDragged.Detach(this, &KiteView::PlayingDrag);
    }
}

void KiteView::Move(SceneObject&, Vec3, bool) {
    m_moving = true;
    // A full gap is set at the start of each walk, so short walks pass without a line.
    m_moveExcitementTimer = kExcitementGap;
}

void KiteView::StoppedMoving(SceneObject&, Vec3) {
    m_moveEncouragementTimer = kEncouragementAfterWalk;
    m_moving = false;
}

// Unlike an arrival, a cancelled walk does not restart the encouragement countdown. That countdown
// runs on while she walks, so a line may follow at once.
void KiteView::StoppedMoving(SceneObject&, Vec3, bool) {
    m_moving = false;
}

// Waits out the run-up, sets up the flying parts, then loops once a frame until Stop clears
// m_playing. The loop only computes m_desiredPosition; AfterFrame does the moving.
Routine KiteView::Flight() {
    ListenToFinger(true);
    MissileBehaviour* body = kiteMissileBehaviour.get();
    SceneObject* joint = kiteJoint.get();
    if (body && joint) {
        body->object().SetPositionAndRotation(joint->position(), Quat(1, 0, 0, 0));
    }
    co_await Seconds(kRunUp);

    // Take-off.
    if (AudioManager* audio = AudioManager::GetInstance()) {
        audio->PlaySound(AudioSource.get(), TakeOffClip, false);
    }
    PlayNextTrack(&AudioConfiguration::Kite, kMusicCrossFade);
    CallLater("FadeInAmbient", kAmbientAfter, &KiteView::FadeInAmbient);
    m_playing = true;
    m_startTime = world().time().time;
    SceneObject* reference = kitePositionReference.get();
    // Fetched again because the objects may have gone during the wait.
    body = kiteMissileBehaviour.get();
    joint = kiteJoint.get();
    if (reference && joint) {
        reference->SetPositionAndRotation(joint->position() + kRiseOffset, joint->rotation());
    }
    // From here on AfterFrame moves the reference. The loop below sets a first desired position
    // before the routine next gives up control.
    m_updatePosition = true;
    m_movementFactor = 0;
    if (body && joint) {
        SceneObject& steering = body->object();
        // The body is freed and placed at the joint before the joint becomes its child, so the
        // kite does not jump when it changes parents.
        steering.SetParent(nullptr, true);
        steering.SetPositionAndRotation(joint->position(), Quat(1, 0, 0, 0));
        joint->SetParent(&steering, true);
        if (reference) {
            // The target is set only when the rise is over; until then the tween alone moves the
            // body and steering would pull against it. The Refs cover a body or reference that is
            // destroyed on the way.
            Ref<MissileBehaviour> steer(*body);
            Ref<SceneObject> goal(*reference);
            Tweens::PlayTweenPosition(steering, reference->position(), 0.f, kRiseTween,
                                      Ease::outQuad, [steer, goal] {
                                          if (MissileBehaviour* b = steer.get(); b && goal.get()) {
                                              b->m_target = goal;
                                          }
                                      });
        }
    }
    if (SceneObject* end = stringRoot.get(); end && nuppiHand.get()) {
        // The string's end now follows the hand, while stringParent stays with the kite;
        // ExtraString draws the line between the two.
        end->SetParent(nuppiHand.get(), false);
        end->SetLocalPosition(Vec3(0));
    }
    m_moveEncouragementTimer = kFirstEncouragement;
    log::Info("KiteView::Flight - The kite takes off.");

    while (m_playing) {
        const float dt = world().time().deltaTime;
        m_moveExcitementTimer -= dt;
        // Lines of excitement repeat every kExcitementGap seconds for as long as she walks.
        if (m_moving && m_moveExcitementTimer <= 0) {
            Speak(world().random().Value());
            m_moveExcitementTimer = kExcitementGap;
        }
        m_moveEncouragementTimer -= dt;
        // The countdown runs during walks as well, but the line is held back until she stands
        // still. The next gap is random, so the reminders do not come in a fixed beat.
        if (!m_moving && m_moveEncouragementTimer <= 0) {
            Encourage();
            m_moveEncouragementTimer =
                world().random().Range(kEncouragementMin, kEncouragementMax) +
                kEncouragementAfterWalk;
        }
        // Seconds since take-off, held at kSteadyBlend, so the pull towards the swing grows from
        // nothing to a steady strength.
        m_tweenProgress =
            std::clamp(static_cast<float>(world().time().time - m_startTime), 0.f, kSteadyBlend);
        // The factor takes kSwingRate seconds to go from 0 to 1 or back, so the swing widens and
        // narrows smoothly when she starts or stops. It can pass either end by at most one frame's
        // step.
        if (m_moving && m_movementFactor < 1) {
            m_movementFactor += dt / kSwingRate;
        } else if (!m_moving && m_movementFactor > 0) {
            m_movementFactor -= dt / kSwingRate;
        }
        const Vec2 size = Graphics::screenSize();
        const int w = static_cast<int>(size.x);
        const int h = static_cast<int>(size.y);
        const float t = static_cast<float>(world().time().time);
        // Whole pixels on purpose: the swing's width and centre are a third and a half of the
        // screen's width in whole pixels.
        const int third = w / 3;
        const int half = w / 2;
        // On a screen of 1000 by 500, third is 333 and half is 500. Standing still, with factor 0,
        // the kite sways 33 pixels to either side of 500 at height 350; in full walk, with factor
        // 1, it sways 366 pixels at height 450.
        const Vec2 flight{std::sin(t) * (m_movementFactor + 0.1f) * static_cast<float>(third) +
                              static_cast<float>(half),
                          m_movementFactor * 0.2f * static_cast<float>(h) +
                              0.7f * static_cast<float>(h)};
        const Vec3 p = Mathematiks::FindPointInScreenBasedOnDepth(kFlightDepth, flight);
        if (MissileBehaviour* b = kiteMissileBehaviour.get()) {
            const Vec3 at = b->object().position();
            const float k = 0.5f * m_tweenProgress;
            // The goal is only part of the way from the body to the swing point, and the squared
            // weight makes it start gently: a progress of 0.5 gives 0.0625 of the way, a progress
            // of 1 gives 0.25.
            m_desiredPosition = at + k * k * (p - at);
        }
        co_await NextFrame();
    }
    ListenToFinger(false);
    m_updatePosition = false;
}

// One draw decides both the set and the way of choosing from it: above kFlyingLineChance a picked
// line about the flying kite, otherwise the next giggle in turn.
void KiteView::Speak(float draw) {
    CharacterBehaviour* c = CharacterBehaviour::GetInstance();
    NarratorManager* narrator = NarratorManager::GetInstance();
    if (c == nullptr || c->AudioClips() == nullptr || narrator == nullptr) {
        return;
    }
    const VoiceSet& set =
        draw > kFlyingLineChance ? c->AudioClips()->Toys.KiteFlying : c->AudioClips()->VoiceGiggles;
    if (set.empty()) {
        return;
    }
    narrator->StartDialog(draw > kFlyingLineChance ? ListExtensions::Pick(set) : NextLine(set));
}

void KiteView::Encourage() {
    CharacterBehaviour* c = CharacterBehaviour::GetInstance();
    NarratorManager* narrator = NarratorManager::GetInstance();
    if (c == nullptr || c->AudioClips() == nullptr || narrator == nullptr) {
        return;
    }
    const VoiceSet& set = c->AudioClips()->Toys.KiteFalls;
    // With two or more lines the first two are spoken as one dialog; a single line is spoken
    // alone, and an empty set stays silent.
    if (set.size() >= 2) {
        narrator->StartDialog(LineAt(set, 0), LineAt(set, 1));
    } else if (!set.empty()) {
        narrator->StartDialog(LineAt(set, 0));
    }
}

// Runs until Down clears the flag and not merely until Stop, so the string is still drawn while
// the kite is pulled down to the hand.
Routine KiteView::ExtraString() {
    m_renderingExtraString = true;
    LineRenderer* line = m_extraString.get();
    if (line) {
        line->object().SetActive(true);
    }
    while (m_renderingExtraString) {
        // Read anew each frame, since any of the three can be destroyed while the routine waits;
        // the line then keeps its last points.
        line = m_extraString.get();
        SceneObject* from = stringParent.get();
        SceneObject* to = stringRoot.get();
        if (line && from && to) {
            line->positions = {from->position(), to->position()};
        }
        co_await NextFrame();
    }
    if (LineRenderer* l = m_extraString.get()) {
        l->object().SetActive(false);
    }
}

// --- The finger ---

void KiteView::PlayingPress(Vec2 point) {
    // Until it has taken off there is nothing in the sky to grab.
    if (!m_playing || m_finishing) {
        return;
    }
    // Only a press higher than kGrabArea of the screen's height takes hold of the kite.
    if (point.y <= kGrabArea * Graphics::screenSize().y) {
        return;
    }
    if (CharacterBehaviour* c = CharacterBehaviour::GetInstance()) {
        // The finger that holds the kite must not send her walking as well.
        c->AllowMovement(false);
    }
    m_draggingKitePosition = Mathematiks::FindPointInScreenBasedOnDepth(kGrabDepth, point);
    m_draggingKite = true;
}

void KiteView::PlayingDrag(Vec2 point, Vec2) {
    // Drags that did not begin with a grab are left to others.
    if (!m_draggingKite) {
        return;
    }
    Vec3 p = Mathematiks::FindPointInScreenBasedOnDepth(kGrabDepth, point);
    // Keeps the kite from being dragged down below kGrabMinHeight, however low the finger goes.
    p.y = std::max(p.y, kGrabMinHeight);
    m_draggingKitePosition = p;
}

void KiteView::PlayingRelease(Vec2 point) {
    if (!m_draggingKite) {
        return;
    }
    m_draggingKite = false;
    if (CharacterBehaviour* c = CharacterBehaviour::GetInstance()) {
        c->AllowMovement(true);
    }
    // Letting go near the bottom of the screen ends the game; anywhere higher the kite drifts back
    // into its swing.
    if (point.y < kLetGoLow * Graphics::screenSize().y) {
        if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
            nuppi->StopPlayingWithKite();
        }
    }
}

void KiteView::AfterFrame() {
    DraggableObject::AfterFrame();
    if (m_updatePosition) {
        if (SceneObject* reference = kitePositionReference.get()) {
            // A held kite's reference jumps straight to the finger. Otherwise it covers a share of
            // the remaining way each frame, so it moves fast when far off and slows as it gets
            // near.
            if (m_draggingKite) {
                reference->SetPosition(m_draggingKitePosition);
            } else {
                reference->SetPosition(Lerp(reference->position(), m_desiredPosition,
                                            world().time().deltaTime * kFollow));
            }
        }
    }
    // The joint is pinned to the missile body also between Stop and Down, when the reference no
    // longer moves but the body is still being pulled to the hand.
    if (m_updatePosition || m_finishing) {
        if (SceneObject* joint = kiteJoint.get()) {
            joint->SetLocalPosition(Vec3(0));
            joint->SetLocalEulerAngles(kiteRotationOffsetAngles);
        }
    }
}

// --- Coming down ---

void KiteView::Stop() {
    if (WorldInteractionManager* router = Router()) {
        router->SetSuspendInput(true);
    }
    if (ActivityUI* ui = ActivityUI::GetInstance()) {
        ui->ShowButtonCancel(false);
    }
    log::Info("Stop()");
    // A stop before the kite is up puts it away for good: the run-up, the cancel button and the
    // flying sound still waiting must not come after it.
    if (!m_playing) {
        StopRoutine(m_flightRoutine);
    }
    CancelCall("StopButton");
    // The flying sound is scheduled at take-off, so a stop soon after it would otherwise start the
    // sound on a kite that is coming down.
    CancelCall("FadeInAmbient");
    // Keeps the joint pinned in AfterFrame and makes PlayingPress refuse new grabs until Down.
    m_finishing = true;
    m_draggingKite = false;
    if (MissileBehaviour* body = kiteMissileBehaviour.get()) {
        // The body is told to stop before the tween takes over its position, so the two do not
        // compete.
        body->Stop();
        CharacterBehaviour* c = CharacterBehaviour::GetInstance();
        if (SceneObject* hand = c ? c->HandPivotLeft.get() : nullptr) {
            Tweens::PlayTweenPosition(body->object(), *hand, kPullDown, Ease::inQuad);
        }
    }
    // A flight already in the air is not cut off: its loop sees this flag on the next frame,
    // leaves, and lets go of the finger events.
    m_playing = false;
    m_updatePosition = false;
    // The delay leaves time for the pull towards the hand before the parts change parents.
    CallLater("Down", kDownAfter, &KiteView::Down);
}

// Undoes what Lift and Flight set up. It also runs after a stop during the run-up, when some parts
// were never moved, so each step checks its own objects.
void KiteView::Down() {
    AnalyticsManager::Instance().CompleteActivity();
    log::Info("Down()");
    FadeOutAmbient();
    SceneObject* joint = kiteJoint.get();
    MissileBehaviour* body = kiteMissileBehaviour.get();
    if (joint && m_kiteJointParent.get()) {
        joint->SetParent(m_kiteJointParent.get(), true);
    }
    if (body) {
        body->object().SetParent(&object(), true);
    }
    if (SceneObject* group = kiteJointsGroup.get()) {
        // The group gets its rest pose first, then the handle is put back under it with the local
        // pose saved in OnStart.
        group->SetLocalPosition(m_groupLocalPosition);
        group->SetLocalEulerAngles(m_groupLocalEuler);
        if (SceneObject* handle = kiteHandler.get()) {
            handle->SetParent(group, false);
            handle->SetLocalPosition(m_handlerLocalPosition);
            handle->SetLocalEulerAngles(m_handlerLocalEuler);
        }
    }
    // The joint is back under its own parent, so AfterFrame must stop forcing its local pose.
    m_finishing = false;
    if (SceneObject* end = stringRoot.get(); end && stringParent.get()) {
        // Takes the string's end off the hand and back to the place saved in OnStart.
        end->SetParent(stringParent.get(), false);
        end->SetLocalPosition(m_stringInitLocPos);
    }
    // Ends the ExtraString routine, which hides the line as it leaves its loop.
    m_renderingExtraString = false;
    if (Animator* a = kiteAnimator.get()) {
        a->SetTrigger("Down");
    }
    m_playing = false;
    if (WorldInteractionManager* router = Router()) {
        router->UnrestrictInput();
    }
    ListenToWalks(false);
    // The kite's own collider is left to RestartKite; only the movement collider comes back right
    // away.
    CallLater("RestartKite", kRestartAfter, &KiteView::RestartKite);
    if (Collider* c = movementCollider.get()) {
        c->SetEnabled(true);
    }
}

void KiteView::FadeOutAmbient() {
    if (nuppi::AudioSource* source = AudioSource.get()) {
        Ref<nuppi::AudioSource> ref(*source);
        // The source is stopped only when the fade is done, as stopping it now would cut the sound
        // off. The Ref covers a source destroyed meanwhile.
        Tweens::PlayTweenVolume(*source, 0.f, kAmbientFadeOut, Ease::inQuad, [ref] {
            if (nuppi::AudioSource* s = ref.get()) {
                s->Stop();
            }
        });
    }
    PlayNextTrack(&AudioConfiguration::Environment, kMusicCrossFade);
}

// Turns on the collider that Lift switched off, so the kite can be picked up again. The parents
// are set once more as in Down, which changes nothing where they are already right.
void KiteView::RestartKite() {
    SetOwnCollider(true);
    if (SceneObject* joint = kiteJoint.get(); joint && m_kiteJointParent.get()) {
        joint->SetParent(m_kiteJointParent.get(), true);
    }
    if (MissileBehaviour* body = kiteMissileBehaviour.get()) {
        body->object().SetParent(&object(), true);
    }
    log::Info("KiteView::RestartKite - The kite is ready again.");
}

} // namespace nuppi
