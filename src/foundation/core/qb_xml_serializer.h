// Reading and writing whole records as XML documents, in memory, in texts and in files, over the
// engine's XML object serializer. The remote configuration reads its saved file with it.
//
// A read sets its out value to empty first and to the record on success; a write that fails leaves
// its out value empty. Failures (not XML, the wrong root element, a file that cannot be read or
// written) are logged as caught exceptions and return false; nothing throws.
#pragma once

#include "engine/assets/xml_serializer.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nuppi {

struct QBXmlSerializer {
    // Reads a T from bytes in any encoding the XML reader recognises (UTF-8 or UTF-16 with or
    // without a byte order mark, and the document's own declaration).
    template <class T>
    static bool DeserializeXml(std::optional<T>& out, const Bytes& bytes) {
        return DeserializeXmlString(
            out, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    template <class T>
    static bool DeserializeXmlFile(std::optional<T>& out, const std::filesystem::path& path) {
        out.reset();
        Bytes bytes;
        try {
            bytes = files::ReadBytes(path);
        } catch (const std::exception& e) {
            log::Exception("QBXmlSerializer::DeserializeXmlFile", e);
            return false;
        }
        return DeserializeXml(out, bytes);
    }

    template <class T>
    static bool DeserializeXmlString(std::optional<T>& out, std::string_view text) {
        out.reset();
        try {
            out = XmlRead<T>(text);
        } catch (const std::exception& e) {
            out.reset();
            log::Exception("QBXmlSerializer::DeserializeXml", e);
            return false;
        }
        return true;
    }

    template <class T>
    static bool SerializeResourceXml(const T& item, Bytes& out) {
        out.clear();
        try {
            std::string text = XmlWrite<T>(item);
            out.assign(text.begin(), text.end());
        } catch (const std::exception& e) {
            out.clear();
            log::Exception("QBXmlSerializer::SerializeResourceXml", e);
            return false;
        }
        return true;
    }

    // Replaces the file with the record in UTF-8; a file that cannot be written keeps what it had.
    template <class T>
    static bool SerializeResourceXmlToFile(const T& item, const std::filesystem::path& path) {
        try {
            files::WriteText(path, XmlWrite<T>(item));
        } catch (const std::exception& e) {
            log::Error("Error serialising to path {}", path.string());
            log::Exception("QBXmlSerializer::SerializeResourceXmlToFile", e);
            return false;
        }
        return true;
    }

    template <class T>
    static bool SerializeResourceXmlToString(const T& item, std::string& out) {
        out.clear();
        try {
            out = XmlWrite<T>(item);
        } catch (const std::exception& e) {
            out.clear();
            log::Exception("QBXmlSerializer::SerializeResourceXmlToString", e);
            return false;
        }
        return true;
    }
};

} // namespace nuppi
