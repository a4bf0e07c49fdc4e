/*
 * Converts between the configuration's XML text and its records, driven by two tables that pair an
 * element name with a pointer to the member it fills. Reading moves forward through one XmlReader
 * shared by the helpers, so the order of the calls is the order the file must have. Writing walks
 * the same tables, but takes the order of the sections from the caller's records, so a text meant
 * to be read back needs gameplay before audio.
 */
#include "foundation/config/game_configuration.h"

#include "engine/platform/files.h"

#include <utility>

namespace nuppi {
namespace {

// The fields in file order, so that reading and writing walk the same list.
constexpr std::pair<const char*, float GameplayConfiguration::*> kGameplayFields[] = {
    {"DayLength", &GameplayConfiguration::DayLength},
    {"DressingActivityModifier", &GameplayConfiguration::DressingActivityModifier},
    {"BathActivityModifier", &GameplayConfiguration::BathActivityModifier},
    {"BakingActivityModifier", &GameplayConfiguration::BakingActivityModifier},
    {"KiteActivityModifier", &GameplayConfiguration::KiteActivityModifier},
    {"TofferActivityModifier", &GameplayConfiguration::TofferActivityModifier},
    {"GardeningActivityModifier", &GameplayConfiguration::GardeningActivityModifier},
    {"BedUnlockTimer", &GameplayConfiguration::BedUnlockTimer},
};

// Each name stands here once although the file repeats it for every path of the cue; the repeats
// come from the loops over the cue itself. Moving a row changes the order a file must have.
constexpr std::pair<const char*, MusicCue AudioConfiguration::*> kCueFields[] = {
    {"Bed", &AudioConfiguration::Bed},
    {"Bath", &AudioConfiguration::Bath},
    {"Kite", &AudioConfiguration::Kite},
    {"Toys", &AudioConfiguration::Toys},
    {"Baking", &AudioConfiguration::Baking},
    {"Garden", &AudioConfiguration::Garden},
    {"Parcel", &AudioConfiguration::Parcel},
    {"Toffer", &AudioConfiguration::Toffer},
    {"Environment", &AudioConfiguration::Environment},
};

// Reads one section when the reader stands on it: a missing section leaves the reader where it
// is and an empty one is passed over, with the defaults standing in both cases.
template <class F>
void ReadSection(XmlReader& reader, std::string_view name, F&& readValues) {
    // The test consumes nothing, so when Gameplay is missing the reader still stands on Audio for
    // the next call.
    if (!reader.IsStartElement(name)) {
        return;
    }
    // An empty element has no end tag of its own, so it must not reach the Enter and
    // ReadEndElement pair below.
    if (reader.IsEmptyElement()) {
        reader.Skip();
        return;
    }
    reader.Enter();
    readValues();
    reader.ReadEndElement();
}

GameplayConfiguration DeserializeGameplayConfiguration(XmlReader& reader) {
    GameplayConfiguration gameplay;
    ReadSection(reader, "Gameplay", [&] {
        for (const auto& [name, field] : kGameplayFields) {
            gameplay.*field = XmlExtensions::ReadSingle(reader, name);
        }
    });
    return gameplay;
}

void DeserializeAudioCues(XmlReader& reader, const char* name, MusicCue& cue) {
    // The cue's own size sets how many elements are consumed: EmptyCue makes two slots, so two Bed
    // elements must stand in a row before the first Bath.
    for (std::string& path : cue) {
        path = XmlExtensions::ReadElement(reader, name);
    }
}

AudioConfiguration DeserializeAudioConfiguration(XmlReader& reader) {
    AudioConfiguration audio;
    ReadSection(reader, "Audio", [&] {
        audio.DefaultBackgroundMusic = XmlExtensions::ReadElement(reader, "DefaultBackgroundMusic");
        for (const auto& [name, field] : kCueFields) {
            DeserializeAudioCues(reader, name, audio.*field);
        }
    });
    return audio;
}

void SerializeGameplay(XmlWriter& writer, const GameplayConfiguration& gameplay) {
    XmlExtensions::WriteElement(writer, "Gameplay",
                                [&] {
                                    for (const auto& [name, field] : kGameplayFields) {
                                        XmlExtensions::WriteElement(writer, name, gameplay.*field);
                                    }
                                },
                                {});
}

void SerializeCue(XmlWriter& writer, const char* name, const MusicCue& cue) {
    for (const std::string& path : cue) {
        XmlExtensions::WriteElement(writer, name, std::string_view(path));
    }
}

void SerializeAudio(XmlWriter& writer, const AudioConfiguration& audio) {
    XmlExtensions::WriteElement(writer, "Audio",
                                [&] {
                                    XmlExtensions::WriteElement(
                                        writer, "DefaultBackgroundMusic",
                                        std::string_view(audio.DefaultBackgroundMusic));
                                    for (const auto& [name, field] : kCueFields) {
                                        SerializeCue(writer, name, audio.*field);
                                    }
                                },
                                {});
}

} // namespace

std::vector<ConfigurationRecord> GameConfigurationDeserializer::Deserialize(std::string_view text) {
    XmlReader reader(text);
    std::vector<ConfigurationRecord> records;
    if (!reader.IsStartElement("Configuration") || reader.IsEmptyElement()) {
        return records;
    }
    reader.Enter();
    // Both records are added even when their sections are missing, so the count does not tell read
    // values from defaults.
    records.emplace_back(DeserializeGameplayConfiguration(reader));
    records.emplace_back(DeserializeAudioConfiguration(reader));
    // Catches sections in the wrong order. With Audio before Gameplay, the gameplay step finds no
    // match and keeps its defaults, the audio step reads its section, and the reader then stands
    // on Gameplay where the root should end, which raises XmlError.
    reader.ReadEndElement();
    return records;
}

void GameConfigurationSerializer::Serialize(XmlWriter& writer,
                                            const std::vector<ConfigurationRecord>& records) {
    XmlExtensions::WriteElement(
        writer, "Configuration",
        [&] {
            // Nothing is merged or sorted: two gameplay records give two Gameplay sections, which
            // the deserializer does not accept.
            for (const ConfigurationRecord& record : records) {
                if (const auto* gameplay = std::get_if<GameplayConfiguration>(&record)) {
                    SerializeGameplay(writer, *gameplay);
                } else if (const auto* audio = std::get_if<AudioConfiguration>(&record)) {
                    SerializeAudio(writer, *audio);
                }
            }
        },
        {});
}

std::string
GameConfigurationSerializer::Serialize(const std::vector<ConfigurationRecord>& records) {
    XmlWriter writer;
    Serialize(writer, records);
    return writer.ToString();
}

void GameConfigurationSerializer::Serialize(const std::filesystem::path& file,
                                            const std::vector<ConfigurationRecord>& records) {
    // The whole text is built before the file is touched, so a failure while building it leaves
    // the old file as it was.
    files::WriteText(file, Serialize(records));
}

} // namespace nuppi
