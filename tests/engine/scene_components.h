// What a test needs registered to load the game's scene files and models: the resource loaders,
// physics, animation and sound, and the renderers and camera that models and rooms carry.
#pragma once

#include "engine/animation/animation_system.h"
#include "engine/assets/model.h"
#include "engine/audio/audio_registration.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/render_assets.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"

namespace nuppi::test {

inline void RegisterSceneFileComponents() {
    RegisterRenderAssets();
    Model::Register();
    RegisterPhysicsComponents();
    AnimationSystem::Register();
    RegisterAudio();
    auto& r = ComponentRegistry::Instance();
    r.Add<Camera>();
    r.Add<MeshRenderer>();
    r.Add<SkinnedMeshRenderer>();
    r.Add<BlobShadow>();
    r.Add<ParticleSystem>();
}

} // namespace nuppi::test
