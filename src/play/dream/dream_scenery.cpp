// The scenery of the dream: low clouds streaming past beneath Nuppi in three depth lanes, puffs
// rising behind her while she skims them, faint stars far behind, and clouds that bounce when
// tapped.
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "foundation/tweens/tweens.h"
#include "play/dream/dream_sequence_manager.h"
#include "play/dream/dream_star.h"

#include <algorithm>

namespace nuppi {

namespace {

// Low clouds appear one and a half screens ahead of her.
constexpr float kCloudSpawnScreenX = 1.5f;
// The jitter leans downwards: a lane at height 2 above yMin() gets clouds between 1 and 2.25.
constexpr float kCloudHeightJitterLow = -1.f;
constexpr float kCloudHeightJitterHigh = 0.25f;
constexpr float kCloudScaleMin = 0.75f;
constexpr float kCloudSwellSeconds = 0.8f;
constexpr float kCloudBusyDelayMin = 0.1f, kCloudBusyDelayMax = 0.5f;
constexpr float kCloudDelayMin = 0.5f, kCloudDelayMax = 1.f;
// Background stars: three in four far, all well behind her plane.
constexpr float kFarStarChance = 75.f;
// Both depths count from her plane, not from the camera; InstantiateBackgroundStar adds the
// camera's own distance.
constexpr float kFarStarDepth = 130.f;
constexpr float kNearStarDepth = 80.f;
constexpr float kFarStarScale = 0.6f;
constexpr float kNearStarScale = 0.85f;
constexpr float kBackgroundSpinRange = 20.f;
constexpr float kBackgroundStarInterval = 1.2f;
// Puffs behind her while she flies low.
constexpr float kPuffIntervalMin = 0.6f, kPuffIntervalMax = 1.6f;
const Vec3 kPuffOffset(-1, 0, 1);
constexpr float kPuffScale = 0.3f;
constexpr float kPuffGrowMin = 0.6f, kPuffGrowMax = 2.f;
constexpr float kPuffRiseMin = 1.f, kPuffRiseMax = 2.f;
constexpr float kPuffRiseSeconds = 3.f;
// A tapped cloud's bounce: squash, overshoot, settle.
constexpr float kBounceSquash = 0.85f, kBounceSquashSeconds = 0.2f;
constexpr float kBounceOver = 1.05f, kBounceOverSeconds = 0.16f;
constexpr float kBounceSettleSeconds = 0.1f;

} // namespace

// Spawns one cloud and books itself again, so the clouds form a chain of delayed calls. With no
// templates the chain still runs and spawns nothing; CancelAllCalls in EndDream ends it.
void DreamSequenceManager::InstantiateBottomClouds() {
    Random& random = world().random();
    if (!m_cloudPools.empty() && !cloudDepths.empty()) {
        // The shortest list sets the number of lanes: 3 depths, 3 heights and 2 offsets use lanes
        // 0 and 1.
        int lanes = static_cast<int>(
            std::min({cloudDepths.size(), cloudHeights.size(), cloudDepthOffsets.size()}));
        int lane = random.Range(0, lanes);
        int index = random.Range(0, static_cast<int>(m_cloudPools.size()));
        SceneObject& cloud = m_cloudPools[static_cast<size_t>(index)].Acquire();
        cloud.SetParent(cloudGroup.get());
        cloud.SetActive(true);

        auto l = static_cast<size_t>(lane);
        float x = GetWorldPointerPosition(kCloudSpawnScreenX * ScreenWidth(), 0).x;
        float y =
            yMin() + cloudHeights[l] + random.Range(kCloudHeightJitterLow, kCloudHeightJitterHigh);
        // Successive clouds of a lane step apart in depth so that they don't share one plane. With
        // a step of 1 and a limit of 3 they get offsets 1, 2, 3, 4 and then 1 again, since the
        // reset affects the stored value and not the current cloud.
        float offset = cloudDepthOffsets[l] + CloudDepthOffset;
        cloudDepthOffsets[l] = offset > kCloudDepthOffsetLimit ? 0.f : offset;
        cloud.SetPosition(Vec3(x, y, cloudDepths[l] + offset));
        // It swells into being, so that one appearing inside a far lane's wider view never pops.
        cloud.SetLocalScale(Vec3(0));
        const Vec3 grown = Vec3(1) * random.Range(kCloudScaleMin, 1.f);
        // A pooled cloud may still be listed from its last use. Dropping that entry first keeps
        // one entry per cloud, so TappedCloud finds the size of the current swell.
        EndSwell(cloud);
        m_swellingClouds.emplace_back(Ref<SceneObject>(cloud), grown);
        Ref<SceneObject> swelling(cloud);
        Tweens::PlayTweenLocalScale(cloud, grown, kCloudSwellSeconds, Tweens::EasingMode::outQuad,
                                    [this, swelling] {
                                        if (swelling) {
                                            EndSwell(*swelling);
                                        }
                                    });
        ReturnWhenTimedUp(cloud, m_cloudPools, index, false);

        if (DreamStar* press = PressTarget(cloud)) {
            Ref<SceneObject> target(cloud);
            // The tap action is set on each spawn because it must refer to the cloud just taken
            // from the pool.
            press->pressAction = TapAction(target, &DreamSequenceManager::TappedCloud);
        }
        cloud.SetName("Bottom Cloud");
    }
    float delay = shootingStar ? random.Range(kCloudBusyDelayMin, kCloudBusyDelayMax)
                               : random.Range(kCloudDelayMin, kCloudDelayMax);
    CallLater("InstantiateBottomClouds", delay, &DreamSequenceManager::InstantiateBottomClouds);
}

// xPosition is a fraction of the screen's width: 0.5 is the middle and 1.1 lies just beyond the
// right edge.
void DreamSequenceManager::InstantiateBackgroundStar(float xPosition) {
    Random& random = world().random();
    if (!m_starPools.empty()) {
        bool far = random.Range(0.f, 100.f) < kFarStarChance;
        // The first two terms are the distance from the settled camera to her plane. With
        // cameraOffset.z at -20, normal speed and two collected stars, CameraExtraDepth() is -3,
        // so a far star gets 20 + 3 + 130 = 153 and stays 130 behind her however far the camera
        // draws back.
        float depth = -cameraOffset.z - CameraExtraDepth() + (far ? kFarStarDepth : kNearStarDepth);
        Vec3 position = GetWorldPointerPosition(ScreenWidth() * xPosition,
                                                random.Range(0.f, ScreenHeight()), depth);
        int index = random.Range(0, static_cast<int>(m_starPools.size()));
        SceneObject& star = m_starPools[static_cast<size_t>(index)].Acquire();
        star.SetParent(starGroup.get());
        star.SetActive(true);
        star.SetLayer(skyLayer);
        star.SetPosition(position);
        star.SetLocalScale(far ? kFarStarScale : kNearStarScale);
        if (auto* collider = star.GetComponent<Collider>()) {
            collider->SetEnabled(true);
        }
        SetSpin(star, Vec3(0, 0, random.Range(-kBackgroundSpinRange, kBackgroundSpinRange)));
        ReturnWhenTimedUp(star, m_starPools, index, true);
        Colour(star, far ? backgroundStarColor2 : backgroundStarColor);
    }
    // The cast picks the overload without a parameter. OnStart cancels by this same name, so the
    // two strings must match.
    CallLater("InstantiateBackgroundStar", kBackgroundStarInterval,
              static_cast<void (DreamSequenceManager::*)()>(
                  &DreamSequenceManager::InstantiateBackgroundStar));
}

// Runs without end. The wait stands outside the test, so the loop yields even while she flies
// high; AfterFrame keeps the flag up to date.
Routine DreamSequenceManager::CloudTrailRoutine() {
    while (true) {
        if (characterBetweenClouds) {
            CloudTrail();
        }
        co_await Seconds(world().random().Range(kPuffIntervalMin, kPuffIntervalMax));
    }
}

void DreamSequenceManager::CloudTrail() {
    if (m_cloudTrailPools.empty() || !characterPivot) {
        return;
    }
    Random& random = world().random();
    int index = random.Range(0, static_cast<int>(m_cloudTrailPools.size()));
    SceneObject& puff = m_cloudTrailPools[static_cast<size_t>(index)].Acquire();
    puff.SetPosition(characterPivot->position() + kPuffOffset +
                     Vec3(0, random.Range(-1.f, 0.f), 0));
    puff.SetActive(true);
    puff.SetLocalScale(0.f);
    Tweens::PlayTweenLocalScale(puff, Vec3(kPuffScale), random.Range(kPuffGrowMin, kPuffGrowMax),
                                Tweens::EasingMode::outQuad);
    ReturnWhenTimedUp(puff, m_cloudTrailPools, index, false);
    // The rise is measured from where the puff was just placed, so the position must be set before
    // this. Growth and rise then run side by side.
    Vec3 risen = puff.position() + Vec3(0, random.Range(kPuffRiseMin, kPuffRiseMax), 0);
    Tweens::PlayTweenPosition(puff, risen, kPuffRiseSeconds, Tweens::EasingMode::outQuad);
}

// Plays three scale tweens, each started by the end of the one before. A cloud of size 0.8 goes to
// 0.68, 0.84 and back to 0.8 in 0.46 seconds.
void DreamSequenceManager::TappedCloud(SceneObject& cloud) {
    if (IsBouncing(cloud)) {
        return;
    }
    // Listing the cloud before the first tween makes a second tap return early. Otherwise that tap
    // would take a squashed scale as the resting size, and the cloud would shrink a little with
    // each quick tap.
    tappedClouds.emplace_back(cloud);
    Vec3 rest = cloud.localScale();
    // A cloud still swelling in stops growing and bounces about the size it was growing to.
    for (const auto& [swelling, grown] : m_swellingClouds) {
        if (swelling.get() == &cloud) {
            rest = grown;
            // The swell must stop before the bounce starts, or two tweens would write the same
            // scale.
            Tweens::StopTweens(cloud);
            cloud.SetLocalScale(rest);
            break;
        }
    }
    // This comes after the loop because erasing from the vector while walking it would invalidate
    // the iteration. For a cloud that isn't listed it changes nothing.
    EndSwell(cloud);
    if (!cloudSFX.empty()) {
        PlaySFX(ListExtensions::Pick(cloudSFX));
    }
    // The callbacks hold a Ref and test it, since the cloud may be gone before a step of the
    // bounce ends.
    Ref<SceneObject> target(cloud);
    Tweens::PlayTweenLocalScale(cloud, rest * kBounceSquash, kBounceSquashSeconds,
                                Tweens::EasingMode::outQuad, [this, target, rest] {
                                    if (!target) {
                                        return;
                                    }
                                    Tweens::PlayTweenLocalScale(
                                        *target, rest * kBounceOver, kBounceOverSeconds,
                                        Tweens::EasingMode::outQuad, [this, target, rest] {
                                            if (!target) {
                                                return;
                                            }
                                            Tweens::PlayTweenLocalScale(
                                                *target, rest, kBounceSettleSeconds,
                                                Tweens::EasingMode::inQuad, [this, target] {
                                                    if (target) {
                                                        EndBounce(*target);
                                                    }
                                                });
                                        });
                                });
}

bool DreamSequenceManager::IsBouncing(const SceneObject& cloud) const {
    return std::any_of(tappedClouds.begin(), tappedClouds.end(),
                       [&](const Ref<SceneObject>& c) { return c.get() == &cloud; });
}

// Removes the cloud's entry and sweeps out entries whose cloud no longer exists.
void DreamSequenceManager::EndSwell(const SceneObject& cloud) {
    std::erase_if(m_swellingClouds,
                  [&](const auto& entry) { return !entry.first || entry.first.get() == &cloud; });
}

// Called by the last step of a bounce. If a cloud vanishes midway its chain stops short, and its
// dead entry is swept out when another bounce ends.
void DreamSequenceManager::EndBounce(const SceneObject& cloud) {
    std::erase_if(tappedClouds, [&](const Ref<SceneObject>& c) { return !c || c.get() == &cloud; });
}

} // namespace nuppi
