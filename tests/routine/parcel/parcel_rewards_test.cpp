// What each kind of reward becomes: the owned item, and the model that the close-up shows.
#include "foundation/util/brand_colors.h"
#include "parcel_fixture.h"
#include "routine/parcel/parcel_rewards.h"
#include "state/unlocks/unlock_manager.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace nuppi::test {
namespace {

struct KindCase {
    const char* name;
    // A std::function, so a case may return a pointer to its own record class and have it
    // converted to the base pointer.
    std::function<UnlockItemPtr()> reward;
    const char* itemType;
    // The item's own field, as its text form shows it.
    std::function<bool(const InventoryItem&)> check;
};

// Needs no world or game state, because an item is built from the record's fields alone.
class ParcelRewardKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(ParcelRewardKinds, BuildTheOwnedItemOfTheirKind) {
    const KindCase& c = GetParam();
    InventoryItemPtr item = parcel_rewards::BuildItem(*c.reward());
    // The record lives only until the end of this statement, so the checks below read what the
    // item holds itself. A null must stop the test, as the next lines dereference the item.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->TypeName(), c.itemType);
    EXPECT_TRUE(c.check(*item));
}

// R has to be named by the caller, as it can't be deduced from a lambda. The kind is not set here,
// so each case relies on the one its class starts with.
template <class R>
std::shared_ptr<R> Reward(std::function<void(R&)> set) {
    auto r = std::make_shared<R>();
    // Set before the caller's function runs, so a case may replace it. The path is only compared,
    // in the clothing case, and need not name a real model.
    r->Resource = "Models/Items/Any";
    set(*r);
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ParcelRewardKinds,
    ::testing::Values(
        KindCase{"Clothing",
                 [] {
                     return Reward<UnlockClothing>(
                         [](auto& r) { r.SlotType = ClothingItemSlotType::Back; });
                 },
                 "ClothingItem",
                 [](const InventoryItem& i) {
                     auto& c = static_cast<const ClothingItem&>(i);
                     // Checks the path as well as the slot: a garment's item must keep the
                     // Resource of its reward.
                     return c.SlotType == ClothingItemSlotType::Back &&
                            c.Resource == "Models/Items/Any";
                 }},
        KindCase{"BathToy",
                 [] { return Reward<UnlockBathToy>([](auto& r) { r.Prefab = "Boat"; }); },
                 "BathToyItem",
                 [](const InventoryItem& i) {
                     return static_cast<const BathToyItem&>(i).Prefab == "Boat";
                 }},
        KindCase{"BubbleBath",
                 [] {
                     return Reward<UnlockBubbleBath>(
                         [](auto& r) { r.Color = BubbleBathColor::Red; });
                 },
                 "BubbleBathItem",
                 [](const InventoryItem& i) {
                     // Bath toys and bubble baths share the kind Bath and are told apart by class.
                     // The bubble bath must also be marked as consumable, as the treat is further
                     // down.
                     return static_cast<const BubbleBathItem&>(i).Color == BubbleBathColor::Red &&
                            i.Consumable;
                 }},
        KindCase{"Treat",
                 [] {
                     return Reward<UnlockTofferToy>([](auto& r) {
                         r.TofferToyType = TofferToyType::Treat;
                         // Plain text to BuildItem, which must pass it on to the item unchanged.
                         r.TofferToyMaterial = "NONE";
                     });
                 },
                 "TofferToyItem",
                 [](const InventoryItem& i) {
                     auto& toy = static_cast<const TofferToyItem&>(i);
                     return toy.TofferToyType() == TofferToyType::Treat && i.Consumable &&
                            toy.TofferToyMaterial == "NONE";
                 }},
        KindCase{
            "Fish",
            [] {
                return Reward<UnlockFishItem>([](auto& r) { r.FishItemType = FishItemType::Tank; });
            },
            "FishActivityItem",
            [](const InventoryItem& i) {
                return static_cast<const FishActivityItem&>(i).FishItemType == FishItemType::Tank;
            }},
        KindCase{
            "Toy",
            [] { return Reward<UnlockToy>([](auto& r) { r.ToyItemType = ToyItemType::Blocks; }); },
            "ToyItem",
            [](const InventoryItem& i) {
                return static_cast<const ToyItem&>(i).ToyItemType == ToyItemType::Blocks;
            }},
        KindCase{"Edible", [] { return Reward<UnlockEdible>([](auto& r) { r.Name = "Banana"; }); },
                 "EdibleItem",
                 [](const InventoryItem& i) {
                     return static_cast<const EdibleItem&>(i).Name == "Banana";
                 }},
        KindCase{"Seed", [] { return Reward<UnlockSeed>([](auto& r) { r.SeedType = "Tulip"; }); },
                 "SeedItem",
                 [](const InventoryItem& i) {
                     return static_cast<const SeedItem&>(i).SeedType == "Tulip";
                 }}),
    [](const auto& p) { return std::string(p.param.name); });

// Rewards whose kind has no case for their record: an unknown kind, a bath reward of neither bath
// class, and records whose kind, read from the saved queue apart from their class, names another
// class (a spoiled entry, never to be read as a record it is not).
struct NoCase {
    const char* name;
    std::function<UnlockItemPtr()> reward;
};

class ParcelRewardsWithoutACase : public ::testing::TestWithParam<NoCase> {};

// Null is the agreed answer for a record without a case, not an exception or a half-filled item.
// The crate's tests use two of these mismatches and expect the reward to be logged and dropped.
TEST_P(ParcelRewardsWithoutACase, BuildNothing) {
    EXPECT_EQ(parcel_rewards::BuildItem(*GetParam().reward()), nullptr);
}

template <class R>
UnlockItemPtr OfKind(ItemType kind) {
    auto r = std::make_shared<R>();
    // Replaces the kind that the class gave itself and leaves the other fields alone, as in a
    // saved entry whose kind and class disagree.
    r->ItemType = kind;
    return r;
}

// The first two rows have a kind without any case. The others take each kind from the table above
// once, with a record of a foreign class: a seed marked as Fish must give null, not a fish item. A
// new kind needs a row in both tables.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ParcelRewardsWithoutACase,
    ::testing::Values(
        NoCase{"Unknown", [] { return OfKind<UnlockToy>(ItemType::Unknown); }},
        NoCase{"BeyondTheLast", [] { return OfKind<UnlockToy>(static_cast<ItemType>(9)); }},
        NoCase{"BathOfNeitherClass", [] { return OfKind<UnlockEdible>(ItemType::Bath); }},
        NoCase{"ToyAsClothing", [] { return OfKind<UnlockToy>(ItemType::Clothing); }},
        NoCase{"EdibleAsTofferToy", [] { return OfKind<UnlockEdible>(ItemType::TofferToy); }},
        NoCase{"SeedAsFish", [] { return OfKind<UnlockSeed>(ItemType::Fish); }},
        NoCase{"ClothingAsToy", [] { return OfKind<UnlockClothing>(ItemType::Toy); }},
        NoCase{"FishAsEdible", [] { return OfKind<UnlockFishItem>(ItemType::Edible); }},
        NoCase{"ToyAsSeed", [] { return OfKind<UnlockToy>(ItemType::Seed); }}),
    [](const auto& p) { return std::string(p.param.name); });

