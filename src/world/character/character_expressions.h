// Nuppi's face: one of eleven expressions, shown at once or for a timed span after which the face
// falls back to a final expression (her default one unless another is given). The face has its own
// animation controller, so swapping her body's controller keeps the expression she shows; this
// component only fires the expression triggers on it.
#pragma once

#include "engine/animation/animator.h"
#include "engine/scene/component.h"

namespace nuppi {

class CharacterExpressions : public Component {
    NUPPI_COMPONENT(CharacterExpressions, Component)
public:
    enum class Expressions : int {
        PokerFace = 0,
        Sleeping = 1,
        Smiling = 2,
        Smiling_EyesClosed = 3,
        Sad = 4,
        HeavyEffort = 5,
        Mad = 6,
        Eating = 7,
        Waking = 8,
        Yawn = 9,
        OhNoes = 10,
    };
    static constexpr int kExpressionCount = 11;

    // The trigger that shows an expression; empty for a value outside the list.
    static const char* TriggerOf(Expressions e);

    void Fields(FieldVisitor& v) override;

    // Shows the expression at once and for good. A value outside the list fires nothing but is
    // still kept as the expression shown last. A running timed expression goes on.
    void SetExpression(Expressions e);
    // After `delay` seconds shows `e` for `duration` seconds, then `finalExpression`. Replaces the
    // running timed expression, which then never shows its own final expression.
    void SetExpression(float delay, Expressions e, float duration, Expressions finalExpression);
    // The same, ending on the default expression as it is now.
    void SetExpression(float delay, Expressions e, float duration);
    // Keeps a new default and shows it at once; a running timed expression goes on.
    void SetDefaultExpression(Expressions e);

    Expressions current() const { return expression; }
    Expressions defaultExpression() const { return m_defaultExpression; }
    bool timedExpressionRunning() const { return m_expressionRoutine.running(); }

    // The face's controller (the model's Face node), set in the scene.
    Ref<Animator> m_animator;
    Expressions expression = Expressions::PokerFace;

protected:
    void OnCreate() override;

private:
    Routine Timed(float delay, Expressions e, float duration, Expressions finalExpression);

    Expressions m_defaultExpression = Expressions::PokerFace;
    RoutineHandle m_expressionRoutine;
};

} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::CharacterExpressions::Expressions, "PokerFace", "Sleeping", "Smiling",
                 "Smiling_EyesClosed", "Sad", "HeavyEffort", "Mad", "Eating", "Waking", "Yawn",
                 "OhNoes")
