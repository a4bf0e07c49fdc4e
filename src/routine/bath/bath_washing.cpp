// Washing Nuppi in the bath: rubbing suds onto her with a finger or the soap, a dive that rinses
// them off, the towel that wipes or dries them away, and what she does when nobody plays.
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/tweens/tween_components.h"
#include "foundation/tweens/tweens.h"
#include "routine/bath/bath_activity_manager.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_behaviour.h"
#include "world/character/character_expressions.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/narrator/narrator_manager.h"

#include <algorithm>

namespace nuppi {

namespace {

using Ease = Tweens::EasingMode;
using Expr = CharacterExpressions::Expressions;

constexpr const char* kBubbleTag = "Bubble";
constexpr const char* kBodyLayer = "CharacterBody";
constexpr const char* kBodyMaskLayer = "CharacterBodyMask";
constexpr const char* kSudsLayer = "Suds";

// LayerMasksDefinitions decides when it exists; otherwise the mask is built from the three layers
// BathDrag tells apart by name. A mask without one of them would hide those colliders from
// BodyHits, so a drag could no longer be soaped, blocked or wiped there.
LayerMask BodyMask() {
    if (auto* masks = LayerMasksDefinitions::GetInstance()) {
        return masks->characterBodyLayerMask;
    }
    return Layers::GetMask({kBodyLayer, kBodyMaskLayer, kSudsLayer});
}

LayerMask InteractiveMask() {
    if (auto* masks = LayerMasksDefinitions::GetInstance()) {
        return masks->interactiveLayerMask;
    }
    return Layers::GetMask({"Interactive", "Doors"});
}

bool OnLayer(const SceneObject& object, const char* layer) {
    return object.layer() == Layers::NameToLayer(layer);
}

// Does nothing on a null character, so callers can pass Character() straight in.
void Expression(CharacterBehaviour* c, Expr e) {
    if (c && c->Expressions.get()) {
        c->Expressions->SetExpression(e);
    }
}

// Switches one collider at most: a MeshCollider wins, and another kind is touched only when the
// sud has none.
void SetSudCollider(SceneObject& sud, bool enabled) {
    if (auto* collider = sud.GetComponentInChildren<MeshCollider>(true)) {
        collider->SetEnabled(enabled);
    } else if (auto* any = sud.GetComponentInChildren<Collider>(true)) {
        any->SetEnabled(enabled);
    }
}

// A fresh copy of the sud template, shown. Its vanishing tween is the bath's to play: a copy
// whose tween played by itself on its first frame would melt away, and a sud the soap leaves
// stays until it is rinsed, wiped or the bath ends.
SceneObject& NewSud(World& world, SceneObject& original) {
    SceneObject& sud = world.Instantiate(original);
    if (auto* vanish = sud.GetComponent<TweenScale>()) {
        vanish->SetEnabled(false);
    }
    sud.SetActive(true);
    return sud;
}

void Say(World& world, const VoiceSet& set, float delay) {
    NarratorManager* narrator = NarratorManager::GetInstance();
    // The empty check has to come before the draw, since an empty set has no line for LineAt to
    // pick.
    if (!narrator || set.empty()) {
        return;
    }
    const auto line =
        LineAt(set, static_cast<size_t>(world.random().Range(0, static_cast<int>(set.size()))));
    narrator->StartDialog(delay, line);
}

} // namespace

Camera* BathActivityManager::ActiveCamera() const {
    CameraManager* cameras = CameraManager::GetInstance();
    return cameras ? cameras->GetActiveCamera() : nullptr;
}

// With no active camera the list is empty, and a press or drag then simply meets no body.
std::vector<RaycastHit> BathActivityManager::BodyHits(Vec2 point) const {
    Camera* camera = ActiveCamera();
    if (!camera) {
        return {};
    }
    return PhysicsWorld::Of(world()).RaycastAll(camera->ScreenPointToRay(point), kRayLength,
                                                BodyMask());
}

// Sends a ray of its own on the interactive layers, apart from the body's rays. A hit on something
// below the toy in the scene counts as the toy. With no camera or no hit the answer is false, and
// the press goes on to the body test.
bool BathActivityManager::HitsBubbleOrToy(Vec2 point) const {
    Camera* camera = ActiveCamera();
    if (!camera) {
        return false;
    }
    RaycastHit hit;
    if (!PhysicsWorld::Of(world()).Raycast(camera->ScreenPointToRay(point), hit, kRayLength,
                                           InteractiveMask())) {
        return false;
    }
    SceneObject& o = hit.object();
    SceneObject* toy = m_toy.get();
    return o.CompareTag(kBubbleTag) || (toy && (&o == toy || o.IsChildOf(*toy)));
}

// --- Screen input ---

void BathActivityManager::BathPress(Vec2 point) {
    // Nothing below runs, so a tap on a bubble or the toy neither starts a stroke nor renews the
    // press time and place that BathRelease compares with.
    if (HitsBubbleOrToy(point)) {
        return;
    }
    bool body = false;
    for (const RaycastHit& hit : BodyHits(point)) {
        // Only the body layer counts here; a ray that meets nothing but suds or the body mask
        // starts no stroke.
        if (hit.collider.get() && OnLayer(hit.object(), kBodyLayer)) {
            body = true;
            break;
        }
    }
    if (body) {
        TryAction(kGateRub, [this] {
            m_rubbing = true;
            m_rubbingHitNuppi = false;
        });
    }
    // Recorded even when no body was hit or TryAction declined; BathRelease measures how long the
    // press lasted and how far it moved from these two.
    m_lastPressTime = Now();
    m_pressPosition = point;
}

// Ends a stroke and decides whether it was really a tap. Without a stroke under way it does
// nothing, so a release elsewhere never leads to a dive.
void BathActivityManager::BathRelease(Vec2 point) {
    if (!m_rubbing) {
        return;
    }
    if (AudioSource* bubbles = m_bubblesAudioSource.get()) {
        Tweens::PlayTweenVolume(*bubbles, 0.f, kVolumeFade, Ease::outQuad, nullptr);
    }
    if (ParticleSystem* particles = m_bubblesParticleSystem.get()) {
        particles->Stop();
        // UseSoap hangs the particles under the soap, so they are handed back to the bath's own
        // object here.
        particles->object().SetParent(&object(), true);
    }
    CharacterBehaviour* c = Character();
    Expression(c, Expr::PokerFace);
    // ActivityUpdate counts idle time from this moment, so she doesn't start an idle act right
    // after being rubbed.
    m_lastActionTime = Now();
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->Bath();
    }
    m_rubbing = false;
    m_rubbingHitNuppi = false;
    m_rubbingNuppi = false;
    CancelCall("ContinuousLaugh");
    // Both limits must hold: a quick swipe that ends far away is no tap, and neither is a long
    // press that stays in place.
    if (Now() - m_lastPressTime < kQuickTapTime &&
        glm::distance(point, m_pressPosition) < m_clickDistanceThreshold) {
        CallLater("DiveWash", kDiveAfterTap, &BathActivityManager::DiveWash);
    }
}

