/*
 * Turns a run of key and value elements into a lookup table and typed values, and typed values
 * back into such elements. On reading, one pass fills the table, and each typed read then goes
 * through the same lookup and a parser from xml_values, so the order of the fields in the text
 * doesn't matter. The table holds one record at a time, and loading the next one discards it. On
 * writing, each typed overload formats its value and ends in the text overload, which alone
 * touches the XML writer.
 */
#include "foundation/core/xml_data_records.h"

#include <fmt/format.h>

namespace nuppi {

// --- Reading ---

void XmlDataReader::ReadProperties(std::string_view /*type*/) {
    // Without this, fields missing from the new record would show the values of the previous one.
    m_table.clear();
    while (Instance.IsStartElement("Property")) {
        // Both attributes are taken as copies before Skip, which moves the reader off the element
        // they belong to.
        std::optional<std::string> key = Instance.Attribute("Key");
        std::optional<std::string> value = Instance.Attribute("Value");
        Instance.Skip();
        if (key && !key->empty()) {
            m_table[*key] = std::move(value);
        }
    }
}

// Has three outcomes: nullptr for no such key, a pointer to nullopt for a key without a value, and
// a pointer to the text. The pointer leads into m_table and holds only until the next
// ReadProperties.
const std::optional<std::string>* XmlDataReader::Find(std::string_view key) const {
    auto it = m_table.find(key);
    return it == m_table.end() ? nullptr : &it->second;
}

std::optional<std::string> XmlDataReader::ReadProperty(std::string_view key) {
    const auto* found = Find(key);
    return found ? *found : std::nullopt;
}

bool XmlDataReader::ReadProperty(std::string_view key, bool& value) {
    // The target is overwritten even when the read fails, so a default that the caller put there
    // beforehand is lost. The float and int overloads do the same with 0.
    value = false;
    const auto* found = Find(key);
    if (!found || !*found) {
        return false;
    }
    auto parsed = xml_values::ParseBool(**found);
    value = parsed.value_or(false);
    return parsed.has_value();
}

bool XmlDataReader::ReadProperty(std::string_view key, float& value) {
    value = 0;
    const auto* found = Find(key);
    if (!found || !*found) {
        return false;
    }
    auto parsed = xml_values::ParsePropertyFloat(**found);
    value = parsed.value_or(0.f);
    return parsed.has_value();
}

bool XmlDataReader::ReadProperty(std::string_view key, int& value) {
    value = 0;
    const auto* found = Find(key);
    if (!found || !*found) {
        return false;
    }
    auto parsed = xml_values::ParseInt(**found);
    value = parsed.value_or(0);
    return parsed.has_value();
}

bool XmlDataReader::ReadProperty(std::string_view key, Date& value) {
    value = kZeroDate;
    const auto* found = Find(key);
    if (!found) {
        return false;
    }
    // Unlike the number overloads, this one throws on bad input: a key without a value is parsed
    // as an empty text, which raises XmlError.
    value = xml_values::ParseDate(found->value_or(""));
    return true;
}

bool XmlDataReader::ReadProperty(std::string_view key, std::optional<std::string>& value) {
    const auto* found = Find(key);
    value = found ? *found : std::nullopt;
    // The result tells whether the key is there, not whether it has a value: a key without one
    // gives true and nullopt.
    return found != nullptr;
}

// The callback is not called for a missing key, and it must be ready for nullopt when the key has
// no value.
void XmlDataReader::ReadProperty(
    std::string_view key, const std::function<void(const std::optional<std::string>&)>& use) {
    if (const auto* found = Find(key)) {
        use(*found);
    }
}

// --- Writing ---

void XmlDataWriter::WriteProperty(std::string_view key, std::string_view value) {
    Instance.StartElement("Property");
    Instance.WriteAttribute("Key", key);
    Instance.WriteAttribute("Value", value);
    Instance.EndElement();
}

void XmlDataWriter::WriteProperty(std::string_view key, int value) {
    WriteProperty(key, std::string_view(fmt::format("{}", value)));
}

void XmlDataWriter::WriteProperty(std::string_view key, bool value) {
    // The explicit string_view matters: among these overloads a bare literal would convert to bool
    // first, and this method would call itself without end.
    WriteProperty(key, std::string_view(value ? "True" : "False"));
}

void XmlDataWriter::WriteProperty(std::string_view key, float value) {
    WriteProperty(key, std::string_view(xml_values::FormatPropertyFloat(value)));
}

void XmlDataWriter::WriteProperty(std::string_view key, const Date& value) {
    WriteProperty(key, std::string_view(xml_values::FormatDate(value)));
}

void XmlDataWriter::WriteProperty(std::string_view key,
                                  const std::function<std::string()>& compute) {
    // An empty function still writes the property, with an empty value.
    WriteProperty(key, std::string_view(compute ? compute() : std::string()));
}

} // namespace nuppi
