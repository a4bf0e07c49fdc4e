/*
 * Converts the voice-over list between XML text and item definitions. Reading walks the elements
 * strictly forward: Deserialize opens the root and hands one item after another to ReadItem, which
 * takes key, source and locales in that order. Writing produces the same layout, with SourceName
 * and ReadSource as the two directions of the speaker's name. Serialize adds the file handling
 * around ToText.
 */
#include "foundation/localisation/voice_overs.h"

#include "engine/core/log.h"
#include "foundation/core/xml_extensions.h"

#include <fstream>

namespace nuppi {
namespace {

VoiceOverItemDefinition ReadItem(XmlReader& reader) {
    VoiceOverItemDefinition item;
    reader.Enter();
    item.Key = XmlExtensions::ReadElement(reader, "Key");
    item.Source = VoiceOverDeserializer::ReadSource(XmlExtensions::ReadElement(reader, "Source"));
    // Any number of locales may follow, none included. The loop stops at the first thing that is
    // not a "Locale", and ReadEndElement then expects the end of the item.
    while (reader.IsStartElement("Locale")) {
        std::optional<std::string> code = reader.Attribute("Key");
        if (!code) {
            throw XmlError(fmt::format("a 'Locale' of '{}' has no 'Key'", item.Key));
        }
        // A missing "Value" is stored as an empty path. When a code appears twice in one item, the
        // later path wins.
        item.Paths[*code] = reader.Attribute("Value").value_or("");
        reader.Skip();
    }
    reader.ReadEndElement();
    return item;
}

// These names must match the ones ReadSource compares with, or a written list would read back with
// another speaker. A value outside the enum also comes out as "SecondaryCharacter".
const char* SourceName(VoiceOverCharacterSource source) {
    switch (source) {
    case VoiceOverCharacterSource::MainCharacter:
        return "MainCharacter";
    case VoiceOverCharacterSource::Narrator:
        return "Narrator";
    case VoiceOverCharacterSource::SecondaryCharacter:
        break;
    }
    return "SecondaryCharacter";
}

} // namespace

std::vector<VoiceOverItemDefinition> VoiceOverDeserializer::Deserialize(std::string_view text) {
    std::vector<VoiceOverItemDefinition> items;
    XmlReader reader(text);
    // An empty root element has no end tag to read, so it is answered here before Enter.
    if (!reader.IsStartElement("VoiceOvers") || reader.IsEmptyElement()) {
        return items;
    }
    reader.Enter();
    while (reader.IsStartElement("Item")) {
        items.push_back(ReadItem(reader));
    }
    reader.ReadEndElement();
    return items;
}

VoiceOverCharacterSource VoiceOverDeserializer::ReadSource(std::string_view text) {
    if (text == "Narrator") {
        return VoiceOverCharacterSource::Narrator;
    }
    if (text == "MainCharacter") {
        return VoiceOverCharacterSource::MainCharacter;
    }
    return VoiceOverCharacterSource::SecondaryCharacter;
}

std::string VoiceOverSerializer::ToText(const std::vector<VoiceOverItemDefinition>& definitions) {
    XmlWriter writer;
    writer.StartElement("VoiceOvers");
    for (const VoiceOverItemDefinition& item : definitions) {
        writer.StartElement("Item");
        XmlExtensions::WriteElement(writer, "Key", std::string_view(item.Key));
        XmlExtensions::WriteElement(writer, "Source", SourceName(item.Source));
        // Paths is a sorted map, so locales are written in order of their code and not in the
        // order they were read.
        for (const auto& [code, path] : item.Paths) {
            // Entries dropped here are absent after reading back: an item with "en" set and "de"
            // as "NONE" returns with "en" alone.
            if (path.empty() || path == "NONE") {
                continue;
            }
            writer.StartElement("Locale");
            writer.WriteAttribute("Key", code);
            writer.WriteAttribute("Value", path);
            writer.EndElement();
        }
        writer.EndElement();
    }
    writer.EndElement();
    return writer.ToString();
}

bool VoiceOverSerializer::Serialize(const std::vector<VoiceOverItemDefinition>& definitions,
                                    const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << ToText(definitions);
    // Flushing pushes the buffered text out now, so a failed open or write shows in the stream's
    // state here instead of being lost in the destructor.
    if (!out.flush()) {
        log::Warning("VoiceOverSerializer::Serialize - Cannot write '{}'", file);
        return false;
    }
    return true;
}

} // namespace nuppi
