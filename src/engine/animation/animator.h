// Animator: plays an animation controller (animator_controller.h) on the objects of its object's
// subtree, bound by node name. Game code drives it through the controller's parameters (triggers,
// ints, floats, bools), or plays and cross-fades states directly, and reads back which state each
// layer plays. Cross-fades blend poses, so no state change pops. Clip events reach every enabled
// component on the animator's object that is an AnimationEventReceiver; every event whose time was
// passed fires, in order, however fast the animator runs.
//
// Calls on an animator that is disabled or on an inactive object change nothing, and unknown
// parameters or states are ignored with one warning each.
#pragma once

#include "engine/animation/animation_system.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/pose.h"

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace nuppi {

// One clip event as delivered.
struct AnimationEvent {
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
    float time = 0;        // seconds into the clip
    std::string stateName; // the state whose clip sent it
    int layer = 0;
};

// Implemented by components that take clip events (a snail's crawl pushes, a landing).
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

// What a layer plays.
struct AnimatorStateInfo {
    std::string name;         // empty when there is none
    float normalizedTime = 0; // counts on past 1: 2.5 is halfway through the third loop
    float length = 0;         // seconds of one pass at the state's own speed
    bool loop = false;
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator : public AnimationPlayer {
    NUPPI_COMPONENT(Animator, AnimationPlayer)
public:
    // The controller the scene file names; assigning it directly equals SetController.
    std::shared_ptr<AnimatorController> controller;
    float speed = 1; // multiplies every state's speed

    // Installs another controller (nullptr: none). Parameters that both have, by name and kind,
    // keep their values; every layer starts in its default state, blended from the pose shown.
    void SetController(std::shared_ptr<AnimatorController> next);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetBool(const std::string& name, bool value);
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    bool GetBool(const std::string& name) const; // also reads whether a trigger is set
    bool HasParameter(const std::string& name) const;

    // Starts a state at once (no blend). layer -1: the first layer holding that state name.
    // normalizedTime below 0 starts from the beginning.
    void Play(const std::string& state, int layer = -1, float normalizedTime = -1);
    // Blends into a state over duration seconds.
    void CrossFade(const std::string& state, float duration, int layer = -1,
                   float normalizedTime = 0);

    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    int layerCount() const { return static_cast<int>(m_layers.size()); }
    int GetLayerIndex(const std::string& name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Binds the clips again (after the object's subtree changed: clothes put on, a model swapped).
    void Rebind();

    void Advance(float dt) override;
    void Fields(FieldVisitor& v) override;

private:
    struct Playing {
        int state = -1;
        double time = 0; // seconds into the state, counting on past each loop
        double previous = 0;
    };
    struct LayerRun {
        float weight = 1;
        Playing current, next;
        bool inTransition = false;
        bool interruptible = false;
        bool fromSnapshot = false; // the fade starts from a frozen pose (an interrupted fade)
        float fade = 0, fadeDuration = 0;
        Pose snapshot, output;
        std::vector<bool> nodeMask, weightMask;
    };
    struct ParameterValue {
        AnimatorController::ParameterType type;
        float number = 0;
        bool flag = false;
    };

    bool Usable(const char* what) const;
    void EnsureController();
    void EnsureBound();
    void Install(std::shared_ptr<AnimatorController> next);
    ParameterValue* Param(const std::string& name, const char* what);
    const ParameterValue* FindParam(const std::string& name) const;
    // By the place the controller found for it, or by name where it found none.
    const ParameterValue* FindParam(int index, const std::string& name) const;
    void Warn(const std::string& what) const;
    const AnimatorController::State* StateOf(int layer, const Playing& p) const;
    float EffectiveSpeed(const AnimatorController::State& s) const;
    void AdvanceState(int layer, Playing& p, double dt, std::vector<AnimationEvent>& events);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    bool ExitReached(int layer, const AnimatorController::Transition& t) const;
    void CheckTransitions(int layer);
    void Start(int layer, int state, float duration, float normalizedTime, bool interruptible);
    void SampleState(int layer, const Playing& p, Pose& pose) const;
    AnimatorStateInfo Info(int layer, const Playing& p) const;
    int LayerOfState(const std::string& state, int layer) const;
    void Deliver(const std::vector<AnimationEvent>& events);

    std::shared_ptr<AnimatorController> m_installed;
    std::vector<ParameterValue> m_params;
    std::vector<LayerRun> m_layers;
    PoseTargets m_targets;
    std::vector<std::vector<BoundClip>> m_clips; // per layer, per state
    bool m_bound = false;
    Pose m_lastPose;
    bool m_havePose = false;
    Pose m_swapFrom; // the pose shown when the controller was swapped
    float m_swapFade = 0;
    // Working poses of a step, kept so that a steady step allocates nothing.
    Pose m_pose, m_layerPose, m_intoPose;
    mutable std::set<std::string> m_warned;
};

} // namespace nuppi
