/*
 * Takes Nuppi from the house into the blocks module and back again. A click sends her walking to
 * the toy; her arrival starts Enter, which creates the module behind a fade, and the back button
 * starts Leave, which takes it down the same way. m_playing holds off further clicks from the
 * start of the walk until she is free again, and m_inTransition holds off the back button during
 * the fades. Input, movement, gravity, the room camera and her pose are changed on the way in, so
 * whatever is added to Enter needs its counterpart in Leave.
 */
#include "play/blocks/building_blocks_toy.h"

#include "engine/animation/animator.h"
#include "engine/assets/scene_file.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/selectable.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/components/look_at_override.h"
#include "foundation/ui/screen_transition_manager.h"
#include "play/blocks/building_blocks_controller.h"
#include "world/character/character_behaviour.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/rooms/environment_manager.h"

namespace nuppi {

namespace {

void SuspendWorldInput(bool suspend) {
    if (auto* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(suspend);
    }
}

void FadeOut(float duration, const char* content) {
    if (ScreenTransitionManager* fade = ScreenTransitionManager::Instance()) {
        fade->ScreenFadeOut(
            fade->TransitionColor(ScreenTransitionManager::TransitionColors::Yellow), duration,
            content);
    }
}

void FadeIn(float duration) {
    if (ScreenTransitionManager* fade = ScreenTransitionManager::Instance()) {
        fade->ScreenFadeIn(duration);
    }
}

} // namespace

void BuildingBlocksToy::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("buildingBlocksTemplate", buildingBlocksTemplate);
    v("backButton", backButton);
    v("mainCamera", mainCamera);
    v("nuppi", nuppi);
    v("nuppiHorizontalScreenAnchor", nuppiHorizontalScreenAnchor);
    v("nuppiDistance", nuppiDistance);
    v("nuppiScaleMultiplier", nuppiScaleMultiplier);
    v("m_environmentManager", m_environmentManager);
    v("m_character", m_character);
    v("characterAnimator", characterAnimator);
    v("expressionAnimator", expressionAnimator);
    v("lookAtOverride", lookAtOverride);
}

void BuildingBlocksToy::OnStart() {
    FindCharacter();
    if (SceneObject* button = backButton.get()) {
        // Hidden until Enter has brought the module up.
        button->SetActive(false);
        if (auto* control = button->GetComponent<ui::Button>()) {
            control->onClick.Attach(this, &BuildingBlocksToy::BackButtonClicked);
        }
    }
}

void BuildingBlocksToy::OnDestroy() {
    // The character can outlive the toy, so its events must not keep handlers that point here.
    StopListening();
    PressableObject::OnDestroy();
}

// The house's own parts, where the scene leaves them to be found.
void BuildingBlocksToy::FindCharacter() {
    // Fills in just what is still empty, so references set in the scene win. It runs at the start
    // and again on a click, when parts that were absent earlier may have appeared.
    if (!m_character.get()) {
        m_character = Ref<CharacterBehaviour>(CharacterBehaviour::GetInstance());
    }
    CharacterBehaviour* c = m_character.get();
    if (!nuppi.get() && c) {
        nuppi = Ref<SceneObject>(c->object());
    }
    if (!characterAnimator.get() && c) {
        characterAnimator = Ref<Animator>(c->animator());
    }
    if (SceneObject* n = nuppi.get()) {
        // Her face has an animator of its own, below her body's.
        for (Animator* a : n->GetComponentsInChildren<Animator>(true)) {
            // The first animator that is not her body's is taken for the face, so
            // characterAnimator has to be settled before this loop.
            if (!expressionAnimator.get() && a != characterAnimator.get()) {
                expressionAnimator = Ref<Animator>(a);
            }
        }
        if (!lookAtOverride.get()) {
            lookAtOverride = Ref<LookAtOverride>(n->GetComponentInChildren<LookAtOverride>(true));
        }
    }
    if (!m_environmentManager.get()) {
        m_environmentManager = Ref<EnvironmentManager>(EnvironmentManager::GetInstance());
    }
    if (!mainCamera.get()) {
        if (CameraManager* cameras = CameraManager::GetInstance()) {
            mainCamera = Ref<Camera>(cameras->GetMainCamera());
        }
    }
}

