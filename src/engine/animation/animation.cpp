/*
 * Plays clips by name on an object, without states or layers. EnsureLoaded binds the listed clips,
 * Play and CrossFade put entries into m_playing, and Advance moves their clocks and weights,
 * blends them and writes the pose. Entries refer to clips by index into m_loaded, so the two lists
 * must be cleared together. Stopping writes no pose.
 */
#include "engine/animation/animation.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace nuppi {

void Animation::Fields(FieldVisitor& v) {
    v("clips", clips);
    v("clip", clip);
    v("playAutomatically", playAutomatically);
    v("wrapMode", wrapMode);
    v("unscaledTime", unscaledTime);
}

void Animation::OnStart() {
    if (playAutomatically && !clip.empty()) {
        Play(clip);
    }
}

void Animation::EnsureLoaded() {
    // The list is compared by content, so editing clips rebinds at the next call. A path that
    // failed is not tried again until the list changes.
    if (m_everLoaded && m_loadedFrom == clips) {
        return;
    }
    m_everLoaded = true;
    m_loadedFrom = clips;
    m_loaded.clear();
    m_playing.clear();
    for (const std::string& path : clips) {
        std::string modelPath, clipName;
        if (!SplitClipPath(path, modelPath, clipName)) {
            // Bad entries are skipped, so an index into m_loaded need not match the one in clips.
            log::Error("Animation on '{}': clip '{}' should read 'model path#clip name'",
                       object().path(), path);
            continue;
        }
        auto model = Resources::Load<Model>(modelPath);
        const Model::Clip* c = model ? model->FindClip(clipName) : nullptr;
        if (!c) {
            if (model) {
                log::Error("Animation on '{}': model '{}' has no clip '{}'", object().path(),
                           modelPath, clipName);
            }
            continue;
        }
        Loaded l;
        l.name = clipName;
        l.bound = BoundClip(model, *c, object(), m_targets);
        l.model = std::move(model);
        // The pointer leads into the model, which l.model keeps alive; moving the shared pointer
        // does not move the model.
        l.clip = c;
        m_loaded.push_back(std::move(l));
    }
}

// The first match wins: of two models that both have a clip "Open", the one listed earlier is
// found.
int Animation::Find(const std::string& name) const {
    for (size_t i = 0; i < m_loaded.size(); ++i) {
        if (m_loaded[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animation::Play(const std::string& name) {
    EnsureLoaded();
    int i = Find(name);
    if (i < 0) {
        log::Warning("Animation on '{}': no clip '{}'", object().path(), name);
        return false;
    }
    m_playing.clear();
    m_playing.push_back({i, 0.0, 1.f, 0.f});
    return true;
}

bool Animation::CrossFade(const std::string& name, float fadeLength) {
    EnsureLoaded();
    int i = Find(name);
    if (i < 0) {
        log::Warning("Animation on '{}': no clip '{}'", object().path(), name);
        return false;
    }
    if (fadeLength <= 0 || m_playing.empty()) {
        return Play(name);
    }
    // Removing the old entry restarts a clip that was already playing and keeps at most one entry
    // per clip.
    std::erase_if(m_playing, [&](const Playing& p) { return p.clip == i; });
    for (Playing& p : m_playing) {
        // The rate ignores the present weight: with a fade of 0.3 s, a clip at weight 0.5 is gone
        // after 0.15 s.
        p.fadeRate = -1.f / fadeLength;
    }
    m_playing.push_back({i, 0.0, 0.f, 1.f / fadeLength});
    return true;
}

void Animation::Stop() {
    m_playing.clear();
}

void Animation::Stop(const std::string& name) {
    int i = Find(name);
    // An unknown name gives -1, which no entry holds, so nothing stops.
    std::erase_if(m_playing, [&](const Playing& p) { return p.clip == i; });
}

bool Animation::IsPlaying(const std::string& name) const {
    int i = Find(name);
    return i >= 0 && std::any_of(m_playing.begin(), m_playing.end(),
                                 [&](const Playing& p) { return p.clip == i; });
}

float Animation::GetTime(const std::string& name) const {
    int i = Find(name);
    for (const Playing& p : m_playing) {
        if (p.clip == i) {
            return LocalTime(p);
        }
    }
    return -1;
}

float Animation::GetLength(const std::string& name) const {
    int i = Find(name);
    return i < 0 ? -1.f : m_loaded[static_cast<size_t>(i)].clip->length;
}

float Animation::LocalTime(const Playing& p) const {
    double len = m_loaded[static_cast<size_t>(p.clip)].clip->length;
    if (len <= 0) {
        return 0;
    }
    switch (wrapMode) {
    case WrapMode::Loop:
        return static_cast<float>(std::fmod(p.time, len));
    case WrapMode::PingPong: {
        // One round is there and back: with a length of 2, time 3 shows 1 and time 5 shows 1
        // again.
        double u = std::fmod(p.time, 2 * len);
        return static_cast<float>(u > len ? 2 * len - u : u);
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
        break;
    }
    return static_cast<float>(std::min(p.time, len));
}

bool Animation::SampleAt(const std::string& name, float time) {
    EnsureLoaded();
    int i = Find(name);
    if (i < 0) {
        return false;
    }
    // Capturing first keeps the slots this clip does not drive as they are.
    Pose pose = m_targets.Capture();
    m_loaded[static_cast<size_t>(i)].bound.Sample(time, pose);
    m_targets.Apply(pose);
    return true;
}

void Animation::Advance(float dt) {
    EnsureLoaded();
    if (m_playing.empty()) {
        return;
    }
    for (Playing& p : m_playing) {
        p.time += dt;
        p.weight = Clamp01(p.weight + p.fadeRate * dt);
    }
    // The pose starts from what is on screen, so slots no playing clip drives stay as they are.
    Pose& pose = m_pose;
    m_targets.Capture(pose);
    float total = 0;
    for (const Playing& p : m_playing) {
        if (p.weight <= 0) {
            continue;
        }
        Pose& sampled = m_sampled;
        sampled = pose;
        m_loaded[static_cast<size_t>(p.clip)].bound.Sample(LocalTime(p), sampled);
        total += p.weight;
        // Dividing by the running total makes a weighted average whatever the sum: weights 1, 1
        // and 2 blend by 1, 1/2 and 1/2, which leaves shares of 1/4, 1/4 and 1/2.
        pose.BlendTowards(sampled, p.weight / total);
    }
    m_targets.Apply(pose);
    // A clip that played once to its end has shown its last frame and stops; faded-out ones too.
    std::erase_if(m_playing, [&](const Playing& p) {
        double len = m_loaded[static_cast<size_t>(p.clip)].clip->length;
        // The test of fadeRate spares a clip about to fade in, whose weight is still 0 after a
        // step of no time.
        return (p.weight <= 0 && p.fadeRate < 0) || (wrapMode == WrapMode::Once && p.time >= len);
    });
}

} // namespace nuppi
