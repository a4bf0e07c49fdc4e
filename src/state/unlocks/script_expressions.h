// The steps of the unlock scripts: conditions on values in the settings store, setters of such
// values, and (in unlock_rewards.h) the rewards that go into the parcel queue. A script runs its
// steps in order and stops at the first that gives false. Every step writes and reads its own
// fields as a property record.
#pragma once

#include "foundation/core/data_records.h"

#include <memory>
#include <optional>
#include <string>

namespace nuppi {

class UnlockManager;

class ScriptExpression {
public:
    virtual ~ScriptExpression() = default;
    virtual std::string TypeName() const = 0;
    virtual std::string ToString() const { return TypeName(); }
    // True lets the script go on.
    virtual bool Evaluate(UnlockManager& manager) = 0;
    virtual void Serialize(IDataWriter&) const {}
    virtual void Deserialize(IDataReader&) {}

    static std::string ToString(ExpressionOp op);
    // Exactly "Equals", "Greater" or "Less"; XmlError for anything else.
    static ExpressionOp FromString(const std::optional<std::string>& text);
};

using ScriptExpressionPtr = std::shared_ptr<ScriptExpression>;

class KeyedExpression : public ScriptExpression {
public:
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    std::optional<std::string> Key;

protected:
    std::string KeyText() const { return Key.value_or(""); }
};

class CheckExpression : public KeyedExpression {
public:
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    bool InvertValue(bool value) const { return Invert ? !value : value; }
    bool Invert = false;
};

class CheckInt : public CheckExpression {
public:
    std::string TypeName() const override { return "CheckInt"; }
    bool Evaluate(UnlockManager& manager) override;
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    int Value = 0;
    ExpressionOp Operator = ExpressionOp::Equals;
};

class CheckBool : public CheckExpression {
public:
    std::string TypeName() const override { return "CheckBool"; }
    bool Evaluate(UnlockManager& manager) override;
    // Never read from the data: the condition always asks for true.
    bool Value = true;
};

class CheckString : public CheckExpression {
public:
    std::string TypeName() const override { return "CheckString"; }
    bool Evaluate(UnlockManager& manager) override;
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    std::optional<std::string> Value;
};

class CheckKeyHasValue : public CheckExpression {
public:
    std::string TypeName() const override { return "CheckKeyHasValue"; }
    bool Evaluate(UnlockManager& manager) override;
};

class CheckDate : public ScriptExpression {
public:
    std::string TypeName() const override { return "CheckDate"; }
    bool Evaluate(UnlockManager& manager) override;
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    ExpressionOp Operator = ExpressionOp::Equals;
    nuppi::Date Date = kZeroDate;
};

class CheckDateRange : public CheckExpression {
public:
    std::string TypeName() const override { return "CheckDateRange"; }
    bool Evaluate(UnlockManager& manager) override;
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    nuppi::Date StartDate = kZeroDate;
    nuppi::Date EndDate = kZeroDate;
};

class SetInt : public KeyedExpression {
public:
    std::string TypeName() const override { return "SetInt"; }
    bool Evaluate(UnlockManager& manager) override;
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    bool Increment = true;
    int Value = 0;
};

class SetBool : public KeyedExpression {
public:
    std::string TypeName() const override { return "SetBool"; }
    bool Evaluate(UnlockManager& manager) override;
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    bool Value = false;
};

class SetString : public KeyedExpression {
public:
    std::string TypeName() const override { return "SetString"; }
    bool Evaluate(UnlockManager& manager) override;
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    std::optional<std::string> Value;
};

// Stands in for a step of a kind nobody registered; lets its script go on.
class NullExpression : public ScriptExpression {
public:
    std::string TypeName() const override { return "NullExpression"; }
    bool Evaluate(UnlockManager& manager) override;
    static const ScriptExpressionPtr& Instance();
};

} // namespace nuppi
