#include "engine/animation/animation_system.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <vector>

namespace nuppi {
namespace {

// The enabled players, in the order they were enabled. Main thread only, like the scene.
std::vector<Ref<AnimationPlayer>>& Players() {
    static std::vector<Ref<AnimationPlayer>> players;
    return players;
}

} // namespace

void AnimationPlayer::OnEnable() {
    Players().emplace_back(this);
}

void AnimationPlayer::OnDisable() {
    auto& p = Players();
    std::erase_if(p, [this](const Ref<AnimationPlayer>& r) { return r.get() == this || !r; });
}

void AnimationSystem::Register() {
    AnimatorController::Register();
    ComponentRegistry::Instance().Add<Animator>();
    ComponentRegistry::Instance().Add<Animation>();
}

void AnimationSystem::Install(World& world) {
    World* w = &world;
    world.AddPhase(FramePhase::Animate, [w](float) { Step(*w); });
}

void AnimationSystem::Step(World& world) {
    // A snapshot: a player's events may enable or disable others. It takes the storage of the
    // last frame's snapshot and leaves its own for the next.
    static std::vector<Ref<AnimationPlayer>> spare;
    std::vector<Ref<AnimationPlayer>> players = std::move(spare);
    players.assign(Players().begin(), Players().end());
    const Time& time = world.time();
    for (auto& ref : players) {
        AnimationPlayer* p = ref.get();
        if (!p || &p->world() != &world || !p->isActiveAndEnabled()) {
            continue;
        }
        float dt = p->unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
        world.Guard("animation", p, [&] { p->Advance(dt); });
    }
    players.clear();
    spare = std::move(players);
}

} // namespace nuppi