// Does one of two jobs. While m_rubbing is set it lays suds on the body and keeps the effects
// going; otherwise, once TowelPressed has set m_removingBubble, it pools the suds under the point.
// Rubbing is tested first and returns, so it wins if both flags are set.
void BathActivityManager::BathDrag(Vec2 point, Vec2 /*movement*/) {
    if (m_rubbing) {
        // The spacing test below dereferences back(), so a newest sud that no longer exists must
        // not stay at the end. The whole list is dropped, not just that entry.
        if (!m_sudsInUse.empty() && !m_sudsInUse.back().get()) {
            m_sudsInUse.clear();
        }
        SceneObject* bodyPart = nullptr;
        Vec3 bodyPoint{0};
        Vec3 bodyNormal{0, 0, 1};
        bool sudHit = false;
        Vec3 sudPoint{0};
        for (const RaycastHit& hit : BodyHits(point)) {
            if (!hit.collider.get()) {
                continue;
            }
            SceneObject& o = hit.object();
            // A mask hit discards the body and suds already found and ends the search, so it
            // counts whether it comes before or after the body in the list. The spot is then
            // treated as off the body.
            if (OnLayer(o, kBodyMaskLayer)) {
                bodyPart = nullptr;
                sudHit = false;
                break;
            }
            if (OnLayer(o, kBodyLayer)) {
                // There is no break here, because a mask or a sud may still follow. With several
                // body hits the last one is kept.
                bodyPart = &o;
                bodyPoint = hit.point;
                bodyNormal = hit.normal;
            } else if (OnLayer(o, kSudsLayer)) {
                sudHit = true;
                sudPoint = hit.point;
            }
        }
        if (bodyPart) {
            // A sud hit close to the body point means the finger is on existing suds: the new one
            // goes on that surface without a spacing test, and so they pile up. Otherwise the
            // newest sud must lie more than m_sudMinSpacing away. A sud hit far from the body
            // point, say on another limb, falls through to that second test.
            if (sudHit && glm::distance(sudPoint, bodyPoint) < kSudHitTolerance) {
                AddSud(*bodyPart, sudPoint, bodyNormal);
            } else if (m_sudsInUse.empty() ||
                       glm::distance(m_sudsInUse.back()->position(), bodyPoint) > m_sudMinSpacing) {
                AddSud(*bodyPart, bodyPoint, bodyNormal);
            }
            if (m_rubbingSoap) {
                if (SceneObject* soap = m_soapTransform.get()) {
                    // The soap's up axis turns part of the way towards the skin's normal on each
                    // drag. The cap at 1 keeps a long frame from turning it beyond the normal.
                    const float t = std::min(1.f, kSoapFollow * world().time().deltaTime);
                    const Vec3 up = glm::normalize(Lerp(soap->up(), bodyNormal, t));
                    soap->SetRotation(FromToRotation(soap->up(), up) * soap->rotation());
                }
            }
            // m_rubbingNuppi keeps each further drag from starting the sound and the laughter
            // over. StopRubbing clears it, so the next touch after a real pause starts them again.
            if (!m_rubbingNuppi) {
                StartRubbingEffects();
            }
            if (!m_rubbingHitNuppi) {
                CancelCall("StopRubbing");
                m_rubbingHitNuppi = true;
            }
        } else if (m_rubbingHitNuppi) {
            // Leaving the body starts a countdown instead of stopping at once. Touching it again
            // within kRubBackWithin cancels the call, so a finger that slips over an edge doesn't
            // cut the laughter short. The flag makes the countdown start once per departure, not
            // on every drag outside.
            m_rubbingHitNuppi = false;
            CallLater("StopRubbing", kRubBackWithin, &BathActivityManager::StopRubbing);
        }
        return;
    }
    if (m_removingBubble && !m_sudsInUse.empty()) {
        for (const RaycastHit& hit : BodyHits(point)) {
            if (!hit.collider.get() || !OnLayer(hit.object(), kSudsLayer)) {
                continue;
            }
            // The collider that was hit sits on a child of the sud, while m_sudsInUse holds the
            // sud itself, so the search goes by the parent.
            SceneObject* sud = hit.object().parent();
            if (!sud) {
                continue;
            }
            auto it = std::find_if(m_sudsInUse.begin(), m_sudsInUse.end(),
                                   [sud](const Ref<SceneObject>& r) { return r.get() == sud; });
            // A sud may be missing from the list because an earlier hit of this same ray wiped it
            // or StartClearing has already taken it; it is then left alone.
            if (it == m_sudsInUse.end()) {
                continue;
            }
            // Its own vanishing tween would pool it a second time.
            Tweens::StopTweens(*sud);
            // A copy: pooling it erases the entry this came from.
            // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
            const Ref<SceneObject> wiped = *it;
            PoolSud(wiped);
        }
    }
}

