/*
 * One function hands the component classes to the shared ComponentRegistry by type, so a new
 * component of these groups needs both its header included above and an Add line in the matching
 * group.
 */
#include "foundation/components/register.h"

#include "engine/scene/registry.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/camera/lerp_camera.h"
#include "foundation/camera/transition_camera.h"
#include "foundation/components/lock_position.h"
#include "foundation/components/look_at_override.h"
#include "foundation/components/small_components.h"
#include "foundation/components/spawner.h"
#include "foundation/components/tail.h"
#include "foundation/components/timer_event.h"
#include "foundation/tweens/tween_components.h"
#include "foundation/tweens/tweens.h"

namespace nuppi {

void RegisterFoundationMotionComponents() {
    // Must stay a reference, so that the additions reach the shared registry and not a local copy.
    auto& r = ComponentRegistry::Instance();
    // Tweens.
    r.Add<Tweens::NullBehaviour>();
    r.Add<Tweener>();
    r.Add<TweenPosition>();
    r.Add<TweenRotation>();
    r.Add<TweenScale>();
    // Small scene components.
    r.Add<LookAtOverride>();
    r.Add<LockPosition>();
    r.Add<Spawner>();
    r.Add<Tail>();
    r.Add<TimerEvent>();
    r.Add<SelfDestroy>();
    r.Add<AutoRotate>();
    r.Add<SizeBasedOnDistance>();
    r.Add<StopOnCollision>();
    r.Add<Oscilation>();
    r.Add<RandomRotation>();
    r.Add<FixedRotation>();
    r.Add<HighPassFilerWithDistance>();
    r.Add<FrameRateIndicator>();
    r.Add<PlayAudioSource>();
    r.Add<ShowBones>();
    // Cameras.
    r.Add<CameraManager>();
    r.Add<LerpCamera>();
    r.Add<TransitionCamera>();
}

} // namespace nuppi
