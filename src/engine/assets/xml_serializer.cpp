/*
 * Moves single values between a record's fields and one pugixml node, in the direction fixed when
 * the map was built. Each call takes its field by reference: reading converts the text and stores
 * it, writing appends the value under the same name. Unconvertible text throws before the field is
 * assigned, but fields read earlier keep their new values.
 */
#include "engine/assets/xml_serializer.h"

#include <cstdlib>

namespace nuppi {

void XmlMap::Attribute(const char* name, std::string& v) {
    if (m_reading) {
        if (pugi::xml_attribute a = m_node.attribute(name)) {
            // An attribute that is present but empty still replaces the field with an empty
            // string.
            v = a.value();
        }
    } else {
        m_node.append_attribute(name) = v.c_str();
    }
}

void XmlMap::Attribute(const char* name, bool& v) {
    if (m_reading) {
        if (pugi::xml_attribute a = m_node.attribute(name)) {
            std::string t = a.value();
            // Matching is exact, so "True" or an empty value throws.
            if (t == "true" || t == "1") {
                v = true;
            } else if (t == "false" || t == "0") {
                v = false;
            } else {
                throw XmlError(std::string("'") + t + "' is not a truth value for '" + name + "'");
            }
        }
    } else {
        m_node.append_attribute(name) = v ? "true" : "false";
    }
}

void XmlMap::Attribute(const char* name, int& v) {
    if (m_reading) {
        if (pugi::xml_attribute a = m_node.attribute(name)) {
            char* end = nullptr;
            long n = std::strtol(a.value(), &end, 10);
            // Rejects text without digits and text with anything after the number: "12" passes,
            // while "", "12px" and "7 " throw.
            if (end == a.value() || *end) {
                throw XmlError(std::string("'") + a.value() + "' is not a number for '" + name +
                               "'");
            }
            v = static_cast<int>(n);
        }
    } else {
        m_node.append_attribute(name) = v;
    }
}

void XmlMap::Attribute(const char* name, float& v) {
    if (m_reading) {
        if (pugi::xml_attribute a = m_node.attribute(name)) {
            char* end = nullptr;
            float n = std::strtof(a.value(), &end);
            if (end == a.value() || *end) {
                throw XmlError(std::string("'") + a.value() + "' is not a number for '" + name +
                               "'");
            }
            v = n;
        }
    } else {
        m_node.append_attribute(name) = v;
    }
}

// The value is an index into names, so the list must follow the enumerators' values from 0: the
// third name reads as 2.
void XmlMap::EnumAttribute(const char* name, int& v, const std::vector<const char*>& names) {
    if (m_reading) {
        if (pugi::xml_attribute a = m_node.attribute(name)) {
            for (size_t i = 0; i < names.size(); ++i) {
                if (std::string_view(a.value()) == names[i]) {
                    v = static_cast<int>(i);
                    return;
                }
            }
            throw XmlError(std::string("'") + a.value() + "' is no member of '" + name + "'");
        }
    } else if (v >= 0 && static_cast<size_t>(v) < names.size()) {
        m_node.append_attribute(name) = names[static_cast<size_t>(v)];
    }
}

void XmlMap::Text(std::string& v) {
    if (m_reading) {
        // Unlike a missing attribute, an element without text empties the field.
        v = m_node.text().get();
    } else {
        m_node.text() = v.c_str();
    }
}

} // namespace nuppi