void BathActivityManager::StartRubbingEffects() {
    CharacterBehaviour* c = Character();
    Expression(c, Expr::Smiling_EyesClosed);
    if (AudioSource* bubbles = m_bubblesAudioSource.get()) {
        // BathRelease fades this source to 0, so the volume has to be raised again or the next
        // stroke would be silent.
        Tweens::PlayTweenVolume(*bubbles, 1.f, kVolumeFade, Ease::outQuad, nullptr);
        bubbles->Play();
    }
    if (ParticleSystem* particles = m_bubblesParticleSystem.get()) {
        particles->Play();
    }
    m_rubbingNuppi = true;
    log::Info("BathActivityManager::StartRubbingEffects - Suds and giggles.");
    // Repeats until it is cancelled under this same string, which StopRubbingEffects, BathRelease
    // and SoapReleased all do.
    CallRepeating("ContinuousLaugh", 0.f, kLaughEvery, &BathActivityManager::ContinuousLaugh);
    if (m_playingToy) {
        StopPlayingWithToy();
    }
}

// Cuts the sound off at once, where BathRelease fades it. The rubbing flags are left to the
// callers.
void BathActivityManager::StopRubbingEffects() {
    if (AudioSource* bubbles = m_bubblesAudioSource.get()) {
        bubbles->Stop();
    }
    if (ParticleSystem* particles = m_bubblesParticleSystem.get()) {
        particles->Stop();
    }
    Expression(Character(), Expr::PokerFace);
    CancelCall("ContinuousLaugh");
}

