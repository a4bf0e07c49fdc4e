// The room camera: after each frame's updates it follows Nuppi sideways through the current room,
// within the room's borders and below a height limit, at a fixed offset from a follow target that
// it keeps on the room's walking line. When the room changes by a timed walk it pans to the new
// room's border that faces the old one, and follows again once the change has ended; a jump puts
// it in its place at once.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace nuppi {

class Environment;
class SceneObject;
struct EnvironmentTransitionEventArgs;

class CameraBehaviour : public Component {
    NUPPI_COMPONENT(CameraBehaviour, Component)
public:
    // How far above the room's midground the camera may rise.
    static constexpr float kMaxHeightAboveMidground = 3.f;

    void Fields(FieldVisitor& v) override;

    // Camera position minus target position; its z is the camera's distance to the room.
    const Vec3& Offset() const { return m_offset; }
    // The camera at target + offset at once.
    void FixPosition();
    void SetOffsetDistance(float distance, float height);

    Environment* currentEnvironment() const { return m_currentEnvironment.get(); }
    bool panning() const { return m_envTransition; }

    // Scene settings.
    Ref<SceneObject> m_target;
    // Nuppi's scene object, whose x the camera follows.
    Ref<SceneObject> m_character;
    Vec3 m_offset{0, 3, 22};
    float m_speed = 3.f;
    bool m_followCharacter = true;
    bool m_constrain = true;

protected:
    void OnCreate() override;
    void OnStart() override;
    void AfterFrame() override;
    void OnDestroy() override;

private:
    void OnBeginTransition(const EnvironmentTransitionEventArgs& args);
    void OnEndTransition();
    Routine Pan(Vec3 border, float time, float targetY);
    void TakeRoomOffset();
    void Hook();

    Ref<Environment> m_currentEnvironment;
    bool m_envTransition = false;
    bool m_hooked = false;
};

} // namespace nuppi
