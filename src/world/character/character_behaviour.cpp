/*
 * Turns what happens to Nuppi (walks, taps, drags, things held or worn, nightfall) into animation,
 * expressions, voice lines and turns towards the camera. Her state is one integer in the animator,
 * changed through ChangeState, which also raises the exit and enter events; triggers start single
 * gestures within or alongside it. Walk handlers and outfit reactions lead back to Idle(), which
 * may schedule one later yawn or idle variation as a named call that other actions can cancel.
 * OnCreate must attach the walk handlers before others do, and OnStart then looks up the room and
 * narrator services, which may be absent.
 */
#include "world/character/character_behaviour.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/camera/camera_manager.h"
#include "world/character/character_services.h"
#include "world/character/walker_services.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/drag/holder.h"
#include "world/interaction/pressable_object.h"

#include <array>
#include <string_view>

namespace nuppi {

namespace {

using Expr = CharacterExpressions::Expressions;

// Outfit reactions: the expression shown with each of the five, and for how long.
struct OutfitResponse {
    Expr expression;
    // Also the delay after which WoreItem calls Idle().
    float duration;
    bool lookAtCamera; // her head follows the camera rather than her body's pose
};
// The position in this table is also added to OutfitReaction to get the animator state, so the
// order of the rows must match the order of those states.
constexpr std::array<OutfitResponse, 5> kOutfitReactions{{
    {Expr::Smiling, 3.f, false},
    {Expr::Smiling, 3.2f, true},
    {Expr::Smiling, 2.1f, false},
    {Expr::Smiling_EyesClosed, 1.2f, false},
    {Expr::Smiling_EyesClosed, 1.f, false},
}};
// The hug that goes with a backpack or the little red hood.
constexpr OutfitResponse kHugReaction{Expr::Smiling_EyesClosed, 1.2f, false};
constexpr float kDraggedSmileTime = 2.f;
// A shrug is voiced when a draw of 0 to 9 is above this.
constexpr int kShrugVoiceAbove = 7;

// The rooms of the number keys 1 to 7.
constexpr std::array<const char*, 7> kJumpRooms{"GardeningActivityEnvironment",
                                                "NuppiLivingRoom",
                                                "NuppiHouseExterior",
                                                "NuppiKitchen",
                                                "NuppiDownstairs",
                                                "NuppiBedroom",
                                                "NuppiBathroom"};

// Drops the height, so that turning towards the camera never tilts her up or down.
Vec3 Flat(const Vec3& v) {
    return {v.x, 0.f, v.z};
}

} // namespace

// General leaves the switch for the last return, which also serves a value outside the enum.
const char* CharacterBehaviour::ControllerPath(AnimatorType type) {
    switch (type) {
    case AnimatorType::Bath:
        return "AnimationController/NuppiController_Bath";
    case AnimatorType::Baking:
        return "AnimationController/NuppiController_Baking";
    case AnimatorType::General:
        break;
    }
    return "AnimationController/NuppiController";
}

// The remembered character counts only while she belongs to the current world; after a change of
// world she is searched for again. When the search finds nobody the memory is emptied, so the next
// call searches once more. With no world the answer is null.
CharacterBehaviour* CharacterBehaviour::GetInstance() {
    CharacterBehaviour* live = s_instance.get();
    World* world = World::CurrentOrNull();
    if (live && world && &live->world() == world) {
        return live;
    }
    if (!world) {
        return nullptr;
    }
    live = world->FindObjectOfType<CharacterBehaviour>();
    s_instance = live ? Ref<CharacterBehaviour>(*live) : Ref<CharacterBehaviour>();
    return live;
}

CharacterBehaviour::~CharacterBehaviour() = default;

void CharacterBehaviour::Fields(FieldVisitor& v) {
    NavigatorBehaviour::Fields(v);
    v("m_animator", m_animator);
    v("m_audioSourceSFX", m_audioSourceSFX);
    v("m_audioClips", m_audioClips);
    v("HandPivotLeft", HandPivotLeft);
    v("HandPivotRight", HandPivotRight);
    v("Expressions", Expressions);
    v("HeadLookAt", HeadLookAt);
    v("NakedTorso", NakedTorso);
    v("SuppressIdle", SuppressIdle);
    v("SuppressYawn", SuppressYawn);
}

// A reference that is already set is never replaced, so values from the scene win. It runs in
// OnCreate and again in OnStart, where it only retries what is still empty.
void CharacterBehaviour::FindCompanions() {
    // What the scene does not set is taken from her own object and model.
    if (!m_animator) {
        if (auto* a = object().GetComponent<Animator>()) {
            m_animator = Ref<Animator>(*a);
        }
    }
    if (!m_audioClips) {
        if (auto* c = object().GetComponent<CharacterBehaviourAudioClips>()) {
            m_audioClips = Ref<CharacterBehaviourAudioClips>(*c);
        }
    }
    if (!m_audioSourceSFX) {
        if (auto* a = object().GetComponent<AudioSource>()) {
            m_audioSourceSFX = Ref<AudioSource>(*a);
        }
    }
    if (!Expressions) {
        if (auto* e = object().GetComponentInChildren<CharacterExpressions>(true)) {
            Expressions = Ref<CharacterExpressions>(*e);
        }
    }
    if (!HeadLookAt) {
        if (auto* h = object().GetComponentInChildren<LookAtOverride>(true)) {
            HeadLookAt = Ref<LookAtOverride>(*h);
        }
    }
    if (!HandPivotLeft) {
        // Matched by object name, so the model must call its hand nodes HandPivot.L and
        // HandPivot.R unless the scene sets the pivots.
        if (SceneObject* o = object().FindDeep("HandPivot.L")) {
            HandPivotLeft = Ref<SceneObject>(*o);
        }
    }
    if (!HandPivotRight) {
        if (SceneObject* o = object().FindDeep("HandPivot.R")) {
            HandPivotRight = Ref<SceneObject>(*o);
        }
    }
    if (!mainRenderer) {
        if (auto* r = object().GetComponentInChildren<Renderer>(true)) {
            mainRenderer = Ref<Renderer>(*r);
        }
    }
}

void CharacterBehaviour::OnCreate() {
    FindCompanions();
    // Her own walk handlers come before any that an interaction attaches later, so that Idle()
    // always runs first when a walk ends.
    OnMoveToPosition.Attach(this, &CharacterBehaviour::WalkStarted);
    OnChangedPath.Attach(this, &CharacterBehaviour::PathChanged);
    OnArrivedAtPosition.Attach(this, &CharacterBehaviour::Arrived);
    OnCanceledMovement.Attach(this, &CharacterBehaviour::WalkEnded);
    // ChangeState raises this event on every real change, so leaving any state stops a turn
    // towards the camera that is still running.
    OnExitState.Attach(this, &CharacterBehaviour::StateLeft);
}

void CharacterBehaviour::OnStart() {
    NavigatorBehaviour::OnStart();
    FindCompanions();
    TimeController::Instance().OnTimePeriodChange.Attach(this,
                                                         &CharacterBehaviour::TimePeriodChanged);
    m_rooms = FindSceneService<CharacterRoomService>(world());
    // The cast gives null for an empty reference as well as for another type, so without a room
    // service everything that goes through m_rooms is skipped.
    if (auto* rooms = dynamic_cast<CharacterRoomService*>(m_rooms.get())) {
        rooms->EndTransitionEvent().Attach(this, &CharacterBehaviour::TransitionEnded);
    }
    m_narrator = FindSceneService<CharacterNarratorService>(world());
    if (auto* hand = object().GetComponent<Holder>()) {
        hand->OnHoldObject.Attach(this, [this](SceneObject* held) {
            if (held) {
                Holdable* holdable = held->GetComponent<Holdable>();
                // An object without a Holdable passes -1: she counts as holding it, but her arms
                // keep their pose.
                HolderTookObject(*held, holdable ? holdable->armsPosition : -1);
            }
        });
        hand->OnDroppedObject.Attach(this, [this](SceneObject*) { HolderDroppedObject(); });
    }
    if (auto* clothes = object().GetComponent<CosmeticEquipmentHolder>()) {
        clothes->OnEquippedCosmetic.Attach(
            this, [this](CosmeticEquipment& worn) { WoreItem(worn.object()); });
    }
    if (auto* p = object().GetComponent<PressableObject>()) {
        m_pressable = Ref<PressableObject>(*p);
        p->OnClicked.Attach(this, &CharacterBehaviour::Tapped);
    }
}

void CharacterBehaviour::OnDestroy() {
    // Asks whether the clock still exists before reaching for its instance, since it may be gone
    // first at shutdown.
    if (TimeController::Exists()) {
        TimeController::Instance().OnTimePeriodChange.Detach(
            this, &CharacterBehaviour::TimePeriodChanged);
    }
    if (auto* rooms = dynamic_cast<CharacterRoomService*>(m_rooms.get())) {
        rooms->EndTransitionEvent().Detach(this, &CharacterBehaviour::TransitionEnded);
    }
}

// --- State ---

int CharacterBehaviour::GetState() const {
    // The animator's "State" parameter is the only store of her state. Without an animator she
    // always counts as idle.
    return m_animator ? m_animator->GetInteger("State") : IdleState;
}

// Asking for the current state does nothing: no events and no new random value. Otherwise exit
// handlers run while GetState() still gives the old state, and enter handlers run after the new
// one is set. From IdleState to Walking: pending idle calls are cancelled, OnExitState(IdleState)
// is raised, "State" becomes Walking, OnEnterState(Walking) is raised.
void CharacterBehaviour::ChangeState(int state) {
    int current = GetState();
    if (current == state) {
        return;
    }
    // A yawn or variation planned while idle must not break into the next state.
    if (current == IdleState) {
        CancelCall("Yawn");
        CancelCall("IdleVariation");
    }
    OnExitState(current);
    if (m_animator) {
        // Drawn before "State" is set, so that a transition started by the new state finds the
        // fresh value.
        m_animator->SetFloat("RandomValue", world().random().Range(0.f, 100.f));
        m_animator->SetInteger("State", state);
    }
    OnEnterState(state);
}

// The block flag outranks the state. Dragging() relies on this test too, so a state missing from
// the list can be neither walked out of nor dragged out of.
bool CharacterBehaviour::CanMove() {
    if (m_preventMovementInput) {
        return false;
    }
    int s = GetState();
    return s == WakingUp || s == IdleState || s == Walking || s == FetchFirstStep;
}

// --- Blocking ---

void CharacterBehaviour::BlockInteractions(bool block) {
    if (auto* rooms = dynamic_cast<CharacterRoomService*>(m_rooms.get())) {
        rooms->LockEnvironment(block);
    }
    // AllowMovement writes this same flag, and the last call wins; blocks are not counted.
    // AllowMovement(true) after a block lets her walk but does not touch the room lock.
    m_preventMovementInput = block;
}

void CharacterBehaviour::AllowMovement(bool allow) {
    m_preventMovementInput = !allow;
    log::Info("Allow Movement: {}", allow ? "True" : "False");
}

void CharacterBehaviour::SuppressAmbientAudio(bool value, float delay) {
    // A delay at or below the threshold takes effect before the call returns. A longer one waits
    // in a routine that later calls do not cancel, so its value is written when its own time runs
    // out.
    if (delay > kDelayedSuppressionThreshold) {
        StartRoutine(SuppressAmbientAudioRoutine(value, delay));
        return;
    }
    SuppressIdle = value;
    SuppressYawn = value;
}

Routine CharacterBehaviour::SuppressAmbientAudioRoutine(bool value, float delay) {
    co_await Seconds(delay);
    SuppressIdle = value;
    SuppressYawn = value;
}

// --- Idle life ---

void CharacterBehaviour::Idle() {
    // On the scooter she gets its own idle pose, with no turn to the camera and no yawn or
    // variation planned.
    if (m_scooter) {
        SetTrigger("ScooterIdle");
        ChangeState(IdleState);
        return;
    }
    // A delayed Idle() can come due after a new walk has begun; the walk then keeps its animation
    // and state.
    if (Moving()) {
        SetTrigger("Walking");
        return;
    }
    if (m_animator) {
        // Step() ties the animator's speed to her walking speed. Without this reset the idle
        // animation would play at the pace of her last step.
        m_animator->speed = 1;
    }
    SetTrigger("Idle");
    ChangeState(IdleState);
    // Must follow ChangeState: leaving the old state runs StateLeft, which would stop a turn begun
    // earlier. Dragging() and WoreItem() keep the same order.
    LookAtCamera(kIdleLookAtCameraDelay);
    // ChangeState returns early when she is already idle and then cancels nothing, so old calls
    // are removed here. At most one of the two is planned afterwards.
    CancelCall("IdleVariation");
    CancelCall("Yawn");
    Random& rng = world().random();
    // Once sleepy she only yawns while idle; the return keeps variations from being planned even
    // when the yawn draw fails.
    if (m_sleepy) {
        if (!SuppressYawn && rng.Value() < kIdleChance) {
            CallLater("Yawn", rng.Range(kYawnMinDelay, kYawnMaxDelay), [this] { Yawn(); });
        }
        return;
    }
    // One draw decides whether anything happens at all. A variation does not plan the next one, so
    // after it, or after a failed draw, she stays quiet until Idle() runs again.
    if (!SuppressIdle && rng.Value() < kIdleChance) {
        CallLater("IdleVariation", rng.Range(kIdleVariationMinDelay, kIdleVariationMaxDelay),
                  [this] { IdleVariation(); });
    }
}

void CharacterBehaviour::Idle(float delay) {
    CallLater("Idle", delay, [this] { Idle(); });
}

void CharacterBehaviour::IdleVariation() {
    // Tested again here because suppression may have been switched on between planning and
    // running.
    if (SuppressIdle) {
        return;
    }
    SetTrigger("IdleVariation");
    if (auto* audio = AudioManager::GetInstance(); audio && m_audioClips) {
        audio->PlayAmbient(m_audioClips->VoiceIdles.items());
    }
}

void CharacterBehaviour::Yawn() {
    Yawn(true);
}

void CharacterBehaviour::Yawn(bool playAudio) {
    // Suppression stops the gesture and the expression as well as the sound, whatever playAudio
    // says.
    if (SuppressYawn) {
        return;
    }
    // A variation still waiting would otherwise cut into the yawn.
    CancelCall("IdleVariation");
    SetTrigger("Yawn");
    ShowExpression(Expr::Yawn, kYawnExpressionTime);
    if (playAudio) {
        if (auto* audio = AudioManager::GetInstance(); audio && m_audioClips) {
            audio->PlayAmbient(m_audioClips->VoiceYawns.items());
        }
    }
}

void CharacterBehaviour::TimePeriodChanged(TimeController::TimePeriod period) {
    if (period != TimeController::TimePeriod::Evening) {
        return;
    }
    m_sleepy = true;
    // If she is busy when evening comes, only the flag is set, and it takes effect at her next
    // Idle().
    if (GetState() == IdleState) {
        Yawn(true);
    }
}

// Stops the earlier turn first, so two routines never rotate her at the same time.
void CharacterBehaviour::LookAtCamera(float delay) {
    StopLookAtCamera();
    m_lookAtCameraRoutine = StartRoutine(LookAtCameraRoutine(delay));
}

void CharacterBehaviour::StopLookAtCamera() {
    StopRoutine(m_lookAtCameraRoutine);
}

Routine CharacterBehaviour::LookAtCameraRoutine(float delay) {
    if (delay > 0) {
        co_await Seconds(delay);
    }
    // Looked up after the wait, so she turns to the camera that is active then, not the one at the
    // time of the call.
    CameraManager* cameras = CameraManager::GetInstance();
    Camera* camera = cameras ? cameras->GetActiveCamera() : nullptr;
    if (!camera) {
        co_return;
    }
    Vec3 toCamera = Flat(camera->object().position() - object().position());
    // With the camera straight above or below her the flat direction has almost no length, and
    // normalizing it could divide by zero.
    if (glm::length(toCamera) < kEpsilon) {
        co_return;
    }
    // The target is fixed once, so a camera that moves during the turn is not followed.
    SetDesiredRotation(LookRotation(glm::normalize(toCamera)));
    while (Angle(desiredRotation(), object().rotation()) > kFaceCameraTolerance) {
        // Scaling by frame time keeps the turn equally fast at any frame rate: at 60 frames a
        // second a step is a sixtieth of the rate, at 30 a thirtieth.
        float step = kFaceCameraRate * world().time().deltaTime;
        object().SetRotation(RotateTowards(object().rotation(), desiredRotation(), step));
        // Without this pause the whole turn would be done within one frame.
        co_await NextFrame();
    }
}

void CharacterBehaviour::Giggle() {
    // Giggling does not change her state, so ChangeState cancels nothing and the planned calls
    // must be dropped here.
    CancelCall("IdleVariation");
    CancelCall("Yawn");
    SetTrigger("Giggle");
    ShowExpression(Expr::Smiling_EyesClosed, kGiggleExpressionTime);
    if (m_audioClips) {
        Say(ListExtensions::Pick(m_audioClips->VoiceGiggles));
    }
}

void CharacterBehaviour::GiggleOneHand() {
    SetTrigger("GiggleOneHand");
}

void CharacterBehaviour::Shrug() {
    SetTrigger("Shrug");
    // Of the ten draws only 8 and 9 pass, so about one shrug in five is voiced; the gesture itself
    // is always triggered.
    if (world().random().Range(0, 10) > kShrugVoiceAbove && m_audioClips) {
        Say(ListExtensions::Pick(m_audioClips->VoiceShrugs));
    }
}

// --- Poses and sound ---

void CharacterBehaviour::UpdateArmsPosition(int armsPosition) {
    m_armsPosition = armsPosition;
    // A release trigger the animator has not used yet would open her hands again right after the
    // new hold. ArmsReleased sets it afresh below.
    ResetTrigger("ReleaseHands");
    switch (armsPosition) {
    case ArmsReleased:
        ReleaseHands();
        break;
    case ArmsOneHand:
        HoldOneHand();
        break;
    case ArmsSide:
        HoldSide();
        break;
    case ArmsTwoHands:
        HoldTwoHands();
        break;
    case ArmsWateringCan:
        HoldWateringCan();
        break;
    default:
        break;
    }
}

void CharacterBehaviour::UpdateArmsPosition() {
    UpdateArmsPosition(m_armsPosition);
}

void CharacterBehaviour::HoldOneHand() {
    SetTrigger("HoldOneHand");
}

void CharacterBehaviour::HoldTwoHands() {
    SetTrigger("HoldTwoHands");
}

void CharacterBehaviour::HoldSide() {
    SetTrigger("HoldSide");
}

void CharacterBehaviour::HoldWateringCan() {
    constexpr int kArmsLayer = 1;
    // The layer count is tested before the layer is read. If the pose is playing or being blended
    // in, no trigger is raised, so repeated calls do not start it again.
    if (m_animator && m_animator->layerCount() > kArmsLayer &&
        (m_animator->GetCurrentStateInfo(kArmsLayer).IsName("Hold_WateringCan") ||
         m_animator->GetNextStateInfo(kArmsLayer).IsName("Hold_WateringCan"))) {
        return;
    }
    SetTrigger("HoldWateringCan");
}

void CharacterBehaviour::ReleaseHands() {
    SetTrigger("ReleaseHands");
}

void CharacterBehaviour::PlaySfxClip(const SoundClip& clip, float delay, bool loop) {
    AudioSource* source = m_audioSourceSFX.get();
    // An empty clip leaves the source as it is and does not silence it. There is one source, so a
    // new clip takes the place of the previous one, looping or not.
    if (!source || !clip) {
        return;
    }
    source->clip = clip;
    source->loop = loop;
    source->PlayDelayed(delay);
}

void CharacterBehaviour::SetAnimator(AnimatorType type) {
    if (type == m_animatorType) {
        return;
    }
    m_animatorType = type;
    if (!m_animator) {
        return;
    }
    // The state is read before the controller is swapped and written back afterwards, so the swap
    // does not lose it. It is written directly, not through ChangeState, so no exit or enter event
    // is raised.
    int state = GetState();
    auto controller = Resources::Load<AnimatorController>(ControllerPath(type));
    m_animator->SetController(controller);
    m_animator->SetInteger("State", state);
}

// --- Verbs without a caller yet ---

void CharacterBehaviour::Dress() {
    if (GetState() == Walking && Moving()) {
        // The walk ends at once through the walker's arrival, so that arrival handlers run.
        Arrive();
    }
    // The arrival above leads to Idle(), which may plan a yawn or variation; leaving IdleState
    // here cancels it again.
    ChangeState(Dressing);
}

void CharacterBehaviour::Cook() {
    ChangeState(Cooking);
    SetTrigger("Cooking");
}

void CharacterBehaviour::Playing() {
    ChangeState(PlayingState);
}

void CharacterBehaviour::Gardening() {
    ChangeState(GardeningState);
}

void CharacterBehaviour::SitDown() {
    ChangeState(GardeningState);
    SetTrigger("SitDown");
}

void CharacterBehaviour::Dragging() {
    if (!CanMove()) {
        return;
    }
    // Comes before the state change because a cancelled walk runs WalkEnded and so Idle(), which
    // would otherwise put her back in IdleState while she is being dragged.
    Stop();
    ShowExpression(Expr::Smiling_EyesClosed, kDraggedSmileTime);
    ChangeState(BeingDragged);
    LookAtCamera(0);
}

void CharacterBehaviour::JumpToEnv(int number) {
    // Numbers start at 1: 1 gives index 0, the garden, and 7 gives index 6, the bathroom. 0 and 8
    // are refused before the table is read.
    if (number < 1 || number > static_cast<int>(kJumpRooms.size())) {
        return;
    }
    auto* rooms = dynamic_cast<CharacterRoomService*>(m_rooms.get());
    SceneObject* room = world().Find(kJumpRooms[static_cast<size_t>(number - 1)]);
    if (rooms && room) {
        rooms->MoveToEnvironment(*room);
    }
}

// --- Reactions ---

void CharacterBehaviour::HolderTookObject(SceneObject& /*held*/, int armsPosition) {
    if (armsPosition >= 0) {
        UpdateArmsPosition(armsPosition);
    }
    m_holdingObject = true;
}

void CharacterBehaviour::HolderDroppedObject() {
    ReleaseHands();
    m_holdingObject = false;
}

void CharacterBehaviour::WoreItem(SceneObject& item) {
    // Draws 0 to 4. A draw of 1 gives state OutfitReaction + 1, a smile for 3.2 with her head on
    // the camera, and Idle() after 3.2. For a hug the draw is made but not used.
    int r = world().random().Range(0, static_cast<int>(kOutfitReactions.size()));
    const std::string& itemName = item.name();
    // Found by part of the item's object name, with case counting, so renaming such an item
    // changes the reaction.
    bool hug = itemName.find("Backpack") != std::string::npos ||
               itemName.find("LittleRed") != std::string::npos;
    OutfitResponse reaction = hug ? kHugReaction : kOutfitReactions[static_cast<size_t>(r)];
    ChangeState(hug ? OutfitHug : OutfitReaction + r);
    LookAtCamera(0);
    if (LookAtOverride* head = HeadLookAt.get()) {
        CameraManager* cameras = CameraManager::GetInstance();
        Camera* camera = cameras ? cameras->GetActiveCamera() : nullptr;
        if (reaction.lookAtCamera && camera) {
            head->LookAt(camera->object());
        } else {
            // Ends a camera follow left over from an earlier outfit, which would otherwise carry
            // on through this one.
            head->Stop();
        }
    }
    ShowExpression(reaction.expression, reaction.duration);
    // Brings her out of the outfit state, in which CanMove() is false and taps are ignored, just
    // as the expression's time ends.
    Idle(reaction.duration);
    if (m_audioClips) {
        Say(NextLine(m_audioClips->Dressing.DressingActivityResponses));
    }
}

void CharacterBehaviour::HoveredOver() {
    LookAtCamera(0);
}

void CharacterBehaviour::Tapped() {
    if (m_scooter || m_kite || m_sitting) {
        return;
    }
    if (auto* rooms = dynamic_cast<CharacterRoomService*>(m_rooms.get());
        rooms && rooms->Transitioning()) {
        return;
    }
    float now = GameTime();
    // Counts only when she is idle and more than kTapInterval has passed since the last accepted
    // tap.
    if (now - m_lastClickTime <= kTapInterval || GetState() != IdleState) {
        return;
    }
    Stop();
    // With yawns suppressed the tap still stops her and counts for the interval, but she does not
    // giggle.
    if (!SuppressYawn) {
        Giggle();
    }
    // Refused taps return before this, so quick tapping does not lengthen the wait.
    m_lastClickTime = now;
}

void CharacterBehaviour::Say(const VoiceOverItemReference& line) {
    // An empty reference is normal here: NextLine gives one for an empty set.
    if (line.IsNone()) {
        return;
    }
    // The narrator takes the line when there is one; the audio manager is only the fallback, so a
    // line is never sent to both.
    if (auto* narrator = dynamic_cast<CharacterNarratorService*>(m_narrator.get())) {
        narrator->StartDialog(line);
    } else if (auto* audio = AudioManager::GetInstance()) {
        audio->PlayVoice(line);
    }
}

// --- Walking ---

void CharacterBehaviour::Step(float dt) {
    // The walker moves first, so the test and speed below belong to this step.
    NavigatorBehaviour::Step(dt);
    if (Moving() && !m_scooter && m_animator) {
        m_animator->speed = GetRelativeSpeed();
    }
}

void CharacterBehaviour::WalkStarted(SceneObject&, Vec3, bool) {
    // A new walk begun while walking keeps the running animation instead of triggering it again.
    if (GetState() == Walking) {
        return;
    }
    // An idle trigger still waiting would pull her out of the walk just begun.
    ResetTrigger("Idle");
    SetTrigger(m_scooter ? "ScooterLoop" : "Walking");
    ChangeState(Walking);
}

void CharacterBehaviour::PathChanged(SceneObject&, Vec3, bool) {
    // Usually nothing to do; if another state was entered during the walk, a new path puts her
    // back into Walking.
    if (GetState() == Walking) {
        return;
    }
    SetTrigger(m_scooter ? "ScooterLoop" : "Walking");
    ChangeState(Walking);
}

void CharacterBehaviour::WalkEnded(SceneObject&, Vec3, bool) {
    Idle();
}

void CharacterBehaviour::Arrived(SceneObject&, Vec3) {
    Idle();
}

void CharacterBehaviour::StateLeft(int) {
    StopLookAtCamera();
}

void CharacterBehaviour::TransitionEnded() {
    // Her head may still be following the camera from an outfit reaction; the end of a room change
    // lets it go.
    if (LookAtOverride* head = HeadLookAt.get()) {
        head->Stop();
    }
}

// --- Triggers, expressions and the clock ---

void CharacterBehaviour::ShowExpression(CharacterExpressions::Expressions e, float duration) {
    if (CharacterExpressions* face = Expressions.get()) {
        face->SetExpression(0.f, e, duration);
    }
}

void CharacterBehaviour::SetTrigger(const char* trigger) {
    // The animator is tested here and in ResetTrigger, so the verbs above can be called without
    // one.
    if (m_animator) {
        m_animator->SetTrigger(trigger);
    }
}

void CharacterBehaviour::ResetTrigger(const char* trigger) {
    if (m_animator) {
        m_animator->ResetTrigger(trigger);
    }
}

float CharacterBehaviour::GameTime() const {
    return static_cast<float>(world().time().time);
}

} // namespace nuppi
