// Every garment the game ships goes on Nuppi's real model: its template loads, it takes the slot
// the inventory gives its kind, and every bone of its mesh finds hers, so that it moves with her.
#include "engine/assets/model.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/render_assets.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/clothes/register.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace nuppi::test {
namespace {

using Slot = CosmeticEquipment::Slot;

class GarmentsContent : public ::testing::Test {
protected:
    void SetUp() override {
        // Added before anything is registered or loaded, so errors from those steps are collected
        // too. The text is copied into a string because the view need not outlive the call. The
        // sink holds this fixture's address, so TearDown must remove it before the fixture goes.
        m_sink = log::AddSink([this](LogLevel l, std::string_view t) {
            if (l == LogLevel::Error) {
                errors.emplace_back(t);
            }
        });
        Resources::SetRoot(NUPPI_RESOURCES);
        RegisterRenderAssets();
        Model::Register();
        RegisterPhysicsComponents();
        RegisterWorldClothesComponents();
        world.CreateScene("Test");
        SceneFiles::Install(world);
    }
    void TearDown() override { log::RemoveSink(m_sink); }

    World world;
    std::vector<std::string> errors;

private:
    int m_sink = 0;
};

TEST_F(GarmentsContent, EveryGarmentTakesItsSlotAndBindsToEveryOneOfNuppisBones) {
    SceneObject& nuppi = world.CreateObject("Nuppi");
    auto model = Resources::Load<Model>("Models/Characters/Nuppi");
    ASSERT_NE(model, nullptr);
    model->Mount(nuppi);
    auto& holder = nuppi.AddComponent<CosmeticEquipmentHolder>();

    // One wearer tries them all with no undressing between, so garments for the same slot also
    // replace one another. The order matters at the end: Backpack, FairyWings and SuperCape share
    // the back, and the last of them stays on.
    const std::vector<std::pair<std::string, Slot>> garments = {
        {"Dress", Slot::TORSO},     {"StripedJumper", Slot::TORSO},  {"RainCoat", Slot::TORSO},
        {"Dungarees", Slot::TORSO}, {"StrawHat", Slot::HEAD},        {"WoollyHat", Slot::HEAD},
        {"PartyHat", Slot::HEAD},   {"HairBow", Slot::HAIR},         {"FlowerClip", Slot::HAIR},
        {"Bunches", Slot::HAIR},    {"ScooterHelmet", Slot::HELMET}, {"SpaceHelmet", Slot::HELMET},
        {"Backpack", Slot::BACK},   {"FairyWings", Slot::BACK},      {"SuperCape", Slot::BACK}};
    for (const auto& [name, slot] : garments) {
        auto tpl =
            Resources::Load<Template>(GarmentTemplatePath("Models/Characters/Garments/" + name));
        ASSERT_NE(tpl, nullptr) << name;
        SceneObject* rail = tpl->Instantiate(world);
        auto* garment = rail->GetComponent<CosmeticEquipment>();
        ASSERT_NE(garment, nullptr) << name;
        // Compares the whole list, so a garment that claims a second slot fails as well as one
        // with the wrong slot.
        EXPECT_EQ(garment->GetSlotsUsed(), std::vector<Slot>{slot}) << name;
        CosmeticEquipment* worn = holder.EquipCosmetic(garment);
        ASSERT_NE(worn, nullptr) << name;
        auto meshes = worn->GetEquipmentizers();
        ASSERT_EQ(meshes.size(), 1u) << name;
        SkinnedMeshRenderer* mesh = meshes.front()->Mesh();
        ASSERT_NE(mesh, nullptr) << name;
        // With no bones the loop below would check nothing and the garment would pass.
        ASSERT_FALSE(mesh->bones.empty()) << name;
        for (size_t i = 0; i < mesh->bones.size(); ++i) {
            SceneObject* bone = mesh->bones[i].get();
            ASSERT_NE(bone, nullptr) << name << ": " << mesh->boneNames[i];
            // The worn garment itself hangs under Nuppi, so its own bones are also below her.
            // Asking whether the bone lies below the garment is what tells the two skeletons
            // apart.
            EXPECT_FALSE(bone->IsChildOf(worn->object()))
                << name << ": " << mesh->boneNames[i] << " is still the garment's own";
        }
        // Runs the garment for a frame, so that errors raised while it is worn reach the list and
        // a replaced one is gone before the next.
        world.Frame(1.f / 60);
    }
    // The backpack is known by its name, so that torso garments take the strap materials.
    bool backpack = false;
    for (const auto& r : holder.GetEquippedCosmetics()) {
        backpack |= r.get()->object().name().find(CosmeticEquipmentHolder::kBackpackName) !=
                    std::string::npos;
    }
    EXPECT_FALSE(backpack) << "the cape took the back slot last";
    // The message is built when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace nuppi::test