using ParcelRewardModels = ParcelTest;

// What a model draws: plain meshes where they stand, skinned ones in their bind pose.
Bounds Drawn(SceneObject& model) {
    // Starts empty and stays so for a model without renderers, which is why the callers check for
    // that before they use its centre or size.
    Bounds all;
    // The true takes in inactive children too, so parts that are hidden for now count towards the
    // size.
    for (Renderer* r : model.GetComponentsInChildren<Renderer>(true)) {
        auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r);
        // For a skinned mesh the mesh's own box is moved by its object's matrix. The pose of the
        // bones then has no influence on the result.
        all.Encapsulate(skinned
                            ? skinned->mesh->bounds().Transformed(skinned->object().localToWorld())
                            : r->bounds());
    }
    return all;
}

TEST_F(ParcelRewardModels, AModelIsCentredOnItsOriginWhateverItsFileStandsOn) {
    // The kite's file stands on the floor; a garment's hangs where it sits on Nuppi.
    for (const char* path : {"Models/Items/Toy/Kite", "Models/Characters/Garments/WoollyHat"}) {
        SceneObject* model = parcel_rewards::CreateModel(*world, path);
        ASSERT_NE(model, nullptr) << path;
        const Bounds all = Drawn(*model);
        ASSERT_FALSE(all.empty) << path;
        // Compares in world space with the model's own position, so the check would also hold for
        // a model that is not placed at the world's origin.
        EXPECT_NEAR(glm::length(all.center() - model->position()), 0.f, 1e-3f) << path;
    }
    // A path without a model gives null and not an empty object. The crate depends on this to drop
    // a reward whose model cannot be loaded.
    EXPECT_EQ(parcel_rewards::CreateModel(*world, "Models/Items/Toy/NoSuchToy"), nullptr);
    EXPECT_EQ(parcel_rewards::CreateModel(*world, ""), nullptr);
}

