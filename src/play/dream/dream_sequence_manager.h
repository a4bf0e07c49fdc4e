// The dream between two days. Nuppi floats to the right through a night sky; a finger held above
// or below her steers her up or down, and any finger held makes her fly faster. Stars drift in,
// and each one she touches joins a trail behind her; ten of them close into a spinning ring that
// bursts into a shooting star and a rush of speed, and a friend appears far off. Low clouds
// stream past beneath her in three lanes, puffs rise behind her while she skims them, and faint
// stars drift far behind. The fifth shooting star, or the cancel button, fades to blue and wakes
// her in the house the next morning.
//
// One component runs it all, in three files by topic: the flight, its camera, music and ending
// (dream_sequence_manager.cpp), the stars, the ring and the shooting star (dream_stars.cpp) and
// the scenery (dream_scenery.cpp).
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/localisation/voice_overs.h"
#include "foundation/util/object_pool.h"
#include "world/character/character_audio_clips.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class Animator;
class AudioClip;
class AudioSource;
class Camera;
class CharacterExpressions;
class Collider;
class DreamStar;
class LookAtOverride;
class PressableObject;
class SceneObject;
class TriggerEvent;

class DreamSequenceManager : public Component {
    NUPPI_COMPONENT(DreamSequenceManager, Component)
public:
    enum class StarFormation { Trail = 0, Circle = 1 };

    // Stars in the trail that close it into a ring.
    static constexpr int kRingSize = 10;
    // Starlings each shooting star drops.
    static constexpr int kStarlingsPerShootingStar = 4;
    // How far the finger must be above or below Nuppi to steer her, units.
    static constexpr float kSteerDeadZone = 0.2f;
    // How far past the upper marker she may still climb.
    static constexpr float kUpperMarginal = 0.1f;
    // The forward speed while a finger is held.
    static constexpr float kTouchSpeedFactor = 1.6f;
    // Step of the depth within one cloud lane, and the step after which it starts again.
    static constexpr float CloudDepthOffset = 0.4f;
    static constexpr float kCloudDepthOffsetLimit = 3.f;
    // Layer and tag names the dream relies on.
    static constexpr const char* kSkyLayer = "Sky";
    static constexpr const char* kStarsLayer = "Stars";
    static constexpr const char* kStarTag = "Star";
    static constexpr const char* kCharacterTag = "Character";
    static constexpr const char* kHouseScene = "NuppisDay";

    DreamSequenceManager();
    void Fields(FieldVisitor& v) override;

    // --- The flight (dream_sequence_manager.cpp) ---
    float GetMoveSpeed() const;
    float GetFloatSpeed() const;
    // The world point under a screen point (pixels) at Nuppi's distance from the camera, or at a
    // given distance.
    Vec3 GetWorldPointerPosition(float screenX, float screenY) const;
    Vec3 GetWorldPointerPosition(float screenX, float screenY, float depth) const;
    // How far the camera draws back: with the burst's speed and with every star in the trail.
    float CameraExtraDepth() const;
    void PlaySFX(const std::shared_ptr<AudioClip>& clip);
    void EnableCancelButton();
    void PlaySong();
    void StopSong();
    void MusicVolumeChanged(float volume);
    void LookAtStar(Collider* collider);
    void EndDream();
    void ExitActivity();
    void EndActivity();
    void BackToRealWorld();

    // --- Stars (dream_stars.cpp) ---
    void InstantiateStar();
    void CollectStar(Collider* collider);
    void TappedStar(SceneObject& star);
    void TappedStar(SceneObject& star, int index);
    void TappedSpecialStar(SceneObject& star);
    void CollectedSpecialStar(SceneObject& star);
    void CircleFormation();
    Routine CircleFormationRoutine();
    // The ninth ring star's finish: the ring's spin eases back, and now and then a friend comes.
    void EaseRingSpinBack();
    void SpawnShootingStar(std::vector<Ref<SceneObject>> stars);
    void ShootingStar();
    void ShootingStarSpawn();
    void SpawnRandomCharacter();
    void BonusMoveSpeedIncrement();

    // --- Scenery (dream_scenery.cpp) ---
    void InstantiateBottomClouds();
    void InstantiateBackgroundStar(float xPosition);
    void InstantiateBackgroundStar() { InstantiateBackgroundStar(1.1f); }
    Routine CloudTrailRoutine();
    void CloudTrail();
    void TappedCloud(SceneObject& cloud);
    bool IsBouncing(const SceneObject& cloud) const;

    // --- Scene references, only read ---
    Ref<SceneObject> buttonCancel;
    Ref<SceneObject> characterPivot;
    Ref<Animator> characterAnimator;
    Ref<PressableObject> characterPressable;
    Ref<SceneObject> maxFloatPosition;
    Ref<SceneObject> minFloatPosition;
    Ref<Camera> activityCamera;
    Vec3 cameraOffset{0, 1, -22};
    Ref<CharacterExpressions> characterExpressions;
    Ref<TriggerEvent> characterTrigger;
    Ref<TriggerEvent> lookAtTrigger;
    Ref<AudioSource> characterAudioSource;
    Ref<AudioSource> musicIntro;
    Ref<AudioSource> musicLoop;
    std::vector<Ref<AudioSource>> sfxSources;
    Ref<CharacterBehaviourAudioClips> nuppiClips;

