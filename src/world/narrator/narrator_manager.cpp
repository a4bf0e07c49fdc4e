/*
 * Plays single voice lines and chains of up to three, and comments on scooter rides. Chains are
 * coroutines that share m_dialogIndex: each takes a new number when it begins to speak and gives
 * up once the number has moved on, so the latest speech wins. PlayVoice and StopDialog advance it
 * too. The scooter handlers, attached in OnCreate, speak through PlayVoice and so end a running
 * chain.
 */
#include "world/narrator/narrator_manager.h"

#include "engine/scene/world.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/util/list_extensions.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_behaviour.h"

namespace nuppi {
namespace {

Ref<NarratorManager>& Cached() {
    static Ref<NarratorManager> instance;
    return instance;
}

} // namespace

NarratorManager* NarratorManager::GetInstance() {
    Ref<NarratorManager>& cached = Cached();
    if (!cached) {
        World* w = World::CurrentOrNull();
        cached = Ref<NarratorManager>(w ? w->FindObjectOfType<NarratorManager>() : nullptr);
    }
    return cached.get();
}

void NarratorManager::Fields(FieldVisitor& v) {
    v("IntervalLength", IntervalLength);
}

void NarratorManager::OnCreate() {
    CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance();
    m_characterBehaviour = Ref<CharacterBehaviour>(nuppi);
    // If the character is not found at this point the events are never attached, and there is no
    // scooter commentary.
    if (nuppi) {
        nuppi->JumpedOnScooter.Attach(this, &NarratorManager::OnJumpedOnScooter);
        nuppi->OnChangedPath.Attach(this, &NarratorManager::OnChangedPath);
    }
}

void NarratorManager::OnDestroy() {
    // Another narrator may be the cached one by now, and its entry must survive this one's end.
    if (Cached().get() == this) {
        Cached().reset();
    }
}

void NarratorManager::StartDialog(const Line& a) {
    // A delay of -1, like 0, skips the wait.
    StartDialogRoutine(-1, a, {}, {});
}
void NarratorManager::StartDialog(const Line& a, const Line& b) {
    StartDialogRoutine(-1, a, b, {});
}
void NarratorManager::StartDialog(const Line& a, const Line& b, const Line& c) {
    StartDialogRoutine(-1, a, b, c);
}
void NarratorManager::StartDialog(float delay, const Line& a) {
    StartDialogRoutine(delay, a, {}, {});
}
void NarratorManager::StartDialog(float delay, const Line& a, const Line& b) {
    StartDialogRoutine(delay, a, b, {});
}
void NarratorManager::StartDialog(float delay, const Line& a, const Line& b, const Line& c) {
    StartDialogRoutine(delay, a, b, c);
}

void NarratorManager::StartDialogRoutine(float delay, const Line& a, const Line& b, const Line& c) {
    StartRoutine(DialogRoutine(delay, a, b, c));
}

// The lines are taken by value because the coroutine outlives the call that started it, whose
// empty lines are temporaries.
Routine NarratorManager::DialogRoutine(float delay, Line a, Line b, Line c) {
    if (delay > 0) {
        co_await Seconds(delay);
    }
    // Taken after the wait: a chain still waiting ends nothing, and nothing ends it.
    const int index = ++m_dialogIndex;
    const std::array<Line, 3> lines{std::move(a), std::move(b), std::move(c)};
    for (const Line& line : lines) {
        if (line.IsNone()) {
            continue;
        }
        // If this chain holds 5 and PlayVoice makes the index 6, the line in progress is not cut
        // by this test, but the next one is not started.
        if (m_dialogIndex != index) {
            co_return;
        }
        co_await PlayVoiceRoutine(line);
    }
}

Routine NarratorManager::PlayVoiceRoutine(Line line) {
    if (line.IsNone()) {
        co_return;
    }
    const float length = PlayLine(line);
    if (length > 0) {
        co_await Seconds(length);
    }
    // The pause follows each spoken line, including the last and one whose length came back as 0.
    if (IntervalLength > 0) {
        co_await Seconds(IntervalLength);
    }
}

void NarratorManager::PlayVoice(const Line& line) {
    ++m_dialogIndex;
    PlayLine(line);
}

void NarratorManager::StopDialog() {
    // Advanced first, so that a chain waiting on its current line does not go on to the next after
    // the speakers fall silent.
    ++m_dialogIndex;
    StopSpeaker(VoiceOverCharacterSource::MainCharacter);
    StopSpeaker(VoiceOverCharacterSource::Narrator);
    StopSpeaker(VoiceOverCharacterSource::SecondaryCharacter);
}

float NarratorManager::PlayLine(const Line& line) {
    AudioManager* audio = AudioManager::GetInstance();
    return audio ? audio->PlayVoice(line) : 0.f;
}

void NarratorManager::StopSpeaker(VoiceOverCharacterSource speaker) {
    if (AudioManager* audio = AudioManager::GetInstance()) {
        audio->StopVoice(speaker);
    }
}

void NarratorManager::OnJumpedOnScooter() {
    m_narratorVOTracker = 0;
    // Holds a point in game time, not a length: path changes up to and including it are ignored.
    m_hurryDialogInterval = world().time().time + kScooterQuietStart;
}

void NarratorManager::OnChangedPath(SceneObject&, Vec3, bool) {
    CharacterBehaviour* nuppi = m_characterBehaviour.get();
    const double now = world().time().time;
    if (nuppi == nullptr || !nuppi->UsingScooter() || now <= m_hurryDialogInterval) {
        return;
    }
    CharacterBehaviourAudioClips* clips = nuppi->AudioClips();
    Random& random = world().random();
    // Each comment adds a random amount up to 1, so an urging line comes after a varying number of
    // ordinary ones. Changes ignored above add nothing.
    m_narratorVOTracker += random.Range(0.f, 1.f);
    if (m_narratorVOTracker >= kHurryThreshold) {
        // Without clips an empty line is passed, which still ends a running chain.
        PlayVoice(clips ? ListExtensions::Pick(clips->Toys.ScooterHurry) : Line{});
        m_narratorVOTracker = 0;
    } else {
        PlayVoice(clips ? NextLine(clips->Toys.Scooter) : Line{});
    }
    m_hurryDialogInterval = now + random.Range(kScooterCommentGapMin, kScooterCommentGapMax);
}

} // namespace nuppi
