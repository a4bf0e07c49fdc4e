/*
 * Runs the blocks module while it is open: it tells where points lie relative to the building
 * plane, spawns and replaces blocks, and plays Nuppi's reactions. OnCreate draws the seeds, then
 * OnStart reads the plane's radius and sets out the first blocks; later ones come after a stack
 * or, through WaitAndSpawn, after a loss. Nuppi's animators and head control arrive through
 * TranslateNuppi, and until then a reaction leaves out the parts that need them. Routines that may
 * overlap carry a number from a shared counter and give way once a newer number has been handed
 * out.
 */
#include "play/blocks/building_blocks_controller.h"

#include "engine/animation/animator.h"
#include "engine/assets/scene_file.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/components/look_at_override.h"
#include "foundation/ui/shell_components.h"
#include "foundation/util/list_extensions.h"
#include "play/blocks/building_block.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_behaviour.h"
#include "world/drag/input_manager.h"
#include "world/narrator/narrator_manager.h"

#include <algorithm>

namespace nuppi {

namespace {

Ref<BuildingBlocksController> s_instance;

void SayOneOf(const VoiceSet& set) {
    NarratorManager* narrator = NarratorManager::GetInstance();
    // The empty check comes before Pick, which needs at least one clip to choose from. Without a
    // narrator the reaction is silent.
    if (narrator && !set.empty()) {
        narrator->StartDialog(ListExtensions::Pick(set));
    }
}

CharacterBehaviourAudioClips* NuppiClips() {
    CharacterBehaviour* c = CharacterBehaviour::GetInstance();
    return c ? c->AudioClips() : nullptr;
}

} // namespace

int BuildingBlocksController::stackTestCounter = 0;

BuildingBlocksController* BuildingBlocksController::Instance() {
    return s_instance.get();
}

// The strings match the members letter for letter, odd spellings included. The visitor is told a
// field by its string, so a member can be renamed without touching the string, but not the other
// way round.
void BuildingBlocksController::Fields(FieldVisitor& v) {
    v("buildingBlocksCamera", buildingBlocksCamera);
    v("dragDistance", dragDistance);
    v("buildingPlnaneCollider", buildingPlnaneCollider);
    v("buldingBlocksLayerMask", buldingBlocksLayerMask);
    v("blockMaterials", blockMaterials);
    v("blockTransparentMaterials", blockTransparentMaterials);
    v("blockTemplates", blockTemplates);
    v("newBlockSpawnRef", newBlockSpawnRef);
}

void BuildingBlocksController::OnCreate() {
    s_instance = Ref<BuildingBlocksController>(*this);
    int count = static_cast<int>(blockMaterials.size());
    // The max keeps the range from being empty when there are no materials. GetNextMaterial steps
    // before it reads, so a seed of 2 gives out material 3 first.
    seed = world().random().Range(0, std::max(1, count));
    // The shapes come from a stream of their own, derived from the world's seed, so that what
    // else in the house drew numbers before does not change which blocks come.
    m_shapes.Seed(world().random().seed() ^ kShapeStream);
}

void BuildingBlocksController::OnDestroy() {
    // A newer controller may already have taken the place; the end of an older one must not clear
    // it.
    if (s_instance.get() == this) {
        s_instance = Ref<BuildingBlocksController>();
    }
}

void BuildingBlocksController::OnStart() {
    // Touches on the back button belong to the interface, not to the blocks under it.
    if (UIMenu* menu = UIMenu::Instance()) {
        InputManager::uiRaycaster = menu->canvas;
    }
    // Read once, so a later change of the collider does not reach the distance tests. Without a
    // collider the radius stays 0.
    if (CapsuleCollider* plane = buildingPlnaneCollider.get()) {
        buildingPlaneRadius = plane->geometry().radius;
    }
    // The two that stand ready are named for their place, apart from the blocks that drop in.
    if (BuildingBlock* base =
            SpawnNewBlock(kFirstStartBlock, kFirstStartPosition, kFirstStartEuler)) {
        // Null when the template list is too short: index 8 needs at least nine entries.
        base->object().SetName("TowerBase");
    }
    if (BuildingBlock* second =
            SpawnNewBlock(kSecondStartBlock, kSecondStartPosition, kSecondStartEuler)) {
        second->object().SetName("TowerSecond");
    }
    // The first two were spawned by explicit index and leave lastSpawnedBlockIndex at -1, so this
    // random one may repeat either of their shapes.
    SpawnNewBlock();
}

float BuildingBlocksController::Now() const {
    return static_cast<float>(world().time().time);
}

// --- The building plane ---

float BuildingBlocksController::PlaneDistance(const Vec3& p) const {
    // Height is dropped, so a tall tower is as near as its base: from a camera at (0, 5, 0) the
    // point (3, 9, 4) is 5 away. Without a camera the distance is taken from the world's origin.
    Camera* cam = buildingBlocksCamera.get();
    Vec3 c = cam ? cam->object().position() : Vec3(0);
    return glm::length(Vec3(p.x - c.x, 0, p.z - c.z));
}

bool BuildingBlocksController::IsInBuildingPlane(const Vec3& p) const {
    // With a radius of 10, below 9 is in front, between 9 and 11 is on the plane and above 11 is
    // behind. The comparisons are strict in all three tests.
    float d = PlaneDistance(p);
    return d > buildingPlaneRadius - kPlaneTolerance && d < buildingPlaneRadius + kPlaneTolerance;
}

bool BuildingBlocksController::IsInFrontOfBuildingPlane(const Vec3& p) const {
    return PlaneDistance(p) < buildingPlaneRadius - kPlaneTolerance;
}

bool BuildingBlocksController::IsBehindBuildingPlane(const Vec3& p) const {
    return PlaneDistance(p) > buildingPlaneRadius + kPlaneTolerance;
}

bool BuildingBlocksController::IsMostlyVisible(const BuildingBlock& block) const {
    Camera* cam = buildingBlocksCamera.get();
    if (!cam) {
        return false;
    }
    Vec3 s = cam->WorldToScreenPoint(block.object().position());
    Vec2 size = cam->pixelSize();
    // A point behind the camera projects mirrored onto the screen; it is not in view.
    return s.z > 0 && s.x >= 0 && s.x <= size.x && s.y >= 0 && s.y <= size.y;
}

Ray BuildingBlocksController::InvertRay(const Ray& ray) {
    Ray inverted;
    // The camera stands inside the capsule, so the ray is run backwards to meet the wall from
    // outside. With a wall 15 away along a unit direction, it starts at 100, hits after 85 and
    // ends at the old origin, so the wall behind the camera is not reached.
    inverted.origin = ray.origin + ray.direction * kInvertedRayLength;
    inverted.direction = -ray.direction;
    return inverted;
}

Vec3 BuildingBlocksController::GetIntersectionWithCollider(const Vec2& screenPoint) const {
    Camera* cam = buildingBlocksCamera.get();
    CapsuleCollider* plane = buildingPlnaneCollider.get();
    if (!cam || !plane) {
        return Vec3(0);
    }
    RaycastHit hit;
    if (plane->Raycast(InvertRay(cam->ScreenPointToRay(screenPoint)), hit, kInvertedRayLength)) {
        return hit.point;
    }
    // Zero also stands for a miss, so a caller has to read it as no point on the plane.
    return Vec3(0);
}

void BuildingBlocksController::TranslateNuppi(SceneObject& nuppi, float anchor, float distance,
                                              float scaleMultiplier, Animator* bodyAnimator,
                                              Animator* faceAnimator, LookAtOverride* lookAt) {
    if (Camera* cam = buildingBlocksCamera.get()) {
        Vec2 size = cam->pixelSize();
        // The anchor counts from the right edge in screen heights, so she keeps her place by that
        // edge on wide and narrow screens. On 1920 by 1080 an anchor of 0.5 gives x = 1920 - 540 =
        // 1380, at half height.
        Vec3 w = cam->ScreenToWorldPoint(Vec3(size.x - size.y * anchor, size.y * 0.5f, distance));
        nuppi.SetLocalScale(scaleMultiplier);
        nuppi.SetPosition(Vec3(w.x, 0, w.z));
        // This needs the new position, so it follows SetPosition. The next line keeps just the
        // turn about the vertical, plus 5 degrees, so that she stands upright even if the camera
        // is higher or lower than she is.
        nuppi.LookAt(cam->object().position());
        nuppi.SetRotation(FromEuler(Vec3(0, nuppi.eulerAngles().y + 5.f, 0)));
    }
    characterAnimator = Ref<Animator>(bodyAnimator);
    expressionAnimator = Ref<Animator>(faceAnimator);
    lookAtOverride = Ref<LookAtOverride>(lookAt);
    // The count towards a cheer starts afresh with each entry.
    positiveReactionCounter = 0;
}

// --- Colours ---

std::shared_ptr<Material> BuildingBlocksController::GetNextMaterial() {
    if (blockMaterials.empty()) {
        return nullptr;
    }
    // Stepping first leaves seed on the colour just given out, where GetTransparentMaterial finds
    // it. With 4 materials, seed 3 becomes 4 and wraps to material 0.
    ++seed;
    return blockMaterials[static_cast<size_t>(seed) % blockMaterials.size()];
}

std::shared_ptr<Material> BuildingBlocksController::GetTransparentMaterial() const {
    if (blockTransparentMaterials.empty()) {
        return nullptr;
    }
    // Does not move the seed, so it has to be called before the next GetNextMaterial. The twins
    // match their colours when both lists have the same order and length.
    const auto& twin =
        blockTransparentMaterials[static_cast<size_t>(seed) % blockTransparentMaterials.size()];
    return twin ? twin->Copy() : nullptr;
}

// --- Blocks ---

std::vector<BuildingBlock*> BuildingBlocksController::Blocks() const {
    std::vector<BuildingBlock*> out;
    for (const auto& r : buildingBlocks) {
        // Entries whose block is gone are passed over but stay in the list. The plain pointers are
        // for use at once, not for keeping across a co_await.
        if (BuildingBlock* b = r.get()) {
            out.push_back(b);
        }
    }
    return out;
}

BuildingBlock* BuildingBlocksController::SpawnNewBlock() {
    int count = static_cast<int>(blockTemplates.size());
    if (count == 0) {
        return nullptr;
    }
    int index = m_shapes.Range(0, count);
    // Draws again until the shape differs from the last random one. With a single template no
    // other shape exists and the loop would not end, hence the count check.
    while (count > 1 && index == lastSpawnedBlockIndex) {
        index = m_shapes.Range(0, count);
    }
    lastSpawnedBlockIndex = index;
    SceneObject* spawn = newBlockSpawnRef.get();
    // The reference's local pose is applied under this controller's object, so the two places
    // agree when the reference is a direct child of it.
    Vec3 position = spawn ? spawn->localPosition() : Vec3(0);
    Vec3 euler = spawn ? spawn->localEulerAngles() : Vec3(0);
    return SpawnNewBlock(index, position, euler);
}

BuildingBlock* BuildingBlocksController::SpawnNewBlock(int index, const Vec3& localPosition,
                                                       const Vec3& localEuler) {
    // Her gaze is released before the checks, so even a spawn that fails stops it.
    StopLookAt();
    if (index < 0 || index >= static_cast<int>(blockTemplates.size()) ||
        !blockTemplates[static_cast<size_t>(index)]) {
        return nullptr;
    }
    SceneObject* copy = blockTemplates[static_cast<size_t>(index)]->Instantiate(world(), &object());
    if (!copy) {
        return nullptr;
    }
    copy->SetLocalPosition(localPosition);
    copy->SetLocalEulerAngles(localEuler);
    BuildingBlock* block = copy->GetComponent<BuildingBlock>();
    if (block) {
        buildingBlocks.emplace_back(*block);
        log::Info("BuildingBlocksController - A new block: {}", copy->name());
    }
    return block;
}

void BuildingBlocksController::OnSuccessfullStack() {
    log::Info("Stack Successfull");
    // A loose block still waiting in front of the plane, or one in the hand, holds the next one
    // back.
    if (!AnyBlockInFrontAndVisible() && NoBlocksDragging()) {
        SpawnNewBlock();
    }
}

void BuildingBlocksController::BlockWanderedOffScreen(BuildingBlock& block) {
    auto it = std::find_if(buildingBlocks.begin(), buildingBlocks.end(),
                           [&](const Ref<BuildingBlock>& r) { return r.get() == &block; });
    if (it != buildingBlocks.end()) {
        // Taken off the list before it is destroyed, so that the scans over Blocks no longer count
        // it.
        buildingBlocks.erase(it);
    }
    log::Warning("{} wandered off screen!!! Destroying...", block.object().name());
    world().Destroy(block.object());
    StartRoutine(WaitAndSpawn());
}

Routine BuildingBlocksController::WaitAndSpawn() {
    // If two blocks are lost in one frame, both waits resume here and number themselves in turn.
    // While bodies still move, the first finds its number out of date at its next check and leaves
    // the spawning to the second.
    co_await EndOfFrame();
    const int id = ++stackTestCounter;
    if (!NoBlocksDragging()) {
        co_return;
    }
    float waited = 0;
    // Sleeping bodies mean the tower has settled. After about thirty steps of 0.1 s the wait ends
    // even if something still moves.
    while (!AllBodiesAsleep() && id == stackTestCounter && waited < kSpawnWaitLimit) {
        co_await Seconds(kSpawnWaitStep);
        waited += kSpawnWaitStep;
    }
    // Asked again because the child may have picked up a block, or a newer test begun, during the
    // wait.
    if (NoBlocksDragging() && !AnyBlockInFrontAndVisible() && id == stackTestCounter) {
        SpawnNewBlock();
    }
}

bool BuildingBlocksController::NoBlocksDragging() const {
    for (BuildingBlock* b : Blocks()) {
        // Being kinematic is the sign of a held block, so a block made kinematic for another
        // reason would hold back new ones too.
        if (b->IsKinematic()) {
            return false;
        }
    }
    return true;
}

bool BuildingBlocksController::AllBodiesAsleep() const {
    for (BuildingBlock* b : Blocks()) {
        // A block without a body counts as asleep, and so does an empty table.
        if (Rigidbody* body = b->rgdBody.get(); body && !body->IsSleeping()) {
            return false;
        }
    }
    return true;
}

void BuildingBlocksController::WakeUpRigidbodies() {
    for (BuildingBlock* b : Blocks()) {
        // Held blocks are left alone; their bodies are moved by the drag, not by physics.
        if (Rigidbody* body = b->rgdBody.get(); body && !body->isKinematic) {
            body->WakeUp();
        }
    }
}

bool BuildingBlocksController::AnyBlockInFrontAndVisible() const {
    for (BuildingBlock* b : Blocks()) {
        if (IsInFrontOfBuildingPlane(b->object().position()) && IsMostlyVisible(*b)) {
            return true;
        }
    }
    return false;
}

// --- Nuppi ---

void BuildingBlocksController::NuppiNegativeReaction() {
    // After a shrug at 12 s a call at 16 s is dropped and one at 17 s goes through. The time
    // starts at 0, so the same gap applies to the first 5 s of the world's clock.
    if (Now() - lastNegativeReactionTime < kNegativeReactionInterval) {
        return;
    }
    lastNegativeReactionTime = Now();
    log::Info("BuildingBlocksController - Nuppi shrugs.");
    StopLookAt();
    if (Animator* body = characterAnimator.get()) {
        body->SetTrigger("Shrug");
    }
    StartRoutine(ExpressionRoutine("Expression_Sad", kExpressionTime));
    if (CharacterBehaviourAudioClips* clips = NuppiClips()) {
        SayOneOf(clips->VoiceNegatives);
    }
}

void BuildingBlocksController::NuppiPositiveReaction() {
    ++positiveReactionCounter;
    StopLookAt();
    // Stacks 1 to 4 get a smile and the 5th the cheer, then again at the 10th.
    if (positiveReactionCounter % kCheerEvery != 0) {
        const char* smile =
            world().random().Chance(0.5f) ? "Expression_Smiling" : "Expression_Smiling_EyesClosed";
        StartRoutine(ExpressionRoutine(smile, kExpressionTime));
        return;
    }
    StartRoutine(ExpressionRoutine("Expression_Smiling_EyesClosed", kExpressionTime));
    if (Animator* body = characterAnimator.get()) {
        body->SetTrigger("Cheer");
    }
    if (CharacterBehaviourAudioClips* clips = NuppiClips()) {
        SayOneOf(clips->VoiceGiggles);
    }
    log::Info("Cheeeeeeeer!!!!!!!! Cheer");
}

// The expression is taken by value because the routine outlives the call that started it; a
// reference to the caller's temporary string would dangle after the wait.
Routine BuildingBlocksController::ExpressionRoutine(std::string expression, float duration) {
    const int id = ++expressionCounter;
    if (Animator* face = expressionAnimator.get()) {
        face->SetTrigger(expression);
    }
    co_await Seconds(duration);
    // With smiles at 0 s and 0.6 s, the first wakes at 1 s, finds a newer number and leaves the
    // face alone; the second resets it at 1.6 s.
    if (id == expressionCounter) {
        if (Animator* face = expressionAnimator.get()) {
            face->SetTrigger("Expression_PokerFace");
        }
    }
}

void BuildingBlocksController::MakeNuppiLookAt(SceneObject& target) {
    // The new number ends an earlier look that is still waiting for her body.
    const int id = ++lookAtCounter;
    StartRoutine(LookAtRoutine(Ref<SceneObject>(target), id));
}

Routine BuildingBlocksController::LookAtRoutine(Ref<SceneObject> target, int id) {
    while (id == lookAtCounter) {
        Animator* body = characterAnimator.get();
        LookAtOverride* look = lookAtOverride.get();
        SceneObject* t = target.get();
        // Looked up again each frame, since the target may be destroyed while she finishes a
        // movement.
        if (!t || !look) {
            co_return;
        }
        // Turning the head waits until a cheer or shrug is over. Without a body animator there is
        // nothing to wait for.
        if (!body || body->GetCurrentStateInfo(0).IsName("Idle")) {
            look->LookAt(*t);
            co_return;
        }
        co_await NextFrame();
    }
}

void BuildingBlocksController::StopLookAt() {
    // Stopping the override alone would not be enough: a routine still waiting for idle would turn
    // her head afterwards.
    ++lookAtCounter;
    if (LookAtOverride* look = lookAtOverride.get()) {
        look->Stop();
    }
}

} // namespace nuppi
