/*
 * Each request starts a routine that sets the object's world pose once a frame from elapsed game
 * time. The two directions share m_routineIndex: a blend takes a new number on entry and leaves
 * its loop once that number is no longer current. OnCreate must have run first, since both
 * directions use the pose it stores.
 */
#include "foundation/camera/lerp_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "foundation/camera/camera_manager.h"

namespace nuppi {
void LerpCamera::Fields(FieldVisitor& v) {
    v("m_time", m_time);
}

void LerpCamera::OnCreate() {
    m_myPosition = object().position();
    m_myRotation = object().rotation();
}

void LerpCamera::FromMainToMyPosition() {
    object().SetActive(true);
    StartRoutine(BlendIn());
}

void LerpCamera::FromMyPositionToMain() {
    object().SetActive(true);
    StartRoutine(BlendOut());
}

Routine LerpCamera::BlendIn() {
    int index = ++m_routineIndex;
    double start = world().time().time;
    Vec3 fromPosition = object().position();
    Quat fromRotation = object().rotation();
    // The start pose is read once; with no active camera the blend starts from where the object
    // stands.
    if (CameraManager* manager = CameraManager::GetInstance()) {
        if (Camera* active = manager->GetActiveCamera()) {
            fromPosition = active->object().position();
            fromRotation = active->object().rotation();
        }
    }
    // With m_time 1.5, a step 0.75 s after the start gives t = 0.5. A zero m_time skips the loop,
    // so the division never sees it.
    while (world().time().time < start + m_time && m_routineIndex == index) {
        float t = static_cast<float>((world().time().time - start) / m_time);
        object().SetPosition(Lerp(fromPosition, m_myPosition, t));
        object().SetRotation(Nlerp(fromRotation, m_myRotation, t));
        co_await NextFrame();
    }
    object().SetPosition(m_myPosition);
    object().SetRotation(m_myRotation);
    OnFinished();
}

Routine LerpCamera::BlendOut() {
    int index = ++m_routineIndex;
    double start = world().time().time;
    // Leaves its arguments alone when there is no main camera, so callers must preset them.
    auto mainPose = [](Vec3& position, Quat& rotation) {
        CameraManager* manager = CameraManager::GetInstance();
        Camera* main = manager ? manager->GetMainCamera() : nullptr;
        if (main) {
            position = main->object().position();
            rotation = main->object().rotation();
        }
    };
    while (world().time().time < start + m_time && m_routineIndex == index) {
        float t = static_cast<float>((world().time().time - start) / m_time);
        Vec3 toPosition = m_myPosition;
        Quat toRotation = m_myRotation;
        mainPose(toPosition, toRotation);
        object().SetPosition(Lerp(m_myPosition, toPosition, t));
        object().SetRotation(Nlerp(m_myRotation, toRotation, t));
        co_await NextFrame();
    }
    // Read afresh, because the main camera may have moved since the last step.
    Vec3 endPosition = m_myPosition;
    Quat endRotation = m_myRotation;
    mainPose(endPosition, endRotation);
    object().SetPosition(endPosition);
    object().SetRotation(endRotation);
    OnFinished();
}

} // namespace nuppi
