// Timed changes of one property of a scene object (position, rotation, scale, a colour, a volume)
// or of a plain number, from its value when the change begins to a destination, after an optional
// delay, shaped by a quadratic curve, with an optional finish action.
//
// Every tween is a routine on one shared host object ("Tween Coroutines Object") that belongs to
// the active scene, so loading another scene ends every tween without its finish action. Tweens
// of transforms, renderers, cameras and graphics are listed under their object, so that
// StopTweens can end them; volume, ambient-light and plain-value tweens are not. A tween whose
// target has been destroyed ends without writing and without its finish action.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <functional>

namespace nuppi {

class AudioSource;
class Camera;
namespace ui {
class Graphic;
}
class Renderer;
class SceneObject;

class Tweens {
public:
    // The curve of a tween; any other value holds the property until the end, then jumps.
    enum class EasingMode { inQuad = 0, outQuad = 1 };

    using Action = std::function<void()>;
    using ValueAction = std::function<void(float)>;

    // The empty component that carries every tween routine.
    class NullBehaviour : public Component {
        NUPPI_COMPONENT(NullBehaviour, Component)
    };

    // World position towards a point.
    static RoutineHandle PlayTweenPosition(SceneObject& target, const Vec3& tweenPosition,
                                           float tweenDuration, EasingMode easing);
    static RoutineHandle PlayTweenPosition(SceneObject& target, const Vec3& tweenPosition,
                                           float delay, float tweenDuration, EasingMode easing);
    static RoutineHandle PlayTweenPosition(SceneObject& target, const Vec3& tweenPosition,
                                           float delay, float tweenDuration, EasingMode easing,
                                           Action finishedAction);
    static RoutineHandle PlayTweenPosition(SceneObject& target, const Vec3& tweenPosition,
                                           float delay, float tweenDuration, EasingMode easingX,
                                           EasingMode easingY, EasingMode easingZ,
                                           Action finishedAction);

    // World position towards another object, following it while it moves.
    static RoutineHandle PlayTweenPosition(SceneObject& target, SceneObject& tweenPosition,
                                           float tweenDuration, EasingMode easing);
    static RoutineHandle PlayTweenPosition(SceneObject& target, SceneObject& tweenPosition,
                                           float delay, float tweenDuration, EasingMode easing);
    static RoutineHandle PlayTweenPosition(SceneObject& target, SceneObject& tweenPosition,
                                           float delay, float tweenDuration, EasingMode easing,
                                           Action finishedAction);
    static RoutineHandle PlayTweenPosition(SceneObject& target, SceneObject& tweenPosition,
                                           float delay, float tweenDuration, EasingMode easingX,
                                           EasingMode easingY, EasingMode easingZ,
                                           Action finishedAction);

    // Local position. Its list entry goes after the duration alone, even with a delay.
    static RoutineHandle PlayTweenLocalPosition(SceneObject& target, const Vec3& tweenPosition,
                                                float tweenDuration, EasingMode easing);
    static RoutineHandle PlayTweenLocalPosition(SceneObject& target, const Vec3& tweenPosition,
                                                float tweenDuration, EasingMode easing,
                                                Action finishedAction);
    static RoutineHandle PlayTweenLocalPosition(SceneObject& target, const Vec3& tweenPosition,
                                                float delay, float tweenDuration,
                                                EasingMode easing);
    static RoutineHandle PlayTweenLocalPosition(SceneObject& target, const Vec3& tweenPosition,
                                                float tweenDuration, EasingMode easingX,
                                                EasingMode easingY, EasingMode easingZ,
                                                Action finishedAction);
    static RoutineHandle PlayTweenLocalPosition(SceneObject& target, const Vec3& tweenPosition,
                                                float delay, float tweenDuration,
                                                EasingMode easingX, EasingMode easingY,
                                                EasingMode easingZ, Action finishedAction);

    // World rotation to Euler angles in degrees (a normalised linear blend).
    static RoutineHandle PlayTweenRotation(SceneObject& target, const Vec3& tweenEuler,
                                           float tweenDuration, EasingMode easing);
    static RoutineHandle PlayTweenRotation(SceneObject& target, const Vec3& tweenEuler, float delay,
                                           float tweenDuration, EasingMode easing);
    static RoutineHandle PlayTweenRotation(SceneObject& target, const Vec3& tweenEuler, float delay,
                                           float tweenDuration, EasingMode easing,
                                           Action finishedAction);

    // Local rotation to Euler angles in degrees.
    static RoutineHandle PlayTweenLocalRotation(SceneObject& target, const Vec3& tweenEuler,
                                                float tweenDuration, EasingMode easing);
    static RoutineHandle PlayTweenLocalRotation(SceneObject& target, const Vec3& tweenEuler,
                                                float delay, float tweenDuration, EasingMode easing,
                                                Action finishedAction);

