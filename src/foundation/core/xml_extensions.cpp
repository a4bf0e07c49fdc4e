/*
 * Walks a parsed XML document forward, builds one for saving, and converts numbers, flags, names
 * and dates to and from their text forms. The reader holds a current node and the element around
 * it: Enter goes down a level, Skip goes along, and ReadEndElement goes back up once nothing is
 * left unread. The writer keeps a stack of open elements, and attributes and text go to the
 * innermost. The element functions at the end combine both with xml_values, so callers must read
 * elements in the order in which they were written.
 */
#include "foundation/core/xml_extensions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <sstream>

namespace nuppi {
namespace {

// Comments, declarations and processing instructions never count as content.
pugi::xml_node Significant(pugi::xml_node node) {
    // The test for an empty node ends the loop when the siblings run out. An empty node has none
    // of the three types and its next sibling is empty too, so without the test the loop would
    // never stop.
    while (node && node.type() != pugi::node_element && node.type() != pugi::node_pcdata &&
           node.type() != pugi::node_cdata) {
        node = node.next_sibling();
    }
    return node;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Only narrows the view, so the result is valid as long as the caller's text is. A text of blanks
// alone becomes empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has. The casts are needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A plain decimal number with a point: digits, an optional exponent, an optional sign.
std::optional<float> ParseDecimal(std::string_view text) {
    // from_chars takes no leading plus, so it is removed here. "+-5" is refused, as it would
    // otherwise read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    // Used only to look at the first character behind a minus; the minus stays in text for
    // from_chars to read.
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') {
        digits.remove_prefix(1);
    }
    // Only digits and a point may start a number ("inf" and "nan" are not the standard form).
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.')) {
        return std::nullopt;
    }
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "1.5x" stops at the x and gives nullopt. So does a number
    // too large for a float, such as "1e99".
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Both name tables are indexed by enum value when writing, so their order must follow
// EvaluationTrigger and ExpressionOp.
constexpr std::string_view kTriggerNames[] = {"StartDay", "EndDay"};
constexpr std::string_view kOperatorNames[] = {"Equals", "Greater", "Less"};

} // namespace

// --- Reader ---

XmlReader::XmlReader(std::string_view text) {
    // load_buffer parses a copy, so the caller's text may go away afterwards. The default options
    // also drop comments and text that is only blanks.
    pugi::xml_parse_result result =
        m_document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        throw XmlError(fmt::format("XML: {} at offset {}", result.description(), result.offset));
    }
    // The document node stands in as the outermost parent. It is not an element, which is how
    // ReadEndElement and Describe recognise the end of the document.
    m_parent = m_document;
    m_node = Significant(m_document.first_child());
}

XmlReader::~XmlReader() = default;

bool XmlReader::AtEnd() const {
    return !m_node;
}

bool XmlReader::IsStartElement() const {
    return m_node.type() == pugi::node_element;
}

bool XmlReader::IsStartElement(std::string_view name) const {
    return IsStartElement() && name == m_node.name();
}

bool XmlReader::IsEmptyElement() const {
    // True for both "<a/>" and "<a></a>", and also for an element holding only blanks, since the
    // parser drops those.
    return IsStartElement() && !m_node.first_child();
}

std::string XmlReader::Name() const {
    return IsStartElement() ? m_node.name() : "";
}

// An attribute that is present but empty gives "", so callers can tell it from an absent one.
std::optional<std::string> XmlReader::Attribute(std::string_view name) const {
    if (!IsStartElement()) {
        return std::nullopt;
    }
    for (pugi::xml_attribute a = m_node.first_attribute(); a; a = a.next_attribute()) {
        if (name == a.name()) {
            return std::string(a.value());
        }
    }
    return std::nullopt;
}

// Joins the text and CDATA pieces in order, so "ab" followed by a CDATA section "cd" gives "abcd".
// The reader doesn't move.
std::string XmlReader::ElementText() const {
    std::string text;
    for (pugi::xml_node c = Significant(m_node.first_child()); c;
         c = Significant(c.next_sibling())) {
        if (c.type() == pugi::node_element) {
            throw XmlError(fmt::format("XML: element '{}' holds element '{}' where only text may "
                                       "stand",
                                       m_node.name(), c.name()));
        }
        text += c.value();
    }
    return text;
}

