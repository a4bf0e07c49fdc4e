// Records as runs of XML "Property" elements, one per field, each with a "Key" and a "Value"
// attribute: the form of the inventory, the reward queue and the unlock-script steps.
//
//   <Item Type="Clothing">
//     <Property Key="Slot" Value="Head" />
//     <Property Key="ScaleFactor" Value="1.5" />
//   </Item>
//
// The enclosing element and its "Type" attribute belong to the code that owns the record. Numbers
// are written with a decimal point and read with a point or a decimal comma, so a record saved
// under one number format reads under another.
#pragma once

#include "foundation/core/data_records.h"

#include <map>

namespace nuppi {

class XmlDataReader : public IDataReader {
public:
    explicit XmlDataReader(XmlReader& reader) : Instance(reader) {}

    // Loads the properties of one record: the caller has entered the record's element, and the
    // run of "Property" elements is read up to the first node that is not one, where the reader is
    // left. A property without a key (or with an empty one) is dropped; a later one with the same
    // key replaces the earlier. `type` names the record, for the caller's own use.
    void ReadProperties(std::string_view type);

    using IDataReader::ReadProperty;
    std::optional<std::string> ReadProperty(std::string_view key) override;
    bool ReadProperty(std::string_view key, bool& value) override;
    bool ReadProperty(std::string_view key, float& value) override;
    bool ReadProperty(std::string_view key, int& value) override;
    bool ReadProperty(std::string_view key, Date& value) override;
    bool ReadProperty(std::string_view key, std::optional<std::string>& value) override;
    void ReadProperty(std::string_view key,
                      const std::function<void(const std::optional<std::string>&)>& use) override;

    XmlReader& Instance;

private:
    // Key to value; a key present without a "Value" attribute maps to nullopt.
    const std::optional<std::string>* Find(std::string_view key) const;
    std::map<std::string, std::optional<std::string>, std::less<>> m_table;
};

class XmlDataWriter : public IDataWriter {
public:
    // The caller has opened the record's element on `writer`.
    explicit XmlDataWriter(XmlWriter& writer) : Instance(writer) {}

    using IDataWriter::WriteProperty;
    void WriteProperty(std::string_view key, int value) override;
    void WriteProperty(std::string_view key, bool value) override;
    void WriteProperty(std::string_view key, std::string_view value) override;
    void WriteProperty(std::string_view key, float value) override;
    void WriteProperty(std::string_view key, const Date& value) override;
    void WriteProperty(std::string_view key, const std::function<std::string()>& compute) override;

    XmlWriter& Instance;
};

} // namespace nuppi
