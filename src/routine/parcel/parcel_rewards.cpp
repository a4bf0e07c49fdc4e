#include "routine/parcel/parcel_rewards.h"

#include "engine/assets/model.h"
#include "engine/assets/scene_file.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/util/brand_colors.h"

namespace nuppi::parcel_rewards {
namespace {

// The inner object that holds what the resource draws; its offset centres it.
constexpr const char* kContentsName = "Contents";

// The reward as the record class its kind names, or nullptr when it is another: the kind is read
// from the saved queue apart from the record's class, and a spoiled entry must not be taken for a
// record it is not.
template <class R>
const R* As(const UnlockItemExpression& reward) {
    return dynamic_cast<const R*>(&reward);
}

InventoryItemPtr BuildBathItem(const UnlockItemExpression& reward) {
    if (reward.TypeName() == "UnlockBathToy") {
        const auto* toy = As<UnlockBathToy>(reward);
        if (toy == nullptr) {
            return nullptr;
        }
        auto item = std::make_shared<BathToyItem>();
        item->Prefab = toy->Prefab;
        return item;
    }
    if (reward.TypeName() == "UnlockBubbleBath") {
        const auto* bubbles = As<UnlockBubbleBath>(reward);
        if (bubbles == nullptr) {
            return nullptr;
        }
        auto item = std::make_shared<BubbleBathItem>();
        item->Color = bubbles->Color;
        return item;
    }
    return nullptr;
}

// The first material of the first renderer of that kind in the model, as the model's own copy.
template <class R>
std::shared_ptr<Material> FirstMaterial(SceneObject& model) {
    R* renderer = model.GetComponentInChildren<R>(true);
    if (renderer == nullptr || renderer->materials().empty()) {
        return nullptr;
    }
    return renderer->materials().front();
}

Color BubbleBathTint(BubbleBathColor color) {
    switch (color) {
    case BubbleBathColor::Red:
        return BrandColors::Red;
    case BubbleBathColor::Green:
        return BrandColors::Green;
    case BubbleBathColor::White:
        break;
    }
    return BrandColors::White;
}

Color SeedTint(const std::string& seedType) {
    if (seedType == "Carrot") {
        return BrandColors::Orange;
    }
    if (seedType == "Sunflower") {
        return BrandColors::Blue;
    }
    if (seedType == "Tulip") {
        return BrandColors::Red;
    }
    return BrandColors::White;
}

std::string LastPart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The box around what a renderer draws with its model at rest. A skinned mesh (a garment, made
// on Nuppi's rest pose) is drawn where its bind pose lies; its own bounds stand round the whole
// skeleton, feet to ears, which would put a hat's middle at her waist.
Bounds RestBounds(const Renderer& r) {
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&r)) {
        return skinned->mesh ? skinned->mesh->bounds().Transformed(r.object().localToWorld())
                             : Bounds{};
    }
    return r.bounds();
}

// Moves the contents so that the box around everything they draw has its middle at the model's
// origin. The model stands at the origin unturned and unscaled while this runs.
void Centre(SceneObject& model, SceneObject& contents) {
    Bounds all;
    for (Renderer* r : model.GetComponentsInChildren<Renderer>(true)) {
        Bounds b = RestBounds(*r);
        if (!b.empty) {
            all.Encapsulate(b);
        }
    }
    if (!all.empty) {
        contents.SetLocalPosition(contents.localPosition() - (all.center() - model.position()));
    }
}

} // namespace

