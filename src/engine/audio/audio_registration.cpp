/*
 * Registers the audio loaders and component types, and hangs the audio work on a world's frame.
 * RegisterAudio tells Resources how to turn a file into a clip or mixer. AttachAudio adds one
 * callback in the Input phase and one in LateUpdate, on either side of the game's work.
 */
#include "engine/audio/audio_registration.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_high_pass_filter.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace nuppi {

void RegisterAudio() {
    Resources::AddLoader<AudioClip>({".ogg", ".opus", ".wav"}, [](const std::string& file) {
        return std::shared_ptr<Asset>(AudioClip::LoadFile(file));
    });
    Resources::AddLoader<AudioMixer>({".mixer"}, [](const std::string& file) {
        return std::shared_ptr<Asset>(AudioMixer::LoadFile(file));
    });
    ComponentRegistry::Instance().Add<AudioSource>();
    ComponentRegistry::Instance().Add<AudioListener>();
    ComponentRegistry::Instance().Add<AudioHighPassFilter>();
}

void AttachAudio(World& world) {
    world.AddPhase(FramePhase::Input, [](float) { AudioSystem::Instance().BeginFrame(); });
    // After every component's frame work, so this frame's changes are heard this frame.
    world.AddPhase(FramePhase::LateUpdate, [](float) {
        // Update comes last so that it follows the pose and voice settings just sent.
        AudioListener::SyncActive();
        AudioSource::SyncAll();
        AudioSystem::Instance().Update();
    });
}

} // namespace nuppi
