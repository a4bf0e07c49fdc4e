// A pointing paw for a prompt. The narrator tells the child what to tap; a child who cannot read
// also needs to see where. A hint stands by the thing one of its prompts names (the big box,
// the cake, a tree) or at the room's side towards it (the way to the bathroom, to the stairs),
// pops up a moment after the prompt, bobs towards it for a few seconds and goes again, at once
// when Nuppi leaves the room.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <string>
#include <vector>

namespace nuppi {

class Environment;
class EnvironmentTriggers;
struct EnvironmentTransitionEventArgs;

enum class TutorialHintState { Hidden = 0, Shown = 1 };

class TutorialHint : public Component {
    NUPPI_COMPONENT(TutorialHint, Component)
public:
    // Seconds of the paw's pop in and out.
    static constexpr float kPopTime = 0.25f;
    // The paw's scale when it has just popped up (never quite nothing).
    static constexpr float kSmallest = 0.01f;

    void Fields(FieldVisitor& v) override;

    void Show();
    void Hide();
    TutorialHintState state() const { return m_state; }

    // Scene data: the prompter, the first lines' keys of the prompts this paw belongs to, the paw
    // (pointing along its own -y), and its timing and bob.
    Ref<EnvironmentTriggers> m_prompter;
    std::vector<std::string> m_prompts;
    Ref<SceneObject> m_paw;
    float m_delay = 1.f;
    float m_showSeconds = 7.f;
    float m_bobDistance = 0.15f;
    float m_bobRate = 1.6f; // bobs per second

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void PromptPlayed(const std::string& key);
    void BeginTransition(const EnvironmentTransitionEventArgs& args);

    TutorialHintState m_state = TutorialHintState::Hidden;
    float m_shownFor = 0;
    Vec3 m_rest{0};
    // The room in which its prompt played.
    Ref<Environment> m_room;
};

} // namespace nuppi