InventoryItemPtr BuildItem(const UnlockItemExpression& reward) {
    switch (reward.ItemType) {
    case ItemType::Clothing:
        if (const auto* clothing = As<UnlockClothing>(reward)) {
            auto item = std::make_shared<ClothingItem>();
            item->Resource = reward.Resource;
            item->SlotType = clothing->SlotType;
            return item;
        }
        break;
    case ItemType::Bath:
        return BuildBathItem(reward);
    case ItemType::TofferToy:
        if (const auto* toy = As<UnlockTofferToy>(reward)) {
            auto item = std::make_shared<TofferToyItem>();
            item->SetTofferToyType(toy->TofferToyType);
            item->TofferToyMaterial = toy->TofferToyMaterial;
            return item;
        }
        break;
    case ItemType::Fish:
        if (const auto* fish = As<UnlockFishItem>(reward)) {
            auto item = std::make_shared<FishActivityItem>();
            item->FishItemType = fish->FishItemType;
            return item;
        }
        break;
    case ItemType::Toy:
        if (const auto* toy = As<UnlockToy>(reward)) {
            auto item = std::make_shared<ToyItem>();
            item->ToyItemType = toy->ToyItemType;
            return item;
        }
        break;
    case ItemType::Edible:
        if (const auto* edible = As<UnlockEdible>(reward)) {
            auto item = std::make_shared<EdibleItem>();
            item->Name = edible->Name;
            return item;
        }
        break;
    case ItemType::Seed:
        if (const auto* seed = As<UnlockSeed>(reward)) {
            auto item = std::make_shared<SeedItem>();
            item->SeedType = seed->SeedType;
            return item;
        }
        break;
    case ItemType::Unknown:
        break;
    }
    return nullptr;
}

SceneObject* CreateModel(World& world, const std::string& resource) {
    if (resource.empty()) {
        return nullptr;
    }
    SceneObject* contents = nullptr;
    SceneObject* model = nullptr;
    if (auto prefab = Resources::TryLoad<Template>(resource)) {
        model = &world.CreateObject(LastPart(resource));
        contents = prefab->Instantiate(world, model);
    } else if (auto mesh = Resources::TryLoad<Model>(resource)) {
        model = &world.CreateObject(LastPart(resource));
        contents = &world.CreateObject(kContentsName, model);
        mesh->Mount(*contents);
    }
    if (model == nullptr) {
        return nullptr;
    }
    if (contents == nullptr) {
        world.DestroyImmediate(*model);
        return nullptr;
    }
    Centre(*model, *contents);
    return model;
}

void Tint(const std::vector<Ref<Renderer>>& renderers, const Color& color) {
    for (const Ref<Renderer>& r : renderers) {
        if (Renderer* renderer = r.get()) {
            for (const std::shared_ptr<Material>& m : renderer->materials()) {
                m->color = color;
            }
        }
    }
}

void DressModel(const UnlockItemExpression& reward, SceneObject& model) {
    switch (reward.ItemType) {
    case ItemType::Bath:
        if (const auto* bubbles = As<UnlockBubbleBath>(reward)) {
            if (auto m = FirstMaterial<MeshRenderer>(model)) {
                m->color = BubbleBathTint(bubbles->Color);
            }
        }
        break;
    case ItemType::TofferToy: {
        const auto* toy = As<UnlockTofferToy>(reward);
        const std::string path = toy ? toy->TofferToyMaterial.value_or("") : std::string();
        if (path.empty() || path == "NONE") {
            break;
        }
        auto material = Resources::TryLoad<Material>(path);
        MeshRenderer* renderer = model.GetComponentInChildren<MeshRenderer>(true);
        if (material == nullptr) {
            log::Warning("DeliveryCrate - The material '{}' of a dog toy is missing.", path);
        } else if (renderer != nullptr) {
            renderer->SetSharedMaterial(material);
        }
        break;
    }
    case ItemType::Seed: {
        const auto* seed = As<UnlockSeed>(reward);
        if (seed == nullptr) {
            break;
        }
        const std::string seedType = seed->SeedType.value_or("");
        if (auto m = FirstMaterial<SkinnedMeshRenderer>(model)) {
            m->color = SeedTint(seedType);
        }
        if (!seedType.empty()) {
            if (SceneObject* child = model.FindDeep(seedType)) {
                child->SetActive(true);
            }
        }
        break;
    }
    default:
        break;
    }
}

} // namespace nuppi::parcel_rewards
