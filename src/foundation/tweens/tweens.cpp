/*
 * Changes positions, rotations, scales, colours, volumes and plain numbers over time, each in a
 * routine that steps once a frame on a shared host object. The shorter Play overloads forward to
 * the fullest one, which starts the routine; that works out each step from the start value and the
 * elapsed time, and writes the exact goal at the end. Tweens of scene objects, renderers, cameras
 * and graphics are also listed under their object's handle, which is how StopTweens finds them.
 * Ambient, volume and value tweens are not listed. The host runs the routines, not the target, so
 * a routine with a target has to test for it before writing.
 */
#include "foundation/tweens/tweens.h"

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "foundation/util/mathematiks.h"

#include <map>
#include <memory>
#include <vector>

namespace nuppi {
namespace {

using EasingMode = Tweens::EasingMode;
using Action = Tweens::Action;

// Gravity of a thrown object, units per second squared as the tween bends its path.
constexpr float kThrowGravity = 10.f;

// The listed tweens of one object. The handle is held, so its address cannot be reused for
// another object while the list exists.
struct TweenList {
    std::shared_ptr<Handle> owner;
    std::vector<RoutineHandle> tweens;
};

// Created on first use. An entry outlives its tweens and is erased only when StopListed finds the
// object gone, so an empty list is a normal state and finding an entry does not mean that
// something is running.
std::map<const Handle*, TweenList>& Registry() {
    static std::map<const Handle*, TweenList> registry;
    return registry;
}

// Kept as a Ref and not as a plain pointer, so that Host can tell when the object has been
// destroyed and make another.
Ref<Tweens::NullBehaviour>& HostRef() {
    static Ref<Tweens::NullBehaviour> host;
    return host;
}

// Looks up without creating. Using operator[] here would leave an entry without an owner for an
// object that was merely asked about, and StopListed reads the owner without a null test. The
// pointer holds until the entry is erased, since a std::map does not move its elements.
TweenList* ListOf(const Object& target) {
    auto& registry = Registry();
    auto it = registry.find(target.handle().get());
    return it == registry.end() ? nullptr : &it->second;
}

// Adding a tween does not stop the earlier ones of the same object. Two moves of one object both
// write each frame and the later writer wins, so a caller that wants to replace a move must stop
// the old one first.
void Register(SceneObject& target, const RoutineHandle& tween) {
    auto& list = Registry()[target.handle().get()];
    list.owner = target.handle();
    // Ended tweens are swept out before the new one goes in. An object that is tweened again and
    // again keeps a short list, and the new handle is listed whatever its state.
    std::erase_if(list.tweens, [](const RoutineHandle& h) { return !h.running(); });
    list.tweens.push_back(tween);
}

void StopListed(const Handle* key) {
    auto& registry = Registry();
    auto it = registry.find(key);
    if (it == registry.end()) {
        return;
    }
    // Taken out before the first Stop, so that the loop below walks a vector that nothing else can
    // reach, whatever a Stop sets off, and so that the entry can be erased first.
    std::vector<RoutineHandle> tweens = std::move(it->second.tweens);
    // A list whose object is gone is never asked for again.
    if (!it->second.owner->target) {
        // This gives up the registry's hold on the handle, so key may point at nothing from here
        // on and must not be read again.
        registry.erase(it);
    } else {
        // A moved-from vector is only promised to be valid, not empty, so it is cleared before the
        // entry is used again.
        it->second.tweens.clear();
    }
    for (RoutineHandle& h : tweens) {
        h.Stop();
    }
}

// Stays a double so that routines subtract first and narrow to float afterwards. At 100000 seconds
// neighbouring floats are about 0.008 s apart, half a frame at 60 frames a second; the difference
// of two doubles keeps the small step exact enough.
double GameTime() {
    return World::Current().time().time;
}

// The clock of the renderer and graphic colour tweens; the other tweens here use GameTime. A
// routine must take its start and its elapsed time from the same clock, as the two need not agree.
double RealTime() {
    return World::Current().time().realtimeSinceStartup;
}

// One component of an eased value; any other easing keeps the current value.
float Ease(EasingMode mode, float elapsed, float initial, float change, float duration,
           float current) {
    // Each step is worked out from the tween's start value and not from the step before, so uneven
    // frames add up no error. The duration is above zero whenever this is called, because the
    // routines finish at elapsed >= duration before they ease.
    switch (mode) {
    case EasingMode::inQuad:
        return Mathematiks::easeInQuad(elapsed, initial, change, duration);
    case EasingMode::outQuad:
        return Mathematiks::easeOutQuad(elapsed, initial, change, duration);
    }
    return current;
}

bool Known(EasingMode mode) {
    return mode == EasingMode::inQuad || mode == EasingMode::outQuad;
}

// The current value matters only for an axis with some other easing mode. Such an axis stays where
// other code puts it until the tween's last step, which writes the whole destination.
Vec3 Ease3(EasingMode ex, EasingMode ey, EasingMode ez, float elapsed, const Vec3& initial,
           const Vec3& change, float duration, const Vec3& current) {
    return {Ease(ex, elapsed, initial.x, change.x, duration, current.x),
            Ease(ey, elapsed, initial.y, change.y, duration, current.y),
            Ease(ez, elapsed, initial.z, change.z, duration, current.z)};
}

// Alpha is eased like the three colour channels, so a goal that differs only in alpha gives a
// plain fade.
Color EaseColor(EasingMode mode, float elapsed, const Color& initial, const Color& change,
                float duration, const Color& current) {
    return {Ease(mode, elapsed, initial.r, change.r, duration, current.r),
            Ease(mode, elapsed, initial.g, change.g, duration, current.g),
            Ease(mode, elapsed, initial.b, change.b, duration, current.b),
            Ease(mode, elapsed, initial.a, change.a, duration, current.a)};
}

Color Minus(const Color& a, const Color& b) {
    return Color::FromVec(a.vec() - b.vec());
}

// Runs the action at most once. It is moved to a local first, so what it captured stays alive
// through the call even if the action stops the very tween that holds it. The source is then set
// to null, because a moved-from std::function need not be empty.
void Finish(Action& action) {
    if (action) {
        Action a = std::move(action);
        action = nullptr;
        a();
    }
}

enum class Space { World, Local };

// The steps shared by world and local position, and local scale.
enum class Vec3Property { WorldPosition, LocalPosition, LocalScale };

// Get and Set must agree on every property, since Vec3Tween reads its start through one and writes
// through the other. A new Vec3Property needs a case in both: without it Get returns zero and Set
// writes nothing.
Vec3 Get(SceneObject& o, Vec3Property p) {
    switch (p) {
    case Vec3Property::WorldPosition:
        return o.position();
    case Vec3Property::LocalPosition:
        return o.localPosition();
    case Vec3Property::LocalScale:
        return o.localScale();
    }
    return Vec3(0);
}
void Set(SceneObject& o, Vec3Property p, const Vec3& v) {
    switch (p) {
    case Vec3Property::WorldPosition:
        o.SetPosition(v);
        break;
    case Vec3Property::LocalPosition:
        o.SetLocalPosition(v);
        break;
    case Vec3Property::LocalScale:
        o.SetLocalScale(v);
        break;
    }
}

// The target comes as a Ref and the rest by value because the routine goes on in its own frame
// after the Play call has returned. A reference parameter could point at a caller's variable that
// no longer exists.
Routine Vec3Tween(Ref<SceneObject> target, Vec3Property property, Vec3 destination, float delay,
                  float duration, EasingMode ex, EasingMode ey, EasingMode ez, Action finish) {
    if (delay > 0) {
        co_await Seconds(delay);
    }
    if (!Tweens::TargetAvailable(target)) {
        co_return;
    }
    // The start time and value are read after the delay, so a tween that waits sets out from
    // wherever the target is by then, not from where it was at the call.
    double start = GameTime();
    Vec3 initial = Get(*target, property);
    Vec3 change = destination - initial;
    for (;;) {
        float elapsed = static_cast<float>(GameTime() - start);
        if (elapsed >= duration) {
            // The last step writes only to a target that is still there; a scale tween's finish
            // action runs either way, so what waits on it goes on. It runs before the target
            // test, which stops this tween with the target's others.
            if (target) {
                // Eased steps seldom land on the goal, so it is written outright. With frames 0.3
                // s apart, a 1 s tween eases at 0, 0.3, 0.6 and 0.9 and gets here at 1.2. A
                // duration of zero gets here on the first pass and sets the value at once.
                Set(*target, property, destination);
                Finish(finish);
            } else {
                if (property == Vec3Property::LocalScale) {
                    Finish(finish);
                }
                Tweens::TargetAvailable(target);
            }
            co_return;
        }
        if (!Tweens::TargetAvailable(target)) {
            co_return;
        }
        Vec3 current = Get(*target, property);
        Set(*target, property, Ease3(ex, ey, ez, elapsed, initial, change, duration, current));
        co_await NextFrame();
    }
}

Routine FollowTween(Ref<SceneObject> target, Ref<SceneObject> destination, float delay,
                    float duration, EasingMode ex, EasingMode ey, EasingMode ez, Action finish) {
    if (delay > 0) {
        co_await Seconds(delay);
    }
    if (!Tweens::TargetAvailable(target)) {
        co_return;
    }
    double start = GameTime();
    Vec3 initial = target->position();
    for (;;) {
        float elapsed = static_cast<float>(GameTime() - start);
        // The destination going away ends the tween as its own target would.
        if (!Tweens::TargetAvailable(target) || !destination) {
            co_return;
        }
        // Read again every frame, while the start stays fixed. If the start is 0 and the
        // destination moves from 10 to 20 on the way, the change grows from 10 to 20 and the path
        // bends towards the new place; the last step lands on wherever the destination is then.
        Vec3 goal = destination->position();
        if (elapsed >= duration) {
            target->SetPosition(goal);
            Finish(finish);
            co_return;
        }
        Vec3 current = target->position();
        target->SetPosition(Ease3(ex, ey, ez, elapsed, initial, goal - initial, duration, current));
        co_await NextFrame();
    }
}

Routine GravityTween(Ref<SceneObject> target, Vec3 destination, float duration, EasingMode ex,
                     EasingMode ey, EasingMode ez, Action finish) {
    if (!Tweens::TargetAvailable(target)) {
        co_return;
    }
    double start = GameTime();
    double lastWrite = start;
    Vec3 initial = target->position();
    Vec3 change = destination - initial;
    for (;;) {
        double now = GameTime();
        float elapsed = static_cast<float>(now - start);
        if (!Tweens::TargetAvailable(target)) {
            co_return;
        }
        if (elapsed >= duration) {
            target->SetPosition(destination);
            Finish(finish);
            co_return;
        }
        // Each pass takes off the fall for the time since the last write, so the total is 10 times
        // the elapsed seconds. A throw that should rise 2 units has a change of 2 - 5 = -3 after
        // half a second. The last step ignores this and sets the destination, so the bend shapes
        // only the way there.
        change.y -= kThrowGravity * static_cast<float>(now - lastWrite);
        Vec3 current = target->position();
        target->SetPosition(Ease3(ex, ey, ez, elapsed, initial, change, duration, current));
        lastWrite = now;
        co_await NextFrame();
    }
}

Routine RotationTween(Ref<SceneObject> target, Space space, Vec3 euler, float delay, float duration,
                      EasingMode easing, Action finish) {
    if (delay > 0) {
        co_await Seconds(delay);
    }
    if (!Tweens::TargetAvailable(target)) {
        co_return;
    }
    double start = GameTime();
    Quat initial = space == Space::World ? target->rotation() : target->localRotation();
    // The angles become one orientation, not an amount of turning, so the path is the blend
    // between two orientations and whole extra turns in the angles are lost.
    Quat goal = FromEuler(euler);
    // Capturing by reference works across the waits, because the parameters and locals of a
    // coroutine live in its frame until it ends.
    auto write = [&](const Quat& q) {
        if (space == Space::World) {
            target->SetRotation(q);
        } else {
            target->SetLocalRotation(q);
        }
    };
    for (;;) {
        float elapsed = static_cast<float>(GameTime() - start);
        if (!Tweens::TargetAvailable(target)) {
            co_return;
        }
        if (elapsed >= duration) {
            write(goal);
            Finish(finish);
            co_return;
        }
        // With another easing mode nothing is written until the last step sets the goal. Easing
        // anyway would give Ease's fallback of 0, which would hold the target at its first
        // rotation and overwrite what other code sets.
        if (Known(easing)) {
            write(Nlerp(initial, goal, Ease(easing, elapsed, 0, 1, duration, 0)));
        }
        co_await NextFrame();
    }
}

Routine RendererColorTween(Ref<Renderer> target, Color destination, float delay, float duration,
                           EasingMode easing, Action finish) {
    if (delay > 0) {
        co_await Seconds(delay);
    }
    if (!target) {
        co_return;
    }
    // Real time from here on, so the fade's length is measured apart from the game clock that
    // moves and turns follow.
    double start = RealTime();
    Color initial = target->material()->color;
    Color change = Minus(destination, initial);
    for (;;) {
        float elapsed = static_cast<float>(RealTime() - start);
        if (!target) {
            co_return;
        }
        // Asked for again at each step and not kept from the start, so the step writes to the
        // material the renderer has now. The start colour and the change still come from the first
        // one.
        auto material = target->material();
        if (elapsed >= duration) {
            material->color = destination;
            Finish(finish);
            co_return;
        }
        material->color = EaseColor(easing, elapsed, initial, change, duration, material->color);
        co_await NextFrame();
    }
}

Routine GraphicColorTween(Ref<ui::Graphic> target, Color destination, float delay, float duration,
                          EasingMode easing, Action finish) {
    if (delay > 0) {
        co_await Seconds(delay);
    }
    // A graphic that is gone ends the tween quietly: no finish action, and no word to the other
    // tweens of its object, unlike TargetAvailable, which stops the whole list.
    if (!target) {
        co_return;
    }
    double start = RealTime();
    Color initial = target->color;
    Color change = Minus(destination, initial);
    for (;;) {
        float elapsed = static_cast<float>(RealTime() - start);
        if (!target) {
            co_return;
        }
        if (elapsed >= duration) {
            target->color = destination;
            Finish(finish);
            co_return;
        }
        target->color = EaseColor(easing, elapsed, initial, change, duration, target->color);
        co_await NextFrame();
    }
}

Routine CameraColorTween(Ref<Camera> target, Color destination, float duration, EasingMode easing,
                         Action finish) {
    if (!target) {
        co_return;
    }
    // Camera backgrounds follow game time, unlike the renderer and graphic colours above, and this
    // tween takes no delay.
    double start = GameTime();
    Color initial = target->backgroundColor;
    Color change = Minus(destination, initial);
    for (;;) {
        float elapsed = static_cast<float>(GameTime() - start);
        if (!target) {
            co_return;
        }
        if (elapsed >= duration) {
            target->backgroundColor = destination;
            Finish(finish);
            co_return;
        }
        target->backgroundColor =
            EaseColor(easing, elapsed, initial, change, duration, target->backgroundColor);
        co_await NextFrame();
    }
}

Routine AmbientTween(Color sky, Color equator, Color ground, float duration, EasingMode easing,
                     Action finish) {
    Lighting& light = Lighting::Current();
    double start = GameTime();
    // Copied before the first write, because the channel pointers below lead to the live values
    // that each step changes. Working from the live colours would shrink the change a little every
    // frame and bend the easing.
    Color initial[3] = {light.ambientSky, light.ambientEquator, light.ambientGround};
    Color goal[3] = {sky, equator, ground};
    Color* channel[3] = {&light.ambientSky, &light.ambientEquator, &light.ambientGround};
    for (;;) {
        // There is no target to lose here, so nothing in the loop ends the tween early and the
        // finish action runs once the duration is over.
        float elapsed = static_cast<float>(GameTime() - start);
        if (elapsed >= duration) {
            for (int i = 0; i < 3; ++i) {
                *channel[i] = goal[i];
            }
            Finish(finish);
            co_return;
        }
        for (int i = 0; i < 3; ++i) {
            *channel[i] = EaseColor(easing, elapsed, initial[i], Minus(goal[i], initial[i]),
                                    duration, *channel[i]);
        }
        co_await NextFrame();
    }
}

Routine VolumeTween(Ref<AudioSource> target, float destination, float delay, float duration,
                    EasingMode easing, Action finish) {
    if (delay > 0) {
        co_await Seconds(delay);
    }
    if (!target) {
        co_return;
    }
    double start = GameTime();
    // Taken after the delay, so a fade that waits behind another one picks up at the volume the
    // first has left.
    float initial = target->volume;
    float change = destination - initial;
    for (;;) {
        float elapsed = static_cast<float>(GameTime() - start);
        if (!target) {
            co_return;
        }
        if (elapsed >= duration) {
            target->volume = destination;
            Finish(finish);
            co_return;
        }
        target->volume = Ease(easing, elapsed, initial, change, duration, target->volume);
        co_await NextFrame();
    }
}

Routine ValueTween(float initial, float destination, float delay, float duration, EasingMode easing,
                   Tweens::ValueAction update, Action finish, std::weak_ptr<Handle> owner,
                   bool owned) {
    // An empty weak pointer could mean either that no owner was given or that the owner's handle
    // is gone, so the flag tells them apart. The handle can also outlive its object when something
    // else holds it, which is why its target is tested as well.
    auto gone = [&] {
        auto h = owner.lock();
        return owned && (!h || !h->target);
    };
    if (delay > 0) {
        co_await Seconds(delay);
    }
    if (gone()) {
        co_return;
    }
    double start = GameTime();
    // Carried from step to step because there is no object to read a value back from. With an
    // unknown easing mode, update gets the initial value each frame and then the destination.
    float current = initial;
    float change = destination - initial;
    for (;;) {
        float elapsed = static_cast<float>(GameTime() - start);
        if (gone()) {
            co_return;
        }
        if (elapsed >= duration) {
            current = destination;
            if (update) {
                update(current);
            }
            // The update call is outside code and may destroy the owner, so the owner is tested
            // again before the finish action, which may rely on it.
            if (gone()) {
                co_return;
            }
            Finish(finish);
            co_return;
        }
        current = Ease(easing, elapsed, initial, change, duration, current);
        if (update) {
            update(current);
        }
        co_await NextFrame();
    }
}

// The clean-up timer of a listed tween. It takes the handle off the list but does not stop the
// routine, and it does no harm if a sweep or a stop has removed the handle already.
Routine RemoveLater(Ref<SceneObject> target, RoutineHandle tween, float delay) {
    co_await Seconds(delay);
    if (target) {
        Tweens::RemoveTween(*target, tween);
    }
}

// Stops whatever is listed when the wait is over, so tweens started on the target during those
// frames are stopped too.
Routine StopLater(Ref<SceneObject> target, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    if (target) {
        Tweens::StopTweens(*target);
    }
}

// For routines that StopTweens must not find: the unlisted tweens and the timers themselves.
RoutineHandle Start(Routine routine) {
    return Tweens::Host().StartRoutine(std::move(routine));
}

// Starts a listed tween and its removal timer.
RoutineHandle StartListed(SceneObject& key, Routine routine, float removeAfter) {
    // The order matters. The tween is listed before its timer starts, so a removal that comes due
    // at once still finds the handle to take off.
    Tweens::NullBehaviour& host = Tweens::Host();
    RoutineHandle handle = host.StartRoutine(std::move(routine));
    Register(key, handle);
    Tweens::RemoveTween(key, handle, removeAfter);
    return handle;
}

} // namespace

Tweens::NullBehaviour& Tweens::Host() {
    Ref<NullBehaviour>& host = HostRef();
    World& world = World::Current();
    // A host is made on the first tween and again when the old one is gone or belongs to another
    // world, since its routines would not run in the current one. The null test comes first
    // because the second test reads through the Ref.
    if (!host || &host->world() != &world) {
        SceneObject& o = world.CreateObject("Tween Coroutines Object");
        host = Ref<NullBehaviour>(o.AddComponent<NullBehaviour>());
    }
    return *host;
}

// --- World position towards a point ---

RoutineHandle Tweens::PlayTweenPosition(SceneObject& target, const Vec3& tweenPosition,
                                        float tweenDuration, EasingMode easing) {
    // With one float the number is the duration; in the overloads with two, the delay comes first.
    // The shorter forms fill in no delay, the same easing on all three axes and no finish action.
    return PlayTweenPosition(target, tweenPosition, 0, tweenDuration, easing, easing, easing,
                             nullptr);
}

RoutineHandle Tweens::PlayTweenPosition(SceneObject& target, const Vec3& tweenPosition, float delay,
                                        float tweenDuration, EasingMode easing) {
    return PlayTweenPosition(target, tweenPosition, delay, tweenDuration, easing, easing, easing,
                             nullptr);
}

RoutineHandle Tweens::PlayTweenPosition(SceneObject& target, const Vec3& tweenPosition, float delay,
                                        float tweenDuration, EasingMode easing,
                                        Action finishedAction) {
    return PlayTweenPosition(target, tweenPosition, delay, tweenDuration, easing, easing, easing,
                             std::move(finishedAction));
}

RoutineHandle Tweens::PlayTweenPosition(SceneObject& target, const Vec3& tweenPosition, float delay,
                                        float tweenDuration, EasingMode easingX, EasingMode easingY,
                                        EasingMode easingZ, Action finishedAction) {
    // Listed for the wait and the move together: a delay of 1 and a duration of 2 keep the handle
    // on the list for 3 seconds, so StopTweens can also cancel a move that has not begun.
    return StartListed(target,
                       Vec3Tween(Ref<SceneObject>(target), Vec3Property::WorldPosition,
                                 tweenPosition, delay, tweenDuration, easingX, easingY, easingZ,
                                 std::move(finishedAction)),
                       delay + tweenDuration);
}

// --- World position towards an object ---

RoutineHandle Tweens::PlayTweenPosition(SceneObject& target, SceneObject& tweenPosition,
                                        float tweenDuration, EasingMode easing) {
    return PlayTweenPosition(target, tweenPosition, 0, tweenDuration, easing, easing, easing,
                             nullptr);
}

RoutineHandle Tweens::PlayTweenPosition(SceneObject& target, SceneObject& tweenPosition,
                                        float delay, float tweenDuration, EasingMode easing) {
    return PlayTweenPosition(target, tweenPosition, delay, tweenDuration, easing, easing, easing,
                             nullptr);
}

RoutineHandle Tweens::PlayTweenPosition(SceneObject& target, SceneObject& tweenPosition,
                                        float delay, float tweenDuration, EasingMode easing,
                                        Action finishedAction) {
    return PlayTweenPosition(target, tweenPosition, delay, tweenDuration, easing, easing, easing,
                             std::move(finishedAction));
}

RoutineHandle Tweens::PlayTweenPosition(SceneObject& target, SceneObject& tweenPosition,
                                        float delay, float tweenDuration, EasingMode easingX,
                                        EasingMode easingY, EasingMode easingZ,
                                        Action finishedAction) {
    // Listed under the moving object only. StopTweens on the destination does not end the chase,
    // but destroying the destination does.
    return StartListed(target,
                       FollowTween(Ref<SceneObject>(target), Ref<SceneObject>(tweenPosition), delay,
                                   tweenDuration, easingX, easingY, easingZ,
                                   std::move(finishedAction)),
                       delay + tweenDuration);
}

// --- Local position ---

RoutineHandle Tweens::PlayTweenLocalPosition(SceneObject& target, const Vec3& tweenPosition,
                                             float tweenDuration, EasingMode easing) {
    return PlayTweenLocalPosition(target, tweenPosition, 0, tweenDuration, easing, easing, easing,
                                  nullptr);
}

RoutineHandle Tweens::PlayTweenLocalPosition(SceneObject& target, const Vec3& tweenPosition,
                                             float tweenDuration, EasingMode easing,
                                             Action finishedAction) {
    return PlayTweenLocalPosition(target, tweenPosition, 0, tweenDuration, easing, easing, easing,
                                  std::move(finishedAction));
}

RoutineHandle Tweens::PlayTweenLocalPosition(SceneObject& target, const Vec3& tweenPosition,
                                             float delay, float tweenDuration, EasingMode easing) {
    return PlayTweenLocalPosition(target, tweenPosition, delay, tweenDuration, easing, easing,
                                  easing, nullptr);
}

RoutineHandle Tweens::PlayTweenLocalPosition(SceneObject& target, const Vec3& tweenPosition,
                                             float tweenDuration, EasingMode easingX,
                                             EasingMode easingY, EasingMode easingZ,
                                             Action finishedAction) {
    return PlayTweenLocalPosition(target, tweenPosition, 0, tweenDuration, easingX, easingY,
                                  easingZ, std::move(finishedAction));
}

RoutineHandle Tweens::PlayTweenLocalPosition(SceneObject& target, const Vec3& tweenPosition,
                                             float delay, float tweenDuration, EasingMode easingX,
                                             EasingMode easingY, EasingMode easingZ,
                                             Action finishedAction) {
    // The goal is relative to the parent, so a parent that moves meanwhile carries the target with
    // it, where the world position tween would hold its own path.
    return StartListed(target,
                       Vec3Tween(Ref<SceneObject>(target), Vec3Property::LocalPosition,
                                 tweenPosition, delay, tweenDuration, easingX, easingY, easingZ,
                                 std::move(finishedAction)),
                       tweenDuration);
}

// --- Rotations ---

RoutineHandle Tweens::PlayTweenRotation(SceneObject& target, const Vec3& tweenEuler,
                                        float tweenDuration, EasingMode easing) {
    return PlayTweenRotation(target, tweenEuler, 0, tweenDuration, easing, nullptr);
}

RoutineHandle Tweens::PlayTweenRotation(SceneObject& target, const Vec3& tweenEuler, float delay,
                                        float tweenDuration, EasingMode easing) {
    return PlayTweenRotation(target, tweenEuler, delay, tweenDuration, easing, nullptr);
}

RoutineHandle Tweens::PlayTweenRotation(SceneObject& target, const Vec3& tweenEuler, float delay,
                                        float tweenDuration, EasingMode easing,
                                        Action finishedAction) {
    // World and local turns share one routine; the Space value picks which rotation it reads at
    // the start and writes on each step, so the angles must be meant for that same space.
    return StartListed(target,
                       RotationTween(Ref<SceneObject>(target), Space::World, tweenEuler, delay,
                                     tweenDuration, easing, std::move(finishedAction)),
                       delay + tweenDuration);
}

RoutineHandle Tweens::PlayTweenLocalRotation(SceneObject& target, const Vec3& tweenEuler,
                                             float tweenDuration, EasingMode easing) {
    return PlayTweenLocalRotation(target, tweenEuler, 0, tweenDuration, easing, nullptr);
}

RoutineHandle Tweens::PlayTweenLocalRotation(SceneObject& target, const Vec3& tweenEuler,
                                             float delay, float tweenDuration, EasingMode easing,
                                             Action finishedAction) {
    return StartListed(target,
                       RotationTween(Ref<SceneObject>(target), Space::Local, tweenEuler, delay,
                                     tweenDuration, easing, std::move(finishedAction)),
                       delay + tweenDuration);
}

// --- Local scale ---

RoutineHandle Tweens::PlayTweenLocalScale(SceneObject& target, const Vec3& tweenScale,
                                          float tweenDuration, EasingMode easing) {
    return PlayTweenLocalScale(target, tweenScale, 0, tweenDuration, easing, easing, easing,
                               nullptr);
}

RoutineHandle Tweens::PlayTweenLocalScale(SceneObject& target, const Vec3& tweenScale,
                                          float tweenDuration, EasingMode easing,
                                          Action finishedAction) {
    return PlayTweenLocalScale(target, tweenScale, 0, tweenDuration, easing, easing, easing,
                               std::move(finishedAction));
}

RoutineHandle Tweens::PlayTweenLocalScale(SceneObject& target, const Vec3& tweenScale, float delay,
                                          float tweenDuration, EasingMode easing,
                                          Action finishedAction) {
    return PlayTweenLocalScale(target, tweenScale, delay, tweenDuration, easing, easing, easing,
                               std::move(finishedAction));
}

RoutineHandle Tweens::PlayTweenLocalScale(SceneObject& target, const Vec3& tweenScale,
                                          float tweenDuration, EasingMode easingX,
                                          EasingMode easingY, EasingMode easingZ,
                                          Action finishedAction) {
    return PlayTweenLocalScale(target, tweenScale, 0, tweenDuration, easingX, easingY, easingZ,
                               std::move(finishedAction));
}

RoutineHandle Tweens::PlayTweenLocalScale(SceneObject& target, const Vec3& tweenScale, float delay,
                                          float tweenDuration, EasingMode easingX,
                                          EasingMode easingY, EasingMode easingZ,
                                          Action finishedAction) {
    return StartListed(target,
                       Vec3Tween(Ref<SceneObject>(target), Vec3Property::LocalScale, tweenScale,
                                 delay, tweenDuration, easingX, easingY, easingZ,
                                 std::move(finishedAction)),
                       delay + tweenDuration);
}

// --- Thrown ---

RoutineHandle Tweens::PlayTweenPositionWithGravity(SceneObject& target, const Vec3& tweenPosition,
                                                   float tweenDuration, EasingMode easing) {
    return PlayTweenPositionWithGravity(target, tweenPosition, tweenDuration, easing, easing,
                                        easing, nullptr);
}

RoutineHandle Tweens::PlayTweenPositionWithGravity(SceneObject& target, const Vec3& tweenPosition,
                                                   float tweenDuration, EasingMode easing,
                                                   Action finishedAction) {
    return PlayTweenPositionWithGravity(target, tweenPosition, tweenDuration, easing, easing,
                                        easing, std::move(finishedAction));
}

RoutineHandle Tweens::PlayTweenPositionWithGravity(SceneObject& target, const Vec3& tweenPosition,
                                                   float tweenDuration, EasingMode easingX,
                                                   EasingMode easingY, EasingMode easingZ,
                                                   Action finishedAction) {
    // A throw has no delay, so it sets out from where the target is at the start and its listing
    // time is the duration alone.
    return StartListed(target,
                       GravityTween(Ref<SceneObject>(target), tweenPosition, tweenDuration, easingX,
                                    easingY, easingZ, std::move(finishedAction)),
                       tweenDuration);
}

// --- Colours ---

RoutineHandle Tweens::PlayTweenColor(Renderer& target, const Color& tweenColor, float delay,
                                     float tweenDuration, EasingMode easing,
                                     Action finishedAction) {
    // Colour tweens are listed under the object that carries the component, so StopTweens on that
    // object ends its fades along with its moves, turns and scalings.
    return StartListed(target.object(),
                       RendererColorTween(Ref<Renderer>(target), tweenColor, delay, tweenDuration,
                                          easing, std::move(finishedAction)),
                       tweenDuration);
}

RoutineHandle Tweens::PlayTweenColor(Camera& target, const Color& tweenColor, float tweenDuration,
                                     EasingMode easing, Action finishedAction) {
    return StartListed(target.object(),
                       CameraColorTween(Ref<Camera>(target), tweenColor, tweenDuration, easing,
                                        std::move(finishedAction)),
                       tweenDuration);
}

RoutineHandle Tweens::PlayTweenColor(ui::Graphic& target, const Color& tweenColor, float delay,
                                     float tweenDuration, EasingMode easing,
                                     Action finishedAction) {
    return StartListed(target.object(),
                       GraphicColorTween(Ref<ui::Graphic>(target), tweenColor, delay, tweenDuration,
                                         easing, std::move(finishedAction)),
                       tweenDuration);
}

void Tweens::PlayTweenAmbientColor(const Color& skyColor, const Color& equatorColor,
                                   const Color& groundColor, float tweenDuration, EasingMode easing,
                                   Action finishedAction) {
    // No handle is returned and nothing is listed, so a caller cannot stop this once it has begun.
    // A second call before the first ends leaves both writing the same three colours.
    Start(AmbientTween(skyColor, equatorColor, groundColor, tweenDuration, easing,
                       std::move(finishedAction)));
}

// --- Unlisted ---

void Tweens::PlayTweenVolume(AudioSource& target, float targetVolume, float tweenDuration,
                             EasingMode easing, Action finishedAction) {
    PlayTweenVolume(target, targetVolume, 0, tweenDuration, easing, std::move(finishedAction));
}

void Tweens::PlayTweenVolume(AudioSource& target, float targetVolume, float delay,
                             float tweenDuration, EasingMode easing, Action finishedAction) {
    Start(VolumeTween(Ref<AudioSource>(target), targetVolume, delay, tweenDuration, easing,
                      std::move(finishedAction)));
}

void Tweens::TweenValue(float initialValue, float targetValue, float delay, float tweenDuration,
                        EasingMode easingMode, ValueAction updateAction, Action finishAction,
                        const Object* owner) {
    std::weak_ptr<Handle> ownerHandle;
    // Only a weak hold is kept, so a running tween does not keep its owner's handle alive. Without
    // an owner the tween runs to its end whatever happens, so its actions must not rely on an
    // object that may go.
    if (owner) {
        ownerHandle = owner->handle();
    }
    Start(ValueTween(initialValue, targetValue, delay, tweenDuration, easingMode,
                     std::move(updateAction), std::move(finishAction), ownerHandle,
                     owner != nullptr));
}

// --- The registry ---

void Tweens::StopTweens(SceneObject& target) {
    // Stopped tweens stay where they are: the goal is not written and their finish actions do not
    // run, since both happen only in a routine's last step.
    StopListed(target.handle().get());
}

void Tweens::StopTweens(SceneObject& target, int waitForFrames) {
    // Zero or a negative count stops at once, within this call; a count of 2 lets two frames pass
    // first.
    if (waitForFrames <= 0) {
        StopTweens(target);
        return;
    }
    Start(StopLater(Ref<SceneObject>(target), waitForFrames));
}

bool Tweens::TargetAvailable(const Ref<SceneObject>& target) {
    if (target) {
        return true;
    }
    // More than a question: when the object is gone this also stops every tween still listed for
    // it, the calling one included, and drops the list. The handle outlives the object and so
    // still serves as the key. A Ref that never had an object has no handle and only gives false.
    if (const auto& h = target.handle()) {
        StopListed(h.get());
    }
    return false;
}

// Only forgets the tween, which runs on but can no longer be reached by StopTweens. To end it as
// well, call Stop on its handle.
void Tweens::RemoveTween(SceneObject& target, const RoutineHandle& tween) {
    if (TweenList* list = ListOf(target)) {
        std::erase(list->tweens, tween);
    }
}

void Tweens::RemoveTween(SceneObject& target, const RoutineHandle& tween, float delay) {
    Start(RemoveLater(Ref<SceneObject>(target), tween, delay));
}

// Counts handles on the list, not running tweens: one that has ended still counts until its timer,
// the next tween of the same object or a stop clears it.
int Tweens::ListedTweenCount(const SceneObject& target) {
    const TweenList* list = ListOf(target);
    return list ? static_cast<int>(list->tweens.size()) : 0;
}

} // namespace nuppi
