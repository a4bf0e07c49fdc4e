// The scooter. A tap sends Nuppi to it; there she jumps on and rides it wherever the child sends
// her, rolling along with its sound while she moves, until the child taps her: she jumps off and
// the scooter stays where she left it. Left out of view after a room change, it goes back to its
// own place. Riding costs no time of the day.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/scene_object.h"
#include "world/interaction/pressable_object.h"

namespace nuppi {

class AudioSource;
class CharacterBehaviour;

class ScooterView : public PressableObject {
    NUPPI_COMPONENT(ScooterView, PressableObject)
public:
    // Where the scooter sits under Nuppi while she rides, and how fast it gets there.
    static constexpr Vec3 kRidePosition{-0.436f, 0.2383527f, 0.374f};
    static constexpr float kRideTween = 0.25f;

    void Fields(FieldVisitor& v) override;

    void Clicked() override;
    void ArrivedAtScooter(SceneObject& navigator, Vec3 position);
    void CancelScooter(SceneObject& navigator, Vec3 destination, bool userInput);
    // Stops listening to her walk to the scooter and gives the house its input back.
    void EndApproach();
    void JumpOnScooter();
    void JumpOffScooter();
    void ScooterSound(SceneObject& navigator, Vec3 destination, bool userInput);
    void StopScooterAudio(SceneObject& navigator, Vec3 position);
    void StopScooterAudio(SceneObject& navigator, Vec3 destination, bool userInput);

    bool moved() const { return m_moved; }
    bool riding() const { return m_riding; }

    // Scene settings.
    Ref<SceneObject> m_pivot;
    Ref<AudioSource> scooterAudio;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ReturnHome();
    void ListenToApproach(bool listen);
    void ListenToRide(bool listen);
    CharacterBehaviour* Character() const;

    Ref<CharacterBehaviour> m_character;
    Ref<SceneObject> m_homeParent;
    Vec3 m_position{0};
    Vec3 m_eulerAngles{0};
    bool m_moved = false;
    bool m_riding = false;
    bool m_approaching = false;
    bool m_listeningToRoomChanges = false;
};

} // namespace nuppi
