/*
 * Sends Toffer the dog running to a target outside the house, once per saved game, while the
 * player's input is held. TofferTutorialSpawn creates him when a transition to that room begins
 * and starts him when it ends; TofferTutorialBehaviour then moves him on each frame. LockRoutine
 * blocks Nuppi's interactions and the world input at the end of the starting frame, and Unlock
 * gives both back on arrival or destruction. m_locked ties the two together, so a release follows
 * a lock that was really taken.
 */
#include "routine/tutorial/toffer_tutorial.h"

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/components/look_at_override.h"
#include "foundation/util/list_extensions.h"
#include "state/tutorial/tutorial_manager.h"
#include "world/character/character_behaviour.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

#include <ctime>
#include <glm/geometric.hpp>
#include <string>

namespace nuppi {
namespace {

// The wall clock's local date and time, as the lock's log lines give it.
std::string LocalDateTime(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    // localtime_r fills this local struct instead of a shared static one. With a four-digit year
    // the text is 19 characters plus the terminator, which fits the 32 bytes below.
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace

// --- TofferTutorialBehaviour ---

void TofferTutorialBehaviour::Fields(FieldVisitor& v) {
    v("m_speed", m_speed);
    v("m_animator", m_animator);
    v("m_audioSource", m_audioSource);
    v("m_barks", m_barks);
}

void TofferTutorialBehaviour::Run(SceneObject& target) {
    SetTarget(target);
    StartLock();
}

void TofferTutorialBehaviour::StartLock() {
    StartRoutine(LockRoutine());
}

Routine TofferTutorialBehaviour::LockRoutine() {
    co_await EndOfFrame();
    log::Info(fmt::runtime(kLockLog), LocalDateTime(world().time().Now()));
    CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance();
    if (nuppi && nuppi->HeadLookAt) {
        nuppi->HeadLookAt->LookAt(object());
    }
    if (AudioManager* audio = AudioManager::GetInstance()) {
        audio->PlayVoice(ListExtensions::Pick(m_barks), kFirstBark,
                         VoiceOverCharacterSource::SecondaryCharacter);
        audio->PlayVoice(ListExtensions::Pick(m_barks), kSecondBark,
                         VoiceOverCharacterSource::SecondaryCharacter);
    }
    if (nuppi) {
        nuppi->BlockInteractions(true);
    }
    if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(true);
    }
    // Set last, after both holds are in place, since OnFrame and OnDestroy read it as the sign
    // that there is something to release.
    m_locked = true;
}

void TofferTutorialBehaviour::OnFrame() {
    SceneObject* target = m_target.get();
    if (!target) {
        return;
    }
    SceneObject& self = object();
    const Vec3 to = target->position() - self.position();
    const float distance = glm::length(to);
    const float step = m_speed * world().time().deltaTime;
    // The last step lands exactly on the target instead of overshooting. With speed 4 and a frame
    // of 0.5 seconds the step is 2: from 10 away he covers a fifth of the way, from 1.5 away he is
    // put on the target. As long as m_speed is not negative, the comparison also keeps a distance
    // of zero out of the division.
    self.SetPosition(distance <= step ? target->position()
                                      : self.position() + to * (step / distance));
    // Tested on later frames too, so if he reaches the target before the lock takes hold, the next
    // frame releases it.
    if (m_locked && glm::distance(self.position(), target->position()) < kArrival) {
        Unlock();
    }
}

void TofferTutorialBehaviour::Unlock() {
    log::Info(fmt::runtime(kUnlockLog), LocalDateTime(world().time().Now()));
    CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance();
    if (nuppi && nuppi->HeadLookAt) {
        nuppi->HeadLookAt->Stop();
    }
    if (nuppi) {
        nuppi->BlockInteractions(false);
    }
    if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(false);
    }
    // Keeps OnFrame from unlocking again while he stands at the target, and OnDestroy from
    // repeating it.
    m_locked = false;
}

void TofferTutorialBehaviour::OnDestroy() {
    // A dog taken away before he has arrived (the scene unloaded) must not leave the world held.
    if (m_locked) {
        Unlock();
    }
}

// --- TofferTutorialSpawn ---

void TofferTutorialSpawn::Fields(FieldVisitor& v) {
    v("m_tofferTarget", m_tofferTarget);
}

void TofferTutorialSpawn::OnStart() {
    m_tutorialManager = Ref<TutorialManager>(TutorialManager::Instance());
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        m_environmentManager = Ref<EnvironmentManager>(rooms);
        rooms->BeginTransition.Attach(this, &TofferTutorialSpawn::BeginTransition);
        rooms->EndTransition.Attach(this, &TofferTutorialSpawn::EndTransition);
    }
}

void TofferTutorialSpawn::BeginTransition(const EnvironmentTransitionEventArgs& args) {
    // Any new transition takes the old dog away, and his OnDestroy releases the input if he was
    // still running.
    if (SceneObject* old = m_instance.get()) {
        world().Destroy(*old);
        m_instance.reset();
    }
    if (!m_tutorialManager) {
        m_tutorialManager = Ref<TutorialManager>(TutorialManager::Instance());
    }
    TutorialManager* tutorial = m_tutorialManager.get();
    if (!tutorial || tutorial->DayTwoTofferIntroduced() || !args.Environment ||
        args.Environment->RoomName() != kHouseExterior) {
        return;
    }
    auto prefab = Resources::TryLoad<Template>(kTemplatePath);
    if (!prefab) {
        log::Error("TofferTutorialSpawn::BeginTransition - No template at '{}'", kTemplatePath);
        return;
    }
    SceneObject* dog = prefab->Instantiate(world(), &object());
    if (!dog) {
        return;
    }
    dog->SetPositionAndRotation(object().position(), object().rotation());
    m_instance = Ref<SceneObject>(dog);
    // Set after the dog exists, so a missing template or a failed instantiation does not use up
    // his one run.
    tutorial->SetDayTwoTofferIntroduced(true);
    // Saved at once: he runs across once per saved game, also when the game is stopped mid-run.
    tutorial->Serialize();
}

void TofferTutorialSpawn::EndTransition() {
    // Empty unless the BeginTransition of this same transition created a dog, so other arrivals
    // end here.
    SceneObject* dog = m_instance.get();
    SceneObject* target = m_tofferTarget.get();
    if (!dog || !target) {
        return;
    }
    if (auto* behaviour = dog->GetComponent<TofferTutorialBehaviour>()) {
        behaviour->Run(*target);
    }
}

} // namespace nuppi