    // Stars.
    std::vector<Ref<SceneObject>> starTemplates;
    Ref<SceneObject> starGroup;
    Ref<SceneObject> starGroupPivot;
    Color starColor = Color::White();
    std::vector<Color> specialStarColor;
    Ref<SceneObject> shootingStarTemplate;
    std::vector<Ref<SceneObject>> rewardTemplates;
    std::vector<std::shared_ptr<AudioClip>> starSFX;
    std::shared_ptr<AudioClip> specialStarSFX;
    std::shared_ptr<AudioClip> specialStarRevealedSFX;
    std::shared_ptr<AudioClip> starCircleSFX;
    std::shared_ptr<AudioClip> shootingStarSFX;
    std::vector<VoiceOverItemReference> nuppiHighSpeedVO;

    // Scenery.
    std::vector<Ref<SceneObject>> cloudTemplates;
    std::vector<Ref<SceneObject>> cloudTrailTemplates;
    Ref<SceneObject> cloudGroup;
    std::vector<Ref<SceneObject>> StaticCloudGroup;
    std::vector<float> cloudDepths{-10, 15, 40};
    std::vector<float> cloudHeights{-0.5f, -5, -8};
    std::vector<std::shared_ptr<AudioClip>> cloudSFX;
    Color backgroundStarColor = Color::White();
    Color backgroundStarColor2 = Color::White();

    // --- Tuning ---
    float floatSpeed = 5;
    float moveSpeed = 3;
    float bonusMoveSpeed = 1;
    float bonusMoveSpeedIncrement = 0.2f;
    float bonusMoveSpeedLimit = 2;
    float speedFactor = 1;
    float easing = 3;
    float starEasing = 3;
    float cameraMaximumLag = 2;
    float startingMoveSpeed = 3;
    float shootingStarBounceFrequency = 2;
    float shootingStarBounceRange = 2;
    float circleFormationRadius = 3;
    int maxShootingStars = 5;

    // --- Run-time state, read by tests and the other topics ---
    Vec3 movementValue{0};
    Vec3 pointerPosition{0};
    bool touching = false;
    bool characterBetweenClouds = false;
    bool endTransition = false;
    AnalyticsManager::DreamPayload analyticsPayload;
    Ref<LookAtOverride> headLookAt;
    int currentSfxSource = 0;
    int skyLayer = 0;
    int starsLayer = 0;

    std::vector<Ref<SceneObject>> collectedStars;
    std::vector<Ref<SceneObject>> circleStars;
    StarFormation starFormation = StarFormation::Trail;
    Vec3 circleFormationAutoRotateAngles{0};
    int starSpawns = 0;
    int specialStarsCollected = 0;
    int totalShootingStars = 0;
    int shootingStarSpawns = 0;
    int shootingStarColorIndex = 0;
    Ref<SceneObject> shootingStar;
    std::vector<float> cloudDepthOffsets{0, 0, 0};
    // Clouds whose bounce is running.
    std::vector<Ref<SceneObject>> tappedClouds;
    // Clouds still swelling into being, with the size each grows to.
    std::vector<std::pair<Ref<SceneObject>, Vec3>> m_swellingClouds;

    const std::vector<ObjectPool>& starPools() const { return m_starPools; }
    const std::vector<ObjectPool>& cloudPools() const { return m_cloudPools; }

protected:
    void OnStart() override;
    void AfterFrame() override;
    void OnDestroy() override;

private:
    // Input.
    void OnPress(Vec2 position);
    void OnRelease(Vec2 position);
    void OnPointerMoved(Vec2 position);
    void OnPointerDragged(Vec2 position, Vec2 delta);
    void NuppiTapped();

    // Per-frame steps of the flight.
    void Steer(float dt);
    void FollowWithCamera(float dt, float screenHeight, float pivotScreenHeight);
    void FollowTrail(float dt);
    void FlyShootingStar(float dt);

    // Pool helpers shared by stars, clouds and puffs.
    void ReturnWhenTimedUp(SceneObject& thing, std::vector<ObjectPool>& pools, int poolIndex,
                           bool underStarGroup);
    void SetSpin(SceneObject& star, const Vec3& spin);
    void SpinStar(SceneObject& star, float tapSpin, float duration);
    void Colour(SceneObject& thing, const Color& colour);
    // What a star or cloud does when pressed: `tap` on it, while it exists.
    using Tap = void (DreamSequenceManager::*)(SceneObject&);
    std::function<void()> TapAction(const Ref<SceneObject>& thing, Tap tap);
    DreamStar* PressTarget(SceneObject& thing);
    void EndBounce(const SceneObject& cloud);
    void EndSwell(const SceneObject& cloud);
    void PlayVoice(const VoiceOverItemReference& line);
    float yMin() const;
    float yMax() const;
    float ScreenWidth() const;
    float ScreenHeight() const;

    std::vector<ObjectPool> m_starPools;
    std::vector<ObjectPool> m_cloudPools;
    std::vector<ObjectPool> m_cloudTrailPools;
    RoutineHandle m_cloudTrailRoutine;
    RoutineHandle m_circleRoutine;
    bool m_musicVolumeAttached = false;
    bool m_leaving = false;
    // The fade back to the house has begun (by the glide's end or the cancel button).
    bool m_fading = false;
};

} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::DreamSequenceManager::StarFormation, "Trail", "Circle")
