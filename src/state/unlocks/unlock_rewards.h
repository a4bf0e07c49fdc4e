// The parcel rewards: script steps that, when a script reaches them, put a copy of themselves
// into the unlock manager's queue, unless (for foods, seeds, treats and bubble baths) the player
// already owns or is waiting for such a thing. The parcel crate takes them out one per opening.
#pragma once

#include "state/items/item_types.h"
#include "state/unlocks/script_expressions.h"

#include <memory>

namespace nuppi {

// The common part of a reward. It stays abstract because Clone is pure virtual; the kinds below
// get their Clone from UnlockItemOf and hand a fixed item kind to the constructor, so a new reward
// knows its kind before Deserialize fills in the rest.
class UnlockItemExpression : public ScriptExpression {
public:
    explicit UnlockItemExpression(nuppi::ItemType type) : ItemType(type) {}
    bool Evaluate(UnlockManager& manager) override;
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    // A separate reward with the same fields.
    virtual std::shared_ptr<UnlockItemExpression> Clone() const = 0;

    // The field has the same name as its enum and hides it inside the class, so the type has to be
    // written with nuppi:: in front. ToyItemType, FishItemType and TofferToyType below follow the
    // same rule.
    nuppi::ItemType ItemType;
    // Unset and set to an empty string are two different states for the optional fields, so test
    // them before reading.
    std::optional<std::string> Resource;
    int Priority = 5;
    float ScaleFactor = 1.f;
    std::optional<std::string> VoiceOver;
};

using UnlockItemPtr = std::shared_ptr<UnlockItemExpression>;

// Derived must be the very class that inherits from this template, as in UnlockToy :
// UnlockItemOf<UnlockToy>, because Clone casts to it without a check.
template <class Derived>
class UnlockItemOf : public UnlockItemExpression {
public:
    using UnlockItemExpression::UnlockItemExpression;
    // Copies through Derived's copy constructor, so a field added to a kind is cloned without any
    // change here. Cloning an UnlockSeed gives a second UnlockSeed with its own SeedType. A class
    // derived further from one of the kinds would come out as that kind, losing its extra part,
    // unless it overrides Clone again.
    UnlockItemPtr Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }

private:
    // Only the item kind itself derives from its own base.
    UnlockItemOf() = default;
    friend Derived;
};

class UnlockToy : public UnlockItemOf<UnlockToy> {
public:
    UnlockToy() : UnlockItemOf(nuppi::ItemType::Toy) {}
    std::string TypeName() const override { return "UnlockToy"; }
    // Each kind adds a field of its own and so overrides writing and reading together; a new field
    // that only one of the two handles would not survive a round trip.
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    nuppi::ToyItemType ToyItemType = nuppi::ToyItemType::Kite;
};

class UnlockEdible : public UnlockItemOf<UnlockEdible> {
public:
    UnlockEdible() : UnlockItemOf(nuppi::ItemType::Edible) {}
    std::string TypeName() const override { return "UnlockEdible"; }
    // Kinds without an Evaluate of their own, such as toys and clothing, run the base one.
    bool Evaluate(UnlockManager& manager) override;
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    std::optional<std::string> Name;
};

class UnlockBathToy : public UnlockItemOf<UnlockBathToy> {
public:
    // UnlockBubbleBath passes the same Bath kind, so ItemType alone cannot tell the two apart;
    // TypeName or the class itself can.
    UnlockBathToy() : UnlockItemOf(nuppi::ItemType::Bath) {}
    std::string TypeName() const override { return "UnlockBathToy"; }
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    std::optional<std::string> Prefab;
};

class UnlockSeed : public UnlockItemOf<UnlockSeed> {
public:
    UnlockSeed() : UnlockItemOf(nuppi::ItemType::Seed) {}
    std::string TypeName() const override { return "UnlockSeed"; }
    bool Evaluate(UnlockManager& manager) override;
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    std::optional<std::string> SeedType;
};

class UnlockClothing : public UnlockItemOf<UnlockClothing> {
public:
    UnlockClothing() : UnlockItemOf(nuppi::ItemType::Clothing) {}
    std::string TypeName() const override { return "UnlockClothing"; }
    std::string ToString() const override;
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    ClothingItemSlotType SlotType = ClothingItemSlotType::Head;
};

class UnlockFishItem : public UnlockItemOf<UnlockFishItem> {
public:
    UnlockFishItem() : UnlockItemOf(nuppi::ItemType::Fish) {}
    std::string TypeName() const override { return "UnlockFishItem"; }
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    nuppi::FishItemType FishItemType = nuppi::FishItemType::Fish;
};

class UnlockTofferToy : public UnlockItemOf<UnlockTofferToy> {
public:
    UnlockTofferToy() : UnlockItemOf(nuppi::ItemType::TofferToy) {}
    std::string TypeName() const override { return "UnlockTofferToy"; }
    bool Evaluate(UnlockManager& manager) override;
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    nuppi::TofferToyType TofferToyType = nuppi::TofferToyType::Ball;
    std::optional<std::string> TofferToyMaterial;
};

class UnlockBubbleBath : public UnlockItemOf<UnlockBubbleBath> {
public:
    UnlockBubbleBath() : UnlockItemOf(nuppi::ItemType::Bath) {}
    std::string TypeName() const override { return "UnlockBubbleBath"; }
    bool Evaluate(UnlockManager& manager) override;
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    BubbleBathColor Color = BubbleBathColor::White;
};

} // namespace nuppi
