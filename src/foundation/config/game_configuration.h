// The game's tuning values from the built-in file "Data/GameConfig": the length of a day, the
// minutes each activity charges to the day clock, how long the bed stays closed after waking, and
// the music cues of each place and activity. The file is read strictly, in a fixed element order:
//
//   <Configuration>
//     <Gameplay> DayLength, DressingActivityModifier, BathActivityModifier,
//                BakingActivityModifier, KiteActivityModifier, TofferActivityModifier,
//                GardeningActivityModifier, BedUnlockTimer (numbers with a decimal point)
//                </Gameplay>
//     <Audio> DefaultBackgroundMusic, then two each of Bed, Bath, Kite, Toys, Baking, Garden,
//             Parcel, Toffer, Environment (music resource paths) </Audio>
//   </Configuration>
#pragma once

#include "foundation/core/xml_extensions.h"
#include "foundation/util/list_extensions.h"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace nuppi {

struct GameplayConfiguration {
    // Minutes in one day; the day clock gives each of its three timed periods a third.
    float DayLength = 0;
    // Minutes charged to the day clock when each activity ends.
    float DressingActivityModifier = 1;
    float BathActivityModifier = 1;
    float BakingActivityModifier = 1;
    float KiteActivityModifier = 1;
    float TofferActivityModifier = 1;
    float GardeningActivityModifier = 1;
    // Minutes after waking during which the bed stays closed.
    float BedUnlockTimer = 1;
};

// Two music resource paths per cue; users take them in turn (ListExtensions::Next), so the tracks
// alternate. A copy of a configuration hands out the same turn as the one it was copied from.
inline constexpr size_t kPathsPerCue = 2;
using MusicCue = TurnList<std::string>;
inline MusicCue EmptyCue() {
    return MusicCue(std::vector<std::string>(kPathsPerCue));
}

struct AudioConfiguration {
    std::string DefaultBackgroundMusic;
    MusicCue Bed = EmptyCue();
    MusicCue Bath = EmptyCue();
    MusicCue Kite = EmptyCue();
    MusicCue Toys = EmptyCue();
    MusicCue Baking = EmptyCue();
    MusicCue Garden = EmptyCue();
    MusicCue Parcel = EmptyCue();
    MusicCue Toffer = EmptyCue();
    // The house's background music; the title scene plays the first path.
    MusicCue Environment = EmptyCue();
};

using ConfigurationRecord = std::variant<GameplayConfiguration, AudioConfiguration>;

struct GameConfigurationDeserializer {
    // The records of a configuration text: the gameplay record and then the audio record, or
    // none when there is no non-empty "Configuration" root. A missing or empty section gives that
    // record's defaults; inside a present Gameplay section an empty or unreadable number gives 0.
    // XmlError when the text is not XML, an element stands out of order, or anything follows the
    // last expected element of a section or of the root.
    static std::vector<ConfigurationRecord> Deserialize(std::string_view text);
};

struct GameConfigurationSerializer {
    // Writes "Configuration" holding a section for each record, in the records' order.
    static void Serialize(XmlWriter& writer, const std::vector<ConfigurationRecord>& records);
    static std::string Serialize(const std::vector<ConfigurationRecord>& records);
    // Replaces the file; FileError when it cannot be written.
    static void Serialize(const std::filesystem::path& file,
                          const std::vector<ConfigurationRecord>& records);
};

} // namespace nuppi
