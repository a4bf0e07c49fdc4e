// Clothes: putting garments on over others, the default outfit coming back when a slot is freed,
// the new day's undressing, binding to the wearer's bones, taking a garment off, riding rigid
// parts, and the torso materials under a backpack.
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/render_assets.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "world/clothes/cosmetic_equipment.h"
#include "world/clothes/cosmetic_equipment_holder.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nuppi::test {
namespace {

using ::testing::ElementsAre;
using Slot = CosmeticEquipment::Slot;

// Writes the holder's three events into a journal as "Equipped:Name" and so on.
class ClothesRecorder : public Component {
public:
    void Watch(CosmeticEquipmentHolder& h, std::vector<std::string>& journal) {
        auto* j = &journal;
        h.OnEquippedCosmetic.Attach(
            this, [j](CosmeticEquipment& c) { j->push_back("Equipped:" + c.object().name()); });
        h.OnUnequippedCosmetic.Attach(
            this, [j](CosmeticEquipment& c) { j->push_back("Unequipped:" + c.object().name()); });
        h.OnDisabledCosmetic.Attach(
            this, [j](CosmeticEquipment& c) { j->push_back("Disabled:" + c.object().name()); });
    }
};

// A wearer with a small skeleton and a holder whose events go to the journal from the start.
// Garments are built in code, so a test picks their slots and bones itself.
class ClothesTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        // The console switch is not part of the fixture and outlasts the test, so TearDown turns
        // it back on.
        log::SetConsole(false);
        world.CreateScene("Test");
        wearer = &world.CreateObject("Nuppi");
        Skeleton(*wearer);
        holder = &wearer->AddComponent<CosmeticEquipmentHolder>();
        world.CreateObject("Recorder").AddComponent<ClothesRecorder>().Watch(*holder, journal);
    }
    void TearDown() override { log::SetConsole(true); }

    // Hips > Torso > Head, and a Hand below the torso.
    static SceneObject& Skeleton(SceneObject& parent) {
        // Wearer and garments get the same skeleton, so their bones match by name yet are
        // different objects, which tests tell apart by pointer or by parentage. The head ends up
        // 0.6 + 0.5 = 1.1 above the hips.
        World& w = parent.world();
        SceneObject& root = w.CreateObject("Skeleton", &parent);
        SceneObject& hips = w.CreateObject("Hips", &root);
        SceneObject& torso = w.CreateObject("Torso", &hips);
        torso.SetLocalPosition({0, 0.6f, 0});
        w.CreateObject("Head", &torso).SetLocalPosition({0, 0.5f, 0});
        w.CreateObject("Hand", &torso).SetLocalPosition({0.3f, 0, 0.2f});
        return root;
    }

    // A garment as the templates make it: its own skeleton, one skinned mesh bound to the named
    // bones, its slots, and (for default pieces) no holder.
    CosmeticEquipment& Garment(const std::string& name, std::vector<Slot> slots,
                               std::vector<std::string> bones = {"Torso", "Head"}) {
        SceneObject& o = world.CreateObject(name);
        Skeleton(o);
        SceneObject& meshObject = world.CreateObject(name + "Mesh", &o);
        auto& mesh = meshObject.AddComponent<SkinnedMeshRenderer>();
        mesh.boneNames = std::move(bones);
        auto& z = meshObject.AddComponent<CosmeticEquipmentizer>();
        // Binds the mesh to the garment's own skeleton first, the state of an item nobody wears. A
        // worn mesh that points at the wearer's bones has therefore really been bound again.
        z.EquipOnTarget(o);
        auto& c = o.AddComponent<CosmeticEquipment>();
        c.m_slots = std::move(slots);
        c.m_equippedDisplay = Ref(meshObject);
        c.m_equipmentizers = {Ref(z)};
        return c;
    }
    // A default piece, already on the wearer.
    CosmeticEquipment& Default(const std::string& name, std::vector<Slot> slots) {
        // Goes straight into the holder's default list without EquipCosmetic, so it is not counted
        // among the equipped cosmetics.
        CosmeticEquipment& c = Garment(name, std::move(slots));
        c.object().SetParent(wearer, false);
        holder->m_defaultCosmetics.emplace_back(c);
        return c;
    }
    // An empty reference prints as "-", so a destroyed garment left in the list fails the
    // comparison instead of crashing the test.
    static std::string Names(const std::vector<Ref<CosmeticEquipment>>& list) {
        std::string s;
        for (const auto& r : list) {
            s += (s.empty() ? "" : " ") + (r.get() ? r.get()->object().name() : "-");
        }
        return s;
    }
    void Frame() { world.Frame(kDt); }

    World world;
    SceneObject* wearer = nullptr;
    CosmeticEquipmentHolder* holder = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ClothesTest, ADressOverADressTakesTheOldOneOffAndHidesTheDefaultOnce) {
    CosmeticEquipment& dress = Default("Dress", {Slot::TORSO});
    CosmeticEquipment& jumper = Garment("Jumper", {Slot::TORSO});
    CosmeticEquipment& coat = Garment("Coat", {Slot::TORSO});

    CosmeticEquipment* first = holder->EquipCosmetic(&jumper);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, &jumper) << "a copy is worn";
    EXPECT_EQ(jumper.object().parent(), nullptr) << "the given item stays where it was";
    EXPECT_EQ(first->object().parent(), wearer);
    EXPECT_EQ(first->GetCosmeticHolder(), holder);
    journal.clear();

    // The jumper's removal is reported first and the coat's arrival last. Between them the dress
    // is reported disabled once, although the jumper had already covered it. The (Clone) suffix
    // shows that the events carry the worn copies and not the items given.
    CosmeticEquipment* second = holder->EquipCosmetic(&coat);
    EXPECT_THAT(journal,
                ElementsAre("Unequipped:Jumper(Clone)", "Disabled:Dress", "Equipped:Coat(Clone)"));
    EXPECT_FALSE(dress.object().activeSelf());
    EXPECT_EQ(Names(holder->GetEquippedCosmetics()), "Coat(Clone)");
    // The reference is made before the frame, while the old copy can still be reached. Once the
    // frame has destroyed it, the Ref reads as empty where the raw pointer would dangle.
    Ref<CosmeticEquipment> old(first);
    Frame();
    EXPECT_FALSE(old) << "the garment taken off by a new one is destroyed";
    EXPECT_TRUE(second->object().activeInHierarchy());
}