void XmlReader::Enter() {
    if (!IsStartElement()) {
        throw XmlError(fmt::format("XML: expected an element but found {}", Describe()));
    }
    // In "<A><B/></A>", entering A puts the reader on B, Skip then leaves it at the end of A, and
    // ReadEndElement moves it past A. Entering an empty element lands at its end at once.
    m_parent = m_node;
    m_node = Significant(m_node.first_child());
}

void XmlReader::Skip() {
    // Does nothing at an end, so skipping never climbs out of the entered element; only
    // ReadEndElement does.
    if (m_node) {
        m_node = Significant(m_node.next_sibling());
    }
}

void XmlReader::ReadEndElement() {
    if (m_node) {
        throw XmlError(
            fmt::format("XML: expected the end of '{}' but found {}", m_parent.name(), Describe()));
    }
    if (m_parent.type() != pugi::node_element) {
        throw XmlError("XML: expected the end of an element but found the end of the document");
    }
    // The order matters: the new position is taken from the element being left, before m_parent
    // moves up a level.
    m_node = Significant(m_parent.next_sibling());
    m_parent = m_parent.parent();
}

std::string XmlReader::Describe() const {
    if (IsStartElement()) {
        return fmt::format("element '{}'", m_node.name());
    }
    if (m_node) {
        return "text";
    }
    // With no current node, the parent decides whether an element or the whole document has ended.
    if (m_parent.type() == pugi::node_element) {
        return fmt::format("the end of '{}'", m_parent.name());
    }
    return "the end of the document";
}

// --- Writer ---

XmlWriter::XmlWriter() {
    // Added by hand because the declaration pugixml writes for a document without one doesn't name
    // the utf-8 encoding.
    pugi::xml_node declaration = m_document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
}

XmlWriter::~XmlWriter() = default;

void XmlWriter::StartElement(std::string_view name) {
    // The first element hangs from the document itself, later ones from the innermost open
    // element. The stack holds handles to nodes that m_document owns.
    pugi::xml_node parent = m_open.empty() ? pugi::xml_node(m_document) : m_open.back();
    m_open.push_back(parent.append_child(std::string(name).c_str()));
}

void XmlWriter::WriteAttribute(std::string_view name, std::string_view value) {
    if (m_open.empty()) {
        throw XmlError("XmlWriter::WriteAttribute - no element is open");
    }
    // pugixml is given zero-terminated strings here, which a string_view doesn't promise, hence
    // the temporary copies.
    m_open.back().append_attribute(std::string(name).c_str()) = std::string(value).c_str();
}

void XmlWriter::WriteText(std::string_view text) {
    if (m_open.empty()) {
        throw XmlError("XmlWriter::WriteText - no element is open");
    }
    // An empty text adds no node, so the element is saved without content.
    if (!text.empty()) {
        m_open.back().append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
    }
}

void XmlWriter::EndElement() {
    if (m_open.empty()) {
        throw XmlError("XmlWriter::EndElement - no element is open");
    }
    // Only the stack changes, as the node joined the document in StartElement. That is why
    // ToString can save a document whose elements are still open.
    m_open.pop_back();
}

