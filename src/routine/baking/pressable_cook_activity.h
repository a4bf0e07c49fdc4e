// The house kitchen's way into baking and out of it: the cake on the kitchen table that starts a
// bake behind a red cover (loading the baking scene on top of the house and taking Nuppi into its
// room), the return that runs the bake's end rules and gives the house back, and Mum, who stands
// in the kitchen whenever Nuppi is there. Beside it, the hanging spoons that clink when tapped.
#pragma once

#include "engine/scene/ref.h"
#include "world/interaction/pressable_object.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class AudioClip;
class AudioSource;
class Environment;
class EnvironmentManager;
class SceneObject;
class ScreenTransitionManager;
struct EnvironmentTransitionEventArgs;

class PressableCookActivity : public PressableObject {
    NUPPI_COMPONENT(PressableCookActivity, PressableObject)
public:
    static constexpr const char* kBakingScene = "ActivityBaking";
    static constexpr const char* kMumTemplate = "Templates/Characters/Mum";
    // Seconds.
    static constexpr float kEndAfterLastSlice = 5.f;
    static constexpr float kMummyIdleDelay = 1.5f;
    // Longest that Mum's greeting waits for whoever is speaking as she comes in.
    static constexpr float kMummyIdleLongestWait = 6.f;
    static constexpr float kSceneSettle = 0.01f;
    static constexpr float kDefaultControllerDelay = 0.1f;
    static constexpr float kExitLineDelay = 2.f;
    // A cover's action runs one second after it is asked for; a little more, and it never will.
    static constexpr float kPendingFade = 1.1f;

    void Fields(FieldVisitor& v) override;

    void Clicked() override;
    Routine StartActivity(ScreenTransitionManager* transition);
    void InvokeEndActivity();
    void EndActivity();
    void DefaultController();
    void AllowInput();
    void MummyIdle();
    // Her greeting once nobody is speaking: she does not talk over Nuppi or the narrator.
    Routine MummyGreetsWhenQuiet(std::shared_ptr<AudioClip> clip);

    // True from the start of a bake until the house is given back.
    bool Baking() const { return m_baking; }
    SceneObject* KitchenMum() const { return m_mum.get(); }

    Ref<Environment> m_previousEnv;
    std::string m_backgroundSound;
    Ref<EnvironmentManager> m_environmentManager;
    Ref<SceneObject> m_mumsPosition;
    Ref<Environment> m_kitchenEnvironment;
    std::vector<std::shared_ptr<AudioClip>> m_mumAudioClips;

protected:
    void OnStart() override;
    // The keyboard's 0 presses the cake (a press only, not a click).
    void OnFrame() override;

private:
    void OnBeginTransition(const EnvironmentTransitionEventArgs& args);
    void OnEndTransition();
    void ReturnToHouse();

    Ref<SceneObject> m_mum;
    bool m_baking = false;
    bool m_leaving = false;
    // Game time until which a requested start or return may still run.
    double m_startPendingUntil = -1;
    double m_returnPendingUntil = -1;
};

// The kitchen's hanging spoons: each tap clinks the next of their sounds, at most one every
// quarter of a second.
class KitchenSpoons : public PressableObject {
    NUPPI_COMPONENT(KitchenSpoons, PressableObject)
public:
    static constexpr float kClinkInterval = 0.25f;

    void Fields(FieldVisitor& v) override;
    void Clicked() override;

    Ref<AudioSource> m_audioSource;
    std::vector<std::shared_ptr<AudioClip>> m_audioClips;
    int m_index = 0;
    double m_intervalTimer = 0;
};

} // namespace nuppi
