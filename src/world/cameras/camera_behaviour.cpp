/*
 * Moves the camera in one of two ways, chosen by m_envTransition: AfterFrame follows the target
 * while it is false, and a position tween started by Pan takes over while it is true. The room
 * manager's events switch between them: the begin event stores the new room and turns following
 * and limits off, the end event turns them on again. The room's own distance and height become
 * m_offset once a pan finishes, or at once for a jump.
 */
#include "world/cameras/camera_behaviour.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/tweens/tweens.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

#include <algorithm>
#include <cmath>

namespace nuppi {

void CameraBehaviour::Fields(FieldVisitor& v) {
    v("m_target", m_target);
    v("m_character", m_character);
    v("m_offset", m_offset);
    v("m_speed", m_speed);
    v("m_followCharacter", m_followCharacter);
    v("m_constrain", m_constrain);
}

void CameraBehaviour::OnCreate() {
    Hook();
}

void CameraBehaviour::OnStart() {
    // A room manager that came later in the scene than the camera is found now, still before it
    // announces the starting room.
    Hook();
}

// May be called repeatedly: m_hooked keeps the events from being attached twice, and without a
// manager nothing changes, so a later call can still succeed.
void CameraBehaviour::Hook() {
    EnvironmentManager* rooms = m_hooked ? nullptr : EnvironmentManager::GetInstance();
    if (rooms == nullptr) {
        return;
    }
    m_currentEnvironment = Ref<Environment>(rooms->CurrentEnvirontment());
    rooms->BeginTransition.Attach(this, &CameraBehaviour::OnBeginTransition);
    rooms->EndTransition.Attach(this, &CameraBehaviour::OnEndTransition);
    m_hooked = true;
}

void CameraBehaviour::OnDestroy() {
    if (!m_hooked) {
        return;
    }
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        rooms->BeginTransition.Detach(this);
        rooms->EndTransition.Detach(this);
    }
}

// Bypasses the easing, the borders and the height limit of AfterFrame.
void CameraBehaviour::FixPosition() {
    if (SceneObject* target = m_target.get()) {
        object().SetPosition(target->position() + m_offset);
    }
}

// Lasts until TakeRoomOffset next overwrites both values with the room's own; x is left alone.
void CameraBehaviour::SetOffsetDistance(float distance, float height) {
    m_offset.z = distance;
    m_offset.y = height;
}

void CameraBehaviour::AfterFrame() {
    if (m_envTransition) {
        return;
    }
    SceneObject* target = m_target.get();
    Environment* room = m_currentEnvironment.get();
    if (target == nullptr || room == nullptr) {
        return;
    }
    SceneObject* nuppi = m_character.get();
    const float x = (m_followCharacter && nuppi) ? nuppi->position().x : target->position().x;
    const Vec3 mid = room->Midground();
    target->SetPosition({x, mid.y, mid.z});

    SceneObject& self = object();
    Vec3 position = self.position();
    const float dt = world().time().deltaTime;
    // The further behind the camera is, the faster it closes in.
    const float fraction = std::clamp(dt * m_speed * std::abs(x - position.x), 0.f, 1.f);
    position = glm::mix(position, target->position() + m_offset, fraction);
    if (m_constrain) {
        const float left = room->BorderLimitLeft().x;
        const float right = room->BorderLimitRight().x;
        // Left is the larger x in these rooms: with limits of 5 on the left and -5 on the right,
        // an x of 6 becomes 5 and one of -7 becomes -5.
        if (position.x > left) {
            position.x = left;
        } else if (position.x < right) {
            position.x = right;
        }
        position.y = std::min(position.y, mid.y + kMaxHeightAboveMidground);
    }
    self.SetPosition(position);
}

void CameraBehaviour::OnBeginTransition(const EnvironmentTransitionEventArgs& args) {
    Environment* room = args.Environment;
    m_currentEnvironment = Ref<Environment>(room);
    m_constrain = false;
    m_followCharacter = false;
    if (room == nullptr) {
        return;
    }
    if (args.TransitionTime > 0) {
        m_envTransition = true;
        // The border of the new room that faces the old one.
        const Vec3 border = object().position().x < room->Midground().x ? room->BorderLimitRight()
                                                                        : room->BorderLimitLeft();
        // The border is picked by comparing x: a camera at 0 and a room centred on 20 give the
        // right limit, the one with the smaller x. Pan reads its room from m_currentEnvironment,
        // which is why that is set above.
        StartRoutine(Pan(border, args.TransitionTime, args.NuppiTarget.y));
        return;
    }
    // A jump moves the target and the offset here; the camera itself is left to AfterFrame, which
    // until the end event follows the target's own x without limits.
    if (SceneObject* target = m_target.get()) {
        target->SetPosition(room->Midground());
    }
    m_envTransition = false;
    TakeRoomOffset();
}

Routine CameraBehaviour::Pan(Vec3 border, float time, float targetY) {
    Environment* room = m_currentEnvironment.get();
    if (room == nullptr) {
        co_return;
    }
    const float distance = room->CameraDistance;
    const float height = room->CameraHeight;
    const Vec3 mid = room->Midground();
    if (SceneObject* target = m_target.get()) {
        target->SetPosition({border.x, border.y, mid.z + distance});
    }
    // The tween may outlast the camera, so its end call holds a Ref and checks it instead of
    // keeping a bare pointer. That call just takes the offset; following resumes in
    // OnEndTransition.
    Ref<CameraBehaviour> self(*this);
    Tweens::PlayTweenPosition(object(), Vec3(border.x, targetY + height, mid.z + distance), 0.f,
                              time, Tweens::EasingMode::outQuad, [self] {
                                  if (CameraBehaviour* camera = self.get()) {
                                      camera->TakeRoomOffset();
                                  }
                              });
    co_await NextFrame();
}

void CameraBehaviour::TakeRoomOffset() {
    if (Environment* room = m_currentEnvironment.get()) {
        m_offset.y = room->CameraHeight;
        m_offset.z = room->CameraDistance;
    }
}

// Sets both switches to true whatever the scene file gave them, so scene values of false last only
// until the first transition ends.
void CameraBehaviour::OnEndTransition() {
    m_envTransition = false;
    m_followCharacter = true;
    m_constrain = true;
}

} // namespace nuppi
