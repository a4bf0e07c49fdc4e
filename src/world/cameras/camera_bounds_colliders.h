// Invisible walls just outside the active camera's view: left, right, top, bottom, near and far,
// ten units thick, fixed to the camera, so that things thrown about in the ball game bounce off the
// screen's edges instead of flying out of sight.
#pragma once

#include "engine/scene/component.h"

namespace nuppi {

class BoxCollider;
class Environment;
class NavigatorBehaviour;
class SceneObject;

class CameraBoundsColliders : public Component {
    NUPPI_COMPONENT(CameraBoundsColliders, Component)
public:
    // Thickness of every wall.
    static constexpr float kWallThickness = 10.f;

    void Fields(FieldVisitor& v) override;

    // Fits the walls to the active camera's view volume and parents their group to that camera.
    void SetupColliders();
    // Brings a walker that may move in from the side of the room: placed at the room's foreground,
    // half the visible width at the room's depth away in x, and sent to the foreground.
    void MoveToEnvironment(Environment& room, NavigatorBehaviour& walker);

    Ref<BoxCollider> m_leftCollider;
    Ref<BoxCollider> m_rightCollider;
    Ref<BoxCollider> m_topCollider;
    Ref<BoxCollider> m_bottomCollider;
    Ref<BoxCollider> m_nearPlaneCollider;
    Ref<BoxCollider> m_farPlaneCollider;
    Ref<SceneObject> m_colliderGroup;
    float m_nearPlaneDistance = 1.f;
    float m_farPlaneDistance = 50.f;
    float m_horizontalOffset = 2.f;
    float m_verticalOffset = 2.f;
};

// Keeps a flat object's forward axis pointed at the active camera.
class Billboard : public Component {
    NUPPI_COMPONENT(Billboard, Component)
protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Face();
    SceneObject* m_transform = nullptr;
};

} // namespace nuppi
