// Whole records to and from XML: bytes in another encoding, a wrong document leaving the out value
// empty, and files written and read back.
#include "foundation/core/qb_xml_serializer.h"

#include <gtest/gtest.h>

namespace nuppi {
namespace {

struct Setting {
    static constexpr const char* kXmlRoot = "Setting";
    std::string key;
    int value = 0;
    void Xml(XmlMap& m) {
        m.Attribute("Key", key);
        m.Attribute("Value", value);
    }
};

TEST(QBXmlSerializer, ARecordWrittenToBytesTextOrFileReadsBack) {
    Setting s{"Volume", 7};
    Bytes bytes;
    ASSERT_TRUE(QBXmlSerializer::SerializeResourceXml(s, bytes));
    std::optional<Setting> back;
    ASSERT_TRUE(QBXmlSerializer::DeserializeXml(back, bytes));
    EXPECT_EQ(back->key, "Volume");
    EXPECT_EQ(back->value, 7);

    std::string text;
    ASSERT_TRUE(QBXmlSerializer::SerializeResourceXmlToString(s, text));
    EXPECT_NE(text.find("encoding=\"utf-8\""), std::string::npos);

    std::filesystem::path file = std::filesystem::temp_directory_path() / "qbxml_setting.xml";
    ASSERT_TRUE(QBXmlSerializer::SerializeResourceXmlToFile(s, file));
    back.reset();
    ASSERT_TRUE(QBXmlSerializer::DeserializeXmlFile(back, file));
    EXPECT_EQ(back->value, 7);
    std::filesystem::remove(file);
}

TEST(QBXmlSerializer, BytesInUtf16WithAMarkAreRecognised) {
    std::u16string doc = u"\uFEFF<Setting Key=\"Schl\u00fcssel\" Value=\"3\"/>";
    Bytes bytes(reinterpret_cast<const std::uint8_t*>(doc.data()),
                reinterpret_cast<const std::uint8_t*>(doc.data() + doc.size()));
    std::optional<Setting> back;
    ASSERT_TRUE(QBXmlSerializer::DeserializeXml(back, bytes));
    EXPECT_EQ(back->key, "Schl\xc3\xbcssel");
    EXPECT_EQ(back->value, 3);
}

TEST(QBXmlSerializer, AFailedReadLeavesTheOutValueEmpty) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not XML", "Value=3"},
        {"another root", "<Other Value=\"3\"/>"},
    };
    for (const auto& c : cases) {
        std::optional<Setting> out = Setting{"old", 1};
        EXPECT_FALSE(QBXmlSerializer::DeserializeXmlString(out, c.text)) << c.what;
        EXPECT_FALSE(out.has_value()) << c.what;
    }
    std::optional<Setting> out = Setting{"old", 1};
    EXPECT_FALSE(QBXmlSerializer::DeserializeXmlFile(out, std::filesystem::temp_directory_path() /
                                                              "no_such_setting.xml"));
    EXPECT_FALSE(out.has_value());
}

} // namespace
} // namespace nuppi
