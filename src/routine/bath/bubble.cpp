/*
 * Moves a bubble from its growth to its end by tweens and delayed calls. OnCreate starts the
 * growth and books SelfDestroy for the end of the lifetime, while OnFrame moves the bubble on
 * every frame. A press goes through Pop, which cancels that booking, shrinks the bubble, scatters
 * the spray and books SelfDestroy anew.
 */
#include "routine/bath/bubble.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "foundation/tweens/tweens.h"

namespace nuppi {

void Bubble::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_sizeMin", m_sizeMin);
    v("m_sizeMax", m_sizeMax);
    v("m_horizontalOscilationMin", m_horizontalOscilationMin);
    v("m_horizontalOscilationMax", m_horizontalOscilationMax);
    v("m_lifeTime", m_lifeTime);
    v("m_movementDirection", m_movementDirection);
    v("m_popTemplate", m_popTemplate);
    v("m_popBubblesCount", m_popBubblesCount);
}

void Bubble::OnCreate() {
    PressableObject::OnCreate();
    m_spawnTime = static_cast<float>(world().time().time);
    const float size = world().random().Range(m_sizeMin, m_sizeMax);
    object().SetLocalScale(0.f);
    Tweens::PlayTweenLocalScale(object(), Vec3(size), kGrowTime, Tweens::EasingMode::outQuad);
    m_horizontalOscilation =
        world().random().Range(m_horizontalOscilationMin, m_horizontalOscilationMax);
    CallLater("SelfDestroy", m_lifeTime, &Bubble::SelfDestroy);
}

// The sway is a sideways speed, not an offset. With m_horizontalOscilation at 2, the bubble moves
// sideways at 2 units per second at age 1.57, slows to 0 at 3.14 and then drifts back.
// TransformDirection makes both directions follow the bubble's own rotation.
void Bubble::OnFrame() {
    const float age = static_cast<float>(world().time().time) - m_spawnTime;
    const Vec3 local = m_movementDirection + kRight * (m_horizontalOscilation * std::sin(age));
    SceneObject& o = object();
    o.SetPosition(o.position() + o.TransformDirection(local) * world().time().deltaTime);
}

void Bubble::Pressed() {
    Pop();
    PressableObject::Pressed();
}

void Bubble::Pop() {
    if (m_popped) {
        return;
    }
    m_popped = true;
    // Without this, a bubble tapped just before its lifetime ends would be destroyed in the middle
    // of the shrinking, and no spray would appear.
    CancelCall("SelfDestroy");
    SceneObject& o = object();
    const Vec3 s = o.localScale();
    Tweens::PlayTweenLocalScale(o, Vec3(kPopShrink * s.x, kPopShrink * s.y, s.z), kPopTime,
                                Tweens::EasingMode::inQuad, [this] {
                                    SceneObject& self = object();
                                    if (SceneObject* spray = m_popTemplate.get()) {
                                        auto* collider = self.GetComponent<Collider>();
                                        const Bounds b = collider ? collider->bounds() : Bounds{};
                                        for (int i = 0; i < m_popBubblesCount; ++i) {
                                            // One r serves all three axes, so the spray lies along
                                            // a diagonal of the collider's box: with extents of
                                            // 0.5, r = -0.5 gives an offset of -0.25 on each axis.
                                            const float r = world().random().Range(-1.f, 1.f);
                                            const Vec3 at = collider ? b.center() + b.extents() * r
                                                                     : self.position();
                                            SceneObject& copy = world().Instantiate(*spray);
                                            copy.SetActive(true);
                                            copy.SetPositionAndRotation(at, self.rotation());
                                        }
                                    }
                                    self.SetLocalScale(0.f);
                                    CallLater("SelfDestroy", kGoneAfterPop, &Bubble::SelfDestroy);
                                });
}

void Bubble::SelfDestroy() {
    // The tweens are stopped first, since the callback of the pop tween holds this.
    Tweens::StopTweens(object());
    world().Destroy(object());
}

} // namespace nuppi
