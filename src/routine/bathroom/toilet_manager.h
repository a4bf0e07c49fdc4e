// A visit to the toilet: a tap on a seat sends Nuppi to sit on it; once she sits, she says she
// needs the toilet, the room camera slides politely away and back, she stands up, the toilet
// flushes and she goes on to wash her hands at the sink. Any other walk on her way there calls
// the visit off.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "routine/livingroom/seat_view.h"

#include <memory>
#include <vector>

namespace nuppi {

class AudioClip;
class AudioSource;
class Camera;
class CharacterBehaviour;
class WashHands;

class ToiletManager : public Component {
    NUPPI_COMPONENT(ToiletManager, Component)
public:
    static constexpr float kExcuseMeAfter = 1.f;
    static constexpr float kCameraOutAfter = 2.f;
    static constexpr float kUsingToiletAfter = 4.f;
    static constexpr float kCameraBackAfter = 7.f;
    static constexpr float kStandUpAfter = 9.f;
    static constexpr float kFlushAfter = 1.5f;
    static constexpr float kWashHandsAfter = 2.f;
    static constexpr float kCameraSlide = 2.f;
    // The camera looks away to this side, far enough that the toilet is out of view; where a
    // wide screen would still show some of it, on in steps until none shows.
    static constexpr Vec3 kCameraAway{-4.f, 0, 0};
    static constexpr float kCameraAwayStep = 0.25f;
    static constexpr int kCameraAwaySteps = 40;
    // A path change not of the finger's whose end lies this close to the seat's front along x is
    // a detour round furniture on the same walk.
    static constexpr float kSameSeatWithin = 0.1f;

    void Fields(FieldVisitor& v) override;

    void ArrivedAtSit(SceneObject& navigator, Vec3 position);
    void CancelSitting(SceneObject& navigator, Vec3 destination, bool userInput);
    void PathChanged(SceneObject& navigator, Vec3 destination, bool userInput);
    void CharacterExcuseMeVoiceOver();
    void MoveCameraOut();
    void CharacterUsingToiletVoiceOver();
    void MoveCameraBack();
    void StandUp();
    void PlayFlushSfx();
    void WashHands();

    SeatView* currentSeat() const { return currentToilet.get(); }

    // Scene settings.
    std::vector<Ref<SeatView>> toilets;
    Ref<nuppi::WashHands> washHandsTap;
    std::shared_ptr<AudioClip> m_flushSFX;
    Ref<AudioSource> m_flushSource;

protected:
    void OnStart() override;

private:
    Vec3 CameraAway(Camera& camera) const;
    void SeatClicked(SeatView& seat);
    void StopListening();
    CharacterBehaviour* Character();

    Ref<SeatView> currentToilet;
    Ref<CharacterBehaviour> m_character;
    Vec3 m_cameraPosition{0};
};

} // namespace nuppi
