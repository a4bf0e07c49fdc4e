/*
 * Reads a mixer from JSON, blends its values between snapshots and answers what a group's level,
 * low cut and reverb are. Parse throws on the first error it finds, so a mixer it returns has
 * consistent indices. Blended mixes m_from and m_to by the clock, Values lays the pins over that,
 * and Gain and LowGain multiply Values up the parent chain. TransitionToSnapshot changes only the
 * blend; SetParameter and ClearParameter touch only the pins.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

namespace nuppi {
namespace {

using Json = nlohmann::json;

// The position in this list is the parameter's number in Field, Clamped, ReadValues and the pins,
// so a new order must be carried into all of them.
constexpr std::array<const char*, 4> kParameterNames{"volume", "reverb", "reverbDecay", "lowGain"};
// A reverb decays between these (the limits of the reverb effect itself).
constexpr float kShortestDecay = 0.1f;
constexpr float kLongestDecay = 20.f;

int ParameterIndex(std::string_view name) {
    for (size_t i = 0; i < kParameterNames.size(); ++i) {
        if (name == kParameterNames[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns a reference, so it serves for writing as well. Any number but 0, 1 and 2 lands on
// lowGain, so callers rule out -1 first.
float& Field(MixerValues& v, int parameter) {
    switch (parameter) {
    case 0:
        return v.volume;
    case 1:
        return v.reverb;
    case 2:
        return v.reverbDecay;
    default:
        return v.lowGain;
    }
}

// Volume is held to -80..24 dB and decay to 0.1..20 s; reverb and lowGain share the default 0..1.
// A volume of -100 becomes -80, which DecibelsToGain turns into silence.
float Clamped(int parameter, float value) {
    switch (parameter) {
    case 0:
        return std::clamp(value, AudioMixer::kSilentDecibels, 24.f);
    case 2:
        return std::clamp(value, kShortestDecay, kLongestDecay);
    default:
        return std::clamp(value, 0.f, 1.f);
    }
}

MixerValues Lerp(const MixerValues& a, const MixerValues& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {mix(a.volume, b.volume), mix(a.reverb, b.reverb), mix(a.reverbDecay, b.reverbDecay),
            mix(a.lowGain, b.lowGain)};
}

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
    throw ResourceError(file + ": " + what);
}

// Reads the parameters named in `j` into `v`, refusing those the group does not have.
void ReadValues(const std::string& file, const std::string& where, const Json& j,
                const AudioMixer::Group& group, MixerValues& v) {
    if (!j.is_object()) {
        Fail(file, where + " must be an object");
    }
    // Only the keys present are written; the rest of v stays as it was, which is how a snapshot
    // inherits the group's defaults.
    for (auto& [key, value] : j.items()) {
        if (key == "name" || key == "parent") {
            continue;
        }
        int p = ParameterIndex(key);
        if (p < 0) {
            Fail(file, fmt::format("{}: unknown parameter \"{}\"", where, key));
        }
        if (!value.is_number()) {
            Fail(file, fmt::format("{}: \"{}\" must be a number", where, key));
        }
        if ((p == 1 || p == 2) && !group.hasReverb) {
            Fail(file, fmt::format("{}: group \"{}\" has no reverb", where, group.name));
        }
        if (p == 3 && !group.hasLowCut) {
            Fail(file, fmt::format("{}: group \"{}\" has no low cut", where, group.name));
        }
        Field(v, p) = Clamped(p, value.get<float>());
    }
}

} // namespace

// Every 20 dB is a factor of ten: -20 gives 0.1 and -6 about 0.5. At the floor it returns an exact
// 0, where the formula would still give 0.0001.
float DecibelsToGain(float decibels) {
    if (decibels <= AudioMixer::kSilentDecibels) {
        return 0.f;
    }
    return std::pow(10.f, decibels / 20.f);
}

std::shared_ptr<AudioMixer> AudioMixer::Parse(const std::string& file, const std::string& text) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {
        Fail(file, fmt::format("not valid JSON ({})", e.what()));
    }
    if (!doc.is_object() || !doc.contains("groups") || !doc["groups"].is_array() ||
        doc["groups"].empty()) {
        Fail(file, "a mixer needs a list of groups");
    }
    auto mixer = std::make_shared<AudioMixer>();
    mixer->SetPath(file);
    // Groups are appended in file order, so a parent's index is below its child's and a walk up
    // the tree ends at the root's -1. A group naming itself as parent fails too, as it is not in
    // the list yet.
    for (const Json& g : doc["groups"]) {
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) {
            Fail(file, "every group needs a name");
        }
        Group group;
        group.name = g["name"].get<std::string>();
        if (mixer->FindGroup(group.name) >= 0) {
            Fail(file, fmt::format("group \"{}\" is defined twice", group.name));
        }
        if (g.contains("parent")) {
            if (!g["parent"].is_string()) {
                Fail(file, fmt::format("group \"{}\": the parent must be a name", group.name));
            }
            group.parent = mixer->FindGroup(g["parent"].get<std::string>());
            if (group.parent < 0) {
                // Parents come first, which also rules out cycles.
                Fail(file, fmt::format("group \"{}\": parent \"{}\" is not defined before it",
                                       group.name, g["parent"].get<std::string>()));
            }
        } else if (!mixer->m_groups.empty()) {
            Fail(file, fmt::format("group \"{}\" needs a parent; only the first group is the root",
                                   group.name));
        }
        // Must come before ReadValues, which refuses reverb and low-cut keys by these flags.
        // Naming either reverb key is enough; the other keeps its MixerValues default.
        group.hasReverb = g.contains("reverb") || g.contains("reverbDecay");
        group.hasLowCut = g.contains("lowGain");
        ReadValues(file, fmt::format("group \"{}\"", group.name), g, group, group.defaults);
        mixer->m_groups.push_back(std::move(group));
    }

    std::vector<MixerValues> defaults;
    for (const Group& g : mixer->m_groups) {
        defaults.push_back(g.defaults);
    }
    if (doc.contains("snapshots")) {
        if (!doc["snapshots"].is_array()) {
            Fail(file, "\"snapshots\" must be a list");
        }
        for (const Json& s : doc["snapshots"]) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
                Fail(file, "every snapshot needs a name");
            }
            // A snapshot is a full set of values that starts as a copy of the defaults. One that
            // sets only Music to -14 thus also brings the other groups back to their defaults.
            Snapshot snap{s["name"].get<std::string>(), defaults};
            if (mixer->HasSnapshot(snap.name)) {
                Fail(file, fmt::format("snapshot \"{}\" is defined twice", snap.name));
            }
            if (s.contains("groups")) {
                if (!s["groups"].is_object()) {
                    Fail(file,
                         fmt::format("snapshot \"{}\": \"groups\" must be an object", snap.name));
                }
                for (auto& [name, values] : s["groups"].items()) {
                    int g = mixer->FindGroup(name);
                    if (g < 0) {
                        Fail(file,
                             fmt::format("snapshot \"{}\": unknown group \"{}\"", snap.name, name));
                    }
                    ReadValues(file, fmt::format("snapshot \"{}\"", snap.name), values,
                               mixer->m_groups[static_cast<size_t>(g)],
                               snap.values[static_cast<size_t>(g)]);
                }
            }
            mixer->m_snapshots.push_back(std::move(snap));
        }
    }
    // With no snapshots the defaults are the target and the snapshot name stays empty. Otherwise
    // the named start wins, and without one the first snapshot in the file.
    mixer->m_to = defaults;
    if (doc.contains("start")) {
        if (!doc["start"].is_string()) {
            Fail(file, "\"start\" must be a snapshot name");
        }
        const Snapshot* start = mixer->FindSnapshot(doc["start"].get<std::string>());
        if (!start) {
            Fail(file, fmt::format("start snapshot \"{}\" is not defined",
                                   doc["start"].get<std::string>()));
        }
        mixer->m_snapshot = start->name;
        mixer->m_to = start->values;
    } else if (!mixer->m_snapshots.empty()) {
        mixer->m_snapshot = mixer->m_snapshots.front().name;
        mixer->m_to = mixer->m_snapshots.front().values;
    }
    mixer->m_from = mixer->m_to;
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::LoadFile(const std::string& file) {
    return Parse(file, Resources::ReadFile(file));
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const AudioMixer::Snapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (const Snapshot& s : m_snapshots) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

// The clamp holds the blend at m_to after its end, so no step is needed to finish one. With a
// start of 10 and a length of 2, a now of 10.5 gives t = 0.25. A length of 0 takes the 1.0 branch,
// which avoids a division by zero.
MixerValues AudioMixer::Blended(size_t group, double now) const {
    double t = m_blendSeconds > 0 ? (now - m_blendStart) / m_blendSeconds : 1.0;
    return Lerp(m_from[group], m_to[group], static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

bool AudioMixer::HasSnapshot(std::string_view name) const {
    return FindSnapshot(name) != nullptr;
}

void AudioMixer::TransitionToSnapshot(const std::string& name, float seconds) {
    TransitionToSnapshot(name, seconds, AudioSystem::Instance().dspTime());
}

void AudioMixer::TransitionToSnapshot(const std::string& name, float seconds, double now) {
    const Snapshot* target = FindSnapshot(name);
    if (!target) {
        log::Error("{}: no snapshot \"{}\"", path(), name);
        return;
    }
    // Start from where the mixer is now, so an interrupted blend carries on without a jump.
    std::vector<MixerValues> from;
    // Collected in a separate vector because Blended reads m_from, m_to and the blend times; those
    // may change only after the last group is sampled. Cut off halfway from -3 to -14 dB, a group
    // starts its new blend at -8.5. Pins are left out of it.
    from.reserve(m_groups.size());
    for (size_t g = 0; g < m_groups.size(); ++g) {
        from.push_back(Blended(g, now));
    }
    m_from = std::move(from);
    m_to = target->values;
    m_blendStart = now;
    // A negative time counts as 0, which Blended treats as already arrived.
    m_blendSeconds = std::max(0.f, seconds);
    m_snapshot = target->name;
}

bool AudioMixer::Transitioning(double now) const {
    return m_blendSeconds > 0 && now < m_blendStart + m_blendSeconds;
}

void AudioMixer::SetParameter(std::string_view group, std::string_view parameter, float value) {
    int g = FindGroup(group);
    int p = ParameterIndex(parameter);
    if (g < 0 || p < 0) {
        log::Error("{}: no parameter \"{}\" on group \"{}\"", path(), parameter, group);
        return;
    }
    // Clamped before it is stored, as Values applies pins unchecked. An existing pin is
    // overwritten, so a parameter has at most one. The pinned value takes over at once, without a
    // blend.
    value = Clamped(p, value);
    for (Pin& pin : m_pins) {
        if (pin.group == g && pin.parameter == p) {
            pin.value = value;
            return;
        }
    }
    m_pins.push_back({g, p, value});
}

void AudioMixer::ClearParameter(std::string_view group, std::string_view parameter) {
    int g = FindGroup(group);
    int p = ParameterIndex(parameter);
    // Unknown names give -1, which no pin holds, so nothing is removed. A cleared parameter falls
    // back to wherever the blend is now.
    std::erase_if(m_pins, [&](const Pin& pin) { return pin.group == g && pin.parameter == p; });
}

// The group must be a valid index: Blended uses it unchecked on m_from and m_to.
MixerValues AudioMixer::Values(int group, double now) const {
    MixerValues v = Blended(static_cast<size_t>(group), now);
    for (const Pin& pin : m_pins) {
        if (pin.group == group) {
            Field(v, pin.parameter) = pin.value;
        }
    }
    return v;
}

// Gains multiply, so decibels add up: -3 under a parent at -6 gives 0.708 × 0.501, about 0.355 or
// -9 dB. One silent parent mutes its whole branch.
float AudioMixer::Gain(int group, double now) const {
    float gain = 1.f;
    for (int g = group; g >= 0; g = m_groups[static_cast<size_t>(g)].parent) {
        gain *= DecibelsToGain(Values(g, now).volume);
    }
    return gain;
}

float AudioMixer::LowGain(int group, double now) const {
    float gain = 1.f;
    for (int g = group; g >= 0; g = m_groups[static_cast<size_t>(g)].parent) {
        if (m_groups[static_cast<size_t>(g)].hasLowCut) {
            gain *= Values(g, now).lowGain;
        }
    }
    return gain;
}

// Reverbs do not combine up the tree as gains do: the walk stops at the first hit, so a child's
// own reverb hides its parent's.
int AudioMixer::ReverbGroup(int group) const {
    for (int g = group; g >= 0; g = m_groups[static_cast<size_t>(g)].parent) {
        if (m_groups[static_cast<size_t>(g)].hasReverb) {
            return g;
        }
    }
    return -1;
}

} // namespace nuppi
