/*
 * Gives the steps of the unlock scripts their behaviour and their record form. Check steps read a
 * value or today's date through UnlockManager and answer whether the script may go on, while set
 * steps write a value back and answer true. The key and the Invert flag are handled once in the
 * shared base classes, so a concrete kind stores its own fields and then calls its parent. An
 * operator travels as a word and is turned back by FromString, whose error goes up through the
 * reading code to whoever loads the scripts.
 */
#include "state/unlocks/script_expressions.h"

#include "engine/core/log.h"
#include "state/unlocks/unlock_manager.h"

namespace nuppi {
namespace {

// The local starts out empty, so a property the reader leaves untouched gives an empty optional
// and not the field's earlier value.
std::optional<std::string> ReadText(IDataReader& reader, std::string_view key) {
    std::optional<std::string> value;
    reader.ReadProperty(key, value);
    return value;
}

// The stored value stands on the left: stored 5 against value 3 passes Greater and fails Less.
// Equals leaves the switch and is answered by the last line.
bool Compare(int stored, int value, ExpressionOp op) {
    switch (op) {
    case ExpressionOp::Greater:
        return stored > value;
    case ExpressionOp::Less:
        return stored < value;
    case ExpressionOp::Equals:
        break;
    }
    return stored == value;
}

template <class T>
bool Compare(const T& left, const T& right, ExpressionOp op) {
    switch (op) {
    case ExpressionOp::Greater:
        return left > right;
    case ExpressionOp::Less:
        return left < right;
    case ExpressionOp::Equals:
        break;
    }
    return left == right;
}

// The operator changes only after FromString has returned, so an unknown word throws and leaves
// the old operator in place.
void ReadOperator(IDataReader& reader, ExpressionOp& op) {
    reader.ReadProperty("Operator", [&](const std::optional<std::string>& text) {
        op = ScriptExpression::FromString(text);
    });
}

} // namespace

std::string ScriptExpression::ToString(ExpressionOp op) {
    switch (op) {
    case ExpressionOp::Greater:
        return "Greater";
    case ExpressionOp::Less:
        return "Less";
    case ExpressionOp::Equals:
        break;
    }
    return "Equals";
}

// An empty optional equals none of the three words, so it ends in the throw as well. The match is
// case-sensitive: "less" is refused.
ExpressionOp ScriptExpression::FromString(const std::optional<std::string>& text) {
    if (text == "Equals") {
        return ExpressionOp::Equals;
    }
    if (text == "Greater") {
        return ExpressionOp::Greater;
    }
    if (text == "Less") {
        return ExpressionOp::Less;
    }
    throw XmlError(fmt::format("'{}' is not an operator", text.value_or("")));
}

// A missing key is written as an empty text, so the two can't be told apart in the record.
void KeyedExpression::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("Key", KeyText());
    ScriptExpression::Serialize(writer);
}
void KeyedExpression::Deserialize(IDataReader& reader) {
    Key = ReadText(reader, "Key");
    ScriptExpression::Deserialize(reader);
}

void CheckExpression::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("Invert", Invert);
    KeyedExpression::Serialize(writer);
}
void CheckExpression::Deserialize(IDataReader& reader) {
    reader.ReadProperty("Invert", Invert);
    KeyedExpression::Deserialize(reader);
}

// Inversion comes after the comparison: stored 3, Value 5 and Less give true, which Invert turns
// into false.
bool CheckInt::Evaluate(UnlockManager& manager) {
    return InvertValue(Compare(manager.GetInt32(KeyText()), Value, Operator));
}
void CheckInt::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("Value", Value);
    writer.WriteProperty("Operator", ScriptExpression::ToString(Operator));
    CheckExpression::Serialize(writer);
}
void CheckInt::Deserialize(IDataReader& reader) {
    reader.ReadProperty("Value", Value);
    ReadOperator(reader, Operator);
    CheckExpression::Deserialize(reader);
}

// GetBoolean takes only a stored 1 as true, so with Value at true a stored 2 fails this check, and
// passes it when Invert is set.
bool CheckBool::Evaluate(UnlockManager& manager) {
    return InvertValue(manager.GetBoolean(KeyText()) == Value);
}

