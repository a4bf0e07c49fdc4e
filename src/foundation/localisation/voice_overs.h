// The voice-over list ("Data/VoiceOvers"): every recorded line of the narrator and the characters
// by voice key, with its speaker and, per locale code, the resource path of its recording; and the
// references to lines and texts that scene objects, templates and built-in data hold.
//
//   <VoiceOvers>
//     <Item>
//       <Key>Nuppi_Giggle_1</Key>
//       <Source>MainCharacter</Source>
//       <Locale Key="en" Value="VoiceOvers/en/Nuppi_Giggle_1" />
//     </Item>
//   </VoiceOvers>
#pragma once

#include "engine/scene/fields.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nuppi {

// The speaker, which picks the audio service's voice channel.
enum class VoiceOverCharacterSource { MainCharacter = 0, SecondaryCharacter = 1, Narrator = 2 };

struct VoiceOverItemDefinition {
    std::string Key;
    VoiceOverCharacterSource Source = VoiceOverCharacterSource::MainCharacter;
    std::map<std::string, std::string> Paths;
};

// A voice line named on a scene object; "" and "NONE" mean none.
struct VoiceOverItemReference {
    std::string Reference;
    bool IsNone() const { return Reference.empty() || Reference == "NONE"; }
    void Fields(FieldVisitor& v) { v("Reference", Reference); }
};

// One line of a spoken exchange: what is said, who says it, and when.
struct DialogSentence {
    DialogSentence(VoiceOverItemReference sentence, VoiceOverCharacterSource characterSource,
                   float time)
        : sentence(std::move(sentence)), characterSource(characterSource), time(time) {}
    VoiceOverItemReference sentence;
    VoiceOverCharacterSource characterSource;
    float time;
};

// A text key named on a scene object, handed to LocalisationManager::GetText.
struct StringItemReference {
    std::string Reference;
    void Fields(FieldVisitor& v) { v("Reference", Reference); }
};

struct VoiceOverDeserializer {
    // The entries in file order; an empty list when the root is not a "VoiceOvers" with content.
    // XmlError when the file is not XML or anything inside is out of place (an item's children out
    // of order, a "Locale" without "Key", anything but "Item" in the root).
    static std::vector<VoiceOverItemDefinition> Deserialize(std::string_view text);
    // "Narrator" and "MainCharacter" exactly; any other text is the secondary character.
    static VoiceOverCharacterSource ReadSource(std::string_view text);
};

struct VoiceOverSerializer {
    // The list as the game reads it, paths that are empty or "NONE" left out.
    static std::string ToText(const std::vector<VoiceOverItemDefinition>& definitions);
    // Writes it to a file; false (and a warning) when the file cannot be written.
    static bool Serialize(const std::vector<VoiceOverItemDefinition>& definitions,
                          const std::string& file);
};

} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::VoiceOverCharacterSource, "MainCharacter", "SecondaryCharacter", "Narrator")