    // Local scale.
    static RoutineHandle PlayTweenLocalScale(SceneObject& target, const Vec3& tweenScale,
                                             float tweenDuration, EasingMode easing);
    static RoutineHandle PlayTweenLocalScale(SceneObject& target, const Vec3& tweenScale,
                                             float tweenDuration, EasingMode easing,
                                             Action finishedAction);
    static RoutineHandle PlayTweenLocalScale(SceneObject& target, const Vec3& tweenScale,
                                             float delay, float tweenDuration, EasingMode easing,
                                             Action finishedAction);
    static RoutineHandle PlayTweenLocalScale(SceneObject& target, const Vec3& tweenScale,
                                             float tweenDuration, EasingMode easingX,
                                             EasingMode easingY, EasingMode easingZ,
                                             Action finishedAction);
    static RoutineHandle PlayTweenLocalScale(SceneObject& target, const Vec3& tweenScale,
                                             float delay, float tweenDuration, EasingMode easingX,
                                             EasingMode easingY, EasingMode easingZ,
                                             Action finishedAction);

    // A thrown object: world position along the eased line, sinking 10 units more for every
    // second elapsed, ending exactly on the point. No delay.
    static RoutineHandle PlayTweenPositionWithGravity(SceneObject& target,
                                                      const Vec3& tweenPosition,
                                                      float tweenDuration, EasingMode easing);
    static RoutineHandle PlayTweenPositionWithGravity(SceneObject& target,
                                                      const Vec3& tweenPosition,
                                                      float tweenDuration, EasingMode easing,
                                                      Action finishedAction);
    static RoutineHandle PlayTweenPositionWithGravity(SceneObject& target,
                                                      const Vec3& tweenPosition,
                                                      float tweenDuration, EasingMode easingX,
                                                      EasingMode easingY, EasingMode easingZ,
                                                      Action finishedAction);

    // The colour of a renderer's own material; runs on real time once its delay (game time) has
    // passed, so it goes on while the game is paused.
    static RoutineHandle PlayTweenColor(Renderer& target, const Color& tweenColor, float delay,
                                        float tweenDuration, EasingMode easing,
                                        Action finishedAction);
    // A camera's background colour, on game time.
    static RoutineHandle PlayTweenColor(Camera& target, const Color& tweenColor,
                                        float tweenDuration, EasingMode easing,
                                        Action finishedAction);

    // An interface graphic's colour; like the renderer form, real time once its delay has passed.
    static RoutineHandle PlayTweenColor(ui::Graphic& target, const Color& tweenColor, float delay,
                                        float tweenDuration, EasingMode easing,
                                        Action finishedAction);

    // The scene's three ambient colours together. Not listed under any object.
    static void PlayTweenAmbientColor(const Color& skyColor, const Color& equatorColor,
                                      const Color& groundColor, float tweenDuration,
                                      EasingMode easing, Action finishedAction);

    // An audio source's volume. Not listed under any object.
    static void PlayTweenVolume(AudioSource& target, float targetVolume, float tweenDuration,
                                EasingMode easing, Action finishedAction);
    static void PlayTweenVolume(AudioSource& target, float targetVolume, float delay,
                                float tweenDuration, EasingMode easing, Action finishedAction);

    // A plain number handed to updateAction each frame, then targetValue, then finishAction.
    // Not listed under any object. With an owner, the tween ends silently once the owner is
    // destroyed, so its actions never reach a destroyed component.
    static void TweenValue(float initialValue, float targetValue, float delay, float tweenDuration,
                           EasingMode easingMode, ValueAction updateAction, Action finishAction,
                           const Object* owner = nullptr);

    // Ends every listed tween of an object: no further write, no finish action.
    static void StopTweens(SceneObject& target);
    // The same after some frames have passed (at once for 0 or less).
    static void StopTweens(SceneObject& target, int waitForFrames);
    // True while the object exists; otherwise ends its listed tweens and gives false.
    static bool TargetAvailable(const Ref<SceneObject>& target);
    // Takes a tween off an object's list, at once or after a delay of game time.
    static void RemoveTween(SceneObject& target, const RoutineHandle& tween);
    static void RemoveTween(SceneObject& target, const RoutineHandle& tween, float delay);

    // How many tweens are listed under an object (for checks and tests).
    static int ListedTweenCount(const SceneObject& target);
    // The host component, made (with its object) when there is none.
    static NullBehaviour& Host();
};

} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::Tweens::EasingMode, "inQuad", "outQuad")