bool CheckString::Evaluate(UnlockManager& manager) {
    return InvertValue(manager.GetString(KeyText()) == Value.value_or(""));
}
void CheckString::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("Value", Value.value_or(""));
    CheckExpression::Serialize(writer);
}
void CheckString::Deserialize(IDataReader& reader) {
    Value = ReadText(reader, "Value");
    CheckExpression::Deserialize(reader);
}

bool CheckKeyHasValue::Evaluate(UnlockManager& manager) {
    return InvertValue(!manager.GetString(KeyText()).empty());
}

// Here the step's own date is on the left, unlike CheckInt: Greater holds while Date is still
// ahead of today, Less once it has gone by. There is no Invert for this kind.
bool CheckDate::Evaluate(UnlockManager& manager) {
    return Compare(Date, manager.Today(), Operator);
}
void CheckDate::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("Date", Date);
    writer.WriteProperty("Operator", ScriptExpression::ToString(Operator));
    ScriptExpression::Serialize(writer);
}
void CheckDate::Deserialize(IDataReader& reader) {
    reader.ReadProperty("Date", Date);
    ReadOperator(reader, Operator);
    ScriptExpression::Deserialize(reader);
}

// The end must be later than the start. Equal dates, which include the two defaults, or reversed
// ones give false before InvertValue is reached, so Invert can't turn that into true.
bool CheckDateRange::Evaluate(UnlockManager& manager) {
    if (!(EndDate > StartDate)) {
        return false;
    }
    nuppi::Date today = manager.Today();
    // Both ends count: a range from the 1st to the 3rd holds on the 1st, 2nd and 3rd.
    return InvertValue(StartDate <= today && today <= EndDate);
}
void CheckDateRange::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("StartDate", StartDate);
    writer.WriteProperty("EndDate", EndDate);
    CheckExpression::Serialize(writer);
}
void CheckDateRange::Deserialize(IDataReader& reader) {
    reader.ReadProperty("StartDate", StartDate);
    reader.ReadProperty("EndDate", EndDate);
    CheckExpression::Deserialize(reader);
}

// With Increment set, Value is ignored and a stored 4 becomes 5; otherwise Value replaces what was
// stored. The result doesn't depend on the number, so a setter never stops its script.
bool SetInt::Evaluate(UnlockManager& manager) {
    manager.Set(KeyText(), Increment ? manager.GetInt32(KeyText()) + 1 : Value);
    return true;
}
void SetInt::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("Increment", Increment);
    writer.WriteProperty("Value", Value);
    KeyedExpression::Serialize(writer);
}
void SetInt::Deserialize(IDataReader& reader) {
    reader.ReadProperty("Increment", Increment);
    reader.ReadProperty("Value", Value);
    KeyedExpression::Deserialize(reader);
}

bool SetBool::Evaluate(UnlockManager& manager) {
    manager.Set(KeyText(), Value);
    return true;
}
void SetBool::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("Value", Value);
    KeyedExpression::Serialize(writer);
}
void SetBool::Deserialize(IDataReader& reader) {
    reader.ReadProperty("Value", Value);
    KeyedExpression::Deserialize(reader);
}

bool SetString::Evaluate(UnlockManager& manager) {
    // The temporary string lives until the whole call has ended, so the view stays valid while Set
    // runs.
    manager.Set(KeyText(), std::string_view(Value.value_or("")));
    return true;
}
void SetString::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("Value", Value.value_or(""));
    KeyedExpression::Serialize(writer);
}
void SetString::Deserialize(IDataReader& reader) {
    Value = ReadText(reader, "Value");
    KeyedExpression::Deserialize(reader);
}

bool NullExpression::Evaluate(UnlockManager&) {
    log::Info("An attempt was made to Evaluate a NullExpression");
    return true;
}
// The step has no fields, so one shared instance can stand in any number of scripts.
const ScriptExpressionPtr& NullExpression::Instance() {
    static const ScriptExpressionPtr instance = std::make_shared<NullExpression>();
    return instance;
}

} // namespace nuppi
