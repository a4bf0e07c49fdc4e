// The building module's controller: the root of the template that the living room's blocks toy
// creates. It owns the module's geometry (the building plane: the side of a tall capsule round the
// blocks camera, on which blocks stand and the finger's touches are projected), hands out the
// blocks' colours in turn, spawns blocks, replaces lost ones and has Nuppi smile, cheer or shrug
// at what the child builds. See docs/blocks.md.
#pragma once

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class Animator;
class BuildingBlock;
class Camera;
class CapsuleCollider;
class LookAtOverride;
class Material;
class SceneObject;
class Template;
struct Ray;

class BuildingBlocksController : public Component {
    NUPPI_COMPONENT(BuildingBlocksController, Component)
public:
    // The band round the plane's radius that counts as on the plane.
    static constexpr float kPlaneTolerance = 1.f;
    // The reversed ray starts this far out along the pointer's ray and is this long.
    static constexpr float kInvertedRayLength = 100.f;
    // A stack is waited for this long at most before a lost block is replaced.
    static constexpr float kSpawnWaitStep = 0.1f;
    static constexpr float kSpawnWaitLimit = 3.f;
    // Nuppi shrugs at most once in this many seconds of game time.
    static constexpr float kNegativeReactionInterval = 5.f;
    // Every this many good stacks she cheers instead of smiling.
    static constexpr int kCheerEvery = 5;
    static constexpr float kExpressionTime = 1.f;
    // The two blocks that stand ready when the module opens: template index, local pose.
    static constexpr int kFirstStartBlock = 8;
    static constexpr Vec3 kFirstStartPosition{-1.77f, 0.5f, -0.08f};
    static constexpr Vec3 kFirstStartEuler{0, 4.f, 0};
    static constexpr int kSecondStartBlock = 1;
    static constexpr Vec3 kSecondStartPosition{-2.34f, 1.5f, -0.137f};
    static constexpr Vec3 kSecondStartEuler{0, 1.8f, 0};

    // The controller created last, or nullptr once it is gone.
    static BuildingBlocksController* Instance();
    // Counts every stack test and every wait for a replacement: an older one whose number is no
    // longer the count stops at its next check. Kept for the whole run.
    static int stackTestCounter;

    void Fields(FieldVisitor& v) override;

    // --- The building plane ---
    // Horizontal distance from the blocks camera.
    float PlaneDistance(const Vec3& p) const;
    bool IsInBuildingPlane(const Vec3& p) const;
    bool IsInFrontOfBuildingPlane(const Vec3& p) const;
    bool IsBehindBuildingPlane(const Vec3& p) const;
    // Whether the screen point of a block's position lies on the screen.
    bool IsMostlyVisible(const BuildingBlock& block) const;
    // The ray from far out along `ray` back towards its origin.
    static Ray InvertRay(const Ray& ray);
    // Where the pointer at a screen point meets the plane from inside; zero without a hit.
    Vec3 GetIntersectionWithCollider(const Vec2& screenPoint) const;

    // Puts Nuppi into the module's view, enlarged, turned towards the camera, and keeps her
    // animators and head control for the reactions.
    void TranslateNuppi(SceneObject& nuppi, float anchor, float distance, float scaleMultiplier,
                        Animator* bodyAnimator, Animator* faceAnimator, LookAtOverride* lookAt);

    // --- Colours ---
    std::shared_ptr<Material> GetNextMaterial();
    // A copy of the transparent twin of the colour given out last.
    std::shared_ptr<Material> GetTransparentMaterial() const;

    // --- Blocks ---
    // A random template other than the last random one, at the spawn pose.
    BuildingBlock* SpawnNewBlock();
    BuildingBlock* SpawnNewBlock(int index, const Vec3& localPosition, const Vec3& localEuler);
    void OnSuccessfullStack();
    void BlockWanderedOffScreen(BuildingBlock& block);
    bool NoBlocksDragging() const;
    void WakeUpRigidbodies();
    // Whether some block lies in front of the plane where the child can see it.
    bool AnyBlockInFrontAndVisible() const;
    bool AllBodiesAsleep() const;
    std::vector<BuildingBlock*> Blocks() const;

    // --- Nuppi ---
    void NuppiNegativeReaction();
    void NuppiPositiveReaction();
    // Turns her head to the target once her body is idle.
    void MakeNuppiLookAt(SceneObject& target);
    void StopLookAt();

    Camera* camera() const { return buildingBlocksCamera.get(); }
    LayerMask blocksMask() const { return static_cast<LayerMask>(buldingBlocksLayerMask); }

    // Scene settings.
    Ref<Camera> buildingBlocksCamera;
    float dragDistance = 15.f;
    Ref<CapsuleCollider> buildingPlnaneCollider;
    int buldingBlocksLayerMask = 0;
    std::vector<std::shared_ptr<Material>> blockMaterials;
    std::vector<std::shared_ptr<Material>> blockTransparentMaterials;
    std::vector<std::shared_ptr<Template>> blockTemplates;
    Ref<SceneObject> newBlockSpawnRef;

    // Run-time state.
    int seed = 0;
    std::vector<Ref<BuildingBlock>> buildingBlocks;
    float buildingPlaneRadius = 0;
    Ref<LookAtOverride> lookAtOverride;
    Ref<Animator> characterAnimator;
    Ref<Animator> expressionAnimator;
    int lastSpawnedBlockIndex = -1;
    // Which shape comes next: a stream of the world's seed kept apart from the shared one.
    static constexpr uint64_t kShapeStream = 0x9E3779B97F4A7C15ULL * 2465;
    Random m_shapes;
    int positiveReactionCounter = 0;
    float lastNegativeReactionTime = 0;
    int expressionCounter = 0;
    int lookAtCounter = 0;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine WaitAndSpawn();
    Routine ExpressionRoutine(std::string expression, float duration);
    Routine LookAtRoutine(Ref<SceneObject> target, int id);
    float Now() const;
};

} // namespace nuppi