TEST_F(ClothesTest, AnItemOverTwoSlotsTakesOffEverythingInEither) {
    Default("Ears", {Slot::HEAD});
    CosmeticEquipment& hat = Garment("Hat", {Slot::HEAD});
    CosmeticEquipment& wig = Garment("Wig", {Slot::HAIR});
    CosmeticEquipment& shoes = Garment("Shoes", {Slot::FEET});
    CosmeticEquipment& hood = Garment("Hood", {Slot::HEAD, Slot::HAIR});
    holder->EquipCosmetic(&hat);
    holder->EquipCosmetic(&shoes);
    holder->EquipCosmetic(&wig);
    // The hood needs both head and hair, so it displaces the hat and the wig. The shoes went on
    // between those two and must survive removals on either side of them; the new item joins the
    // list last.
    holder->EquipCosmetic(&hood);
    EXPECT_EQ(Names(holder->GetEquippedCosmetics()), "Shoes(Clone) Hood(Clone)");
}

TEST_F(ClothesTest, TheSameItemTwiceWearsOneCopyAtATime) {
    CosmeticEquipment& hat = Garment("Hat", {Slot::HEAD});
    CosmeticEquipment* a = holder->EquipCosmetic(&hat);
    // The second copy claims the slot the first one holds. Coming from the same item earns no
    // exemption: the first goes and the list holds b alone.
    CosmeticEquipment* b = holder->EquipCosmetic(&hat);
    EXPECT_NE(a, b);
    EXPECT_EQ(holder->GetEquippedCosmetics().size(), 1u);
    EXPECT_EQ(holder->GetEquippedCosmetics().front(), b);
}

TEST_F(ClothesTest, ANewDayUndressesHeadHairHelmetTorsoAndBackButKeepsTheShoes) {
    CosmeticEquipment& dress = Default("Dress", {Slot::TORSO});
    CosmeticEquipment& ears = Default("Ears", {Slot::HEAD});
    // Six garments for six different slots, so none displaces another. The hat hides the ears and
    // the coat hides the dress, which gives both default pieces something to come back from.
    for (auto [name, slot] : std::vector<std::pair<std::string, Slot>>{{"Hat", Slot::HEAD},
                                                                       {"Bow", Slot::HAIR},
                                                                       {"Helmet", Slot::HELMET},
                                                                       {"Coat", Slot::TORSO},
                                                                       {"Cape", Slot::BACK},
                                                                       {"Shoes", Slot::FEET}}) {
        holder->EquipCosmetic(&Garment(name, {slot}));
    }
    EXPECT_FALSE(dress.object().activeSelf());
    EXPECT_FALSE(ears.object().activeSelf());
    holder->DayStarted(2);
    EXPECT_EQ(Names(holder->GetEquippedCosmetics()), "Shoes(Clone)");
    EXPECT_TRUE(dress.object().activeSelf());
    EXPECT_TRUE(ears.object().activeSelf());
}

