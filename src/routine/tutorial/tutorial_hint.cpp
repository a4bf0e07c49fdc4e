/*
 * Shows a pointing paw for a few seconds after one of its prompts has played. PromptPlayed
 * remembers the current room and queues Show, OnFrame then drives the paw's scale and position
 * from m_shownFor, and Hide ends it, either when the time is up or when BeginTransition reports
 * another room.
 */
#include "routine/tutorial/tutorial_hint.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "routine/tutorial/environment_triggers.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nuppi {

void TutorialHint::Fields(FieldVisitor& v) {
    v("m_prompter", m_prompter);
    v("m_prompts", m_prompts);
    v("m_paw", m_paw);
    v("m_delay", m_delay);
    v("m_showSeconds", m_showSeconds);
    v("m_bobDistance", m_bobDistance);
    v("m_bobRate", m_bobRate);
}

void TutorialHint::OnStart() {
    if (SceneObject* paw = m_paw.get()) {
        // The resting place is kept here because OnFrame places the paw relative to it on each
        // frame and Hide puts it back there.
        m_rest = paw->localPosition();
        paw->SetActive(false);
    }
    if (EnvironmentTriggers* prompter = m_prompter.get()) {
        prompter->PromptPlayed.Attach(this, &TutorialHint::PromptPlayed);
    }
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        rooms->BeginTransition.Attach(this, &TutorialHint::BeginTransition);
    }
}

void TutorialHint::PromptPlayed(const std::string& key) {
    if (std::find(m_prompts.begin(), m_prompts.end(), key) != m_prompts.end()) {
        EnvironmentManager* rooms = EnvironmentManager::GetInstance();
        m_room = Ref<Environment>(rooms ? rooms->CurrentEnvirontment() : nullptr);
        // A second matching prompt within the delay restarts the wait instead of leaving two calls
        // queued.
        CancelCall("Show");
        CallLater("Show", m_delay, &TutorialHint::Show);
    }
}

void TutorialHint::BeginTransition(const EnvironmentTransitionEventArgs& args) {
    // A jump back into the same room (the stairs put her there again) is no leaving.
    if (args.Environment && args.Environment == m_room.get()) {
        return;
    }
    CancelCall("Show");
    Hide();
}

void TutorialHint::Show() {
    SceneObject* paw = m_paw.get();
    if (!paw) {
        return;
    }
    log::Info("TutorialHint - {} points", object().name());
    m_state = TutorialHintState::Shown;
    m_shownFor = 0;
    paw->SetLocalScale(Vec3(kSmallest));
    paw->SetActive(true);
}

void TutorialHint::Hide() {
    m_state = TutorialHintState::Hidden;
    if (SceneObject* paw = m_paw.get()) {
        paw->SetActive(false);
        paw->SetLocalPosition(m_rest);
    }
}

void TutorialHint::OnFrame() {
    SceneObject* paw = m_paw.get();
    if (m_state != TutorialHintState::Shown || !paw) {
        return;
    }
    m_shownFor += world().time().deltaTime;
    if (m_shownFor >= m_showSeconds) {
        Hide();
        return;
    }
    // Pops in and out; between, it bobs towards what it points at and back.
    const float in = std::min(1.f, m_shownFor / kPopTime);
    const float out = std::min(1.f, (m_showSeconds - m_shownFor) / kPopTime);
    const float pop = std::min(in, out);
    // At 0.125 s, half of the pop in, in is 0.5 and the overshoot 1.15, so the scale is 0.575; the
    // pop out shrinks without overshoot.
    const float overshoot = 1.f + 0.15f * std::sin(std::numbers::pi_v<float> * in);
    paw->SetLocalScale(Vec3(std::max(kSmallest, pop * (in < 1.f ? overshoot : 1.f))));
    const float phase = 2.f * std::numbers::pi_v<float> * m_bobRate * m_shownFor;
    // At 1.6 bobs per second the phase reaches pi after 0.3125 s, where the cosine is -1 and the
    // paw is the full m_bobDistance away from rest.
    const float towards = m_bobDistance * 0.5f * (1.f - std::cos(phase));
    paw->SetLocalPosition(m_rest - paw->localRotation() * Vec3(0, 1, 0) * towards);
}

} // namespace nuppi
