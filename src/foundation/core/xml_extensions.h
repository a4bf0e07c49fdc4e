// The game's XML: a reader that walks a parsed document element by element and a writer that
// builds one, with the shared settings both use (comments and blank space between elements do not
// count; saved texts open with a UTF-8 declaration, indent two blanks a level and end lines with
// "\n"), and the element functions of the files read and written in a fixed element order (the
// game configuration, the voice-over list, the tutorial flags, the unlock scripts).
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nuppi {

// Malformed XML, or an element where another was expected. The message says what and where.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A calendar date at midnight. The zero date is 1 January of year 1.
using Date = std::chrono::year_month_day;
constexpr Date kZeroDate{std::chrono::year{1}, std::chrono::January, std::chrono::day{1}};

// When an unlock script runs, and how its conditions compare.
enum class EvaluationTrigger { StartDay = 0, EndDay = 1 };
enum class ExpressionOp { Equals = 0, Greater = 1, Less = 2 };

// A forward-only position in a parsed document: on a node (an element or text), or at the end of
// the element it was entered into.
class XmlReader {
public:
    // Parses a whole text with the shared reader settings; XmlError when it is not well-formed.
    explicit XmlReader(std::string_view text);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // At the end of the element entered last (or of the document).
    bool AtEnd() const;
    // On an element (of this name, when one is given).
    bool IsStartElement() const;
    bool IsStartElement(std::string_view name) const;
    // On an element without children.
    bool IsEmptyElement() const;
    // The current element's name, "" when not on an element.
    std::string Name() const;
    // An attribute of the current element; nullopt when absent.
    std::optional<std::string> Attribute(std::string_view name) const;
    // The text of the current element; XmlError when it holds an element.
    std::string ElementText() const;

    // Steps into the current element, onto its first child.
    void Enter();
    // Moves past the current node, whatever it contains.
    void Skip();
    // Leaves the element entered last; XmlError when anything of it is still unread.
    void ReadEndElement();
    // What stands here, for messages: "element 'X'", "text", "the end of 'Y'".
    std::string Describe() const;

private:
    pugi::xml_document m_document;
    pugi::xml_node m_node;   // the current node, empty at an end
    pugi::xml_node m_parent; // the element entered last
};

// Builds a document element by element and gives it as a saved text.
class XmlWriter {
public:
    XmlWriter();
    ~XmlWriter();
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    void StartElement(std::string_view name);
    // An attribute of the element opened last; attributes keep the order they are written in.
    void WriteAttribute(std::string_view name, std::string_view value);
    void WriteText(std::string_view text);
    void EndElement();
    // The document with the shared writer settings: '<?xml version="1.0" encoding="utf-8"?>',
    // two blanks of indent a level, "\n" line ends. Elements still open are closed.
    std::string ToString() const;

private:
    pugi::xml_document m_document;
    std::vector<pugi::xml_node> m_open;
};

// The value forms of XML files and property records.
namespace xml_values {

// The XML standard form of a float: a decimal point, exactly the same float when read back, or
// "INF", "-INF", "NaN".
std::string FormatFloat(float value);
std::optional<float> ParseFloat(std::string_view text);
std::optional<int> ParseInt(std::string_view text);
// Case-insensitive "true" or "false", blanks around allowed.
std::optional<bool> ParseBool(std::string_view text);
// The number form of property records: written with a decimal point and up to seven significant
// digits; read with a decimal point or a decimal comma, so that records written under either number
// format read alike. When both marks appear, the last one is the decimal mark and the other groups
// digits; one mark that appears more than once groups digits.
std::string FormatPropertyFloat(float value);
std::optional<float> ParsePropertyFloat(std::string_view text);
// "2019/12/24".
std::string FormatDate(const Date& date);
// Split at every "/": year, month and day as integers (sign and blanks allowed), later parts
// ignored. XmlError when the text holds no such date.
Date ParseDate(std::string_view text);

} // namespace xml_values

struct XmlExtensions {
    // One attribute for WriteElement.
    struct Attribute {
        std::string key;
        std::string value;
    };

    // Reads one text element and moves past it. An empty element of any name gives "". Otherwise
    // XmlError when the element has another name or holds an element.
    static std::string ReadElement(XmlReader& reader, std::string_view name);
    // As ReadElement, then the XML standard form; an empty or unreadable text gives 0 or false.
    static int ReadInt32(XmlReader& reader, std::string_view name);
    static float ReadSingle(XmlReader& reader, std::string_view name);
    static bool ReadBoolean(XmlReader& reader, std::string_view name);
    // Exactly "StartDay" gives StartDay; anything else EndDay.
    static EvaluationTrigger ReadEvaluationTrigger(XmlReader& reader, std::string_view name);
    // Exactly "Greater" or "Less"; anything else Equals.
    static ExpressionOp ReadExpressionOperator(XmlReader& reader, std::string_view name);
    // The date form; an empty element gives the zero date, a text that is no date XmlError.
    static Date ReadDate(XmlReader& reader, std::string_view name);

    // Opens the element, writes the attributes in order, lets `children` write what it holds and
    // closes it (as an empty element when nothing was written inside).
    static void WriteElement(XmlWriter& writer, std::string_view name,
                             const std::function<void()>& children,
                             const std::vector<Attribute>& attributes);
    // One element holding a text; an empty text or none gives an element without content.
    static void WriteElement(XmlWriter& writer, std::string_view name,
                             const std::optional<std::string>& text);
    static void WriteElement(XmlWriter& writer, std::string_view name, std::string_view text);
    static void WriteElement(XmlWriter& writer, std::string_view name, const char* text);
    static void WriteElement(XmlWriter& writer, std::string_view name, bool value);
    static void WriteElement(XmlWriter& writer, std::string_view name, int value);
    static void WriteElement(XmlWriter& writer, std::string_view name, float value);
    // By member name; a value without a member by its number.
    static void WriteElement(XmlWriter& writer, std::string_view name, EvaluationTrigger value);
    static void WriteElement(XmlWriter& writer, std::string_view name, ExpressionOp value);
    static void WriteElement(XmlWriter& writer, std::string_view name, const Date& value);
};

} // namespace nuppi
