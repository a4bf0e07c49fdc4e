// Animation: a simple clip player for objects that need no state machine (a door, a lid, a
// swinging sign). It holds a list of clips from models ("Models/Props/Door#Open"), plays one by
// name, cross-fades between them, and stops. The objects keep the pose of the last frame shown
// when playback stops, so an opened door stays open.
#pragma once

#include "engine/animation/animation_system.h"
#include "engine/animation/pose.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class Animation : public AnimationPlayer {
    NUPPI_COMPONENT(Animation, AnimationPlayer)
public:
    // Once stops at the end; Loop starts again; PingPong runs back and forth; ClampForever holds
    // the last frame and counts as playing.
    enum class WrapMode { Once, Loop, PingPong, ClampForever };

    std::vector<std::string> clips; // "model path#clip name"
    std::string clip;               // the clip played when the object starts; empty: none
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Once;

    // Plays a clip from its start at full weight, stopping the others. False when it has no clip
    // of that name (the clip name, without the model path).
    bool Play(const std::string& name);
    bool Play() { return Play(clip); }
    // Fades the named clip in from its start and every other one out, over fadeLength seconds.
    bool CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying() const { return !m_playing.empty(); }
    bool IsPlaying(const std::string& name) const;
    // Seconds into the named clip while it plays; -1 otherwise.
    float GetTime(const std::string& name) const;
    float GetLength(const std::string& name) const; // -1 without such a clip
    bool Has(const std::string& name) const { return Find(name) >= 0; }
    // Poses the objects at a time of one clip without playing it.
    bool SampleAt(const std::string& name, float time);

    void Advance(float dt) override;
    void Fields(FieldVisitor& v) override;

protected:
    void OnStart() override;

private:
    struct Loaded {
        std::string name;
        std::shared_ptr<const Model> model;
        const Model::Clip* clip = nullptr;
        BoundClip bound;
    };
    struct Playing {
        int clip = -1;
        double time = 0;
        float weight = 1;
        float fadeRate = 0; // weight change per second
    };
    void EnsureLoaded();
    int Find(const std::string& name) const;
    float LocalTime(const Playing& p) const;

    std::vector<Loaded> m_loaded;
    std::vector<std::string> m_loadedFrom; // the clips list m_loaded was made from
    bool m_everLoaded = false;
    PoseTargets m_targets;
    std::vector<Playing> m_playing;
    Pose m_pose, m_sampled; // working poses of a step, reused from step to step
};

} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::Animation::WrapMode, "Once", "Loop", "PingPong", "ClampForever")
