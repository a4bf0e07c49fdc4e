/*
 * Runs the visit as a chain of delayed calls. A tap on a seat starts a walk and attaches four
 * listeners to the character; arrival locks input and movement and queues five steps counted from
 * that moment, the last of which, StandUp, queues the flush and the hand washing. currentToilet
 * and m_cameraPosition carry the seat and the camera's starting place from step to step. Once she
 * has sat down, the cancelling handlers no longer stop anything: they only detach listeners, and
 * the queued calls run on.
 */
#include "routine/bathroom/toilet_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/list_extensions.h"
#include "routine/bathroom/bathroom_fixtures.h"
#include "routine/livingroom/seat_view.h"
#include "world/actions/character_interactions.h"
#include "world/cameras/camera_behaviour.h"
#include "world/character/character_behaviour.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/narrator/narrator_manager.h"
#include "world/rooms/environment.h"

#include <cmath>

namespace nuppi {

namespace {

void SuspendWorldInput(bool suspend) {
    if (auto* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(suspend);
    }
}

Camera* MainCamera() {
    CameraManager* cameras = CameraManager::GetInstance();
    return cameras ? cameras->GetMainCamera() : nullptr;
}

// Turns the main camera's CameraBehaviour on or off; it is off during the slide so that the two do
// not both place the camera.
void FollowRooms(bool follow) {
    if (Camera* camera = MainCamera()) {
        if (auto* follower = camera->object().GetComponent<CameraBehaviour>()) {
            follower->SetEnabled(follow);
        }
    }
}

void Say(const VoiceOverItemReference& line) {
    if (NarratorManager* narrator = NarratorManager::GetInstance()) {
        narrator->StartDialog(line);
    }
}

} // namespace

void ToiletManager::Fields(FieldVisitor& v) {
    v("toilets", toilets);
    v("washHandsTap", washHandsTap);
    v("m_flushSFX", m_flushSFX);
    v("m_flushSource", m_flushSource);
}

// Looks the character up on first need and keeps it in a Ref; as long as none is found, each call
// tries again, so callers must check for null.
CharacterBehaviour* ToiletManager::Character() {
    if (!m_character.get()) {
        m_character = Ref<CharacterBehaviour>(CharacterBehaviour::GetInstance());
    }
    return m_character.get();
}

void ToiletManager::OnStart() {
    Character();
    for (const auto& r : toilets) {
        if (SeatView* seat = r.get()) {
            Ref<SeatView> ref(*seat);
            // The handler holds a Ref and checks it on each tap, rather than hold the raw pointer
            // of this loop.
            seat->OnClicked.Attach(this, [this, ref] {
                if (SeatView* s = ref.get()) {
                    SeatClicked(*s);
                }
            });
        }
    }
}

void ToiletManager::SeatClicked(SeatView& seat) {
    CharacterBehaviour* c = Character();
    SceneObject* front = seat.FrontPivot();
    if (!c || !front) {
        return;
    }
    // A second seat tapped on the way takes the place of the first.
    StopListening();
    currentToilet = Ref<SeatView>(seat);
    // Arrival is listened for before Move, in case she is already at the seat's front, and the
    // three cancelling events only after it, so that whatever Move itself raises cannot call off
    // the visit it starts.
    c->OnArrivedAtPosition.Attach(this, &ToiletManager::ArrivedAtSit);
    // A walk of the toilet's own, not the finger's: it starts whatever her walking lock says.
    c->Move(std::vector<Vec3>{front->position()});
    c->OnMoveToPosition.Attach(this, &ToiletManager::CancelSitting);
    c->OnChangedPath.Attach(this, &ToiletManager::PathChanged);
    c->OnCanceledMovement.Attach(this, &ToiletManager::CancelSitting);
}

// Uses m_character as it is, without a lookup: the listeners are attached only to a character that
// Character() has stored there.
void ToiletManager::StopListening() {
    if (CharacterBehaviour* c = m_character.get()) {
        c->OnArrivedAtPosition.Detach(this, &ToiletManager::ArrivedAtSit);
        c->OnMoveToPosition.Detach(this, &ToiletManager::CancelSitting);
        c->OnChangedPath.Detach(this, &ToiletManager::PathChanged);
        c->OnCanceledMovement.Detach(this, &ToiletManager::CancelSitting);
    }
}

void ToiletManager::CancelSitting(SceneObject&, Vec3, bool) {
    StopListening();
}

// Her way round the tub on the way is a new path to the same seat, not another walk: a detour
// keeps the seat's x and may end in front of the furniture instead of at the seat's front.
void ToiletManager::PathChanged(SceneObject& navigator, Vec3 destination, bool userInput) {
    SeatView* seat = currentToilet.get();
    SceneObject* front = seat ? seat->FrontPivot() : nullptr;
    // For a seat front at x 2.0, a detour ending at 2.05 is 0.05 off and keeps the visit, while
    // one ending at 2.3 cancels it. A path the user chose cancels even at the same x.
    if (!userInput && front && std::abs(destination.x - front->position().x) < kSameSeatWithin) {
        return;
    }
    CancelSitting(navigator, destination, userInput);
}

void ToiletManager::ArrivedAtSit(SceneObject&, Vec3) {
    CharacterBehaviour* c = Character();
    SeatView* seat = currentToilet.get();
    if (!c || !seat) {
        return;
    }
    // Arrived once is enough: a later arrival elsewhere is no visit.
    c->OnArrivedAtPosition.Detach(this, &ToiletManager::ArrivedAtSit);
    AnalyticsManager::Instance().BathroomToilet();
    SuspendWorldInput(true);
    c->AllowMovement(false);
    if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
        nuppi->SitOnCouch(seat->object());
    }
    // All five delays count from her arrival, not from each other: she speaks at 1 s, the camera
    // leaves at 2 and is out at 4, she speaks again at 4, it starts back at 7, and she stands up
    // at 9, just as its 2 s slide ends.
    CallLater("CharacterExcuseMeVoiceOver", kExcuseMeAfter,
              &ToiletManager::CharacterExcuseMeVoiceOver);
    CallLater("MoveCameraOut", kCameraOutAfter, &ToiletManager::MoveCameraOut);
    CallLater("CharacterUsingToiletVoiceOver", kUsingToiletAfter,
              &ToiletManager::CharacterUsingToiletVoiceOver);
    CallLater("MoveCameraBack", kCameraBackAfter, &ToiletManager::MoveCameraBack);
    CallLater("StandUp", kStandUpAfter, &ToiletManager::StandUp);
    log::Info("ToiletManager::ArrivedAtSit - Nuppi sits on the toilet.");
}

