// The stars of the dream: drifting in, chiming and spinning when tapped, following Nuppi in a
// trail, closing into a ring that bursts into a shooting star, the starlings it drops and the
// friend who comes into view after each burst.
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "foundation/components/look_at_override.h"
#include "foundation/components/small_components.h"
#include "foundation/components/timer_event.h"
#include "foundation/tweens/tweens.h"
#include "play/dream/dream_sequence_manager.h"
#include "play/dream/dream_star.h"

#include <algorithm>
#include <cmath>

namespace nuppi {

namespace {

// Where a star spawns: just past the right edge, somewhere in the middle 70% of the band.
constexpr float kStarSpawnScreenX = 1.15f;
constexpr float kStarSpawnBandLow = 0.15f;
constexpr float kStarSpawnBandHigh = 0.85f;
// Taken off the camera distance when the spawn column is worked out. With the default camera
// offset of -22 and no extra depth, the point is measured at 22 - 1.5 = 20.5 units.
constexpr float kStarSpawnDepthOffset = 1.5f;
constexpr float kStarSpinRange = 40.f;
constexpr float kNextStarMin = 2.f;
constexpr float kNextStarMax = 6.f;
// The tap's whirl: how fast it starts, how long it takes to settle, and the settled spin.
constexpr float kTapSpin = 270.f;
constexpr float kSpecialTapSpin = 360.f;
constexpr float kCollectedSpecialSpin = 720.f * 1.5f;
constexpr float kTapSpinSeconds = 1.6f;
constexpr float kCollectedSpecialSpinSeconds = 0.6f;
// Kept above zero so that a settled star still turns, and so that its sign goes on telling the
// next tap which way to whirl it.
constexpr float kSettledSpinMin = 1.f;
constexpr float kSettledSpinMax = 30.f;
// The trail: two strands one unit apart behind her, each star trailing the one two ahead.
const Vec3 kTrailHead(-1.25f, 0, -0.5f);
const Vec3 kTrailSecondStrand(-1.25f, -1, -0.5f);
const Vec3 kTrailStep(-0.1f, 0, 0);
constexpr float kTouchTrailFactor = 1.5f;
// The ring.
const Vec3 kRingPivotAngles(-90, 0, 0);
const Vec3 kRingSpin(180, 0, 0);
constexpr float kRingTweenSeconds = 0.5f;
constexpr float kRingStepSeconds = 0.2f;
constexpr float kRingSpinBackSeconds = 1.f;
constexpr float kRingRewardChance = 10.f; // a reward when Random(0, 100) exceeds this
// The burst.
constexpr float kBurstRadiusFactor = 1.2f;
// Equal to the ring tween's 0.5 seconds, so each star finishes its outward push before it starts
// to shrink.
constexpr float kBurstShrinkDelay = 0.5f;
constexpr float kBurstShrinkSeconds = 0.3f;
// The push (0.5) plus the shrink (0.3): the shooting star appears just as the ten stars vanish
// into the middle.
constexpr float kShootingStarDelay = 0.8f;
constexpr float kSpeedBurst = 3.f;
constexpr float kSpeedUpSeconds = 1.f;
// Counted from the burst and not from the end of the speed-up. Full speed therefore lasts from
// second 1 to second 4, and the slow-down ends at second 6.
constexpr float kSpeedHoldSeconds = 4.f;
constexpr float kSpeedDownSeconds = 2.f;
constexpr float kBounceFrequencyMin = 0.5f, kBounceFrequencyMax = 3.f;
constexpr float kBounceRangeMin = 1.f, kBounceRangeMax = 5.f;
// The shooting star and its starlings.
constexpr float kShootingStarScreenX = 0.9f;
// Added ahead of the 0.9 screen point while the speed factor is 2 or less, which moves the
// shooting star's target further to the right.
constexpr float kShootingStarLead = 8.f;
constexpr float kShootingStarDepth = 1.5f;
constexpr float kShootingStarRate = 8.f;
constexpr float kFirstStarlingDelay = 2.f;
constexpr float kStarlingDelayMin = 1.f, kStarlingDelayMax = 2.f;
// Where a reward friend appears: ahead of her and far behind her plane.
const Vec3 kRewardOffset(32, 0, 40);

// The tap of an ordinary star: its chime is the trail's length when it is tapped.
constexpr auto kTapStar =
    static_cast<void (DreamSequenceManager::*)(SceneObject&)>(&DreamSequenceManager::TappedStar);

// The pivot-local place on a circle in the YZ plane, with turn running from 0 to 1. A turn of 1
// (or 0) gives (0, radius, 0), and 0.5 gives the point opposite, (0, -radius, 0).
Vec3 RingPoint(float turn, float radius) {
    return FromEuler(Vec3(turn * -360.f, 0, 0)) * Vec3(0, radius, 0);
}

// Zero counts as positive, so a star that isn't turning still gets a direction when it is tapped.
float SignOf(float value) {
    return value < 0 ? -1.f : 1.f;
}

} // namespace

// The action holds a Ref and looks at it again on each press, so a press after the star or cloud
// is destroyed does nothing. It also holds the manager's bare pointer, so the action must not be
// run once the manager is gone.
std::function<void()> DreamSequenceManager::TapAction(const Ref<SceneObject>& thing, Tap tap) {
    return [this, thing, tap] {
        if (thing) {
            (this->*tap)(*thing);
        }
    };
}

// The component on the object itself wins over one on a child, and inactive children are searched
// too. The result is null when there is none, which callers must check.
DreamStar* DreamSequenceManager::PressTarget(SceneObject& thing) {
    if (auto* own = thing.GetComponent<DreamStar>()) {
        return own;
    }
    return thing.GetComponentInChildren<DreamStar>(true);
}

// Paints all the renderers, inactive ones included. CollectStar and ShootingStarSpawn read the
// colour back from the first renderer to tell special from ordinary, so the colour here is game
// state as well as looks.
void DreamSequenceManager::Colour(SceneObject& thing, const Color& colour) {
    for (Renderer* r : thing.GetComponentsInChildren<Renderer>(true)) {
        r->material()->color = colour;
    }
}

void DreamSequenceManager::SetSpin(SceneObject& star, const Vec3& spin) {
    if (auto* rotate = star.GetComponentInChildren<AutoRotate>(true)) {
        rotate->angles = spin;
    }
}

// Hooks the object's own timer so that it is switched off and handed back when its time is up. An
// object without a TimerEvent is left alone and has to be returned some other way.
void DreamSequenceManager::ReturnWhenTimedUp(SceneObject& thing, std::vector<ObjectPool>& pools,
                                             int poolIndex, bool underStarGroup) {
    auto* timer = thing.GetComponent<TimerEvent>();
    if (!timer) {
        return;
    }
    Ref<SceneObject> target(thing);
    // The handler keeps a pointer to the vector itself, so callers must pass one that lives as
    // long as the handler, such as a member of the manager. The index is checked when the timer
    // fires, not here; a negative one means the object is only switched off.
    std::vector<ObjectPool>* owner = &pools;
    timer->OnTimeUp.Attach(this, [this, target, owner, poolIndex, underStarGroup] {
        if (!target) {
            return;
        }
        target->SetActive(false);
        if (underStarGroup && starGroup) {
            target->SetParent(starGroup.get());
        }
        if (poolIndex >= 0 && poolIndex < static_cast<int>(owner->size())) {
            (*owner)[static_cast<size_t>(poolIndex)].Release(*target);
        }
    });
}

// --- Stars drifting in -----------------------------------------------------------------------

void DreamSequenceManager::InstantiateStar() {
    Random& random = world().random();
    if (!m_starPools.empty()) {
        float depth = -cameraOffset.z - CameraExtraDepth() - kStarSpawnDepthOffset;
        float x =
            GetWorldPointerPosition(kStarSpawnScreenX * ScreenWidth(), 0.5f * ScreenHeight(), depth)
                .x;
        // The random share is applied to the whole height of the band. With a band from -4 to 6,
        // stars appear between -2.5 and 4.5.
        float y = yMin() + (yMax() - yMin()) * random.Range(kStarSpawnBandLow, kStarSpawnBandHigh);
        int index = random.Range(0, static_cast<int>(m_starPools.size()));
        SceneObject& star = m_starPools[static_cast<size_t>(index)].Acquire();
        star.SetParent(starGroup.get());
        star.SetLayer(starsLayer);
        star.SetActive(true);
        star.SetPosition(Vec3(x, y, 0));
        // A star that went through a burst comes back from the pool shrunk to nothing and with its
        // collider off, so the size here and the collider below must be restored on each spawn.
        star.SetLocalScale(1.f);
        if (auto* collider = star.GetComponent<Collider>()) {
            collider->SetEnabled(true);
        }
        SetSpin(star, Vec3(0, 0, random.Range(-kStarSpinRange, kStarSpinRange)));
        ReturnWhenTimedUp(star, m_starPools, index, true);

        // Counted before the test below, so the 10th, 20th and 30th spawns are the special ones.
        // Starlings dropped by an ordinary shooting star move the same counter on.
        starSpawns += 1;
        Ref<SceneObject> target(star);
        // The press action is set anew on each spawn because a pooled star may still carry the one
        // it had in the trail, with its old chime index.
        DreamStar* press = PressTarget(star);
        if (starSpawns % kRingSize == 0 && !specialStarColor.empty()) {
            if (press) {
                press->pressAction = TapAction(target, &DreamSequenceManager::TappedSpecialStar);
            }
            Colour(star, specialStarColor[0]);
        } else {
            if (press) {
                press->pressAction = TapAction(target, kTapStar);
            }
            Colour(star, starColor);
        }
    }
    // Outside the pool check, so the chain of calls goes on even when there was nothing to spawn.
    // Each call books the next one 2 to 6 seconds later.
    CallLater("InstantiateStar", random.Range(kNextStarMin, kNextStarMax),
              &DreamSequenceManager::InstantiateStar);
}

// --- Taps ------------------------------------------------------------------------------------

void DreamSequenceManager::TappedStar(SceneObject& star) {
    TappedStar(star, static_cast<int>(collectedStars.size()));
}

// Beyond the end of the chime list the star still whirls, only without a sound.
void DreamSequenceManager::TappedStar(SceneObject& star, int index) {
    if (index >= 0 && index < static_cast<int>(starSFX.size())) {
        PlaySFX(starSFX[static_cast<size_t>(index)]);
    }
    SpinStar(star, kTapSpin, kTapSpinSeconds);
}

void DreamSequenceManager::TappedSpecialStar(SceneObject& star) {
    PlaySFX(specialStarSFX);
    SpinStar(star, kSpecialTapSpin, kTapSpinSeconds);
}

// Played once, when the star joins the trail. Later taps on it go through TappedSpecialStar, with
// its own sound and a slower whirl.
void DreamSequenceManager::CollectedSpecialStar(SceneObject& star) {
    PlaySFX(specialStarRevealedSFX);
    SpinStar(star, kCollectedSpecialSpin, kCollectedSpecialSpinSeconds);
}

// Throws the star into a fast whirl in the direction it already turns, then eases it to a slower
// random spin. A star turning at -25 starts at -270 when tapped and settles somewhere between -30
// and -1.
void DreamSequenceManager::SpinStar(SceneObject& star, float tapSpin, float duration) {
    auto* rotate = star.GetComponentInChildren<AutoRotate>(true);
    if (!rotate) {
        return;
    }
    Random& random = world().random();
    // The old spin must be read before the whirl overwrites it below, as its sign is the star's
    // direction.
    Vec3 settled(0, 0, SignOf(rotate->angles.z) * random.Range(kSettledSpinMin, kSettledSpinMax));
    Vec3 whirl(0, 0, SignOf(settled.z) * tapSpin);
    rotate->angles = whirl;
    Ref<AutoRotate> spin(*rotate);
    Tweens::TweenValue(
        0, 1, 0, duration, Tweens::EasingMode::outQuad,
        [spin, whirl, settled](float t) {
            if (spin) {
                spin->angles = Lerp(whirl, settled, t);
            }
        },
        [spin, settled] {
            if (spin) {
                spin->angles = settled;
            }
        },
        this);
}

// --- Collecting ------------------------------------------------------------------------------

void DreamSequenceManager::CollectStar(Collider* collider) {
    // While the ring forms, touched stars are passed over, so the set being arranged can't grow.
    // SpawnShootingStar opens the trail again.
    if (starFormation == StarFormation::Circle || !collider) {
        return;
    }
    SceneObject& star = collider->object();
    if (!star.CompareTag(kStarTag)) {
        return;
    }
    // Touching a star that is already in the trail must not count it twice towards the ring.
    for (auto& s : collectedStars) {
        if (s.get() == &star) {
            return;
        }
    }
    // No flag on the star says it is special. It counts as such when its first renderer's colour
    // equals the entry of specialStarColor at shootingStarColorIndex, and as ordinary when that
    // index is outside the list.
    bool special = false;
    auto renderers = star.GetComponentsInChildren<Renderer>(true);
    if (!renderers.empty() && shootingStarColorIndex >= 0 &&
        shootingStarColorIndex < static_cast<int>(specialStarColor.size())) {
        special = renderers.front()->material()->color ==
                  specialStarColor[static_cast<size_t>(shootingStarColorIndex)];
    }
    if (special) {
        specialStarsCollected += 1;
        CollectedSpecialStar(star);
        analyticsPayload.Stars["Special"] += 1;
    } else {
        // Called before the star is added, so the chime index is the number of stars already in
        // the trail: the third star plays entry 2.
        TappedStar(star);
        analyticsPayload.Stars["Default"] += 1;
    }
    // A star in the trail must no longer time out, or the handler from ReturnWhenTimedUp would
    // switch it off and pool it while the trail still holds it.
    if (auto* timer = star.GetComponent<TimerEvent>()) {
        timer->CancelAllCalls();
    }
    collectedStars.emplace_back(star);

    // Tested for exactly ten. Once the last shooting star has been counted no ring starts, and the
    // trail simply grows past ten.
    if (static_cast<int>(collectedStars.size()) == kRingSize &&
        totalShootingStars < maxShootingStars) {
        m_circleRoutine = StartRoutine(CircleFormationRoutine());
        return;
    }
    Ref<SceneObject> target(star);
    // Fixes the star's own place for later taps. The third star gets index 2, the chime it played
    // when collected, however long the trail becomes.
    int index = static_cast<int>(collectedStars.size()) - 1;
    if (DreamStar* press = PressTarget(star)) {
        if (special) {
            press->pressAction = TapAction(target, &DreamSequenceManager::TappedSpecialStar);
        } else {
            press->pressAction = [this, target, index] {
                if (target) {
                    TappedStar(*target, index);
                }
            };
        }
    }
}

// Moves each star part of the way to its target every frame. Stars are handled front to back, so
// the one ahead has already moved when the next reads its position. A star whose leader no longer
// exists stays where it is.
void DreamSequenceManager::FollowTrail(float dt) {
    if (!starGroupPivot) {
        return;
    }
    // The share of the gap closed this frame. With the default easing of 3, a bonus speed of 1 and
    // a 60th of a second, it is 0.05, or 0.075 while a finger is held.
    float rate = bonusMoveSpeed * dt * starEasing * (touching ? kTouchTrailFactor : 1.f);
    Vec3 anchor = starGroupPivot->position();
    for (size_t i = 0; i < collectedStars.size(); ++i) {
        SceneObject* star = collectedStars[i].get();
        if (!star) {
            continue;
        }
        Vec3 target;
        if (i == 0) {
            target = anchor + kTrailHead;
        } else if (i == 1) {
            target = anchor + kTrailSecondStrand;
        } else if (SceneObject* ahead = collectedStars[i - 2].get()) {
            target = ahead->position() + kTrailStep;
        } else {
            continue;
        }
        star->SetPosition(Lerp(star->position(), target, rate));
    }
}

// --- The ring --------------------------------------------------------------------------------

void DreamSequenceManager::CircleFormation() {
    m_circleRoutine = StartRoutine(CircleFormationRoutine());
}

void DreamSequenceManager::EaseRingSpinBack() {
    auto* spin = starGroupPivot ? starGroupPivot->GetComponent<AutoRotate>() : nullptr;
    if (!spin) {
        return;
    }
    Ref<AutoRotate> spinRef(*spin);
    Vec3 from = spin->angles;
    Vec3 to = circleFormationAutoRotateAngles;
    Tweens::TweenValue(
        0, 1, 0, kRingSpinBackSeconds, Tweens::EasingMode::outQuad,
        [spinRef, from, to](float t) {
            if (spinRef) {
                spinRef->angles = Lerp(from, to, t);
            }
        },
        [this] {
            // Range gives 0 to 100 here and the threshold is 10, so a finish that gets this far
            // brings a friend about nine times in ten.
            if (world().random().Range(0.f, 100.f) > kRingRewardChance) {
                SpawnRandomCharacter();
            }
        },
        this);
}

Routine DreamSequenceManager::CircleFormationRoutine() {
    log::Info("DreamSequenceManager::CircleFormationRoutine - Ten stars close into a ring.");
    PlaySFX(starCircleSFX);
    // The ring takes over the ten stars and the trail is emptied at once, so FollowTrail stops
    // pulling at them while the tweens place them.
    circleStars = collectedStars;
    collectedStars.clear();
    starFormation = StarFormation::Circle;
    if (!starGroupPivot) {
        co_return;
    }
    SceneObject& pivot = *starGroupPivot;
    pivot.SetLocalEulerAngles(kRingPivotAngles);
    SetSpin(pivot, kRingSpin);

    for (auto& star : circleStars) {
        if (!star) {
            continue;
        }
        if (auto* collider = star->GetComponent<Collider>()) {
            collider->SetEnabled(false);
        }
        // Waiting stars are put beside the pivot and not under it, so its spin doesn't carry them
        // before their turn comes.
        star->SetParent(pivot.parent());
    }

    const int n = static_cast<int>(circleStars.size());
    // The last star goes first, to the top of the ring; the others follow one by one.
    if (SceneObject* last = n > 0 ? circleStars.back().get() : nullptr) {
        last->SetParent(&pivot);
        Tweens::PlayTweenLocalPosition(*last, RingPoint(1.f, circleFormationRadius),
                                       kRingTweenSeconds, Tweens::EasingMode::outQuad);
    }
    for (int i = 0; i < n - 1; ++i) {
        if (SceneObject* star = circleStars[static_cast<size_t>(i)].get()) {
            star->SetParent(&pivot);
            // Star i goes to (i + 1) / 10 of a turn: the first to 0.1, the ninth to 0.9. The last
            // star already holds the full turn, so no two share a place.
            float turn = static_cast<float>(i + 1) / static_cast<float>(kRingSize);
            Vec3 place = RingPoint(turn, circleFormationRadius);
            if (i == kRingSize - 2) {
                // The ninth star's tween would ease the ring's spin back and now and then bring a
                // friend; the burst comes before it ends and stops it, so the ring keeps spinning
                // and the burst's own friend is the ring's only one.
                Tweens::PlayTweenLocalPosition(*star, place, kRingTweenSeconds,
                                               Tweens::EasingMode::outQuad,
                                               [this] { EaseRingSpinBack(); });
            } else {
                Tweens::PlayTweenLocalPosition(*star, place, kRingTweenSeconds,
                                               Tweens::EasingMode::outQuad);
            }
        }
        co_await Seconds(kRingStepSeconds);
    }
    // Nine steps and this one make about 2 seconds from the start of the ring to the burst. The
    // ninth star sets off at about 1.6 and would arrive at 2.1, just too late.
    co_await Seconds(kRingStepSeconds);
    SpawnShootingStar(circleStars);
}

// --- The burst -------------------------------------------------------------------------------

void DreamSequenceManager::SpawnShootingStar(std::vector<Ref<SceneObject>> stars) {
    Random& random = world().random();
    const int n = static_cast<int>(stars.size());
    for (int i = 0; i < n; ++i) {
        SceneObject* star = stars[static_cast<size_t>(i)].get();
        if (!star) {
            continue;
        }
        star->SetParent(starGroupPivot.get());
        // Must come before the new tweens, as it ends whatever is still moving the star, the ninth
        // one's ring tween with its finish included.
        Tweens::StopTweens(*star);
        // The same angles as in the ring when there are ten stars, so each moves straight outward:
        // from radius 3 to 3.6 with the default radius.
        float turn = static_cast<float>(i + 1) / static_cast<float>(n);
        Tweens::PlayTweenLocalPosition(*star,
                                       RingPoint(turn, circleFormationRadius * kBurstRadiusFactor),
                                       kRingTweenSeconds, Tweens::EasingMode::outQuad);
        // Then it shrinks into the middle of the ring and goes back to a pool.
        Ref<SceneObject> target(*star);
        Tweens::PlayTweenLocalPosition(*star, Vec3(0), kBurstShrinkDelay, kBurstShrinkSeconds,
                                       Tweens::EasingMode::inQuad);
        Tweens::PlayTweenLocalScale(*star, Vec3(0), kBurstShrinkDelay, kBurstShrinkSeconds,
                                    Tweens::EasingMode::inQuad, [this, target] {
                                        if (!target) {
                                            return;
                                        }
                                        target->SetActive(false);
                                        target->SetParent(starGroup.get());
                                        if (!m_starPools.empty()) {
                                            // Nothing on the star tells which pool it came from,
                                            // so it goes to a random one. With no pools it just
                                            // stays switched off under the star group.
                                            int pool = world().random().Range(
                                                0, static_cast<int>(m_starPools.size()));
                                            m_starPools[static_cast<size_t>(pool)].Release(*target);
                                        }
                                    });
    }
    // Collecting starts again at the burst, with the trail that was emptied when the ring began.
    starFormation = StarFormation::Trail;
    // Drops a starling still due from the previous shooting star. Otherwise that call would run
    // alongside the new star's own chain and use up some of its four.
    CancelCall("ShootingStarSpawn");
    CallLater("ShootingStar", kShootingStarDelay, &DreamSequenceManager::ShootingStar);
    // Special stars only count if all ten of a ring are special: seven out of ten go back to zero
    // here. A full ten is kept for ShootingStar, which runs 0.8 seconds later and spends them.
    if (specialStarsCollected <= kRingSize - 1) {
        specialStarsCollected = 0;
    }
    shootingStarBounceFrequency = random.Range(kBounceFrequencyMin, kBounceFrequencyMax);
    shootingStarBounceRange = random.Range(kBounceRangeMin, kBounceRangeMax);

    Tweens::TweenValue(
        speedFactor, kSpeedBurst, 0, kSpeedUpSeconds, Tweens::EasingMode::inQuad,
        [this](float v) { speedFactor = v; },
        [this] {
            if (!nuppiHighSpeedVO.empty()) {
                PlayVoice(ListExtensions::Pick(nuppiHighSpeedVO));
            }
        },
        this);
    // Booked together with the speed-up, and it relies on the delay to start after that one ends,
    // since both write speedFactor. Its finish closes the whole burst, 6 seconds after it began.
    Tweens::TweenValue(
        kSpeedBurst, 1, kSpeedHoldSeconds, kSpeedDownSeconds, Tweens::EasingMode::inQuad,
        [this](float v) { speedFactor = v; },
        [this] {
            BonusMoveSpeedIncrement();
            if (characterAnimator) {
                characterAnimator->ResetTrigger("Point");
                characterAnimator->SetTrigger("Sit");
            }
            // The count was raised when the shooting star appeared, about 5 seconds earlier, so
            // with a limit of 5 the fifth burst ends the dream here and the earlier ones bring a
            // friend.
            if (totalShootingStars > maxShootingStars - 1) {
                EndDream();
            } else {
                SpawnRandomCharacter();
            }
        },
        this);
    shootingStarSpawns = 0;
}

void DreamSequenceManager::BonusMoveSpeedIncrement() {
    // Once per burst, at the end of the slow-down. With the defaults it climbs from 1 by 0.2 each
    // time and reaches its limit of 2 after five bursts.
    bonusMoveSpeed = std::min(bonusMoveSpeedLimit, bonusMoveSpeed + bonusMoveSpeedIncrement);
}

void DreamSequenceManager::ShootingStar() {
    // An earlier shooting star may still be flying if it hasn't dropped its four starlings, and
    // only one is kept at a time.
    if (shootingStar) {
        world().Destroy(*shootingStar);
        shootingStar = Ref<SceneObject>();
    }
    if (!shootingStarTemplate || !starGroupPivot) {
        return;
    }
    SceneObject& star = world().Instantiate(*shootingStarTemplate);
    star.SetActive(true);
    star.SetPosition(starGroupPivot->position());
    shootingStar = Ref<SceneObject>(star);
    if (headLookAt) {
        headLookAt->LookAt(star);
    }
    if (characterAnimator) {
        characterAnimator->ResetTrigger("Sit");
        characterAnimator->SetTrigger("Point");
    }
    int colours = static_cast<int>(specialStarColor.size());
    shootingStarColorIndex = colours > 0 ? world().random().Range(0, colours) : 0;
    if (specialStarsCollected > kRingSize - 1 && colours > 0) {
        // Subtracts ten where a reset would lose stars: a special one collected in the 0.8 seconds
        // since the burst makes eleven, and the one left over counts towards the next ring.
        specialStarsCollected -= kRingSize;
        Colour(star, specialStarColor[static_cast<size_t>(shootingStarColorIndex)]);
        analyticsPayload.ShootingStars["Special"] += 1;
    } else {
        // An ordinary one keeps its template's colour, which is the ordinary stars' own, so its
        // starlings are ordinary too.
        analyticsPayload.ShootingStars["Default"] += 1;
    }
    CallLater("ShootingStarSpawn", kFirstStarlingDelay, &DreamSequenceManager::ShootingStarSpawn);
    PlaySFX(shootingStarSFX);
    totalShootingStars += 1;
    log::Info("DreamSequenceManager::ShootingStar - Shooting star '{}' of '{}'.",
              totalShootingStars, maxShootingStars);
}

void DreamSequenceManager::FlyShootingStar(float dt) {
    SceneObject* star = shootingStar.get();
    if (!star) {
        return;
    }
    // Starting from a speed factor of 1, the burst passes 2 after about 0.7 seconds and falls
    // below it at about 5.4. So the target is at 0.9 of the screen width when the star appears,
    // and then jumps 8 units ahead.
    float x =
        GetWorldPointerPosition(kShootingStarScreenX * ScreenWidth(), 0.5f * ScreenHeight()).x +
        (speedFactor > 2 ? 0.f : kShootingStarLead);
    float y = yMin() + (yMax() - yMin()) / 2 +
              std::sin(static_cast<float>(world().time().time) * shootingStarBounceFrequency) *
                  shootingStarBounceRange;
    Vec3 target(x, y, kShootingStarDepth);
    Vec3 toward = target - star->position();
    // Normalizing a zero-length vector gives no usable direction, so a star already at its target
    // keeps the way it faces.
    if (glm::length(toward) > kEpsilon) {
        star->SetRotation(LookRotation(glm::normalize(toward)));
    }
    star->SetPosition(Lerp(star->position(), target, dt * kShootingStarRate));
}

// Drops one starling where the shooting star is and books the next. The chain ends by itself when
// the shooting star is gone.
void DreamSequenceManager::ShootingStarSpawn() {
    SceneObject* shooting = shootingStar.get();
    if (!shooting || starTemplates.empty()) {
        return;
    }
    Random& random = world().random();
    int index = random.Range(0, static_cast<int>(starTemplates.size()));
    SceneObject* source = starTemplates[static_cast<size_t>(index)].get();
    if (!source) {
        return;
    }
    SceneObject& star = world().Instantiate(*source);
    star.SetPosition(shooting->position());
    star.SetParent(starGroup.get());
    star.SetLayer(starsLayer);
    star.SetActive(true);
    star.SetLocalScale(1.f);
    SetSpin(star, Vec3(0, 0, random.Range(-kStarSpinRange, kStarSpinRange)));
    if (auto* collider = star.GetComponent<Collider>()) {
        collider->SetEnabled(true);
    }

    Color c = Color::White();
    auto shootingRenderers = shooting->GetComponentsInChildren<Renderer>(true);
    if (!shootingRenderers.empty()) {
        c = shootingRenderers.front()->material()->color;
    }
    Ref<SceneObject> target(star);
    DreamStar* press = PressTarget(star);
    // The shooting star's colour decides the kind. A colour other than the ordinary one is passed
    // on to the starling, with the special tap; the comparison is exact.
    if (!(c == starColor)) {
        if (press) {
            press->pressAction = TapAction(target, &DreamSequenceManager::TappedSpecialStar);
        }
        Colour(star, c);
    } else {
        if (press) {
            press->pressAction = TapAction(target, kTapStar);
        }
        for (Renderer* r : star.GetComponentsInChildren<Renderer>(true)) {
            starSpawns += 1;
            bool special = starSpawns % kRingSize == 0 && !specialStarColor.empty();
            r->material()->color = special ? specialStarColor[static_cast<size_t>(std::clamp(
                                                 shootingStarColorIndex, 0,
                                                 static_cast<int>(specialStarColor.size()) - 1))]
                                           : starColor;
        }
    }
    if (auto* timer = star.GetComponent<TimerEvent>()) {
        // A starling is a fresh instance and not taken from a pool, yet it joins the pool of its
        // template's index when its time is up, if there is one.
        timer->OnTimeUp.Attach(this, [this, target, index] {
            if (!target) {
                return;
            }
            target->SetActive(false);
            target->SetParent(starGroup.get());
            if (index < static_cast<int>(m_starPools.size())) {
                m_starPools[static_cast<size_t>(index)].Release(*target);
            }
            log::Info("Shooting Starling Timed Up {}", target->name());
        });
    }

    shootingStarSpawns += 1;
    // The fourth starling ends the shooting star. They fall 1 to 2 seconds apart after a first
    // wait of 2, so it lives for 5 to 8 seconds.
    if (shootingStarSpawns >= kStarlingsPerShootingStar) {
        world().Destroy(*shooting);
        shootingStar = Ref<SceneObject>();
    } else {
        CallLater("ShootingStarSpawn", random.Range(kStarlingDelayMin, kStarlingDelayMax),
                  &DreamSequenceManager::ShootingStarSpawn);
    }
}

void DreamSequenceManager::SpawnRandomCharacter() {
    if (rewardTemplates.empty() || !characterPivot) {
        return;
    }
    int index = world().random().Range(0, static_cast<int>(rewardTemplates.size()));
    SceneObject* source = rewardTemplates[static_cast<size_t>(index)].get();
    if (!source) {
        return;
    }
    SceneObject& friendly = world().Instantiate(*source);
    friendly.SetActive(true);
    friendly.SetPosition(characterPivot->position() + kRewardOffset);
    // The friend looks at the object that carries Nuppi's own head look-at. Without that component
    // on either side the friend still appears, but its gaze is left as it is.
    if (auto* look = friendly.GetComponentInChildren<LookAtOverride>(true); look && headLookAt) {
        look->LookAt(headLookAt->object());
    }
}

} // namespace nuppi
