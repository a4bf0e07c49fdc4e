// The narrator: plays chains of recorded voice lines, up to three one after another, optionally
// after a delay, each followed by a short pause. Only the newest chain goes on: a new chain, a
// single line or a stop ends every older chain before its next line. It also comments on scooter
// rides: while Nuppi rides and the child keeps steering her, it says a scooter line now and then,
// and after a few of them a line that urges her on.
#pragma once

#include "engine/scene/component.h"
#include "foundation/localisation/voice_overs.h"
#include "world/character/character_services.h"

#include <array>

namespace nuppi {

class CharacterBehaviour;
class SceneObject;

class NarratorManager : public Component, public CharacterNarratorService {
    NUPPI_COMPONENT(NarratorManager, Component)
public:
    using Line = VoiceOverItemReference;

    // No scooter comment in the first seconds of a ride.
    static constexpr float kScooterQuietStart = 4.f;
    // Seconds between two scooter comments, at least and at most.
    static constexpr float kScooterCommentGapMin = 5.f;
    static constexpr float kScooterCommentGapMax = 8.f;
    // The urging line comes once the summed random draws reach this.
    static constexpr float kHurryThreshold = 2.2f;

    // The scene's narrator, found by type on first use and kept.
    static NarratorManager* GetInstance();

    void Fields(FieldVisitor& v) override;

    // One chain of lines in the order given; without a delay the first line starts at once.
    void StartDialog(const Line& a) override;
    void StartDialog(const Line& a, const Line& b);
    void StartDialog(const Line& a, const Line& b, const Line& c);
    void StartDialog(float delay, const Line& a);
    void StartDialog(float delay, const Line& a, const Line& b);
    void StartDialog(float delay, const Line& a, const Line& b, const Line& c);
    void StartDialogRoutine(float delay, const Line& a, const Line& b, const Line& c);
    // The chain itself; a delay of 0 or less waits nothing. A line that is none is skipped.
    Routine DialogRoutine(float delay, Line a, Line b, Line c);
    // Plays a line at once and ends every running chain at its next line.
    void PlayVoice(const Line& line);
    // Silences the three speakers and ends every running chain at its next line.
    void StopDialog();

    int dialogIndex() const { return m_dialogIndex; }

    // Pause after each line of a chain, in seconds.
    float IntervalLength = 0.25f;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    // Starts a line on its speaker and gives its length in seconds (0 when it cannot be loaded).
    virtual float PlayLine(const Line& line);
    virtual void StopSpeaker(VoiceOverCharacterSource speaker);
    // Scooter commentary, hooked on Nuppi when the narrator is made.
    void OnJumpedOnScooter();
    void OnChangedPath(SceneObject& navigator, Vec3 destination, bool userInput);

private:
    Routine PlayVoiceRoutine(Line line);

    Ref<CharacterBehaviour> m_characterBehaviour;
    int m_dialogIndex = 0;
    double m_hurryDialogInterval = 0;
    float m_narratorVOTracker = 0;
};

} // namespace nuppi
