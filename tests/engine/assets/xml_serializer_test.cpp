/*
 * Reads XML into plain structs, writes it back and checks that bad documents throw. Each struct
 * names its attributes and elements once, in its Xml method, and both directions go through that
 * method, so a field keeps one name for reading and writing. A Shelf holds Items and each Item
 * holds a Url, nested the same way as the elements.
 */
#include "engine/assets/xml_serializer.h"

#include <gtest/gtest.h>

namespace nuppi {
namespace {

enum class Strap { None, Free, Sale };

} // namespace
} // namespace nuppi
// The names stand in enumerator order and are the texts used in the documents. Another text, such
// as "Cheap", is an error.
NUPPI_ENUM_NAMES(nuppi::Strap, "None", "Free", "Sale")

namespace nuppi {
namespace {

struct Url {
    std::string url;
    bool live = false;
    void Xml(XmlMap& m) {
        m.Attribute("URL", url);
        m.Attribute("IsLive", live);
    }
};

struct Item {
    std::string product;
    Strap strap = Strap::None;
    int order = 0;
    Url store;
    void Xml(XmlMap& m) {
        m.Attribute("Product", product);
        m.Attribute("Strap", strap);
        m.Attribute("Order", order);
        m.Element("Store", store);
    }
};

struct Shelf {
    // The name the outermost element must have. A document that starts with Products is refused,
    // even if it holds Items.
    static constexpr const char* kXmlRoot = "Shelf";
    std::vector<Item> items;
    // Gathers the Item children in document order and passes over others, such as Other in the
    // first test.
    void Xml(XmlMap& m) { m.Elements("Item", items); }
};

TEST(XmlSerializer, ReadsAttributesElementsAndListsInOrder) {
    Shelf s = XmlRead<Shelf>(R"(<?xml version="1.0"?>
        <Shelf>
          <Item Product="Farm" Strap="Sale" Order="2"><Store URL="https://a" IsLive="true"/></Item>
          <Other/>
          <Item Product="Zoo"/>
        </Shelf>)");
    ASSERT_EQ(s.items.size(), 2u);
    EXPECT_EQ(s.items[0].product, "Farm");
    EXPECT_EQ(s.items[0].strap, Strap::Sale);
    EXPECT_EQ(s.items[0].order, 2);
    EXPECT_EQ(s.items[0].store.url, "https://a");
    EXPECT_TRUE(s.items[0].store.live);
    // Missing attributes and elements leave the fields as they were.
    EXPECT_EQ(s.items[1].strap, Strap::None);
    EXPECT_EQ(s.items[1].store.url, "");
}

TEST(XmlSerializer, WritesWhatItReads) {
    Shelf s;
    // The ampersands must be escaped on writing and restored on reading, both in the name and in
    // the address, or the text would not be valid XML.
    s.items.push_back({"Farm & Friends", Strap::Free, 3, {"https://x?a=1&b=2", true}});
    Shelf back = XmlRead<Shelf>(XmlWrite(s));
    ASSERT_EQ(back.items.size(), 1u);
    EXPECT_EQ(back.items[0].product, "Farm & Friends");
    EXPECT_EQ(back.items[0].strap, Strap::Free);
    EXPECT_EQ(back.items[0].store.url, "https://x?a=1&b=2");
}

TEST(XmlSerializer, BadDocumentsAreErrors) {
    // In turn: text that does not parse, a wrong root, an enum name that does not exist and a
    // number that is not one.
    const char* cases[] = {
        "not xml at all <",
        "<Products><Item/></Products>",            // wrong root
        R"(<Shelf><Item Strap="Cheap"/></Shelf>)", // no such member
        R"(<Shelf><Item Order="two"/></Shelf>)",
    };
    for (const char* c : cases) {
        EXPECT_THROW(XmlRead<Shelf>(c), XmlError) << c;
    }
}

} // namespace
} // namespace nuppi