// Takes a sud from the pool before copying the template, and adds nothing if there is neither. A
// sud laid here starts vanishing straight away, and the end of that tween brings it back through
// PoolSud.
void BathActivityManager::AddSud(SceneObject& parent, Vec3 position, Vec3 normal) {
    const float s = world().random().Range(kSudMinSize, kSudMaxSize);
    SceneObject* sud = nullptr;
    // Pool entries whose sud no longer exists are dropped on the way: with a live sud below two
    // dead ones, the loop pops three times and uses the third.
    while (!m_sudsUnused.empty() && !sud) {
        sud = m_sudsUnused.back().get();
        m_sudsUnused.pop_back();
    }
    if (sud) {
        // A pooled sud can come back shrunk by its vanishing tween, so its scale is restored
        // before it is shown.
        sud->SetLocalScale(1.f);
        sud->SetActive(true);
    } else if (SceneObject* original = m_sudTemplate.get()) {
        sud = &NewSud(world(), *original);
    } else {
        return;
    }
    // DiveWash may have switched this sud's collider off before it was pooled; without this it
    // could be neither wiped nor piled upon.
    SetSudCollider(*sud, true);
    // The finished action keeps a Ref rather than the pointer, so PoolSud can tell when the sud
    // has gone in the meantime.
    Ref<SceneObject> self(*sud);
    if (auto* vanish = sud->GetComponent<TweenScale>()) {
        vanish->SetFinishedAction([this, self] { PoolSud(self); });
        vanish->Play();
    }
    if (SceneObject* heap = sud->childCount() > 0 ? &sud->child(0) : nullptr) {
        // The random size goes to the first child, half as deep as it is wide: s = 0.4 gives (0.4,
        // 0.4, 0.2). The sud's own scale stays free for the vanishing tween.
        Tweens::PlayTweenLocalScale(*heap, Vec3(s, s, 0.5f * s), kSudGrow, Ease::outQuad);
    }
    sud->SetParent(&parent, true);
    sud->SetPosition(position);
    sud->SetRotation(LookRotation(normal));
    // The newest sud has to be last, because BathDrag and SoapSuds measure their spacing from
    // back().
    m_sudsInUse.push_back(self);
    if (ParticleSystem* particles = m_bubblesParticleSystem.get()) {
        particles->object().SetPosition(position);
    }
}

void BathActivityManager::ContinuousLaugh() {
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->BathTickles();
    }
}

void BathActivityManager::StopRubbing() {
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->Bath();
    }
    m_rubbingNuppi = false;
    StopRubbingEffects();
}

void BathActivityManager::EnableSoap() {
    if (SceneObject* soap = m_soapTransform.get()) {
        if (auto* collider = soap->GetComponent<Collider>()) {
            collider->SetEnabled(true);
        }
    }
    log::Info("BathActivityManager::EnableSoap - The soap can be tapped again.");
}

void BathActivityManager::PlayBubbles() {
    if (ParticleSystem* particles = m_bubblesParticleSystem.get()) {
        particles->Play();
    }
}

void BathActivityManager::StopBubbles() {
    if (ParticleSystem* particles = m_bubblesParticleSystem.get()) {
        particles->Stop();
    }
}

// Takes whatever is in use when it runs, so suds added between the dive and this delayed call are
// cleared too.
void BathActivityManager::DestroySuds() {
    StartClearing(m_sudsInUse);
}

