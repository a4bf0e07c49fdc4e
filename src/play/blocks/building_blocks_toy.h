// The building-blocks toy in the living room. A tap sends Nuppi to it; once she is there the screen
// fades to yellow and the building module opens in front of its own camera, with Nuppi enlarged at
// its side and the gravity raised so that blocks fall briskly. The back button reverses all of it
// behind another fade and gives her back exactly where she stood.
#pragma once

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "world/interaction/pressable_object.h"

#include <memory>

namespace nuppi {

class Animator;
class Camera;
class CharacterBehaviour;
class EnvironmentManager;
class LookAtOverride;
class SceneObject;
class Template;

class BuildingBlocksToy : public PressableObject {
    NUPPI_COMPONENT(BuildingBlocksToy, PressableObject)
public:
    enum class State { Idle, Walking, Entering, Playing, Leaving };

    // She walks to this point beside the toy.
    static constexpr Vec3 kApproach{0, 0, -1.f};
    static constexpr float kBeforeFade = 1.5f;
    static constexpr float kFade = 0.67f;
    static constexpr Vec3 kBlocksGravity{0, -15.f, 0};
    static constexpr Vec3 kHouseGravity{0, -9.81f, 0};

    void Fields(FieldVisitor& v) override;
    void Clicked() override;
    // The back button's action; ignored during a fade.
    void BackButtonClicked();
    // Locks or unlocks the house round the game: ambient lines, walking, rooms, world input.
    void SetEnvironment(bool locked, float delay);

    State state() const;
    SceneObject* module() const { return m_module.get(); }
    bool playing() const { return m_playing; }
    bool inTransition() const { return m_inTransition; }

    // Scene settings; the character's parts are found at start where they are left empty.
    std::shared_ptr<Template> buildingBlocksTemplate;
    Ref<SceneObject> backButton;
    Ref<Camera> mainCamera;
    Ref<SceneObject> nuppi;
    float nuppiHorizontalScreenAnchor = 0.45f;
    float nuppiDistance = 11.f;
    float nuppiScaleMultiplier = 2.16f;
    Ref<EnvironmentManager> m_environmentManager;
    Ref<CharacterBehaviour> m_character;
    Ref<Animator> characterAnimator;
    Ref<Animator> expressionAnimator;
    Ref<LookAtOverride> lookAtOverride;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void FindCharacter();
    void StartToyBlocks(SceneObject& walker, Vec3 at);
    void WalkCancelled(SceneObject& walker, Vec3 to, bool byFinger);
    void StopListening();
    void FreeAfterWalk();
    Routine Enter();
    Routine Leave();

    Ref<SceneObject> m_module;
    bool m_inTransition = false;
    bool m_playing = false;
    Vec3 m_nuppiPosition{0};
    Quat m_nuppiRotation{1, 0, 0, 0};
    Vec3 m_nuppiScale{1};
};

} // namespace nuppi
