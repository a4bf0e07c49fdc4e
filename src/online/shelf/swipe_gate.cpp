/*
 * Turns raw touches into a pass, a wobble or a fade event. OnFrame reads the touch list, judges
 * single-finger taps itself and hands each new pair of fingers to the TrackGesture routine, which
 * compares their movement with instructionType once every finger is up. Routines are cancelled by
 * counters: starting one raises trackingSwipeGestureID or wobbleID, and an older routine that
 * finds its number outdated stops. OnEnable must run first, since it rolls the instruction that
 * gestures are judged against.
 */
#include "online/shelf/swipe_gate.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <cmath>

namespace nuppi::QBBookshelf {
namespace {

// A lifted finger can still be in the touch list with phase Ended or Canceled, so presence in the
// list does not mean it is down.
bool IsDown(const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

int FingersDown() {
    int n = 0;
    for (const Touch& t : Input::touches()) {
        n += IsDown(t) ? 1 : 0;
    }
    return n;
}

// TrackGesture keeps finger ids and looks them up again after each wait, because this pointer
// refers into the current touch list.
const Touch* FindTouch(long long fingerId) {
    for (const Touch& t : Input::touches()) {
        if (t.fingerId == fingerId && IsDown(t)) {
            return &t;
        }
    }
    return nullptr;
}

} // namespace

void SwipeGate::Fields(FieldVisitor& v) {
    v("panelRectTransform", panelRectTransform);
    v("rerollOnFail", rerollOnFail);
    v("headerText", headerText);
    v("instructionText", instructionText);
    v("image", image);
}

const char* SwipeGate::InstructionText(GateInstructionType type) {
    switch (type) {
    case GateInstructionType::Left:
        return "To proceed please swipe to the left with two fingers anywhere on the screen.";
    case GateInstructionType::Down:
        return "To proceed please swipe down with two fingers anywhere on the screen.";
    case GateInstructionType::Right:
        return "To proceed please swipe to the right with two fingers anywhere on the screen.";
    case GateInstructionType::Up:
        return "To proceed please swipe up with two fingers anywhere on the screen.";
    default:
        return "";
    }
}

SwipeGate::GateInstructionType SwipeGate::EvaluateGesture(Vec2 m, float screenHeight) {
    GateInstructionType type = GateInstructionType::None;
    float length = 0;
    // With a height of 1000, (-250, 50) gives Left, as 250 > 150 and 250 reaches the minimum of
    // 200. (-250, 100) is diagonal: 250 is not above 300, nor 100 above 750, so length stays 0 and
    // the result is None.
    if (std::abs(m.x) > std::abs(kAxisDominance * m.y)) {
        type = m.x < 0 ? GateInstructionType::Left : GateInstructionType::Right;
        length = std::abs(m.x);
    } else if (std::abs(m.y) > std::abs(kAxisDominance * m.x)) {
        type = m.y < 0 ? GateInstructionType::Down : GateInstructionType::Up;
        length = std::abs(m.y);
    }
    if (length < kMinSwipeShareOfHeight * screenHeight) {
        return GateInstructionType::None;
    }
    return type;
}

void SwipeGate::OnEnable() {
    touchBeganHere = false;
    RollInstruction();
}

void SwipeGate::RollInstruction() {
    if (ui::Text* header = headerText.get()) {
        header->text = "Parents Only";
    }
    int r = lastRoll;
    // lastRoll is static, so the rule against repeats holds across all gates. It starts at 0, so
    // the first roll cannot be 0 unless lastRoll was set from outside.
    while (r == lastRoll) {
        r = world().random().Range(0, 4);
    }
    lastRoll = r;
    // The order here differs from the enum's: roll 1 means Down, while the enum value 1 is Up. A
    // roll must therefore go through this table and not be cast.
    static constexpr GateInstructionType kByRoll[] = {
        GateInstructionType::Left, GateInstructionType::Down, GateInstructionType::Right,
        GateInstructionType::Up};
    instructionType = kByRoll[r];
    if (ui::Text* text = instructionText.get()) {
        text->text = InstructionText(instructionType);
    }
    log::Info("SwipeGate - asks for a two-finger swipe {}",
              EnumNames<GateInstructionType>::Names()[static_cast<size_t>(instructionType)]);
    // Raised last, so a listener that calls instruction() already gets the new direction.
    onInstructionRolled.Raise(instructionType);
}

bool SwipeGate::PanelContains(Vec2 screenPoint) const {
    ui::RectTransform* panel = panelRectTransform.get();
    // Without a panel every point counts as outside, so a tap anywhere fades the gate.
    return panel && panel->rect().Contains(screenPoint);
}

void SwipeGate::OnFrame() {
    const auto& touches = Input::touches();
    if (touches.size() == 1) {
        const Touch& t = touches.front();
        if (t.phase == TouchPhase::Began) {
            // Remembers the gesture counter at touch-down. If a second finger starts a gesture
            // before this one lifts, say raising it from 3 to 4, the numbers differ at the end and
            // the lift is no tap.
            touchID = trackingSwipeGestureID;
            fingerStartedOverPanel = PanelContains(t.position);
            touchBeganHere = true;
        } else if (t.phase == TouchPhase::Ended && touchBeganHere &&
                   touchID == trackingSwipeGestureID) {
            // Only a touch that began while the gate showed counts: the release of the tap that
            // opened it is no tap beside it.
            touchBeganHere = false;
            bool endedOver = PanelContains(t.position);
            // A touch that begins on one side of the panel's edge and ends on the other does
            // neither.
            if (endedOver && fingerStartedOverPanel) {
                log::Info("Panel tapped");
                StartRoutine(Wobble());
                if (rerollOnFail) {
                    RollInstruction();
                }
            } else if (!endedOver && !fingerStartedOverPanel) {
                FadeTapped();
            }
        }
    }
    if (FingersDown() == 2) {
        const Touch* first = nullptr;
        const Touch* second = nullptr;
        for (const Touch& t : touches) {
            if (IsDown(t)) {
                (first ? second : first) = &t;
            }
        }
        // A gesture starts only in a frame where one of the two fingers lands; going from three
        // fingers down to two starts none. Both start positions are taken now, so earlier travel
        // of the first finger does not count.
        if (first->phase == TouchPhase::Began || second->phase == TouchPhase::Began) {
            StartRoutine(
                TrackGesture(first->fingerId, first->position, second->fingerId, second->position));
        }
    }
}

Routine SwipeGate::TrackGesture(long long firstFinger, Vec2 firstStart, long long secondFinger,
                                Vec2 secondStart) {
    int id = ++trackingSwipeGestureID;
    Vec2 firstMove{0};
    Vec2 secondMove{0};
    while (FingersDown() == 2) {
        const Touch* a = FindTouch(firstFinger);
        const Touch* b = FindTouch(secondFinger);
        if (!a || !b) {
            break; // the pair changed: a newer gesture takes over
        }
        // Both moves are overwritten each frame, so after the loop they hold the last values
        // measured with both fingers down.
        firstMove = a->position - firstStart;
        secondMove = b->position - secondStart;
        co_await NextFrame();
        if (id != trackingSwipeGestureID) {
            co_return;
        }
    }
    float height = static_cast<float>(device::ScreenHeight());
    GateInstructionType firstType = EvaluateGesture(firstMove, height);
    GateInstructionType secondType = EvaluateGesture(secondMove, height);
    while (FingersDown() > 0) {
        co_await NextFrame();
        if (id != trackingSwipeGestureID) {
            co_return; // only the newest gesture is judged
        }
    }
    // Two short or diagonal swipes agree on None, but a rolled instruction is never None, so they
    // still fail.
    if (firstType == secondType && firstType == instructionType) {
        log::Info("Successfull!!!!!");
        onPass.Raise();
    } else {
        Fail();
    }
}

void SwipeGate::Fail() {
    StartRoutine(Wobble());
    if (rerollOnFail) {
        RollInstruction();
    }
}

void SwipeGate::FadeTapped() {
    log::Info("FadeTapped");
    onFadeTap.Raise();
}

Routine SwipeGate::Wobble() {
    int id = ++wobbleID;
    ui::RectTransform* panel = panelRectTransform.get();
    if (!panel) {
        co_return;
    }
    double begin = world().time().unscaledTime;
    while (true) {
        float t = static_cast<float>(world().time().unscaledTime - begin);
        if (t >= kWobbleSeconds || id != wobbleID) {
            break;
        }
        // The swing shrinks linearly from 6 to 0: at 0.375 s, half of the 0.75 s, it is 3.
        float amplitude = kWobbleAmplitude + (0 - kWobbleAmplitude) * (t / kWobbleSeconds);
        panelRectTransform->anchoredPosition.x = amplitude * std::sin(kWobbleFrequency * t);
        co_await NextFrame();
    }
    // Only the newest wobble recentres the panel; an outdated one doing so would jerk it in the
    // middle of the new swing.
    if (id == wobbleID && panelRectTransform) {
        panelRectTransform->anchoredPosition.x = 0;
    }
}

} // namespace nuppi::QBBookshelf
