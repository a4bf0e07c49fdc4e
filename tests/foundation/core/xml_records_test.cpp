// Property records and the element functions: what a record reads back after writing, how
// malformed or odd input reads, and numbers that read the same under either decimal mark.
#include "foundation/core/xml_data_records.h"
#include "foundation/core/xml_extensions.h"

#include <cmath>
#include <gtest/gtest.h>

namespace nuppi {
namespace {

using namespace std::chrono;

// A record element entered, ready for ReadProperties.
struct RecordReader {
    // The data reader works on the XML reader, so that one must be declared, and thereby built,
    // first. Enter steps into the root element, and ReadProperties then collects the run of
    // Property elements from there.
    explicit RecordReader(std::string_view xml) : reader(xml), data(reader) {
        reader.Enter();
        data.ReadProperties("Item");
    }
    XmlReader reader;
    XmlDataReader data;
};

TEST(XmlDataRecords, WrittenFieldsReadBackByKey) {
    XmlWriter writer;
    writer.StartElement("Item");
    XmlDataWriter out(writer);
    out.WriteProperty("Count", 42);
    out.WriteProperty("Consumable", true);
    out.WriteProperty("Name", "a \"little\" <fox> & co");
    out.WriteProperty("ScaleFactor", 1.5f);
    out.WriteProperty("Delivered", Date{year{2019}, December, day{24}});
    int calls = 0;
    // This form takes a function that makes the text. It is called once, while the property is
    // being written, so capturing local variables by reference is fine.
    out.WriteProperty("Computed", std::function<std::string()>([&] {
                          ++calls;
                          return std::string("made");
                      }));
    writer.EndElement();
    EXPECT_EQ(calls, 1);

    std::string text = writer.ToString();
    // Dates are written as year/month/day with slashes, and booleans with a capital letter, unlike
    // the lower-case "true" of the element functions.
    EXPECT_NE(text.find(R"(<Property Key="Delivered" Value="2019/12/24" />)"), std::string::npos)
        << text;
    EXPECT_NE(text.find(R"(<Property Key="Consumable" Value="True" />)"), std::string::npos);

    RecordReader in(text);
    int count = 0;
    bool consumable = false;
    float scale = 0;
    Date delivered = kZeroDate;
    EXPECT_TRUE(in.data.ReadProperty("Count", count));
    EXPECT_TRUE(in.data.ReadProperty("Consumable", consumable));
    EXPECT_TRUE(in.data.ReadProperty("ScaleFactor", scale));
    EXPECT_TRUE(in.data.ReadProperty("Delivered", delivered));
    EXPECT_EQ(count, 42);
    EXPECT_TRUE(consumable);
    EXPECT_EQ(scale, 1.5f);
    EXPECT_EQ(delivered, (Date{year{2019}, December, day{24}}));
    // Quotes, angle brackets and the ampersand are escaped on writing and must come back
    // unchanged.
    EXPECT_EQ(in.data.ReadProperty("Name"), "a \"little\" <fox> & co");
    EXPECT_EQ(in.data.ReadProperty("Computed"), "made");
}

TEST(XmlDataRecords, SavedTextsOpenWithTheDeclarationAndIndentTwoBlanks) {
    XmlWriter writer;
    writer.StartElement("Inventory");
    writer.StartElement("Item");
    // The temporary writes into whichever element is open on the writer at that moment, here Item.
    XmlDataWriter(writer).WriteProperty("Id", 3);
    writer.EndElement();
    writer.EndElement();
    // The whole text is compared, so any change to the layout, even a blank before "/>", fails
    // here.
    EXPECT_EQ(writer.ToString(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                 "<Inventory>\n"
                                 "  <Item>\n"
                                 "    <Property Key=\"Id\" Value=\"3\" />\n"
                                 "  </Item>\n"
                                 "</Inventory>\n");
}

TEST(XmlDataRecords, OddPropertiesReadAsTheGameExpects) {
    RecordReader in(R"(<Item>
        <Property Key="Size" Value="1" />
        <!-- a remark between fields -->
        <Property Value="no key" />
        <Property Key="" Value="empty key" />
        <Property Key="Size" Value="2" />
        <Property Key="Bare" />
        <Property Key="Word" Value="abc" />
        <Property Key="size" Value="9" />
        <Next />
        <Property Key="After" Value="1" />
      </Item>)");
    // The second of two like keys wins, keys are case-sensitive, keyless ones are dropped.
    int size = 0;
    EXPECT_TRUE(in.data.ReadProperty("Size", size));
    EXPECT_EQ(size, 2);
    // The lower-case key is a separate entry, so its 9 did not replace the 2 stored under "Size".
    EXPECT_EQ(in.data.ReadProperty("size"), "9");
    EXPECT_EQ(in.data.ReadProperty(""), std::nullopt);
    // The run ends at the first other element, where the reader is left.
    EXPECT_TRUE(in.reader.IsStartElement("Next"));
    EXPECT_EQ(in.data.ReadProperty("After"), std::nullopt);

    // A key without a value: no text, but present; the typed reads fail.
    std::optional<std::string> bare = "old";
    // The result says whether the key is there, and the variable whether it had a value. The form
    // that returns the text gives nothing in both cases and can't tell a bare key from a missing
    // one.
    EXPECT_TRUE(in.data.ReadProperty("Bare", bare));
    EXPECT_EQ(bare, std::nullopt);
    EXPECT_EQ(in.data.ReadProperty("Bare"), std::nullopt);
    bool flag = true;
    EXPECT_FALSE(in.data.ReadProperty("Bare", flag));

    // Missing and unparsable keys overwrite the variable with the neutral value.
    float number = 7;
    // The variables start at 7, so the 0 afterwards shows that a failed read writes to them. A
    // caller that wants its own default has to set it after the call.
    EXPECT_FALSE(in.data.ReadProperty("Missing", number));
    EXPECT_EQ(number, 0);
    int whole = 7;
    EXPECT_FALSE(in.data.ReadProperty("Word", whole));
    EXPECT_EQ(whole, 0);

    // The callback form runs only for a present key.
    int calls = 0;
    std::optional<std::string> seen;
    in.data.ReadProperty("Word", [&](const std::optional<std::string>& v) {
        ++calls;
        seen = v;
    });
    in.data.ReadProperty("Missing", [&](const std::optional<std::string>&) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "abc");
}

TEST(XmlDataRecords, RecordsSavedUnderEitherDecimalMarkReadAlike) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // With both marks present the last one is the decimal mark and the other groups digits:
    // "1.234,5" gives 1234.5. A single mark is taken as decimal, so "1,5" is 1.5, while a repeated
    // one can only group, so "1.234.567" is 1234567. A comma on both sides of the point fits
    // neither reading and is refused.
    const Case cases[] = {
        {"1.5", 1.5f},
        {"1,5", 1.5f},
        {" -0,25 ", -0.25f},
        {"1,234.5", 1234.5f},
        {"1.234,5", 1234.5f},
        {"1.234.567", 1234567.f},
        {"3", 3.f},
        {"2.5e3", 2500.f},
        {"1,2,3.4,5", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1.5x", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xml_values::ParsePropertyFloat(c.text), c.value) << c.text;
    }
    // Written with a point, at most seven significant digits.
    EXPECT_EQ(xml_values::FormatPropertyFloat(0.1f), "0.1");
    // No grouping mark is written, which would make the text ambiguous when read back.
    EXPECT_EQ(xml_values::FormatPropertyFloat(1234.5f), "1234.5");
    EXPECT_EQ(xml_values::FormatPropertyFloat(1.f / 3.f), "0.3333333");
}

TEST(XmlDataRecords, BooleansIntegersAndDates) {
    struct BoolCase {
        const char* text;
        std::optional<bool> value;
    };
    // Case and surrounding blanks don't matter, but only the two words count; "1" and "yes" are no
    // booleans.
    for (const BoolCase& c :
         {BoolCase{"True", true}, BoolCase{"TRUE", true}, BoolCase{" false ", false},
          BoolCase{"yes", std::nullopt}, BoolCase{"1", std::nullopt}}) {
        EXPECT_EQ(xml_values::ParseBool(c.text), c.value) << c.text;
    }
    struct IntCase {
        const char* text;
        std::optional<int> value;
    };
    // One sign is allowed, and a number too large for int gives nothing instead of wrapping round.
    for (const IntCase& c : {IntCase{" +12 ", 12}, IntCase{"-7", -7}, IntCase{"1.0", std::nullopt},
                             IntCase{"99999999999", std::nullopt}, IntCase{"+-1", std::nullopt}}) {
        EXPECT_EQ(xml_values::ParseInt(c.text), c.value) << c.text;
    }
    // Blanks around the parts are ignored, and so is anything after a third slash, here a time of
    // day.
    EXPECT_EQ(xml_values::ParseDate(" 2019 / 12 / 24 /13:00"),
              (Date{year{2019}, December, day{24}}));
    EXPECT_EQ(xml_values::ParseDate("2020/2/29"), (Date{year{2020}, February, day{29}}));
    // Each date must exist in the calendar: 29 February passes for 2020, a leap year, while 30
    // February fails. Unlike the number and boolean parsers, this one throws instead of returning
    // nothing.
    for (const char* bad : {"2019/12", "2019/13/01", "2019/02/30", "a/b/c", "0/1/1", ""}) {
        EXPECT_THROW(xml_values::ParseDate(bad), XmlError) << bad;
    }
    // A date property that is there but no date is an error for the caller.
    RecordReader in(R"(<Item><Property Key="When" Value="2019/12" /></Item>)");
    Date when{};
    EXPECT_THROW(in.data.ReadProperty("When", when), XmlError);
    // A missing date is no error: the call returns false and sets the variable to the zero date.
    EXPECT_FALSE(in.data.ReadProperty("Other", when));
    EXPECT_EQ(when, kZeroDate);
}

TEST(XmlExtensions, ElementsReadInOrderAndRefuseAnotherName) {
    XmlReader reader(R"(<Root>
        <Name>Nuppi</Name>
        <Other />
        <Length>7.5</Length>
        <Bad>x</Bad>
      </Root>)");
    reader.Enter();
    EXPECT_EQ(XmlExtensions::ReadElement(reader, "Name"), "Nuppi");
    // An empty element of any name reads as nothing and is passed.
    EXPECT_EQ(XmlExtensions::ReadSingle(reader, "Expected"), 0.f);
    // Reading 7.5 here proves that the empty element before it was passed, although its name did
    // not match.
    EXPECT_EQ(XmlExtensions::ReadSingle(reader, "Length"), 7.5f);
    // A non-empty element of another name fails, and leaves the reader on it.
    EXPECT_THROW(XmlExtensions::ReadElement(reader, "Good"), XmlError);
    EXPECT_TRUE(reader.IsStartElement("Bad"));
    // The failed read did not move on, so the element has to be skipped by hand before the end of
    // the root can be read.
    reader.Skip();
    reader.ReadEndElement();

    XmlReader nested("<Root><Name>a<b/></Name></Root>");
    nested.Enter();
    // An element read as text may not contain another element.
    EXPECT_THROW(XmlExtensions::ReadElement(nested, "Name"), XmlError);
    // The constructor already throws, so broken nesting is found before anything is read.
    EXPECT_THROW(XmlReader("<Root><Open></Root>"), XmlError);
}

TEST(XmlExtensions, EnumerationsAndTypedElements) {
    XmlReader reader(R"(<R>
        <T>EndDay</T><T>startday</T><T/><T>StartDay</T>
        <O>Greater</O><O>less</O><O>Less</O>
        <I> 12 </I><I>x</I><B>TRUE</B><B>no</B><D/><D>2019/12/24</D>
      </R>)");
    reader.Enter();
    // Names are matched by exact case. "startday" and the empty element both fall back to EndDay
    // without an error, so only the fourth gives StartDay.
    for (EvaluationTrigger expected : {EvaluationTrigger::EndDay, EvaluationTrigger::EndDay,
                                       EvaluationTrigger::EndDay, EvaluationTrigger::StartDay}) {
        EXPECT_EQ(XmlExtensions::ReadEvaluationTrigger(reader, "T"), expected);
    }
    // The same holds for operators: lower-case "less" is not recognised and reads as Equals.
    for (ExpressionOp expected :
         {ExpressionOp::Greater, ExpressionOp::Equals, ExpressionOp::Less}) {
        EXPECT_EQ(XmlExtensions::ReadExpressionOperator(reader, "O"), expected);
    }
    EXPECT_EQ(XmlExtensions::ReadInt32(reader, "I"), 12);
    // Text that is no number gives 0, and "no" below gives false; neither throws.
    EXPECT_EQ(XmlExtensions::ReadInt32(reader, "I"), 0);
    EXPECT_TRUE(XmlExtensions::ReadBoolean(reader, "B"));
    EXPECT_FALSE(XmlExtensions::ReadBoolean(reader, "B"));
    EXPECT_EQ(XmlExtensions::ReadDate(reader, "D"), kZeroDate);
    EXPECT_EQ(XmlExtensions::ReadDate(reader, "D"), (Date{year{2019}, December, day{24}}));
    // Succeeds only if each read above took exactly one element, leaving the reader at the end of
    // the root.
    reader.ReadEndElement();
}

TEST(XmlExtensions, WrittenElementsReadBackExactly) {
    // The last three are the hard ones: a large power of ten, the smallest normal float, and
    // 16777215, whose eight digits would be lost in the seven-digit form used for properties.
    const float floats[] = {0.1f, 7.5f, -3.f, 1e20f, 1.17549435e-38f, 16777215.f};
    XmlWriter writer;
    // The function passed in writes the children between the start and end tags; the empty braces
    // at the end mean no attributes.
    XmlExtensions::WriteElement(
        writer, "R",
        [&] {
            for (float f : floats) {
                XmlExtensions::WriteElement(writer, "F", f);
            }
            XmlExtensions::WriteElement(writer, "F", INFINITY);
            XmlExtensions::WriteElement(writer, "F", NAN);
            XmlExtensions::WriteElement(writer, "S", "a<b");
            // A missing text is written as an empty element and reads back as "", so the
            // difference between missing and empty is lost on the way.
            XmlExtensions::WriteElement(writer, "S", std::optional<std::string>());
            XmlExtensions::WriteElement(writer, "T", EvaluationTrigger::StartDay);
            // A value without a name is written as its number.
            XmlExtensions::WriteElement(writer, "T", static_cast<EvaluationTrigger>(5));
            XmlExtensions::WriteElement(writer, "B", true);
            // With no content function, only the two attributes are written and the element closes
            // itself.
            XmlExtensions::WriteElement(writer, "E", {}, {{"Key", "k"}, {"Value", "v"}});
        },
        {});
    std::string text = writer.ToString();
    EXPECT_NE(text.find("<F>INF</F>"), std::string::npos) << text;
    EXPECT_NE(text.find("<F>NaN</F>"), std::string::npos);
    EXPECT_NE(text.find("<S />"), std::string::npos);
    EXPECT_NE(text.find("<T>5</T>"), std::string::npos);
    EXPECT_NE(text.find("<B>true</B>"), std::string::npos);
    EXPECT_NE(text.find(R"(<E Key="k" Value="v" />)"), std::string::npos);

    XmlReader reader(text);
    reader.Enter();
    for (float f : floats) {
        // Compared exactly, not within a margin: the written digits must lead back to the same
        // float.
        EXPECT_EQ(XmlExtensions::ReadSingle(reader, "F"), f);
    }
    EXPECT_EQ(XmlExtensions::ReadSingle(reader, "F"), INFINITY);
    // NaN is not equal to itself, so an equality check would fail even on a correct read.
    EXPECT_TRUE(std::isnan(XmlExtensions::ReadSingle(reader, "F")));
    EXPECT_EQ(XmlExtensions::ReadElement(reader, "S"), "a<b");
    EXPECT_EQ(XmlExtensions::ReadElement(reader, "S"), "");
    EXPECT_EQ(XmlExtensions::ReadEvaluationTrigger(reader, "T"), EvaluationTrigger::StartDay);
}

TEST(XmlExtensions, TheStandardFloatFormTakesOnlyTheDecimalPoint) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // "7,5" is refused here although the property form takes it as 7.5. Blanks and line breaks
    // around the number are allowed, and infinity is known only in capitals.
    for (const Case& c :
         {Case{"7.5", 7.5f}, Case{" 0.1\n", 0.1f}, Case{"+2", 2.f}, Case{"-INF", -INFINITY},
          Case{"7,5", std::nullopt}, Case{"inf", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(xml_values::ParseFloat(c.text), c.value) << c.text;
    }
}

} // namespace
} // namespace nuppi
