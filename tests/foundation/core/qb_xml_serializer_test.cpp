// Whole records to and from XML: bytes in another encoding, a wrong document leaving the out value
// empty, and files written and read back.
#include "engine/core/log.h"
#include "foundation/core/qb_xml_serializer.h"

#include <gtest/gtest.h>
#include <vector>

namespace nuppi {
namespace {

// The one Xml method names the attributes for both reading and writing, so a key changed here
// changes both directions together. kXmlRoot is the root element's name, and a document with
// another root is refused.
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
    // Emptied first, so the 7 checked below can only come from the file and not from the earlier
    // read of the bytes.
    back.reset();
    ASSERT_TRUE(QBXmlSerializer::DeserializeXmlFile(back, file));
    EXPECT_EQ(back->value, 7);
    std::filesystem::remove(file);
}

TEST(QBXmlSerializer, BytesInUtf16WithAMarkAreRecognised) {
    // The mark at the front tells the reader the encoding and the byte order; the literal itself
    // is in the byte order of the machine.
    std::u16string doc = u"\uFEFF<Setting Key=\"Schl\u00fcssel\" Value=\"3\"/>";
    // The end is worked out in 16-bit units before the cast, so the range covers two bytes for
    // each unit.
    Bytes bytes(reinterpret_cast<const std::uint8_t*>(doc.data()),
                reinterpret_cast<const std::uint8_t*>(doc.data() + doc.size()));
    std::optional<Setting> back;
    ASSERT_TRUE(QBXmlSerializer::DeserializeXml(back, bytes));
    // The reader hands out UTF-8, where the one unit U+00FC becomes the two bytes C3 BC.
    EXPECT_EQ(back->key, "Schl\xc3\xbcssel");
    EXPECT_EQ(back->value, 3);
}

// Error lines written while it lives; the console is kept quiet meanwhile.
class ErrorLines {
public:
    ErrorLines() {
        log::SetConsole(false);
        // The sink holds this object's address, which is why copying is ruled out below and why
        // the destructor removes the sink before the list of lines goes away.
        m_sink = log::AddSink([this](LogLevel l, std::string_view t) {
            if (l == LogLevel::Error) {
                lines.emplace_back(t);
            }
        });
    }
    ~ErrorLines() {
        log::RemoveSink(m_sink);
        // The console is switched on whatever its state was before.
        log::SetConsole(true);
    }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    std::vector<std::string> lines;

private:
    int m_sink = 0;
};

TEST(QBXmlSerializer, AFailedReadLeavesTheOutValueEmpty) {
    ErrorLines errors;
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not XML", "Value=3"},
        {"another root", "<Other Value=\"3\"/>"},
    };
    for (const auto& c : cases) {
        // The variable starts out filled, so an empty one afterwards shows that the failed read
        // cleared it.
        std::optional<Setting> out = Setting{"old", 1};
        EXPECT_FALSE(QBXmlSerializer::DeserializeXmlString(out, c.text)) << c.what;
        EXPECT_FALSE(out.has_value()) << c.what;
    }
    std::optional<Setting> out = Setting{"old", 1};
    EXPECT_FALSE(QBXmlSerializer::DeserializeXmlFile(out, std::filesystem::temp_directory_path() /
                                                              "no_such_setting.xml"));
    EXPECT_FALSE(out.has_value());
    // Each failure is logged where it was caught.
    EXPECT_EQ(errors.lines.size(), 3u);
}

TEST(QBXmlSerializer, AFileThatCannotBeWrittenIsLoggedWithItsPath) {
    ErrorLines errors;
    // A folder stands where the file should go.
    std::filesystem::path path = std::filesystem::temp_directory_path() / "qb_xml_folder";
    std::filesystem::create_directories(path);
    EXPECT_FALSE(QBXmlSerializer::SerializeResourceXmlToFile(Setting{"Volume", 7}, path));
    // One failure gives two lines: first the path, then a line naming the function that caught it.
    ASSERT_EQ(errors.lines.size(), 2u);
    EXPECT_EQ(errors.lines[0], "Error serialising to path " + path.string());
    EXPECT_NE(errors.lines[1].find("SerializeResourceXmlToFile"), std::string::npos);
    std::filesystem::remove_all(path);
}

} // namespace
} // namespace nuppi