TEST_F(ParcelRewardModels, ABubbleBathIsTintedByItsColourAndADogToyTakesItsMaterial) {
    // The record names no Resource, since DressModel works on a model that already exists and
    // needs just the colour from it. The same goes for the ball and its material.
    auto bath = std::make_shared<UnlockBubbleBath>();
    bath->Color = BubbleBathColor::Green;
    SceneObject* bottle = parcel_rewards::CreateModel(*world, "Models/Items/Bath/BubbleBathWhite");
    ASSERT_NE(bottle, nullptr);
    parcel_rewards::DressModel(*bath, *bottle);
    auto* renderer = bottle->GetComponentInChildren<MeshRenderer>(true);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->materials().front()->color, BrandColors::Green);

    auto ball = std::make_shared<UnlockTofferToy>();
    ball->TofferToyMaterial = "Materials/Items/BallRed";
    SceneObject* toy = parcel_rewards::CreateModel(*world, "Models/Items/TofferToy/Ball");
    ASSERT_NE(toy, nullptr);
    parcel_rewards::DressModel(*ball, *toy);
    // Compared with what a second load of the same path returns, so the toy must carry the loaded
    // material itself and not a tinted copy.
    EXPECT_EQ(toy->GetComponentInChildren<MeshRenderer>(true)->sharedMaterial(),
              Resources::Load<Material>("Materials/Items/BallRed"));
}

// A seed packet's paper takes its seed's colour and its picture, the child named like the seed,
// is shown; a seed of no listed kind is white.
TEST_F(ParcelRewardModels, ASeedPacketIsTintedByItsSeed) {
    // Model and seed are separate so that the last case can put a seed without a listed colour,
    // Pumpkin, into the Carrot packet and expect white.
    struct Case {
        const char* model;
        const char* seed;
        Color tint;
    };
    for (const Case& c : {Case{"Carrot", "Carrot", BrandColors::Orange},
                          Case{"Sunflower", "Sunflower", BrandColors::Blue},
                          Case{"Tulip", "Tulip", BrandColors::Red},
                          Case{"Carrot", "Pumpkin", BrandColors::White}}) {
        SCOPED_TRACE(c.seed);
        SceneObject* packet =
            parcel_rewards::CreateModel(*world, std::string("Models/Items/Seed/") + c.model);
        ASSERT_NE(packet, nullptr);
        auto* paper = packet->GetComponentInChildren<SkinnedMeshRenderer>(true);
        ASSERT_NE(paper, nullptr);
        // At least two materials are needed, the paper at 0 and the fold at 1. The test stops here
        // because the next line indexes the second.
        ASSERT_GT(paper->materials().size(), 1u);
        // Kept by value before the packet is dressed, since a reference would change along with
        // the material and the later comparison would always hold.
        const Color fold = paper->materials()[1]->color;
        auto seed = std::make_shared<UnlockSeed>();
        seed->SeedType = c.seed;
        parcel_rewards::DressModel(*seed, *packet);
        EXPECT_EQ(paper->materials().front()->color, c.tint);
        // Only the paper: the fold and the picture keep their own colours.
        EXPECT_EQ(paper->materials()[1]->color, fold);
        // Pumpkin is skipped: a Carrot packet can't be expected to have a child of that name, so
        // there is no picture to look for.
        if (std::string(c.model) == c.seed) {
            SceneObject* picture = packet->FindDeep(c.seed);
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(picture->activeSelf());
        }
        world->DestroyImmediate(*packet);
    }
}

// Every reward Uncle Wimble can send becomes an item and a model of about a unit's size once
// scaled, so none is dropped at the crate and each fills the close-up alike.
TEST_F(ParcelRewardModels, EveryRewardOfTheScriptsBecomesAnItemAndAModelOfAboutOneUnit) {
    int rewards = 0;
    for (const UnlockScript& script : UnlockManager::Instance().scripts()) {
        for (const ScriptExpressionPtr& expression : script.Expressions) {
            // Scripts may hold other expressions than rewards; the cast gives null for those and
            // they are passed over.
            const auto* reward = dynamic_cast<const UnlockItemExpression*>(expression.get());
            if (reward == nullptr) {
                continue;
            }
            ++rewards;
            const std::string what = script.ToString() + ": " + reward->ToString();
            EXPECT_NE(parcel_rewards::BuildItem(*reward), nullptr) << what;
            SceneObject* model = parcel_rewards::CreateModel(*world, reward->Resource.value_or(""));
            ASSERT_NE(model, nullptr) << what;
            parcel_rewards::DressModel(*reward, *model);
            const Bounds all = Drawn(*model);
            ASSERT_FALSE(all.empty) << what;
            // The file's size alone says little, as the reward's own factor applies on top. A
            // model 1.2 units high with a factor of 0.9 counts as 1.08 and lies between the limits
            // of 0.5 and 2.
            const Vec3 size = all.size() * reward->ScaleFactor;
            const float largest = std::max({size.x, size.y, size.z});
            EXPECT_GT(largest, 0.5f) << what;
            EXPECT_LT(largest, 2.f) << what;
            // Removes the model at once, so the models of all scripts don't pile up in the world
            // during the loop.
            world->DestroyImmediate(*model);
        }
    }
    // Without this the test would pass with no scripts loaded, since the loops would then check
    // nothing.
    EXPECT_GT(rewards, 0);
}

} // namespace
} // namespace nuppi::test