std::string XmlWriter::ToString() const {
    std::ostringstream out;
    m_document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

// --- Value forms ---

namespace xml_values {

std::string FormatFloat(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "INF" : "-INF";
    }
    // The shortest text that reads back as the same float.
    return fmt::format("{}", value);
}

// The three special names must match in exact case, unlike those of ParsePropertyFloat. They are
// tested first because ParseDecimal refuses anything that starts with a letter.
std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    if (text == "INF") {
        return INFINITY;
    }
    if (text == "-INF") {
        return -INFINITY;
    }
    if (text == "NaN") {
        return NAN;
    }
    return ParseDecimal(text);
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    // Treats the sign as ParseDecimal does: "+5" gives 5 and "+-5" gives nullopt.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, trailing characters ("12a", "1.5") and values outside the range of int all give
    // nullopt.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Ignoring case lets it read both the "true" that WriteElement writes and the "True" of property
// records. "1" and "0" are not accepted.
std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

std::string FormatPropertyFloat(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Seven digits don't always bring back the same float: 16777216 is written as "1.677722e+07"
    // and reads as 16777220. FormatFloat is the exact form.
    return fmt::format("{:.7g}", value);
}

std::optional<float> ParsePropertyFloat(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "NaN")) {
        return NAN;
    }
    if (EqualsIgnoringCase(text, "Infinity") || EqualsIgnoringCase(text, "+Infinity")) {
        return INFINITY;
    }
    if (EqualsIgnoringCase(text, "-Infinity")) {
        return -INFINITY;
    }
    size_t points = std::count(text.begin(), text.end(), '.');
    size_t commas = std::count(text.begin(), text.end(), ',');
    char decimal = 0;
    if (points > 0 && commas > 0) {
        // With both marks present the later one is the decimal: "1.234,5" and "1,234.5" both
        // become "1234.5". That mark may appear only once, so "1,234.5.6" gives nullopt.
        decimal = text.rfind('.') > text.rfind(',') ? '.' : ',';
        if ((decimal == '.' ? points : commas) != 1) {
            return std::nullopt;
        }
    } else if (points == 1) {
        // A single mark is taken as the decimal even where it could group digits, so "1,234" reads
        // as 1.234.
        decimal = '.';
    } else if (commas == 1) {
        decimal = ',';
    }
    std::string plain;
    plain.reserve(text.size());
    // Rewrites the number with a point as the decimal and drops the grouping marks. If no decimal
    // was chosen, all marks go: "1,234,567" becomes "1234567".
    for (char c : text) {
        if (c == decimal) {
            plain += '.';
        } else if (c != '.' && c != ',') {
            plain += c;
        }
    }
    return ParseDecimal(plain);
}

