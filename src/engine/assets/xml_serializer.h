// The XML object serializer: a record lists once how its fields map to XML (attributes, child
// elements, repeated child elements, inner text), and is read from or written to a document by
// that list. A document that is not XML, has the wrong root element or an enumeration text that is
// no member's name is an XmlError; a missing attribute or element leaves its field as it was.
//
//   struct StoreUrl {
//       std::string url;
//       void Xml(XmlMap& m) { m.Attribute("URL", url); }
//   };
//   struct Product {
//       static constexpr const char* kXmlRoot = "Product";
//       std::string name;
//       std::vector<StoreUrl> urls;
//       void Xml(XmlMap& m) { m.Attribute("Name", name); m.Elements("StoreURL", urls); }
//   };
//   Product p = XmlRead<Product>(text);
#pragma once

#include "engine/scene/fields.h"

#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nuppi {

class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XmlMap {
public:
    XmlMap(pugi::xml_node node, bool reading) : m_node(node), m_reading(reading) {}
    bool reading() const { return m_reading; }

    void Attribute(const char* name, std::string& v);
    void Attribute(const char* name, bool& v);
    void Attribute(const char* name, int& v);
    void Attribute(const char* name, float& v);
    template <class E>
        requires std::is_enum_v<E>
    void Attribute(const char* name, E& v) {
        int i = static_cast<int>(v);
        EnumAttribute(name, i, EnumNames<E>::Names());
        v = static_cast<E>(i);
    }
    void Text(std::string& v);

    // One child element holding a record.
    template <class T>
    void Element(const char* name, T& record) {
        if (m_reading) {
            if (pugi::xml_node child = m_node.child(name)) {
                XmlMap m(child, true);
                record.Xml(m);
            }
        } else {
            XmlMap m(m_node.append_child(name), false);
            record.Xml(m);
        }
    }
    // A child element per entry, directly under this one.
    template <class T>
    void Elements(const char* name, std::vector<T>& list) {
        if (m_reading) {
            list.clear();
            for (pugi::xml_node child : m_node.children(name)) {
                XmlMap m(child, true);
                list.emplace_back();
                list.back().Xml(m);
            }
        } else {
            for (T& entry : list) {
                XmlMap m(m_node.append_child(name), false);
                entry.Xml(m);
            }
        }
    }

private:
    void EnumAttribute(const char* name, int& v, const std::vector<const char*>& names);
    pugi::xml_node m_node;
    bool m_reading;
};

// Reads a record from a document whose root element is T::kXmlRoot.
template <class T>
T XmlRead(std::string_view text) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
    if (!r) {
        throw XmlError(std::string("not XML: ") + r.description());
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != T::kXmlRoot) {
        throw XmlError(std::string("the root element is '") + root.name() + "', not '" +
                       T::kXmlRoot + "'");
    }
    T record{};
    XmlMap m(root, true);
    record.Xml(m);
    return record;
}

template <class T>
std::string XmlWrite(T record) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    XmlMap m(doc.append_child(T::kXmlRoot), false);
    record.Xml(m);
    struct Sink : pugi::xml_writer {
        std::string out;
        void write(const void* data, size_t size) override {
            out.append(static_cast<const char*>(data), size);
        }
    } sink;
    doc.save(sink, "  ");
    return sink.out;
}

} // namespace nuppi
