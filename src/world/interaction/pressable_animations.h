// Pressables that answer a tap with an animation: the default clip of a simple player (a wobble),
// or the next of a list of states or triggers of an animation controller (a cupboard's "Open",
// then "Close"). The controller's variant starts the replay list of its object when the state it
// asked for has had its length.
#pragma once

#include "world/interaction/pressable_object.h"

#include <string>
#include <vector>

namespace nuppi {

class Animation;
class Animator;

// Plays the player's default clip on every press, and once when it starts.
class PressableAnimation : public PressableObject {
    NUPPI_COMPONENT(PressableAnimation, PressableObject)
public:
    void Fields(FieldVisitor& v) override;
    void Pressed() override;
    void Released() override;

    // The player; empty: the one on the same object.
    Ref<Animation> m_animation;

protected:
    void OnStart() override;

private:
    void PlayDefault();
};

class PressableAnimator : public PressableObject {
    NUPPI_COMPONENT(PressableAnimator, PressableObject)
public:
    // Play starts the named state directly; Trigger sets the named trigger.
    enum class PlayType : int { Play = 0, Trigger = 1 };

    void Fields(FieldVisitor& v) override;

    void Pressed() override;
    void Released() override;
    void Clicked() override;
    void HoverEnter() override;
    void HoverExit() override;
    // Back to the first name (played again unless it was the last one played), then resets.
    void Reset() override;

    // Plays the next name and schedules "FinishEvent" after the length the controller reports;
    // also the delayed call "PlayState".
    void PlayState();
    // PlayState after m_delay seconds, or at once.
    void InvokePlayState();
    // Wraps the position past the end; clears the next trigger when asked to.
    void ResetTrigger();

    PlayType m_playType = PlayType::Play;
    // The controller; empty: the one on the same object.
    Ref<Animator> m_animator;
    std::vector<std::string> m_states;
    int m_currentState = 0;
    bool m_playOnPress = true;
    bool m_playOnRelease = false;
    bool m_playOnClicked = false;
    bool m_playOnHoverEnter = false;
    bool m_playOnHoverExit = false;
    bool m_resetTriggerOnPress = false;
    bool m_playOnAwake = false;
    float m_delay = 0;

protected:
    void OnStart() override;

private:
    // Asks the controller for a name and schedules the finish after the reported length.
    void Request(const std::string& name);
};

} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::PressableAnimator::PlayType, "Play", "Trigger")
