// Mum in the hall on the first day. She stands by the kitchen's way until Uncle Wimble's first
// parcel has been opened (which opens the kitchen), turns her head to Nuppi while Nuppi is in the
// hall, smiles when Nuppi comes near, and now and then shifts into one of her idle moves. The
// kitchen itself is shut by the room manager; she only shows the child why.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <string>

namespace nuppi {

class Animator;
class EnvironmentManager;
class LookAtOverride;
class SceneObject;
class TutorialManager;
struct EnvironmentTransitionEventArgs;

class MumTutorialBlocker : public Component {
    NUPPI_COMPONENT(MumTutorialBlocker, Component)
public:
    // The figure's template.
    static constexpr const char* kTemplatePath = "Templates/Characters/TutorialMum";
    // Seconds between two smiles at least.
    static constexpr float SmileDelay = 20.f;
    // She smiles when Nuppi's x comes within this of hers on the downstairs side (or past her).
    static constexpr float kSmileReach = 2.f;
    // Seconds to the first idle move after Nuppi comes in, and between later ones.
    static constexpr float kFirstIdleMin = 5.f;
    static constexpr float kFirstIdleMax = 10.f;
    static constexpr float kNextIdleMin = 5.f;
    static constexpr float kNextIdleMax = 25.f;
    // A draw of 0..99 up to this picks the second idle move.
    static constexpr int kIdleBUpTo = 50;

    void Fields(FieldVisitor& v) override;

    SceneObject* figure() const { return m_instance.get(); }
    bool behaviourActive() const { return m_behaviourActive; }

    Ref<SceneObject> m_mainCharacter;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void DayStarted(int day);
    void FlagSet(const std::string& key, bool value);
    void BeginTransition(const EnvironmentTransitionEventArgs& args);
    void RemoveFigure();

    bool m_behaviourActive = false;
    Ref<SceneObject> m_instance;
    Ref<TutorialManager> m_tutorialManager;
    Ref<EnvironmentManager> m_environmentManager;
    Ref<Animator> m_animator;
    Ref<LookAtOverride> m_lookAt;
    float m_idleVariationTimer = 0;
    float m_smileTimer = 0;
    bool m_hookedClock = false;
};

} // namespace nuppi