// Worked out from the module reference and the two flags, so there is no stored state to keep in
// step. Walking is m_playing with neither a module nor a transition.
BuildingBlocksToy::State BuildingBlocksToy::state() const {
    if (m_module.get()) {
        return m_inTransition ? State::Leaving : State::Playing;
    }
    if (m_inTransition) {
        return State::Entering;
    }
    return m_playing ? State::Walking : State::Idle;
}

// --- Entering ---

void BuildingBlocksToy::Clicked() {
    log::Info("BuildingBlocksToy - Clicked");
    if (m_playing) {
        return;
    }
    FindCharacter();
    CharacterBehaviour* c = m_character.get();
    if (!c) {
        return;
    }
    // Seated on the couch she cannot go: she stays as she is, seated and held there, rather than
    // be let go on the cushion by the refused walk's clean-up.
    if (c->Sitting()) {
        log::Info("BuildingBlocksToy - Nuppi cannot walk to the blocks.");
        return;
    }
    // Attached before Move, so that the arrival has its listener by the time she sets off.
    c->OnArrivedAtPosition.Attach(this, &BuildingBlocksToy::StartToyBlocks);
    c->Move(object().position() + kApproach, false);
    // Blocked for the whole walk and visit; FreeAfterWalk or the end of Leave lifts it.
    c->BlockInteractions(true);
    SuspendWorldInput(true);
    m_playing = true;
    if (!c->Moving()) {
        // She would not go (busy, held, or no way there): nothing waits for her arrival.
        log::Info("BuildingBlocksToy - Nuppi cannot walk to the blocks.");
        FreeAfterWalk();
        return;
    }
    // Attached once she is known to be moving, so a cancellation raised inside Move, such as that
    // of an earlier walk, would not be taken for the end of this one.
    c->OnCanceledMovement.Attach(this, &BuildingBlocksToy::WalkCancelled);
}

// Both handlers go together, since either outcome ends the walk. An arrival handler left behind
// would open the blocks at the end of some later, unrelated walk.
void BuildingBlocksToy::StopListening() {
    if (CharacterBehaviour* c = m_character.get()) {
        c->OnArrivedAtPosition.Detach(this, &BuildingBlocksToy::StartToyBlocks);
        c->OnCanceledMovement.Detach(this, &BuildingBlocksToy::WalkCancelled);
    }
}

void BuildingBlocksToy::WalkCancelled(SceneObject&, Vec3, bool) {
    log::Info("BuildingBlocksToy - The walk to the blocks was cancelled.");
    FreeAfterWalk();
}

void BuildingBlocksToy::FreeAfterWalk() {
    // Comes first so that nothing raised while she is being freed can lead back here.
    StopListening();
    if (CharacterBehaviour* c = m_character.get()) {
        c->BlockInteractions(false);
    }
    SuspendWorldInput(false);
    m_playing = false;
}

void BuildingBlocksToy::StartToyBlocks(SceneObject&, Vec3) {
    // Listening ends before her movement is locked, so a cancellation caused by the lock could not
    // reach WalkCancelled and free her in the middle of entering.
    StopListening();
    SetEnvironment(true, 0);
    StartRoutine(Enter());
}

// Used with true on the way in and false on the way out. The delay reaches the ambient audio
// alone; the other locks act at once.
void BuildingBlocksToy::SetEnvironment(bool locked, float delay) {
    if (CharacterBehaviour* c = m_character.get()) {
        c->SuppressAmbientAudio(locked, delay);
        // Takes the opposite sense: a locked environment means no movement.
        c->AllowMovement(!locked);
    }
    if (EnvironmentManager* rooms = m_environmentManager.get()) {
        rooms->LockEnvironment(locked);
    }
    SuspendWorldInput(locked);
}

