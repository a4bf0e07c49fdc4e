// A block's set-up, the stack test, contacts and impact sounds, fading out behind the plane, and
// the contact shadows on the floor.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "play/blocks/building_block.h"
#include "play/blocks/building_blocks_controller.h"

#include <algorithm>

namespace nuppi {

void BuildingBlock::Fields(FieldVisitor& v) {
    v("collisionTestTransforms", collisionTestTransforms);
    v("shadowRenderers", shadowRenderers);
    v("shadowTestTreshold", shadowTestTreshold);
    v("impactClips", impactClips);
    v("rotSmoothTime", rotSmoothTime);
    v("dragDistSmoothTime", dragDistSmoothTime);
    v("dragOffset", dragOffset);
}

BuildingBlocksController* BuildingBlock::Controller() const {
    return BuildingBlocksController::Instance();
}

void BuildingBlock::OnCreate() {
    // Looked up once by name; collisions then compare layer numbers.
    buildingBlocksLayer = Layers::NameToLayer("BuildingBlocks");
}

void BuildingBlock::OnStart() {
    rgdBody = Ref<Rigidbody>(object().GetComponent<Rigidbody>());
    colliders.clear();
    for (Collider* c : object().GetComponentsInChildren<Collider>(true)) {
        colliders.emplace_back(*c);
    }
    // The block's own picture is the first renderer under it that is not a contact shadow.
    for (Renderer* r : object().GetComponentsInChildren<Renderer>(true)) {
        bool shadow = std::any_of(shadowRenderers.begin(), shadowRenderers.end(),
                                  [&](const Ref<Renderer>& s) { return s.get() == r; });
        if (!shadow) {
            rend = Ref<Renderer>(*r);
            break;
        }
    }
    if (Renderer* r = rend.get()) {
        // OnDestroy detaches this again, so the renderer cannot call a block that is gone.
        r->becameInvisible.Attach(this, &BuildingBlock::LeftView);
    }
    aSource = Ref<AudioSource>(object().GetComponentInChildren<AudioSource>(true));
    BuildingBlocksController* controller = Controller();
    if (controller) {
        cam = Ref<Camera>(controller->camera());
    }
    const size_t n = collisionTestTransforms.size();
    collisionTestPoints.assign(n, Vec3(0));
    collisionTestVectorMagnitudes.assign(n, 0.f);
    // The points form a closed outline: with four of them the edges are 0-1, 1-2, 2-3 and 3-0.
    // Lengths are measured only here and serve later as ray lengths, so the points must keep their
    // distances. An edge with a missing point keeps length 0.
    for (size_t i = 0; i < n; ++i) {
        SceneObject* a = collisionTestTransforms[i].get();
        SceneObject* b = collisionTestTransforms[(i + 1) % n].get();
        if (a && b) {
            collisionTestVectorMagnitudes[i] = glm::distance(a->position(), b->position());
        }
    }
    if (controller) {
        // Needs rend, so it has to follow the search for the block's own picture above.
        if (Renderer* r = rend.get()) {
            if (auto material = controller->GetNextMaterial()) {
                r->SetSharedMaterial(material);
            }
        }
        transparentMaterial = controller->GetTransparentMaterial();
    }
    shadowProjector = Ref<Projector>(object().GetComponentInChildren<Projector>(true));
    if (Projector* projector = shadowProjector.get()) {
        projector->SetEnabled(false);
    }
    shadowTransforms.clear();
    // A missing renderer still gets an empty entry, so that index i means the same shadow in
    // shadowRenderers, shadowTransforms and both lists of routine handles.
    for (const auto& r : shadowRenderers) {
        shadowTransforms.emplace_back(r.get() ? &r->object() : nullptr);
    }
    m_shadowFadeIns.assign(shadowRenderers.size(), RoutineHandle());
    m_shadowWatches.assign(shadowRenderers.size(), RoutineHandle());
    checkPos = object().position();
}

void BuildingBlock::OnDestroy() {
    if (Renderer* r = rend.get()) {
        r->becameInvisible.Detach(this);
    }
}

bool BuildingBlock::IsKinematic() const {
    Rigidbody* body = rgdBody.get();
    return body && body->isKinematic;
}

BuildingBlock::State BuildingBlock::state() const {
    // Fading is checked first, so it wins even if the block is still marked as dragged.
    if (!interactable) {
        return State::Fading;
    }
    if (isDragged) {
        return State::Held;
    }
    return m_snapping ? State::SnappingBack : State::Resting;
}

void BuildingBlock::SetBodyHeld(bool held) {
    // The two switches belong together: a held block is moved by code alone and touches nothing, a
    // released one falls and collides.
    if (Rigidbody* body = rgdBody.get()) {
        body->isKinematic = held;
    }
    SetCollidersEnabled(!held);
}

void BuildingBlock::SetCollidersEnabled(bool enabled) {
    for (const auto& r : colliders) {
        if (Collider* c = r.get()) {
            c->SetEnabled(enabled);
        }
    }
}

bool BuildingBlock::TestCollisionAtPosition(const Vec3& p) {
    BuildingBlocksController* controller = Controller();
    const size_t n = collisionTestTransforms.size();
    // With fewer than two points there is no edge to test, so the place counts as free.
    if (!controller || n < 2) {
        return false;
    }
    const Quat turn = object().rotation();
    collisionTestPoints.resize(n);
    for (size_t i = 0; i < n; ++i) {
        SceneObject* t = collisionTestTransforms[i].get();
        // Works out where each point would be if the block stood at p, without moving the block.
        // This matches a real placement for points that are direct children of an unscaled block.
        collisionTestPoints[i] = (t ? turn * t->localPosition() : Vec3(0)) + p;
    }
    PhysicsWorld& physics = PhysicsWorld::Of(world());
    for (size_t i = 0; i < n; ++i) {
        Vec3 along = collisionTestPoints[(i + 1) % n] - collisionTestPoints[i];
        // Two points at the same place give no direction to normalize.
        if (glm::length(along) < 1e-6f) {
            continue;
        }
        Ray edge{collisionTestPoints[i], glm::normalize(along)};
        RaycastHit hit;
        // The block's own colliders must be off, or an edge could hit the block itself; the drag
        // and the release both call this while it is held.
        if (physics.Raycast(edge, hit, collisionTestVectorMagnitudes[i], controller->blocksMask(),
                            QueryTriggers::Ignore)) {
            return true;
        }
    }
    return false;
}

// --- The stack test ---

void BuildingBlock::StartStackTest() {
    BuildingBlocksController* controller = Controller();
    if (!controller) {
        return;
    }
    // The counter is shared by all blocks, so a new test silences any that is running: when test 6
    // starts, test 5 finds its number outdated and ends without a reaction.
    const int id = ++BuildingBlocksController::stackTestCounter;
    for (BuildingBlock* b : controller->Blocks()) {
        // Every block's displacement is counted from this moment.
        b->checkPos = b->object().position();
    }
    StartRoutine(StackTest(id));
}

float BuildingBlock::DisplacementSum() const {
    float sum = 0;
    if (BuildingBlocksController* controller = Controller()) {
        for (BuildingBlock* b : controller->Blocks()) {
            // Small shifts add up: two blocks that each moved 0.5 give 1.0, which is no longer
            // below the limit of 1 and fails the test.
            sum += glm::distance(b->object().position(), b->checkPos);
        }
    }
    return sum;
}

Routine BuildingBlock::StackTest(int id) {
    float t = 0;
    for (;;) {
        BuildingBlocksController* controller = Controller();
        // Waiting ends when all bodies sleep or after 3 s at the latest, so a stack that keeps
        // trembling is judged too.
        if (!controller || controller->AllBodiesAsleep() ||
            id != BuildingBlocksController::stackTestCounter || t >= kSettleLimit) {
            break;
        }
        co_await NextFrame();
        t += world().time().deltaTime;
    }
    // Fetched again after every wait, since the controller may have gone in the meantime.
    BuildingBlocksController* controller = Controller();
    if (!controller || id != BuildingBlocksController::stackTestCounter) {
        co_return;
    }
    // A block that has left the plane fails at once, without the hold time.
    if (!controller->IsInBuildingPlane(object().position())) {
        log::Info("Not a successfull stack");
        controller->NuppiNegativeReaction();
        co_return;
    }
    // The released block's own drop into place is forgiven. The other blocks are still measured
    // from the release, so disturbing them counts.
    checkPos = object().position();
    // This early smile decides nothing. A low block gets none but can still pass, because success
    // is reported only after the hold below.
    if (DisplacementSum() < kStillDistance && object().position().y > kStackHeight &&
        controller->NoBlocksDragging()) {
        controller->NuppiPositiveReaction();
    }
    t = 0;
    // A newer test also ends this wait, and the check after it then drops the result.
    while (id == BuildingBlocksController::stackTestCounter && t < kHoldTime) {
        co_await NextFrame();
        t += world().time().deltaTime;
    }
    controller = Controller();
    if (!controller || id != BuildingBlocksController::stackTestCounter) {
        co_return;
    }
    // The check positions were not reset for the hold, so for the other blocks this covers
    // settling and holding together.
    if (DisplacementSum() < kStillDistance) {
        controller->OnSuccessfullStack();
    } else {
        log::Info("Not a successfull stack");
        controller->NuppiNegativeReaction();
    }
}

// --- Contacts and sounds ---

void BuildingBlock::OnCollisionEnter(const Collision& collision) {
    Collider* other = collision.collider;
    BuildingBlocksController* controller = Controller();
    if (!other || !controller) {
        return;
    }
    if (other->object().layer() == buildingBlocksLayer) {
        // The collider may sit on a child object, so the block is searched for upwards from it.
        BuildingBlock* block = other->object().GetComponentInParent<BuildingBlock>(true);
        if (!block || block == this) {
            return;
        }
        auto known = std::find_if(buildingBlocksInContact.begin(), buildingBlocksInContact.end(),
                                  [&](const Ref<BuildingBlock>& r) { return r.get() == block; });
        // A block with several colliders can report more than one contact, but is listed once.
        if (known == buildingBlocksInContact.end()) {
            buildingBlocksInContact.emplace_back(*block);
        }
        Rigidbody* mine = rgdBody.get();
        Rigidbody* theirs = block->rgdBody.get();
        float mySpeed = mine ? glm::length(mine->velocity()) : 0.f;
        float theirSpeed = theirs ? glm::length(theirs->velocity()) : 0.f;
        // If both blocks get the event, only the faster one knocks, so a single hit is not heard
        // twice. At equal speeds this block stays silent.
        if (mySpeed > theirSpeed) {
            PlayImpactSfx(glm::length(collision.relativeVelocity));
        }
        return;
    }
    if (other->object().name() == kWreckingBallName) {
        log::Info("{} knocked by the wrecking ball", object().name());
    }
    const Vec3 p = object().position();
    // Reached only for contacts with something other than a block. StartFadeOut clears
    // interactable, so later contacts neither start a second fade nor repeat the reaction.
    if (interactable && controller->IsBehindBuildingPlane(p)) {
        StartFadeOut();
        if (p.y < kFallenHeight) {
            controller->NuppiNegativeReaction();
        }
    }
}

void BuildingBlock::OnCollisionExit(const Collision& collision) {
    Collider* other = collision.collider;
    if (!other || other->object().layer() != buildingBlocksLayer) {
        return;
    }
    BuildingBlock* block = other->object().GetComponentInParent<BuildingBlock>(true);
    auto known = std::find_if(buildingBlocksInContact.begin(), buildingBlocksInContact.end(),
                              [&](const Ref<BuildingBlock>& r) { return r.get() == block; });
    if (known != buildingBlocksInContact.end()) {
        buildingBlocksInContact.erase(known);
    }
}

void BuildingBlock::PlayImpactSfx(float impactMagnitude) {
    log::Info("impactMagnitude: {}", impactMagnitude);
    AudioSource* source = aSource.get();
    // With no clips there would be no valid index to draw below.
    if (!source || impactClips.empty()) {
        return;
    }
    source->pitch = world().random().Range(kPitchMin, kPitchMax);
    const auto& clip = impactClips[static_cast<size_t>(
        world().random().Range(0, static_cast<int>(impactClips.size())))];
    // An impact of 4 plays at volume 0.4; from 10 upwards it is full volume.
    source->PlayOneShot(clip, std::clamp(impactMagnitude / kFullVolumeImpact, 0.f, 1.f));
}

// --- Fading out and leaving the view ---

void BuildingBlock::StartFadeOut() {
    if (!interactable) {
        return;
    }
    // Set at once, although the fade may start later: from here the block cannot be picked up and
    // state() reports Fading.
    interactable = false;
    StartRoutine(FadeOut());
}

Routine BuildingBlock::FadeOut() {
    // The fade waits until the block has come to rest, looking every half second. A block without
    // a body goes straight on.
    while (rgdBody.get() && !rgdBody->IsSleeping()) {
        co_await Seconds(kFadeWait);
    }
    Renderer* r = rend.get();
    if (r && transparentMaterial) {
        r->SetSharedMaterial(transparentMaterial);
    }
    Color blockColor = transparentMaterial ? transparentMaterial->color : Color::White();
    Color shadowColor = Color::White();
    // The first shadow's colour is used for all of them, so the shadows are expected to share one
    // colour.
    if (!shadowRenderers.empty() && shadowRenderers.front().get()) {
        if (auto m = shadowRenderers.front()->material()) {
            shadowColor = m->color;
        }
    }
    float elapsed = 0;
    while (elapsed < kFadeTime) {
        // Falls linearly from 1 to 0: at 0.25 s of the 0.5 s it is 0.5.
        const float alpha = 1.f + (0.f - 1.f) * (elapsed / kFadeTime);
        blockColor.a = alpha;
        if (transparentMaterial) {
            transparentMaterial->color = blockColor;
        }
        shadowColor.a = alpha;
        for (const auto& s : shadowRenderers) {
            if (Renderer* shadow = s.get()) {
                if (auto m = shadow->material()) {
                    m->color = shadowColor;
                }
            }
        }
        co_await NextFrame();
        elapsed += world().time().deltaTime;
    }
    if (BuildingBlocksController* controller = Controller()) {
        // Sleeping bodies would not notice that their support is going, so they are woken before
        // the block is handed over.
        controller->WakeUpRigidbodies();
        controller->BlockWanderedOffScreen(*this);
    }
}

void BuildingBlock::LeftView() {
    BuildingBlocksController* controller = Controller();
    // Hiding the module or switching the block off can also make the picture invisible, and that
    // must not count as a lost block.
    if (!controller || !controller->object().activeInHierarchy() || !isActiveAndEnabled()) {
        return;
    }
    // Once is enough: the object goes at the end of this frame.
    if (Renderer* r = rend.get()) {
        r->becameInvisible.Detach(this);
    }
    controller->BlockWanderedOffScreen(*this);
}

// --- Contact shadows ---

void BuildingBlock::OnFrame() {
    Rigidbody* body = rgdBody.get();
    // A sleeping or high block starts no new shadow work. Shadows already showing are looked after
    // by their own ShadowWatch, which does not depend on this check.
    if (!body || body->IsSleeping() || object().position().y >= shadowTestTreshold) {
        return;
    }
    for (size_t i = 0; i < shadowTransforms.size(); ++i) {
        SceneObject* t = shadowTransforms[i].get();
        if (t && t->position().y < kShadowFloorHeight) {
            ActivateShadow(i);
        }
    }
}

void BuildingBlock::ActivateShadow(size_t i) {
    // One fade-in and one watch per shadow: while they run they already do what a new pair would.
    if (!m_shadowFadeIns[i].running()) {
        m_shadowFadeIns[i] = StartRoutine(ShadowFadeIn(i));
    }
    if (!m_shadowWatches[i].running()) {
        m_shadowWatches[i] = StartRoutine(ShadowWatch(i));
    }
}

int BuildingBlock::ShadowRoutinesRunning() const {
    int n = 0;
    for (const auto& h : m_shadowFadeIns) {
        n += h.running() ? 1 : 0;
    }
    for (const auto& h : m_shadowWatches) {
        n += h.running() ? 1 : 0;
    }
    return n;
}

Routine BuildingBlock::ShadowFadeIn(size_t i) {
    Renderer* shadow = shadowRenderers[i].get();
    if (!shadow) {
        co_return;
    }
    shadow->SetEnabled(true);
    std::shared_ptr<Material> m = shadow->material();
    if (!m) {
        co_return;
    }
    // Looked up anew on each call, because the shadow's object may disappear while the routine
    // waits.
    auto onFloor = [this, i] {
        SceneObject* t = shadowTransforms[i].get();
        return t && t->position().y < kShadowFloorHeight;
    };
    const float a0 = m->color.a;
    // The time shrinks with what is left to gain: from an alpha of 0.5 it takes 0.3 s. An alpha
    // already at 1 gives zero, so the loop and its division are skipped.
    const float duration = (1.f - a0) * kShadowFadeIn;
    float elapsed = 0;
    while (elapsed < duration && onFloor()) {
        m->color.a = a0 + (1.f - a0) * (elapsed / duration);
        co_await NextFrame();
        elapsed += world().time().deltaTime;
    }
    // If the part lifted during the fade, the alpha stays where it got to and the next fade-in
    // continues from there.
    if (onFloor()) {
        m->color.a = 1.f;
    }
}

Routine BuildingBlock::ShadowWatch(size_t i) {
    for (;;) {
        SceneObject* t = shadowTransforms[i].get();
        // The exact opposite of the floor test in ShadowFadeIn, so at a height of just 0.03 both
        // agree that the part is off the floor.
        if (!t || t->position().y >= kShadowFloorHeight) {
            break;
        }
        co_await NextFrame();
    }
    // Only the renderer is switched off, the material's alpha is left alone. ShadowFadeIn switches
    // the renderer on again at the next touch.
    if (Renderer* shadow = shadowRenderers[i].get()) {
        shadow->SetEnabled(false);
    }
}

} // namespace nuppi
