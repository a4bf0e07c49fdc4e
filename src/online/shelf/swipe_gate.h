// The parents' gate before a store page: a panel headed "Parents Only" asks for a two-finger swipe
// in one of four directions, chosen at random and never the same twice in a row. Both fingers
// must move the asked way far enough. A wrong or short swipe, or a tap on the panel, makes it
// wobble; a tap outside it closes the gate. Only the newest two-finger gesture is judged, so
// fingers put down again and again cannot try several directions in one go.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

#include <string>

namespace nuppi {
namespace ui {
class RawImage;
class RectTransform;
class Text;
} // namespace ui

namespace QBBookshelf {

class SwipeGate : public Component {
    NUPPI_COMPONENT(SwipeGate, Component)
public:
    enum class GateInstructionType { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

    // A swipe shorter than this share of the screen height counts as no swipe.
    static constexpr float kMinSwipeShareOfHeight = 0.2f;
    // A swipe is along an axis when it moves more than this many times as far along it.
    static constexpr float kAxisDominance = 3;
    static constexpr float kWobbleSeconds = 0.75f;
    static constexpr float kWobbleAmplitude = 6;
    static constexpr float kWobbleFrequency = 40; // radians per second

    void Fields(FieldVisitor& v) override;

    // The direction of a movement in screen pixels (y up), or None when it is diagonal or
    // shorter than a fifth of the screen's height.
    static GateInstructionType EvaluateGesture(Vec2 movement, float screenHeight);
    static const char* InstructionText(GateInstructionType type);
    // Closes the gate as a tap outside the panel does.
    void FadeTapped();
    GateInstructionType instruction() const { return instructionType; }

    Ref<ui::RectTransform> panelRectTransform;
    bool rerollOnFail = true;
    Ref<ui::Text> headerText;
    Ref<ui::Text> instructionText;
    Ref<ui::RawImage> image;

    // The event a scene binds to for each new instruction.
    using MyGateInstructionTypeEvent = Event<GateInstructionType>;
    MyGateInstructionTypeEvent onInstructionRolled;
    Event<> onPass;
    Event<> onFadeTap;

    static inline int lastRoll = 0;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void RollInstruction();
    void Fail();
    bool PanelContains(Vec2 screenPoint) const;
    Routine TrackGesture(long long firstFinger, Vec2 firstStart, long long secondFinger,
                         Vec2 secondStart);
    Routine Wobble();

    GateInstructionType instructionType = GateInstructionType::None;
    int trackingSwipeGestureID = 0;
    int touchID = 0;
    bool fingerStartedOverPanel = false;
    bool touchBeganHere = false;
    int wobbleID = 0;
};

} // namespace QBBookshelf
} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::QBBookshelf::SwipeGate::GateInstructionType, "Left", "Up", "Right", "Down",
                 "None")
