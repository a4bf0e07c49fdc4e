// Every component type that scene files may name, in one place.
#include "app/game.h"
#include "app/game_loader.h"
#include "engine/audio/audio_registration.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "engine/ui/event_system.h"
#include "foundation/audio/register.h"
#include "foundation/components/register.h"
#include "foundation/core/register.h"
#include "foundation/localisation/register.h"
#include "foundation/scenes/register.h"
#include "foundation/ui/register.h"
#include "online/register.h"
#include "play/blocks/register.h"
#include "play/dream/register.h"
#include "play/fetch/register.h"
#include "play/fish/register.h"
#include "play/gardening/register.h"
#include "play/kite/register.h"
#include "play/painting/register.h"
#include "play/scooter/register.h"
#include "routine/activity/register.h"
#include "routine/baking/register.h"
#include "routine/bath/register.h"
#include "routine/bathroom/register.h"
#include "routine/livingroom/register.h"
#include "routine/parcel/register.h"
#include "routine/tutorial/register.h"
#include "routine/waking/register.h"
#include "routine/wardrobe/register.h"
#include "routine/weather/register.h"
#include "state/register.h"
#include "state/sky/register.h"
#include "world/actions/register.h"
#include "world/character/register.h"
#include "world/clothes/register.h"
#include "world/drag/register.h"
#include "world/interaction/register.h"
#include "world/rooms/register.h"
#include "world/title/register.h"

namespace nuppi {

// Fills the registry by plain calls, so the known types do not hang on static initialisers, which
// a linker may drop from a static library when nothing refers to their object file. Animator and
// Animation are absent from this list because AnimationSystem::Register adds them.
void RegisterComponents() {
    // One instance is shared by the whole program. The module functions below take no argument, so
    // they have to reach the registry by themselves.
    auto& r = ComponentRegistry::Instance();
    // Engine: rendering.
    r.Add<Camera>();
    // Add takes the class itself as its template argument, so the header defining it must be
    // included above; a module function needs no more than its declaration.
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
    // The foundation.
    RegisterFoundationCoreComponents();
    RegisterFoundationMotionComponents();
    RegisterFoundationLocalisationComponents();
    RegisterFoundationAudioComponents();
    RegisterFoundationInterfaceComponents();
    RegisterFoundationSceneComponents();
    // The game state.
    RegisterStateComponents();
    RegisterSkyComponents();
    // The world.
    RegisterWorldInteractionComponents();
    // The seven world/ headers included above match seven calls here, so a new folder needs both
    // an include and a call.
    RegisterWorldCharacterComponents();
    RegisterWorldRoomComponents();
    RegisterWorldDragComponents();
    RegisterWorldTitleComponents();
    RegisterWorldClothesComponents();
    RegisterWorldActionComponents();
    // The household day.
    RegisterRoutineActivityComponents();
    RegisterWakingComponents();
    RegisterParcelComponents();
    RegisterTutorialComponents();
    RegisterWeatherComponents();
    RegisterRoutineBathComponents();
    RegisterRoutineBathroomComponents();
    RegisterRoutineLivingRoomComponents();
    RegisterRoutineWardrobeComponents();
    // Garden, play and dream activities.
    RegisterDreamComponents();
    // Baking's header comes from routine/baking although its call stands beside dream's; the
    // include list tells where a module lives.
    RegisterBakingComponents();
    // The garden and play.
    RegisterPlayGardeningComponents();
    // Names are not built alike: gardening, fetch, fish, kite and scooter carry Play in theirs,
    // painting and blocks do not, though their headers lie under play/ too.
    RegisterPaintingComponents();
    RegisterBlocksComponents();
    RegisterPlayFetchComponents();
    RegisterPlayFishComponents();
    RegisterPlayKiteComponents();
    RegisterPlayScooterComponents();
    // The online services.
    RegisterOnlineComponents();
    // The start-up component.
    RegisterGameLoader();
}

} // namespace nuppi