// Moves a sud from the list in use to the pool and hides it; one that no longer exists is ignored.
// The argument is read again after the erase, so callers must pass a Ref of their own and not an
// element of m_sudsInUse.
void BathActivityManager::PoolSud(const Ref<SceneObject>& sud) {
    SceneObject* o = sud.get();
    if (!o) {
        return;
    }
    o->SetActive(false);
    std::erase_if(m_sudsInUse, [o](const Ref<SceneObject>& r) { return r.get() == o; });
    // A sud pooled twice would later be handed out twice, one heap standing for two.
    if (std::none_of(m_sudsUnused.begin(), m_sudsUnused.end(),
                     [o](const Ref<SceneObject>& r) { return r.get() == o; })) {
        m_sudsUnused.push_back(sud);
    }
}

// Empties the list at once and pools its suds a frame later. Suds added during the wait land in
// the emptied list and are not swept away with the old ones, and the erase in PoolSud can't
// disturb the loop over the taken list.
void BathActivityManager::StartClearing(std::vector<Ref<SceneObject>>& list) {
    std::vector<Ref<SceneObject>> taken;
    taken.swap(list);
    // A vanishing that ended in the frame the clearing waits would pool the sud a second time.
    for (const Ref<SceneObject>& r : taken) {
        if (SceneObject* sud = r.get()) {
            Tweens::StopTweens(*sud);
        }
    }
    StartRoutine(DestroyAllRoutine(std::move(taken)));
}

// The list is taken by value because the coroutine outlives the call that started it; a reference
// to the caller's local would dangle after the first co_await. Each Ref is checked again, as its
// sud may be destroyed during the wait.
Routine BathActivityManager::DestroyAllRoutine(std::vector<Ref<SceneObject>> list) {
    co_await NextFrame();
    for (const Ref<SceneObject>& r : list) {
        if (SceneObject* sud = r.get()) {
            Tweens::StopTweens(*sud);
            PoolSud(r);
        }
    }
}

// --- Timed actions ---

void BathActivityManager::DiveWash() {
    TryAction(kGateDive, [this] {
        if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
            verbs->Bath();
            verbs->DiveInBath();
        }
        if (AudioSource* dive = m_diveAudioSource.get()) {
            dive->PlayDelayed(kDiveSoundAfter);
        }
        if (Animator* water = m_waterAnimator.get()) {
            water->SetTrigger("Raise");
        }
        if (!m_sudsInUse.empty()) {
            log::Info("BathActivityManager::DiveWash - Disabling Mesh Colliders");
            // With their colliders off, the suds no longer stop or attract the rays of finger,
            // towel and soap while they wait for DestroySuds.
            for (const auto& r : m_sudsInUse) {
                if (SceneObject* sud = r.get()) {
                    SetSudCollider(*sud, false);
                }
            }
            CallLater("DestroySuds", kDiveClearsSudsAfter, &BathActivityManager::DestroySuds);
        }
        if (CharacterBehaviour* c = Character(); c && c->AudioClips()) {
            Say(world(), c->AudioClips()->Bathroom.Submerged, kSubmergedLineAfter);
        }
        log::Info("BathActivityManager::DiveWash - Nuppi dives under.");
    });
}

void BathActivityManager::MakeSplash() {
    TryAction(kGateSplash, [this] {
        if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
            verbs->BathSplash();
        }
        if (AudioSource* splash = m_splashAudioSource.get()) {
            splash->Play();
        }
        if (CharacterBehaviour* c = Character(); c && c->Expressions.get()) {
            c->Expressions->SetExpression(0.f, Expr::Smiling_EyesClosed, kSplashSmile);
        }
        if (Animator* water = m_waterAnimator.get()) {
            water->SetTrigger("Droplets");
        }
    });
}

void BathActivityManager::IdleVariation() {
    TryAction(kGateLookAround, [] {
        if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
            verbs->BathLookAround();
        }
    });
}