TEST_F(ClothesTest, ADefaultPieceComesBackOnlyWhenAllItsSlotsAreFree) {
    CosmeticEquipment& suit = Default("Suit", {Slot::TORSO, Slot::LEGS});
    CosmeticEquipment* coat = holder->EquipCosmetic(&Garment("Coat", {Slot::TORSO}));
    CosmeticEquipment* trousers = holder->EquipCosmetic(&Garment("Trousers", {Slot::LEGS}));
    // The suit covers torso and legs. With the coat off, the trousers still hold the legs, so
    // showing the suit now would put two garments on them.
    holder->Unequip(*coat);
    EXPECT_FALSE(suit.object().activeSelf()) << "the legs are still taken";
    holder->Unequip(*trousers);
    EXPECT_TRUE(suit.object().activeSelf());

    // Unequipping something that is not worn only shows the free default pieces again.
    suit.object().SetActive(false);
    // The suit was hidden by hand just above, so if it shows at the end, the call below did it.
    // The coat is already off, hence no event, but its object still exists after Unequip and can
    // be passed in again.
    journal.clear();
    holder->Unequip(*coat);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(suit.object().activeSelf());
    EXPECT_EQ(holder->EquipCosmetic(nullptr), nullptr);
    EXPECT_TRUE(holder->GetEquippedCosmetics().empty());
}

TEST_F(ClothesTest, AWornMeshTakesTheWearersBonesAndAMissingBoneStaysEmpty) {
    // WingTip is in neither skeleton. Bones correspond to boneNames by index, so a missing one has
    // to leave a gap: dropping it would move Head from 2 to 1, and vertices weighted to index 2
    // would lose their bone.
    CosmeticEquipment& wings = Garment("Wings", {Slot::BACK}, {"Torso", "WingTip", "Head"});
    CosmeticEquipment* worn = holder->EquipCosmetic(&wings);
    auto* mesh = worn->GetEquipmentizers().front()->Mesh();
    ASSERT_EQ(mesh->bones.size(), 3u);
    EXPECT_EQ(mesh->bones[0].get(), wearer->FindDeep("Torso"));
    EXPECT_FALSE(mesh->bones[1]) << "not the garment's own bone, nor a stale one";
    EXPECT_EQ(mesh->bones[2].get(), wearer->FindDeep("Head"));
    EXPECT_EQ(worn->object().localPosition(), Vec3(0));

    // Taken off, it goes back to its own skeleton and keeps its place in the world.
    worn->object().SetLocalPosition({1, 0, 0});
    // The item was moved 1 to the side first. Left at the wearer's origin, it would pass this
    // check even if Unequip reset its position to zero.
    Vec3 place = worn->object().position();
    holder->Unequip(*worn);
    EXPECT_EQ(worn->object().parent(), nullptr);
    EXPECT_EQ(worn->object().position(), place);
    EXPECT_TRUE(mesh->bones[0].get()->IsChildOf(worn->object()));
    EXPECT_TRUE(holder->GetEquippedCosmetics().empty());
}

TEST_F(ClothesTest, TheWornAndUnwornLooksSwapWithTheItemsPlace) {
    CosmeticEquipment& hat = Garment("Hat", {Slot::HEAD});
    SceneObject& folded = world.CreateObject("Folded", &hat.object());
    hat.m_unequippedDisplay = Ref(folded);
    // Starts the item in its unworn look, folded part shown and worn mesh hidden, so equipping has
    // to flip both displays and unequipping has to flip them back.
    hat.m_equippedDisplay.get()->SetActive(false);
    CosmeticEquipment* worn = holder->EquipCosmetic(&hat);
    EXPECT_FALSE(worn->m_unequippedDisplay.get()->activeSelf());
    EXPECT_TRUE(worn->m_equippedDisplay.get()->activeSelf());
    holder->Unequip(*worn);
    EXPECT_TRUE(worn->m_unequippedDisplay.get()->activeSelf());
    EXPECT_FALSE(worn->m_equippedDisplay.get()->activeSelf());
}

