/*
 * Starts an animation when an object is operated, then hands the operation to the base class for
 * its events and children. Both classes fall back on the player or controller of their own object
 * at start. In PressableAnimator the index m_currentState names the state to play next: PlayState
 * wraps it, sends the name through Request and advances it. Request also schedules FinishEvent,
 * which PressableAnimation does not do.
 */
#include "world/interaction/pressable_animations.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"

namespace nuppi {

// --- PressableAnimation ---

void PressableAnimation::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_animation", m_animation);
}

void PressableAnimation::OnStart() {
    if (!m_animation) {
        if (auto* own = object().GetComponent<Animation>()) {
            m_animation = Ref<Animation>(*own);
        }
    }
    PlayDefault();
}

void PressableAnimation::PlayDefault() {
    if (Animation* player = m_animation.get()) {
        player->Play();
    }
}

void PressableAnimation::Pressed() {
    PlayDefault();
    PressableObject::Pressed();
}

void PressableAnimation::Released() {
    PressableObject::Released();
}

// --- PressableAnimator ---

void PressableAnimator::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_playType", m_playType);
    v("m_animator", m_animator);
    v("m_states", m_states);
    v("m_currentState", m_currentState);
    v("m_playOnPress", m_playOnPress);
    v("m_playOnRelease", m_playOnRelease);
    v("m_playOnClicked", m_playOnClicked);
    v("m_playOnHoverEnter", m_playOnHoverEnter);
    v("m_playOnHoverExit", m_playOnHoverExit);
    v("m_resetTriggerOnPress", m_resetTriggerOnPress);
    v("m_playOnAwake", m_playOnAwake);
    v("m_delay", m_delay);
}

void PressableAnimator::OnStart() {
    if (!m_animator) {
        if (auto* own = object().GetComponent<Animator>()) {
            m_animator = Ref<Animator>(*own);
        }
    }
    // Calls PlayState directly, so m_delay does not hold back this first animation.
    if (m_playOnAwake) {
        PlayState();
    }
}

void PressableAnimator::Request(const std::string& name) {
    Animator* animator = m_animator.get();
    // Without a controller no finish is scheduled either, yet PlayState still advances the index.
    if (!animator) {
        return;
    }
    if (m_playType == PlayType::Trigger) {
        animator->SetTrigger(name);
    } else {
        animator->Play(name);
    }
    float length = animator->GetCurrentStateInfo(0).length;
    CallLater("FinishEvent", length, &PressableObject::FinishEvent);
}

void PressableAnimator::PlayState() {
    if (m_states.empty()) {
        return;
    }
    // With the names "Open" and "Close" the index runs 0, 1, 2; at 2 it equals the size and wraps
    // to 0, so the third call plays "Open" again. A negative index from the scene data also
    // becomes 0.
    if (m_currentState < 0 || m_currentState >= static_cast<int>(m_states.size())) {
        m_currentState = 0;
    }
    // Copied: the request may run scene code that edits the list.
    std::string name = m_states[static_cast<size_t>(m_currentState)];
    Request(name);
    ++m_currentState;
}

void PressableAnimator::InvokePlayState() {
    if (m_delay > 0) {
        // The name is picked when the delay ends, not now, so whatever moves m_currentState in
        // between changes what is played.
        CallLater("PlayState", m_delay, &PressableAnimator::PlayState);
    } else {
        PlayState();
    }
}

void PressableAnimator::ResetTrigger() {
    if (m_states.empty()) {
        return;
    }
    if (m_currentState < 0 || m_currentState >= static_cast<int>(m_states.size())) {
        m_currentState = 0;
    }
    if (m_resetTriggerOnPress && m_playType == PlayType::Trigger) {
        if (Animator* animator = m_animator.get()) {
            animator->ResetTrigger(m_states[static_cast<size_t>(m_currentState)]);
        }
    }
}

void PressableAnimator::Pressed() {
    // Has to come before InvokePlayState: it clears the trigger that PlayState is about to set,
    // and would otherwise undo the new request.
    ResetTrigger();
    if (m_playOnPress) {
        InvokePlayState();
    }
    PressableObject::Pressed();
}

void PressableAnimator::Released() {
    if (m_playOnRelease) {
        InvokePlayState();
    }
    PressableObject::Released();
}

void PressableAnimator::Clicked() {
    ResetTrigger();
    if (m_playOnClicked) {
        InvokePlayState();
    }
    PressableObject::Clicked();
}

void PressableAnimator::HoverEnter() {
    if (m_playOnHoverEnter) {
        InvokePlayState();
    }
    PressableObject::HoverEnter();
}

void PressableAnimator::HoverExit() {
    if (m_playOnHoverExit) {
        InvokePlayState();
    }
    PressableObject::HoverExit();
}

void PressableAnimator::Reset() {
    // An index of 1 means the first name was the last one played. After both of two names the
    // index is 2: it goes to 0, the first name is requested again, and it ends at 1 so that the
    // next PlayState takes the second.
    if (m_currentState != 1 && !m_states.empty()) {
        m_currentState = 0;
        Animator* animator = m_animator.get();
        if (animator && m_resetTriggerOnPress && m_playType == PlayType::Trigger) {
            animator->ResetTrigger(m_states[0]);
        }
        std::string first = m_states[0];
        Request(first);
        m_currentState = 1;
    }
    PressableObject::Reset();
}

} // namespace nuppi