// Runs once per frame until m_started goes false. It floats the resting toy on the water and
// starts an idle act when nobody has played for kIdleAfter.
Routine BathActivityManager::ActivityUpdate() {
    while (m_started) {
        SceneObject* toy = m_toy.get();
        if (toy && !m_playingToy && !m_droppedToy && !m_pickingToy && !m_toyInstances.empty()) {
            // The toy keeps its own x, so it stays where it floats sideways; without a water level
            // object its resting height is used.
            const float level = m_waterLevel.get() ? m_waterLevel->position().y : m_toyPosition.y;
            const Vec3 target(toy->position().x, level, m_toyPosition.z);
            // The toy closes a share of 10 * deltaTime of the gap per frame: 16% at 0.016 s, and
            // from 0.1 s upwards the cap puts it right on the target.
            toy->SetPosition(
                Lerp(toy->position(), target, std::min(1.f, 10.f * world().time().deltaTime)));
        }
        if (Now() - m_lastActionTime > kIdleAfter && !m_rubbing) {
            // A draw of 5 or more splashes, a lower one looks around.
            if (world().random().Range(0, 10) >= 5) {
                MakeSplash();
            } else {
                IdleVariation();
            }
            // Set ahead of the present, so the next idle act is due only after kIdleRetry plus
            // kIdleAfter. It moves even when TryAction declines, which keeps a refused act from
            // being tried again on the next frame.
            m_lastActionTime = Now() + kIdleRetry;
        }
        co_await NextFrame();
    }
}

// --- The soap ---

void BathActivityManager::SoapPressed() {
    // The soap begins a stroke without the body test of BathPress; BathDrag lays suds once the
    // point reaches the body. With m_rubbingNuppi cleared, that first contact starts the effects.
    m_rubbing = true;
    m_rubbingSoap = true;
    m_rubbingHitNuppi = false;
    m_rubbingNuppi = false;
}

void BathActivityManager::SoapReleased() {
    if (!m_rubbing) {
        return;
    }
    m_rubbing = false;
    m_rubbingSoap = false;
    m_rubbingHitNuppi = false;
    m_rubbingNuppi = false;
    if (SceneObject* soap = m_soapTransform.get()) {
        Tweens::PlayTweenPosition(*soap, m_soapPosition, kRestReturn, Ease::outQuad);
        Tweens::PlayTweenRotation(*soap, m_soapAngles, kRestReturn, Ease::outQuad);
    }
    // If TryAction declines, the Bath call in StopRubbing is left out, but the sound, the bubbles
    // and the laughter must end all the same.
    if (!TryAction(0.f, [this] { StopRubbing(); })) {
        StopRubbingEffects();
    }
    CancelCall("ContinuousLaugh");
}

void BathActivityManager::UseSoap() {
    if (!m_started) {
        return;
    }
    TryAction(kGateSoap, [this] {
        SceneObject* soap = m_soapTransform.get();
        if (!soap) {
            return;
        }
        // Without its collider the soap can't be tapped a second time while she is using it;
        // EnableSoap turns it back on.
        if (auto* collider = soap->GetComponent<Collider>()) {
            collider->SetEnabled(false);
        }
        CallLater("EnableSoap", kSoapDisabledFor, &BathActivityManager::EnableSoap);
        CharacterVerbs* verbs = CharacterVerbs::GetInstance();
        if (verbs) {
            verbs->Bath();
            // The callback carries a Ref to the soap and copies of its resting place instead of
            // this, so it needs nothing from the bath when it runs later.
            Ref<SceneObject> soapRef(*soap);
            const Vec3 restPosition = m_soapPosition;
            const Vec3 restAngles = m_soapAngles;
            verbs->UseSoap(*soap, [soapRef, restPosition, restAngles] {
                if (SceneObject* s = soapRef.get()) {
                    Tweens::PlayTweenPosition(*s, restPosition, kRestReturn, Ease::outQuad);
                    Tweens::PlayTweenRotation(*s, restAngles, kRestReturn, Ease::outQuad);
                }
            });
        }
        if (ParticleSystem* particles = m_bubblesParticleSystem.get()) {
            particles->object().SetParent(soap, false);
            particles->object().SetLocalPosition(Vec3(0));
        }
        // SoapSuds and StopBubbles are both timed from this moment, so the suds and the bubbles
        // end at about the same time.
        StartRoutine(SoapSuds());
        CallLater("StopBubbles", kSoapBubblesStop, &BathActivityManager::StopBubbles);
        log::Info("BathActivityManager::UseSoap - Nuppi soaps herself.");
    });
}