TEST_F(ClothesTest, ARigidPartRidesOnTheWearersBoneOfTheSameNameOrStaysPut) {
    for (const std::string bone : {"Hand", "Tail"}) {
        CosmeticEquipment& bag = Garment("Bag" + bone, {Slot::HANDS}, {"Torso", "Hand"});
        SceneObject& own = world.CreateObject(bone, &bag.object());
        SceneObject& strap = world.CreateObject("Strap", &bag.object());
        // The strap is off while its component is added and filled in, so that it does not come to
        // life with no bone to follow.
        strap.SetActive(false);
        strap.SetLocalPosition({0.1f, 0.2f, 0.3f});
        auto& follow = strap.AddComponent<CosmeticFollowBone>();
        follow.boneToFollow = Ref(own);
        follow.mainEquipmentizer = bag.m_equipmentizers.front();
        strap.SetActive(true);

        CosmeticEquipment* worn = holder->EquipCosmetic(&bag);
        // The wearer has a Hand but no Tail. On a match the strap leaves the garment for the
        // wearer's hand, so that case searches from the wearer; without one it is still found
        // under the worn item. The local offset is the same either way.
        SceneObject* wornStrap = worn->object().Find("Strap");
        SceneObject* wornHand = wearer->FindDeep("Hand");
        if (bone == "Hand") {
            ASSERT_NE(wearer->FindDeep("Strap"), nullptr);
            EXPECT_EQ(wearer->FindDeep("Strap")->parent(), wornHand);
            EXPECT_EQ(wearer->FindDeep("Strap")->localPosition(), Vec3(0.1f, 0.2f, 0.3f));
        } else {
            ASSERT_NE(wornStrap, nullptr) << "a bone the wearer lacks leaves the part in place";
            EXPECT_EQ(wornStrap->localPosition(), Vec3(0.1f, 0.2f, 0.3f));
        }
        // Frees the slot and lets a frame pass, so the first bag is off before the second pass
        // puts on its own.
        holder->RemoveCosmetic(Slot::HANDS);
        Frame();
    }
}

// The torso materials come from two folders of the resources, by the material's own name.
class BackpackMaterialsTest : public ClothesTest {
protected:
    void SetUp() override {
        ClothesTest::SetUp();
        m_root =
            std::filesystem::temp_directory_path() /
            ("nuppi_clothes_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        // The colours tell the folders apart: Knit is red plain and green with straps, while
        // Lining is blue and has no strap version.
        Write("Clothes/DressesMaterials/Knit", "[1, 0, 0]");
        Write("Clothes/DressesMaterialsWithStraps/Knit", "[0, 1, 0]");
        Write("Clothes/DressesMaterials/Lining", "[0, 0, 1]");
        Resources::SetRoot(m_root.string());
        RegisterRenderAssets();
    }
    void TearDown() override {
        ClothesTest::TearDown();
        std::filesystem::remove_all(m_root);
    }
    void Write(const std::string& path, const std::string& colour) {
        auto file = m_root / (path + ".yaml");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything loads it.
        std::ofstream(file) << "material:\n  color: " << colour << "\n";
    }
    static std::shared_ptr<Material> Named(const std::string& name, Color colour) {
        auto m = std::make_shared<Material>();
        m->name = name;
        m->color = colour;
        return m;
    }
    static std::vector<Color> Colours(const CosmeticEquipment& item) {
        std::vector<Color> out;
        for (const auto& m : item.GetEquipmentizers().front()->Mesh()->sharedMaterials()) {
            out.push_back(m->color);
        }
        return out;
    }
    std::filesystem::path m_root;
};

TEST_F(BackpackMaterialsTest, TorsoItemsWearStrapMaterialsWhileABackpackIsOn) {
    CosmeticEquipment& dress = Default("Dress", {Slot::TORSO});
    const Color white = Color::White();
    // White is in none of the files, so any other colour proves a replacement. The lookup has to
    // ignore the " (Instance)" suffix for the first material to find Knit.
    dress.GetEquipmentizers().front()->Mesh()->SetSharedMaterials(
        {Named("Knit (Instance)", white), Named("Lining", white)});
    CosmeticEquipment& pack = Garment("CostumeBackpack", {Slot::BACK});

    CosmeticEquipment* worn = holder->EquipCosmetic(&pack);
    // The strap folder has no lining: the lining keeps what it showed.
    EXPECT_THAT(Colours(dress), ElementsAre(Color(0, 1, 0, 1), white));

    holder->Unequip(*worn);
    // Taking the pack off applies the plain folder and does not restore the earlier look: the
    // lining goes from white to blue, because that folder does have one.
    EXPECT_THAT(Colours(dress), ElementsAre(Color(1, 0, 0, 1), Color(0, 0, 1, 1)));

    // A backpack that is switched off does not count.
    worn = holder->EquipCosmetic(&pack);
    worn->object().SetActive(false);
    // Switching the object off is neither equipping nor unequipping, so the holder is told to look
    // again. If the hidden pack still counted, Knit would stay green.
    holder->UpdateBackpack();
    EXPECT_THAT(Colours(dress), ElementsAre(Color(1, 0, 0, 1), Color(0, 0, 1, 1)));
}

TEST(GarmentTemplatePath, NamesTheTemplateOfTheInventorysGarmentModel) {
    // The folders in front are dropped and the garment's own name is kept; a name without folders,
    // as in the second case, is used whole.
    EXPECT_EQ(GarmentTemplatePath("Models/Characters/Garments/StrawHat"),
              "Templates/Garments/StrawHat");
    EXPECT_EQ(GarmentTemplatePath("Dress"), "Templates/Garments/Dress");
}

} // namespace
} // namespace nuppi::test
