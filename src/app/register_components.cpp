// Every component type that scene files may name, in one place.
#include "app/game.h"
#include "engine/audio/audio_registration.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "engine/ui/event_system.h"

namespace nuppi {

void RegisterComponents() {
    auto& r = ComponentRegistry::Instance();
    // Engine: rendering.
    r.Add<Camera>();
    r.Add<AmbientLight>();
    r.Add<MeshRenderer>();
    r.Add<SkinnedMeshRenderer>();
    r.Add<BlobShadow>();
    r.Add<LineRenderer>();
    r.Add<ParticleSystem>();
    r.Add<Projector>();
    // Engine: physics (sound registers itself when the engine starts).
    RegisterPhysicsComponents();
    // Engine: the interface.
    ui::RegisterComponents();
}

} // namespace nuppi
