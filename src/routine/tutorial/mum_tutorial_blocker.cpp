/*
 * Puts a figure of Mum at this object's place on day 1 and removes her when the kitchen is
 * unlocked or another day starts. DayStarted creates her, and BeginTransition switches her
 * behaviour on when the hall is the destination and off for other rooms. While it is on, OnFrame
 * runs the smile and idle timers. m_instance shows whether she exists, and the transition, flag
 * and frame handlers do nothing while it is empty.
 */
#include "routine/tutorial/mum_tutorial_blocker.h"

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/components/look_at_override.h"
#include "state/time/time_controller.h"
#include "state/tutorial/tutorial_manager.h"
#include "world/character/character_behaviour.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

namespace nuppi {
namespace {

constexpr const char* kKitchenUnlocked = "KitchenUnlocked";
constexpr const char* kHall = "NuppiHall";

} // namespace

void MumTutorialBlocker::Fields(FieldVisitor& v) {
    v("m_mainCharacter", m_mainCharacter);
}

void MumTutorialBlocker::OnStart() {
    if (TimeController::Exists()) {
        TimeController::Instance().OnDayStarted.Attach(this, &MumTutorialBlocker::DayStarted);
        m_hookedClock = true;
    }
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        m_tutorialManager = Ref<TutorialManager>(tutorial);
        tutorial->ValueSet.Attach(this, &MumTutorialBlocker::FlagSet);
    }
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        m_environmentManager = Ref<EnvironmentManager>(rooms);
        rooms->BeginTransition.Attach(this, &MumTutorialBlocker::BeginTransition);
    }
    // A character set in the scene data wins; otherwise Nuppi is looked up once here.
    if (!m_mainCharacter) {
        if (CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance()) {
            m_mainCharacter = Ref<SceneObject>(nuppi->object());
        }
    }
}

void MumTutorialBlocker::OnDestroy() {
    if (m_hookedClock && TimeController::Exists()) {
        TimeController::Instance().OnDayStarted.Detach(this, &MumTutorialBlocker::DayStarted);
    }
}

// Can be called with no figure present. The references and the active flag are cleared together,
// so OnFrame cannot drive an animator whose figure is gone.
void MumTutorialBlocker::RemoveFigure() {
    if (SceneObject* figure = m_instance.get()) {
        log::Info("MumTutorialBlocker - Mum leaves the hall");
        world().Destroy(*figure);
    }
    m_instance.reset();
    m_animator.reset();
    m_lookAt.reset();
    m_behaviourActive = false;
}

void MumTutorialBlocker::DayStarted(int day) {
    if (day != 1) {
        RemoveFigure();
        return;
    }
    TutorialManager* tutorial = m_tutorialManager.get();
    auto prefab = Resources::TryLoad<Template>(kTemplatePath);
    if (!prefab) {
        log::Error("MumTutorialBlocker::DayStarted - No template at '{}'", kTemplatePath);
        return;
    }
    // An existing figure blocks a second one if day 1 is announced again, and with the kitchen
    // already unlocked she has nothing to wait for.
    if (!tutorial || !tutorial->TutorialActive() || tutorial->KitchenUnlocked() || m_instance) {
        return;
    }
    SceneObject* figure = prefab->Instantiate(world(), &object());
    if (!figure) {
        return;
    }
    figure->SetPositionAndRotation(object().position(), object().rotation());
    m_instance = Ref<SceneObject>(figure);
    log::Info("MumTutorialBlocker - Mum waits in the hall");
    if (Animator* animator = figure->GetComponentInChildren<Animator>(true)) {
        m_animator = Ref<Animator>(animator);
    }
    if (LookAtOverride* lookAt = figure->GetComponentInChildren<LookAtOverride>(true)) {
        m_lookAt = Ref<LookAtOverride>(lookAt);
    }
}

void MumTutorialBlocker::FlagSet(const std::string& key, bool value) {
    if (key == kKitchenUnlocked && value && m_instance) {
        RemoveFigure();
    }
}

void MumTutorialBlocker::BeginTransition(const EnvironmentTransitionEventArgs& args) {
    if (!m_instance) {
        return;
    }
    LookAtOverride* lookAt = m_lookAt.get();
    if (args.Environment && args.Environment->RoomName() == kHall) {
        // Zero lets her smile as soon as Nuppi is in reach, even if she smiled shortly before in
        // an earlier stay.
        m_smileTimer = 0;
        m_idleVariationTimer = world().random().Range(kFirstIdleMin, kFirstIdleMax);
        m_behaviourActive = true;
        if (lookAt && m_mainCharacter) {
            lookAt->LookAt(*m_mainCharacter);
        }
    } else {
        m_behaviourActive = false;
        if (lookAt) {
            lookAt->Stop();
        }
    }
}

void MumTutorialBlocker::OnFrame() {
    if (!m_behaviourActive || !m_instance) {
        return;
    }
    const float dt = world().time().deltaTime;
    Animator* animator = m_animator.get();
    m_smileTimer -= dt;
    if (SceneObject* nuppi = m_mainCharacter.get()) {
        // The difference is signed: with Mum at x 10, Nuppi at 8.5 gives 1.5 and counts, 7 gives 3
        // and does not, and 14 gives -4 and counts because Nuppi is past her. Out of reach the
        // timer keeps falling, so once 20 seconds have gone by the next approach brings a smile at
        // once.
        if (object().position().x - nuppi->position().x < kSmileReach && m_smileTimer <= 0) {
            if (animator) {
                animator->SetTrigger("Smile");
            }
            m_smileTimer = SmileDelay;
        }
    }
    m_idleVariationTimer -= dt;
    if (m_idleVariationTimer < 0) {
        // Draws 0 to 50 are 51 of the 100 values, so Idle_B comes slightly more often than Idle_A.
        const int draw = world().random().Range(0, 100);
        if (animator) {
            animator->SetTrigger(draw <= kIdleBUpTo ? "Idle_B" : "Idle_A");
        }
        m_idleVariationTimer = world().random().Range(kNextIdleMin, kNextIdleMax);
    }
}

} // namespace nuppi
