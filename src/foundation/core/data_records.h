// How a record (an owned item, an unlock-script step, a queued parcel reward) writes and reads
// its own fields by key: the record calls WriteProperty once per field and, to rebuild itself,
// ReadProperty with the same keys. The form the fields take is the reader's and writer's affair.
#pragma once

#include "foundation/core/xml_extensions.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nuppi {

class IDataReader {
public:
    virtual ~IDataReader() = default;

    // The value of a key; nullopt when the key is absent or has no value.
    virtual std::optional<std::string> ReadProperty(std::string_view key) = 0;
    // The typed reads say whether the key was there and its value could be read. They always set
    // the variable: false, 0 or the zero date when the key is absent or the value unreadable.
    virtual bool ReadProperty(std::string_view key, bool& value) = 0;
    virtual bool ReadProperty(std::string_view key, float& value) = 0;
    virtual bool ReadProperty(std::string_view key, int& value) = 0;
    // A present value that is no date throws XmlError.
    virtual bool ReadProperty(std::string_view key, Date& value) = 0;
    // Whether the key is there; the variable gets its value (nullopt when it has none).
    virtual bool ReadProperty(std::string_view key, std::optional<std::string>& value) = 0;
    // Calls `use` once with the value when the key is there; leaves everything alone otherwise.
    virtual void
    ReadProperty(std::string_view key,
                 const std::function<void(const std::optional<std::string>&)>& use) = 0;
};

class IDataWriter {
public:
    virtual ~IDataWriter() = default;

    virtual void WriteProperty(std::string_view key, int value) = 0;
    virtual void WriteProperty(std::string_view key, bool value) = 0;
    virtual void WriteProperty(std::string_view key, std::string_view value) = 0;
    virtual void WriteProperty(std::string_view key, float value) = 0;
    virtual void WriteProperty(std::string_view key, const Date& value) = 0;
    // The text `compute` gives, asked for once while writing.
    virtual void WriteProperty(std::string_view key,
                               const std::function<std::string()>& compute) = 0;
    // A text literal is a text (not a bool).
    void WriteProperty(std::string_view key, const char* value) {
        WriteProperty(key, std::string_view(value ? value : ""));
    }
    void WriteProperty(std::string_view key, const std::string& value) {
        WriteProperty(key, std::string_view(value));
    }
};

} // namespace nuppi