// Lays suds along the soap's path while she soaps herself. The start is taken before the wait, so
// the loop lasts kSoapBubblesStop minus kSoapBubblesStart: values of 1 and 4 would give 3 seconds.
Routine BathActivityManager::SoapSuds() {
    const float start = Now();
    co_await Seconds(kSoapBubblesStart);
    PlayBubbles();
    while (Now() - start < kSoapBubblesStop) {
        // Both are looked up on every frame, since either may be destroyed while the routine
        // waits.
        SceneObject* soap = m_soapTransform.get();
        SceneObject* original = m_sudTemplate.get();
        RaycastHit hit;
        // The ray leaves the soap against its up axis and reaches only kSoapRayLength, so the soap
        // has to be near the skin. It yields a single hit; when that is a sud or the mask, nothing
        // is laid on this frame.
        if (soap && original &&
            PhysicsWorld::Of(world()).Raycast(Ray{soap->position(), -soap->up()}, hit,
                                              kSoapRayLength, BodyMask()) &&
            hit.collider.get() && OnLayer(hit.object(), kBodyLayer)) {
            SceneObject* newest = m_sudsInUse.empty() ? nullptr : m_sudsInUse.back().get();
            if (!newest || glm::distance(newest->position(), hit.point) > m_sudMinSpacing) {
                // Copied from the template even when the pool holds suds; these copies join the
                // pool only when they are removed.
                SceneObject& sud = NewSud(world(), *original);
                const float s = world().random().Range(kSudMinSize, kSoapSudMaxSize);
                if (SceneObject* heap = sud.childCount() > 0 ? &sud.child(0) : nullptr) {
                    Tweens::PlayTweenLocalScale(*heap, Vec3(s, s, kSudGrow * s), kSudGrow,
                                                Ease::outQuad);
                }
                sud.SetParent(hit.object().parent(), true);
                sud.SetPosition(hit.point);
                sud.SetRotation(LookRotation(hit.normal));
                m_sudsInUse.emplace_back(sud);
            }
            if (ParticleSystem* particles = m_bubblesParticleSystem.get()) {
                particles->object().SetPosition(hit.point);
            }
        }
        co_await NextFrame();
    }
}

// --- The towel ---

void BathActivityManager::TowelPressed() {
    if (Animator* towel = m_towel.get()) {
        // A Drop left waiting from the last release could otherwise send the towel down again
        // right after Hang.
        towel->ResetTrigger("Drop");
        m_removingBubble = true;
        towel->SetTrigger("Hang");
    }
}

void BathActivityManager::TowelReleased() {
    // Cleared before the towel is looked up, so wiping ends even if the towel no longer exists.
    m_removingBubble = false;
    if (Animator* towel = m_towel.get()) {
        SceneObject& t = towel->object();
        Tweens::PlayTweenPosition(t, m_towelPosition, kTowelReturn, Ease::inQuad);
        Tweens::PlayTweenRotation(t, m_towelEuler, kRestReturn, Ease::outQuad);
        towel->SetTrigger("Drop");
    }
}

void BathActivityManager::UseTowel() {
    if (!m_started) {
        return;
    }
    TryAction(kGateTowel, [this] {
        Animator* towel = m_towel.get();
        if (!towel) {
            return;
        }
        if (auto* collider = towel->object().GetComponent<Collider>()) {
            collider->SetEnabled(false);
        }
        if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
            verbs->BathUseTowel(*towel, m_towelPosition, m_towelEuler);
        }
        MoveToyPivot();
        for (const auto& r : m_sudsInUse) {
            SceneObject* sud = r.get();
            auto* vanish = sud ? sud->GetComponent<TweenScale>() : nullptr;
            if (!vanish) {
                continue;
            }
            // Each sud gets a random delay so they don't all vanish together. The former value is
            // put back so that AddSud finds the usual delay when it reuses the sud; this relies on
            // Play taking the delay in when it is called.
            const float former = vanish->delay;
            vanish->delay = world().random().Range(kTowelSudMinDelay, kTowelSudMaxDelay);
            // A rubbed sud may be partway through the vanishing that AddSud started, and that run
            // has to end before the new one begins.
            Tweens::StopTweens(*sud);
            // Captures r by copy, because PoolSud erases the list entry that r refers to.
            vanish->SetFinishedAction([this, r] { PoolSud(r); });
            vanish->Play();
            vanish->delay = former;
        }
        log::Info("BathActivityManager::UseTowel - Nuppi dries herself.");
    });
}

} // namespace nuppi
