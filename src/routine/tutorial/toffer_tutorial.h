// Toffer's first appearance. The first time Nuppi steps out into the front garden, whatever the
// day, the dog comes bounding across the lawn, barking, while Nuppi watches him; the world holds
// still until he has reached the far side. The spawn makes the dog at its own place and sends
// him to its target; the dog locks and unlocks the world himself, and is gone at the next room
// change.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <memory>
#include <vector>

namespace nuppi {

class Animator;
class AudioClip;
class AudioSource;
class EnvironmentManager;
class SceneObject;
class TutorialManager;
struct EnvironmentTransitionEventArgs;

class TofferTutorialBehaviour : public Component {
    NUPPI_COMPONENT(TofferTutorialBehaviour, Component)
public:
    static constexpr const char* kLockLog =
        "TofferTutorialBehaviour::Update - Locking Environment at {}";
    static constexpr const char* kUnlockLog =
        "TofferTutorialBehaviour::Update - Unlocking Environment at {}";
    // Seconds after the lock of the two barks.
    static constexpr float kFirstBark = 0.5f;
    static constexpr float kSecondBark = 2.5f;
    // How near the target counts as arrived.
    static constexpr float kArrival = 0.01f;

    void Fields(FieldVisitor& v) override;

    // Sets the target and starts the lock routine.
    void Run(SceneObject& target);
    void SetTarget(SceneObject& target) { m_target = Ref<SceneObject>(target); }
    void StartLock();
    bool locked() const { return m_locked; }

    float m_speed = 5.f; // units per second
    Ref<Animator> m_animator;
    Ref<AudioSource> m_audioSource;
    std::vector<std::shared_ptr<AudioClip>> m_barks;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    Routine LockRoutine();
    void Unlock();

    Ref<SceneObject> m_target;
    bool m_locked = false;
};

class TofferTutorialSpawn : public Component {
    NUPPI_COMPONENT(TofferTutorialSpawn, Component)
public:
    // The dog's template, and the room where he shows himself.
    static constexpr const char* kTemplatePath = "Templates/Characters/TutorialToffer";
    static constexpr const char* kHouseExterior = "NuppiHouseExterior";

    void Fields(FieldVisitor& v) override;

    SceneObject* dog() const { return m_instance.get(); }

    Ref<SceneObject> m_tofferTarget;

protected:
    void OnStart() override;

private:
    void BeginTransition(const EnvironmentTransitionEventArgs& args);
    void EndTransition();

    Ref<EnvironmentManager> m_environmentManager;
    Ref<TutorialManager> m_tutorialManager;
    Ref<SceneObject> m_instance;
};

} // namespace nuppi