void ToiletManager::CharacterExcuseMeVoiceOver() {
    if (CharacterBehaviour* c = Character(); c && c->AudioClips()) {
        Say(c->AudioClips()->Bathroom.ToiletBegin);
    }
}

void ToiletManager::CharacterUsingToiletVoiceOver() {
    if (CharacterBehaviour* c = Character(); c && c->AudioClips()) {
        const VoiceSet& idles = c->AudioClips()->VoiceIdles;
        if (!idles.empty()) {
            Say(ListExtensions::Pick(idles));
        }
    }
}

Vec3 ToiletManager::CameraAway(Camera& camera) const {
    SeatView* seat = currentToilet.get();
    Bounds toilet;
    if (seat) {
        for (Renderer* r : seat->object().GetComponentsInChildren<Renderer>()) {
            toilet.Encapsulate(r->bounds());
        }
    }
    if (toilet.empty) {
        return kCameraAway;
    }
    // A wide screen still shows an edge of the toilet after the usual slide: slide on until the
    // whole of it is past the side of the view.
    SceneObject& o = camera.object();
    // The trial positions are set on the real camera, because WorldToViewportPoint is asked about
    // each of them in turn; the starting place is put back before returning.
    const Vec3 from = o.position();
    const Vec3 step = glm::normalize(kCameraAway) * kCameraAwayStep;
    auto inView = [&] {
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the corner: i = 5, binary 101, takes the largest x, the
            // smallest y and the largest z.
            const Vec3 corner((i & 1) ? toilet.max.x : toilet.min.x,
                              (i & 2) ? toilet.max.y : toilet.min.y,
                              (i & 4) ? toilet.max.z : toilet.min.z);
            const Vec3 v = camera.WorldToViewportPoint(corner);
            if (v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) {
                return true;
            }
        }
        return false;
    };
    Vec3 away = kCameraAway;
    // The first trial is 4 units out, the next 4.25, and so on. Should none of the 40 clear the
    // view, the last addition still counts and the result is 14 units: 4 + 40 * 0.25.
    for (int i = 0; i < kCameraAwaySteps; ++i) {
        o.SetPosition(from + away);
        if (!inView()) {
            break;
        }
        away += step;
    }
    o.SetPosition(from);
    return away;
}

void ToiletManager::MoveCameraOut() {
    Camera* camera = MainCamera();
    if (!camera) {
        return;
    }
    // MoveCameraBack slides to this saved place, so it must be read before the tween starts; the
    // follower then stays off until StandUp turns it on again.
    m_cameraPosition = camera->object().position();
    FollowRooms(false);
    Tweens::PlayTweenPosition(camera->object(), m_cameraPosition + CameraAway(*camera),
                              kCameraSlide, Tweens::EasingMode::outQuad);
}

void ToiletManager::MoveCameraBack() {
    if (Camera* camera = MainCamera()) {
        Tweens::PlayTweenPosition(camera->object(), m_cameraPosition, kCameraSlide,
                                  Tweens::EasingMode::outQuad);
    }
}

void ToiletManager::StandUp() {
    if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
        nuppi->StandUpFromSitting();
    }
    FollowRooms(true);
    if (CharacterBehaviour* c = Character(); c && c->AudioClips()) {
        Say(c->AudioClips()->Bathroom.ToiletEnd);
    }
    // Counted from her standing up: the flush comes 10.5 s after arrival and the sink at 11 s.
    CallLater("PlayFlushSfx", kFlushAfter, &ToiletManager::PlayFlushSfx);
    CallLater("WashHands", kWashHandsAfter, &ToiletManager::WashHands);
}

void ToiletManager::PlayFlushSfx() {
    AudioManager* audio = AudioManager::GetInstance();
    if (audio && m_flushSource.get() && m_flushSFX) {
        audio->PlaySound(m_flushSource.get(), m_flushSFX, false);
    }
    log::Info("ToiletManager::PlayFlushSfx - Flush.");
}

void ToiletManager::WashHands() {
    CharacterBehaviour* c = Character();
    // The qualified name is needed, since inside this class plain WashHands means the method.
    nuppi::WashHands* sink = washHandsTap.get();
    if (!c || !sink) {
        return;
    }
    // Both locks are lifted for this one call, so that they do not hold back the sink's click, and
    // set again right after it.
    c->BlockInteractions(false);
    SuspendWorldInput(false);
    sink->Clicked();
    c->BlockInteractions(true);
    SuspendWorldInput(true);
}

} // namespace nuppi
