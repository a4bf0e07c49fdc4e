/*
 * Fires triggers on the face's controller and records the expression last asked for. Immediate and
 * timed requests both end in the one-argument SetExpression, which clears competing triggers
 * before setting its own. Timed requests share one routine handle, so a new one replaces the old;
 * an immediate request leaves that routine running and is overwritten at its next step.
 */
#include "world/character/character_expressions.h"

#include "engine/scene/scene_object.h"

#include <array>

namespace nuppi {

// The table follows the order of the enum, whose number is the index: Eating is 7 and gives
// "Expression_Chew". A new expression needs its entry at the matching position.
const char* CharacterExpressions::TriggerOf(Expressions e) {
    static constexpr std::array<const char*, kExpressionCount> kTriggers{
        "Expression_PokerFace", "Expression_Sleeping",
        "Expression_Smiling",   "Expression_Smiling_EyesClosed",
        "Expression_Sad",       "Expression_HeavyEffort",
        "Expression_Mad",       "Expression_Chew",
        "Expression_Waking",    "Expression_Yawn",
        "Expression_OhNoes"};
    int i = static_cast<int>(e);
    return i >= 0 && i < static_cast<int>(kTriggers.size()) ? kTriggers[static_cast<size_t>(i)]
                                                            : "";
}

void CharacterExpressions::Fields(FieldVisitor& v) {
    v("m_animator", m_animator);
    v("expression", expression);
    v("m_defaultExpression", m_defaultExpression);
}

void CharacterExpressions::OnCreate() {
    // The face's controller sits on the face itself unless the scene says otherwise.
    if (!m_animator) {
        if (auto* a = object().GetComponent<Animator>()) {
            m_animator = Ref<Animator>(*a);
        }
    }
}

void CharacterExpressions::SetExpression(Expressions e) {
    const char* trigger = TriggerOf(e);
    if (*trigger && m_animator) {
        // Only the newest expression may be waiting: a request for the face already shown finds
        // no transition to take, and its trigger, left set, would win over the next one.
        for (int i = 0; i < kExpressionCount; ++i) {
            const char* other = TriggerOf(static_cast<Expressions>(i));
            // Comparing pointers is enough, since both names come from the same static table.
            // Triggers the controller lacks are passed over.
            if (other != trigger && m_animator->HasParameter(other)) {
                m_animator->ResetTrigger(other);
            }
        }
        m_animator->SetTrigger(trigger);
    }
    expression = e;
}

void CharacterExpressions::SetExpression(float delay, Expressions e, float duration,
                                         Expressions finalExpression) {
    StopRoutine(m_expressionRoutine);
    m_expressionRoutine = StartRoutine(Timed(delay, e, duration, finalExpression));
}

void CharacterExpressions::SetExpression(float delay, Expressions e, float duration) {
    SetExpression(delay, e, duration, m_defaultExpression);
}

void CharacterExpressions::SetDefaultExpression(Expressions e) {
    m_defaultExpression = e;
    SetExpression(e);
}

// With delay 1 and duration 5, `e` appears after 1 s and the final expression after 6 s. The final
// one is fixed when the routine starts, so a default changed meanwhile is not picked up.
Routine CharacterExpressions::Timed(float delay, Expressions e, float duration,
                                    Expressions finalExpression) {
    if (delay > 0) {
        co_await Seconds(delay);
    }
    SetExpression(e);
    co_await Seconds(duration);
    SetExpression(finalExpression);
}

} // namespace nuppi