Routine BuildingBlocksToy::Enter() {
    AnalyticsManager::Instance().BlocksBeginActivity();
    m_inTransition = true;
    co_await Seconds(kBeforeFade);
    FadeOut(kFade, "TransitionBlocks");
    // Waits exactly as long as the fade takes, so the swap from room to module happens behind the
    // full cover.
    co_await Seconds(kFade);
    SceneObject* created =
        buildingBlocksTemplate ? buildingBlocksTemplate->Instantiate(world()) : nullptr;
    m_module = Ref<SceneObject>(created);
    BuildingBlocksController* controller =
        created ? created->GetComponent<BuildingBlocksController>() : nullptr;
    if (SceneObject* n = nuppi.get()) {
        // Her pose is saved before TranslateNuppi overwrites it, and Leave puts it back. Position
        // and rotation are the world's, the scale is local, and Leave uses the matching setters.
        m_nuppiPosition = n->position();
        m_nuppiRotation = n->rotation();
        m_nuppiScale = n->localScale();
        if (controller) {
            controller->TranslateNuppi(*n, nuppiHorizontalScreenAnchor, nuppiDistance,
                                       nuppiScaleMultiplier, characterAnimator.get(),
                                       expressionAnimator.get(), lookAtOverride.get());
        }
    }
    if (Camera* room = mainCamera.get()) {
        room->SetEnabled(false);
    }
    // Gravity belongs to the whole physics world, so bodies in the house feel the change too until
    // Leave sets it back.
    PhysicsWorld::Of(world()).SetGravity(kBlocksGravity);
    log::Info("BuildingBlocksToy - The blocks are out.");
    // Gives the new module a frame before the cover starts to lift.
    co_await NextFrame();
    FadeIn(kFade);
    if (SceneObject* button = backButton.get()) {
        button->SetActive(true);
    }
    // Follows the button's appearance with no wait between, so the button is not on screen while
    // its presses are still ignored.
    m_inTransition = false;
}

// --- Leaving ---

void BuildingBlocksToy::BackButtonClicked() {
    // A second press during the fade out is dropped here, so the module is taken down once.
    if (m_inTransition || !m_module.get()) {
        return;
    }
    StartRoutine(Leave());
}

Routine BuildingBlocksToy::Leave() {
    m_inTransition = true;
    FadeOut(kFade, "TransitionHouse");
    co_await Seconds(kFade);
    // From here to the end there is no further wait: the module goes and the house is restored in
    // one step, behind the cover.
    if (SceneObject* created = m_module.get()) {
        world().Destroy(*created);
    }
    // With the reference empty, state no longer reports a module and BackButtonClicked refuses.
    m_module = Ref<SceneObject>();
    if (Camera* room = mainCamera.get()) {
        room->SetEnabled(true);
    }
    SetEnvironment(false, 0);
    // A fixed value, not the one found on entering, so a different gravity set earlier in the
    // house does not come back.
    PhysicsWorld::Of(world()).SetGravity(kHouseGravity);
    if (SceneObject* n = nuppi.get()) {
        n->SetPosition(m_nuppiPosition);
        n->SetRotation(m_nuppiRotation);
        n->SetLocalScale(m_nuppiScale);
    }
    FadeIn(kFade);
    if (SceneObject* button = backButton.get()) {
        button->SetActive(false);
    }
    m_inTransition = false;
    if (Animator* face = expressionAnimator.get()) {
        // A smile begun by the controller may not have reached its own reset before the module
        // went. Her animators belong to her and live on, so the face is put right here.
        face->SetTrigger("Expression_PokerFace");
    }
    if (LookAtOverride* look = lookAtOverride.get()) {
        // Her head may still be following a block that went with the module.
        look->Stop();
    }
    if (CharacterBehaviour* c = m_character.get()) {
        c->BlockInteractions(false);
    }
    SuspendWorldInput(false);
    // Released last, once the house is back in order, because from here a new click can start the
    // next visit.
    m_playing = false;
    AnalyticsManager::Instance().ExitActivity();
    // The sign is turned so that a downward pull prints as a positive number: a y of -9.81 reads
    // 9.81.
    log::Info("BuildingBlocksToy - Back in the house, gravity {:.2f}.",
              -PhysicsWorld::Of(world()).gravity().y);
}

} // namespace nuppi