std::string FormatDate(const Date& date) {
    // Padded with zeros, so kZeroDate gives "0001/01/01", which ParseDate reads back as the same
    // date.
    return fmt::format("{:04}/{:02}/{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

Date ParseDate(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t slash = text.find('/', start);
        parts.push_back(
            text.substr(start, slash == std::string_view::npos ? slash : slash - start));
        // The last part runs to the end of the text and is stored before the loop ends, so even an
        // empty text gives one part and fails the count below.
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    if (parts.size() < 3) {
        throw XmlError(fmt::format("'{}' is no date: year/month/day expected", text));
    }
    auto year = ParseInt(parts[0]);
    auto month = ParseInt(parts[1]);
    auto day = ParseInt(parts[2]);
    if (!year || !month || !day) {
        throw XmlError(fmt::format("'{}' is no date: a part is not a number", text));
    }
    // Years as a calendar of record keeps them: 1 to 9999.
    constexpr int kFirstYear = 1;
    constexpr int kLastYear = 9999;
    Date date{std::chrono::year{*year}, std::chrono::month(static_cast<unsigned>(*month)),
              std::chrono::day(static_cast<unsigned>(*day))};
    // ok() rejects days that the month doesn't have, such as 2019/2/29. The tests on the plain
    // integers are separate because the casts above lose the sign.
    if (*year < kFirstYear || *year > kLastYear || *month < 1 || *day < 1 || !date.ok()) {
        throw XmlError(fmt::format("'{}' is no date of the calendar", text));
    }
    return date;
}

} // namespace xml_values

// --- Element functions ---

std::string XmlExtensions::ReadElement(XmlReader& reader, std::string_view name) {
    // This comes before the name test, so an empty element is taken and passed whatever its name.
    // At the end of an element neither test holds, and XmlError is raised.
    if (reader.IsEmptyElement()) {
        reader.Skip();
        return "";
    }
    if (!reader.IsStartElement(name)) {
        throw XmlError(
            fmt::format("XML: expected element '{}' but found {}", name, reader.Describe()));
    }
    // If the element holds another element this throws before Skip, and the reader stays where it
    // was.
    std::string text = reader.ElementText();
    reader.Skip();
    return text;
}

int XmlExtensions::ReadInt32(XmlReader& reader, std::string_view name) {
    // Only the text form is forgiving: a wrong element name still raises XmlError from
    // ReadElement, here and in the float and bool versions.
    return xml_values::ParseInt(ReadElement(reader, name)).value_or(0);
}

float XmlExtensions::ReadSingle(XmlReader& reader, std::string_view name) {
    return xml_values::ParseFloat(ReadElement(reader, name)).value_or(0.f);
}

bool XmlExtensions::ReadBoolean(XmlReader& reader, std::string_view name) {
    return xml_values::ParseBool(ReadElement(reader, name)).value_or(false);
}

EvaluationTrigger XmlExtensions::ReadEvaluationTrigger(XmlReader& reader, std::string_view name) {
    // The text is compared as it stands, without trimming, so "StartDay" with blanks around it
    // counts as EndDay.
    return ReadElement(reader, name) == "StartDay" ? EvaluationTrigger::StartDay
                                                   : EvaluationTrigger::EndDay;
}

ExpressionOp XmlExtensions::ReadExpressionOperator(XmlReader& reader, std::string_view name) {
    std::string text = ReadElement(reader, name);
    if (text == "Greater") {
        return ExpressionOp::Greater;
    }
    if (text == "Less") {
        return ExpressionOp::Less;
    }
    return ExpressionOp::Equals;
}

Date XmlExtensions::ReadDate(XmlReader& reader, std::string_view name) {
    std::string text = ReadElement(reader, name);
    // The empty case is handled here because ParseDate throws on an empty text.
    return text.empty() ? kZeroDate : xml_values::ParseDate(text);
}

void XmlExtensions::WriteElement(XmlWriter& writer, std::string_view name,
                                 const std::function<void()>& children,
                                 const std::vector<Attribute>& attributes) {
    writer.StartElement(name);
    for (const Attribute& a : attributes) {
        writer.WriteAttribute(a.key, a.value);
    }
    if (children) {
        // The callback must close each element it opens, since the EndElement below closes
        // whichever is innermost.
        children();
    }
    writer.EndElement();
}

void XmlExtensions::WriteElement(XmlWriter& writer, std::string_view name,
                                 const std::optional<std::string>& text) {
    // The explicit string_view picks the text overload; a plain std::string would fit both that
    // and the optional one and be ambiguous. The temporary lives until the call returns.
    WriteElement(writer, name, std::string_view(text ? *text : std::string()));
}

void XmlExtensions::WriteElement(XmlWriter& writer, std::string_view name, std::string_view text) {
    writer.StartElement(name);
    writer.WriteText(text);
    writer.EndElement();
}

// Without this overload a string literal would go to the bool version, because a pointer converts
// to bool more readily than to string_view. A null pointer writes an empty element.
void XmlExtensions::WriteElement(XmlWriter& writer, std::string_view name, const char* text) {
    WriteElement(writer, name, std::string_view(text ? text : ""));
}

void XmlExtensions::WriteElement(XmlWriter& writer, std::string_view name, bool value) {
    WriteElement(writer, name, std::string_view(value ? "true" : "false"));
}

void XmlExtensions::WriteElement(XmlWriter& writer, std::string_view name, int value) {
    WriteElement(writer, name, std::string_view(fmt::format("{}", value)));
}

void XmlExtensions::WriteElement(XmlWriter& writer, std::string_view name, float value) {
    // Uses the exact form, so ReadSingle gets the same float back.
    WriteElement(writer, name, std::string_view(xml_values::FormatFloat(value)));
}

void XmlExtensions::WriteElement(XmlWriter& writer, std::string_view name,
                                 EvaluationTrigger value) {
    // A negative value becomes a huge index here, so it too fails the bounds test and is written
    // as its number.
    auto index = static_cast<size_t>(value);
    WriteElement(writer, name,
                 std::string_view(index < std::size(kTriggerNames)
                                      ? std::string(kTriggerNames[index])
                                      : fmt::format("{}", static_cast<int>(value))));
}

void XmlExtensions::WriteElement(XmlWriter& writer, std::string_view name, ExpressionOp value) {
    // Written by number, a value without a name reads back as Equals, since ReadExpressionOperator
    // knows only the names.
    auto index = static_cast<size_t>(value);
    WriteElement(writer, name,
                 std::string_view(index < std::size(kOperatorNames)
                                      ? std::string(kOperatorNames[index])
                                      : fmt::format("{}", static_cast<int>(value))));
}

void XmlExtensions::WriteElement(XmlWriter& writer, std::string_view name, const Date& value) {
    // kZeroDate is written out as "0001/01/01" and not as an empty element; ReadDate turns both
    // into the zero date.
    WriteElement(writer, name, std::string_view(xml_values::FormatDate(value)));
}

} // namespace nuppi
