// The game's mixer: a tree of groups (Master > Music, Effects, Voices...) that every source
// routes through, each with a volume and optionally a reverb and a low cut, and named snapshots
// ("Default", "DuckMusic", "Paused"...) that set those values together. Moving to a snapshot
// blends from wherever the mixer is towards it over a time on the audio clock, so a duck or an
// un-duck is smooth and a new move interrupts the last one without a jump.
//
// A mixer is a JSON resource (".mixer"):
//   {"groups": [{"name": "Master"},
//               {"name": "Music", "parent": "Master", "volume": -3},
//               {"name": "Voices", "parent": "Master", "reverb": 0, "reverbDecay": 1.4},
//               {"name": "Effects", "parent": "Master", "lowGain": 1}],
//    "snapshots": [{"name": "Default"},
//                  {"name": "DuckMusic", "groups": {"Music": {"volume": -14}}}],
//    "start": "Default"}
// Volumes are in decibels (-80 is silence); "reverb" is the wet level 0..1 and "reverbDecay" its
// decay in seconds; "lowGain" 0..1 is a high-pass given by its gain at 250 Hz: 0.5 halves that
// and quarters 60 Hz, 0.1 leaves little below 500 Hz; 1 passes everything.
// A group has a reverb or a low cut only when its definition names the parameter.
#pragma once

#include "engine/assets/resources.h"

#include <string>
#include <string_view>
#include <vector>

namespace nuppi {

// The values of one group, its own (not multiplied by its parents').
struct MixerValues {
    float volume = 0;        // decibels
    float reverb = 0;        // wet level 0..1
    float reverbDecay = 1.5; // seconds
    float lowGain = 1;       // 0..1
};

class AudioMixer : public Asset {
public:
    static constexpr float kSilentDecibels = -80;

    struct Group {
        std::string name;
        int parent = -1;
        MixerValues defaults;
        bool hasReverb = false;
        bool hasLowCut = false;
    };

    // Reads a mixer from its JSON text; errors name `file`.
    static std::shared_ptr<AudioMixer> Parse(const std::string& file, const std::string& text);
    static std::shared_ptr<AudioMixer> LoadFile(const std::string& file);

    const std::vector<Group>& groups() const { return m_groups; }
    // The index of a group by name; -1 when there is none.
    int FindGroup(std::string_view name) const;
    bool HasSnapshot(std::string_view name) const;
    // The snapshot last moved to (the start snapshot at first).
    const std::string& snapshot() const { return m_snapshot; }

    // Blends towards a snapshot over `seconds` of the audio clock (at once for 0). An unknown
    // name is logged as an error and changes nothing.
    void TransitionToSnapshot(const std::string& name, float seconds);
    void TransitionToSnapshot(const std::string& name, float seconds, double now);
    // Whether a blend is still moving at `now`.
    bool Transitioning(double now) const;

    // Pins one parameter of a group ("volume", "reverb", "reverbDecay", "lowGain") over whatever
    // the snapshots say, until cleared. An unknown group or parameter is logged as an error.
    void SetParameter(std::string_view group, std::string_view parameter, float value);
    void ClearParameter(std::string_view group, std::string_view parameter);

    // A group's own values at `now`.
    MixerValues Values(int group, double now) const;
    // The linear gain of a group: its volume times all its parents'.
    float Gain(int group, double now) const;
    // The share of lows that pass through a group and its parents.
    float LowGain(int group, double now) const;
    // The nearest group (itself first, then its parents) that has a reverb; -1 when none does.
    int ReverbGroup(int group) const;

private:
    struct Snapshot {
        std::string name;
        std::vector<MixerValues> values; // one per group
    };
    struct Pin {
        int group;
        int parameter;
        float value;
    };
    const Snapshot* FindSnapshot(std::string_view name) const;
    // The snapshot blend alone, without pinned parameters.
    MixerValues Blended(size_t group, double now) const;

    std::vector<Group> m_groups;
    std::vector<Snapshot> m_snapshots;
    std::string m_snapshot;
    std::vector<MixerValues> m_from;
    std::vector<MixerValues> m_to;
    double m_blendStart = 0;
    double m_blendSeconds = 0;
    std::vector<Pin> m_pins;
};

// Decibels to a linear gain; kSilentDecibels and below are silence.
float DecibelsToGain(float decibels);

} // namespace nuppi
