// Dressing at the wardrobe without the house: the carousels' queue (what shows, a pull against a
// slide back, hidden names, clearing after a delay), and the dressing on a small Nuppi made of a
// clothes holder and one body collider: a dress replaces the worn one and changes what is
// offered, a worn hat comes off and flies away, the clock is charged once a day and only after
// something went on, and leaving reports the outfit as a finished dressing.
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "foundation/util/object_pool.h"
#include "routine/house_stage.h"
#include "routine/wardrobe/carrousel.h"
#include "routine/wardrobe/dressing_manager.h"
#include "routine/wardrobe/pressable_dressing_activity.h"
#include "state/items/item_types.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/clothes/register.h"
#include "world/drag/draggable_object.h"
#include "world/drag/register.h"

#include <algorithm>

namespace nuppi {
namespace {

using Slot = CosmeticEquipment::Slot;

// The carousels load by template path, so Fill() passes every name through here. Own() stores the
// plain model path in an item's Resource instead, and the manager is handed that one.
std::string Garment(const std::string& name) {
    return GarmentTemplatePath("Models/Characters/Garments/" + name);
}

// The stage itself (world, nuppi, holder, router, camera, the log) comes from HouseStageTest.
// SetUp adds her body, her everyday dress and the wardrobe; the helpers below play the inventory
// and the finger, so a test is mostly owning, loading, picking and comparing what is shown with
// what is worn.
class WardrobeTest : public HouseStageTest {
protected:
    void SetUp() override {
        RegisterPhysicsComponents();
        RegisterWorldClothesComponents();
        RegisterWorldDragComponents();
        BuildStage();
        World& w = *world;
        // Her body a sphere on the characters' layer, in her everyday dress.
        SceneObject& o = nuppi->object();
        o.SetLayer(Layers::NameToLayer("Characters"));
        // The radius goes with the drop points below: OnNuppi() aims 0.5 above the world origin,
        // which is within 0.8 of it, while AwayFromNuppi() aims at (4, 3, 0), 5 units off.
        o.AddComponent<SphereCollider>().radius = 0.8f;
        SceneObject& dress = w.CreateObject(DressingManager::kStandardDress, &o);
        dress.AddComponent<CosmeticEquipment>().m_slots = {Slot::TORSO};
        // The everyday dress is a default, not an equipped cosmetic: the tests expect Worn() to be
        // empty while she has nothing else on.
        holder->m_defaultCosmetics = {Ref(*dress.GetComponent<CosmeticEquipment>())};

        // The wardrobe: the dressing's manager with its two carousels, queues climbing along y.
        SceneObject& dressing = w.CreateObject("Dressing");
        // Switched off while the components are added and wired, and on again only once
        // m_carrousels and m_character are set, so that activation finds the references in place.
        dressing.SetActive(false);
        manager = &dressing.AddComponent<DressingManager>();
        group = &dressing.AddComponent<CarrouselGroup>();
        // The order here fixes the group's indices: Dresses() reads 0 and Accessories() reads 1.
        for (auto [name, x] : {std::pair{"Dresses", -2.f}, std::pair{"Accessories", 2.f}}) {
            SceneObject& c = w.CreateObject(name, &dressing);
            c.SetPosition({x, 0, 0});
            auto& carrousel = c.AddComponent<Carrousel>();
            SceneObject& front = w.CreateObject("Front", &c);
            front.SetLocalPosition({0, 0, 0});
            SceneObject& back = w.CreateObject("Back", &c);
            // With the front at the carousel's own origin, four evenly spaced places fall at (0,
            // 0, 0), (0, 1, -1), (0, 2, -2) and (0, 3, -3).
            back.SetLocalPosition({0, 3, -3});
            carrousel.m_queueInitialPosition = Ref(front);
            // The front marker serves twice, as the start of the queue and as the place of the
            // selected garment, so a garment that slides back is looked for at the queue's start.
            carrousel.m_selectionDisplayPosition = Ref(front);
            carrousel.m_queueEndPosition = Ref(back);
            group->m_carrousels.emplace_back(carrousel);
        }
        manager->m_carrousels = Ref(*group);
        manager->m_character = Ref(*nuppi);
        dressing.SetActive(true);
        Frames(2);
    }

    Carrousel& Dresses() const { return *group->Get(0); }
    Carrousel& Accessories() const { return *group->Get(1); }

    // One carousel filled with the garments named, laid out.
    Carrousel& Fill(Carrousel& c, const std::vector<std::string>& names) {
        // The model is replaced between Begin and End, one UpdateModel() per garment. The order of
        // the names becomes the order of ViewObjects, which the tests index directly.
        c.BeginUpdateModel();
        for (const std::string& n : names) {
            c.UpdateModel(Garment(n));
        }
        c.EndUpdateModel();
        Frames(2);
        return c;
    }
    // The inventory's clothes are exactly these.
    void Own(const std::vector<std::pair<std::string, ClothingItemSlotType>>& clothes) {
        InventoryManager& inventory = InventoryManager::Instance();
        // The inventory is a singleton, so whatever clothes it already holds are dropped first;
        // otherwise the exact lists the tests compare would contain strangers.
        inventory.RemoveAll<ClothingItem>([](const ClothingItem&) { return true; });
        for (const auto& [name, slot] : clothes) {
            auto item = std::make_shared<ClothingItem>();
            item->Resource = "Models/Characters/Garments/" + name;
            item->SlotType = slot;
            inventory.Add(item);
        }
    }
    void Load() {
        // Everything owned goes in, worn or not. Sorting it by slot into the two carousels and
        // leaving out what she wears is the manager's work, and that is what the tests check.
        manager->LoadModel(InventoryManager::Instance().All<ClothingItem>());
        Frames(2);
    }

    static std::vector<std::string> Shown(const Carrousel& c) {
        std::vector<std::string> names;
        // The names come in the order of GetValidObjects(), which need not begin with the front
        // garment; ask FrontObject() for that one.
        for (SceneObject* o : c.GetValidObjects()) {
            // A garment must be active together with its parents to count, so one waiting beyond
            // the fourth place or hidden by name is not listed.
            if (o->activeInHierarchy()) {
                names.push_back(o->name());
            }
        }
        return names;
    }
    static bool ColliderOn(SceneObject& o) {
        auto* collider = o.GetComponent<Collider>();
        // A missing collider and a disabled one both give false. Tests that need to tell them
        // apart, as with a worn dress, ask for the component itself.
        return collider && collider->enabled();
    }
    // The finger takes the garment and moves it by `by` over a few frames, then lets go.
    void PullAndRelease(SceneObject& garment, Vec3 by) {
        auto* handle = garment.GetComponent<DraggableObject>();
        // A fatal assertion returns from this helper only, and the calling test goes on; it also
        // requires the helper to return void.
        ASSERT_NE(handle, nullptr);
        handle->Pressed();
        for (int i = 1; i <= 5; ++i) {
            // Each of the five steps adds a fifth of the way, with a frame run before the handle
            // hears of the drag. The tests use both outcomes: (0.6, 0.3, 0), about 0.67 long,
            // pulls a garment out, while (0.2, 0.1, 0), about 0.22 long, lets it slide back.
            garment.SetPosition(garment.position() + by / 5.f);
            Frames(1);
            handle->Dragged();
        }
        handle->Released();
    }
    // Picks a garment up and lets it go at a screen point, as the finger does: a carousel
    // garment is pulled out of its queue on the way (its carousel hears the release first), a
    // worn one comes straight off her.
    void PickAndDrop(SceneObject* garment, Vec2 screen) {
        ASSERT_NE(garment, nullptr);
        auto* handle = garment->GetComponent<DraggableObject>();
        ASSERT_NE(handle, nullptr);
        auto* cosmetic = garment->GetComponent<CosmeticEquipment>();
        // Having a holder is what marks a garment as worn. It decides whether the handle's press,
        // drag and release are played at all, or only the manager's select and deselect.
        const bool worn = cosmetic && cosmetic->GetCosmeticHolder();
        // Taken before anything moves, since the manager gets the same starting point on selecting
        // and on deselecting.
        const Vec3 at = garment->position();
        if (!worn) {
            handle->Pressed();
        }
        manager->SelectDress(handle, at);
        if (!worn) {
            for (int i = 0; i < 5; ++i) {
                // Five steps of (0.12, 0.06, 0) add up to (0.6, 0.3, 0), the same pull that takes
                // a garment out of the queue in the carousel tests. A shorter way would risk a
                // slide back.
                garment->SetPosition(garment->position() + Vec3(0.12f, 0.06f, 0));
                Frames(1);
                handle->Dragged();
            }
            handle->Released();
        }
        // The pointer must be set before the deselect, because it alone tells a drop on her from a
        // drop beside her: the garment itself moves the same way in both cases.
        manager->UpdatePointer(screen);
        manager->DeselectDress(handle, at);
    }
    Vec2 OnNuppi() const { return Vec2(camera->WorldToScreenPoint({0, 0.5f, 0})); }
    Vec2 AwayFromNuppi() const { return Vec2(camera->WorldToScreenPoint({4, 3, 0})); }
    std::vector<std::string> Worn() const {
        std::vector<std::string> names;
        for (const auto& ref : holder->GetEquippedCosmetics()) {
            if (ref) {
                // These are the object names as they stand, possibly with "(Clone)" more than
                // once, so tests fold them with FoldCloneName() before comparing.
                names.push_back(ref->object().name());
            }
        }
        return names;
    }

    // Both pointers are set by SetUp and refer to components of the "Dressing" object in the
    // stage's world; nothing here deletes them.
    DressingManager* manager = nullptr;
    CarrouselGroup* group = nullptr;
};

// --- The carousels ---

// A hat's middle lies far above its origin (the wearer's feet), a backpack's low: each hangs by
// its middle on its place in the queue.
TEST_F(WardrobeTest, FiveGarmentsShowFourEvenlySpacedAndOnlyTheFrontCanBeTaken) {
    Carrousel& c =
        Fill(Accessories(), {"StrawHat", "Backpack", "PartyHat", "HairBow", "FlowerClip"});
    ASSERT_EQ(c.viewModel()->ViewObjects.size(), 5u);
    // The shown name is the loaded object's own, not the last part of the path: "Backpack" appears
    // as "CostumeBackpack(Clone)". FlowerClip has a view object too but finds no fifth place.
    EXPECT_EQ(Shown(c), (std::vector<std::string>{"StrawHat(Clone)", "CostumeBackpack(Clone)",
                                                  "PartyHat(Clone)", "HairBow(Clone)"}));
    const Vec3 from = c.m_queueInitialPosition->position();
    const Vec3 to = c.m_queueEndPosition->position();
    for (int k = 0; k < 4; ++k) {
        SceneObject& g = *c.viewModel()->ViewObjects[static_cast<size_t>(k)];
        // Four places make three gaps, so garment k belongs at k/3 of the way: 0, 1/3, 2/3 and 1.
        // The garment's display middle is measured, not its position, as the two differ from
        // garment to garment.
        EXPECT_LT(glm::distance(Carrousel::DisplayMiddle(g), Lerp(from, to, k / 3.f)), 1e-3f)
            << g.name();
        EXPECT_EQ(ColliderOn(g), k == 0) << g.name();
    }
}

TEST_F(WardrobeTest, APulledGarmentFliesOffAFreshCopyTakesItsPlaceAndTheQueueMovesOn) {
    Carrousel& c =
        Fill(Accessories(), {"StrawHat", "WoollyHat", "PartyHat", "HairBow", "FlowerClip"});
    // Held by reference before the pull, because afterwards both FrontObject() and ViewObjects[0]
    // give other objects.
    Ref<SceneObject> pulled(*c.FrontObject());
    PullAndRelease(*pulled, {0.6f, 0.3f, 0});
    Frames(2);
    // The index moves from 0 to 1 although slot 0 is filled again at once. The fresh StrawHat is
    // now last of five, so it exists but is not among the four shown.
    EXPECT_EQ(c.index(), 1);
    EXPECT_EQ(c.FrontObject()->name(), "WoollyHat(Clone)");
    EXPECT_EQ(Shown(c), (std::vector<std::string>{"WoollyHat(Clone)", "PartyHat(Clone)",
                                                  "HairBow(Clone)", "FlowerClip(Clone)"}));
    SceneObject* fresh = c.viewModel()->ViewObjects[0].get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, pulled.get());
    // Without its collider the flying garment cannot be taken a second time.
    EXPECT_FALSE(ColliderOn(*pulled));
    EXPECT_TRUE(pulled->activeSelf()) << "it flies off in view";
    Seconds(Carrousel::kThrowTime + 0.1f);
    // Still alive after the flight: a carousel garment is switched off and queued in its pool, not
    // destroyed. The pools share their index with ViewObjects, hence slot 0 for the StrawHat.
    ASSERT_TRUE(pulled);
    EXPECT_FALSE(pulled->activeSelf());
    EXPECT_EQ(c.viewModel()->ViewObjectPools[0]->QueuedCount(), 1) << "back in its own pool";
}

TEST_F(WardrobeTest, ABarelyMovedGarmentSlidesBackToTheFront) {
    Carrousel& c = Fill(Accessories(), {"StrawHat", "WoollyHat"});
    SceneObject* front = c.FrontObject();
    PullAndRelease(*front, {0.2f, 0.1f, 0});
    Seconds(Carrousel::kSlideBackTime + 0.1f);
    // The very same object, not a fresh copy: a short pull leaves the queue as it was.
    EXPECT_EQ(c.FrontObject(), front);
    EXPECT_LT(glm::distance(Carrousel::DisplayMiddle(*front), c.m_queueInitialPosition->position()),
              1e-3f);
}

TEST_F(WardrobeTest, AHiddenNameIsLeftOutUntilItIsShownAgainAtTheNextLayout) {
    Carrousel& c = Fill(Accessories(), {"StrawHat", "WoollyHat", "PartyHat"});
    // Names are matched with their "(Clone)" ending. Hiding only records the name; the queue
    // changes at the next UpdatePositions().
    c.HideViewObject("StrawHat(Clone)");
    c.HideViewObject("Nothing(Clone)"); // no such garment: nothing to hide
    EXPECT_EQ(c.viewModel()->HiddenViewObjects, std::vector<std::string>{"StrawHat(Clone)"});
    c.UpdatePositions();
    EXPECT_EQ(Shown(c), (std::vector<std::string>{"WoollyHat(Clone)", "PartyHat(Clone)"}));
    EXPECT_EQ(c.FrontObject()->name(), "WoollyHat(Clone)");
    // What comes off her is a copy of a copy; its name is folded back before it is compared.
    SceneObject& takenOff = world->CreateObject("StrawHat(Clone)(Clone)");
    c.UnhideViewObject(takenOff);
    // Unhiding renames the object it is given, and the folded name is the one that was hidden.
    EXPECT_EQ(takenOff.name(), "StrawHat(Clone)");
    EXPECT_EQ(Shown(c).size(), 2u) << "unhiding does not lay out";
    c.UpdatePositions();
    EXPECT_EQ(Shown(c).size(), 3u);
}

TEST_F(WardrobeTest, WithEveryGarmentHiddenNothingIsOffered) {
    Carrousel& c = Fill(Dresses(), {"StripedJumper", "RainCoat"});
    c.HideViewObject("StripedJumper(Clone)");
    c.HideViewObject("RainCoat(Clone)");
    c.UpdatePositions();
    EXPECT_TRUE(Shown(c).empty());
    // Null is the answer when nothing is on offer, so callers must expect it.
    EXPECT_EQ(c.FrontObject(), nullptr);
    // Hidden garments stay in ViewObjects, merely inactive, ready for a later unhide.
    for (const auto& g : c.viewModel()->ViewObjects) {
        EXPECT_FALSE(g->activeSelf()) << g->name();
    }
}

TEST_F(WardrobeTest, AMissingGarmentIsLoggedAndTheOthersAreOffered) {
    Carrousel& c = Accessories();
    c.BeginUpdateModel();
    c.UpdateModel(Garment("StrawHat"));
    // Placed between two good names to show that the failed load leaves no gap and does not stop
    // the filling.
    c.UpdateModel("Templates/Garments/NoSuchHat");
    c.UpdateModel(Garment("HairBow"));
    c.EndUpdateModel();
    Frames(2);
    EXPECT_EQ(Count("An error occured loading 'Templates/Garments/NoSuchHat' from Resources"), 1);
    EXPECT_EQ(Shown(c), (std::vector<std::string>{"StrawHat(Clone)", "HairBow(Clone)"}));
}

TEST_F(WardrobeTest, ClearingKeepsTheGarmentsForItsDelayWithTheFrontOneUntouchable) {
    Carrousel& c = Fill(Accessories(), {"StrawHat", "WoollyHat"});
    SceneObject* front = c.FrontObject();
    c.Clear(2.f);
    // The front garment is locked at once, not when the delay ends, so it cannot be taken while
    // the carousel waits to be cleared.
    EXPECT_FALSE(ColliderOn(*front));
    Seconds(1.9f);
    // Checked at 1.9 and again at 2.1 seconds, on either side of the 2 second delay.
    EXPECT_EQ(Shown(c).size(), 2u);
    Seconds(0.2f);
    EXPECT_TRUE(c.FindDangling().empty());
    EXPECT_TRUE(c.viewModel()->ViewObjects.empty());
    // An empty carousel lays out and clears without complaint.
    c.UpdatePositions();
    c.Clear(0.f);
    Frames(2);
}

// --- Dressing ---

TEST_F(WardrobeTest, HerEverydayDressIsNotOfferedWhileSheWearsIt) {
    Own({{"Dress", ClothingItemSlotType::Torso},
         {"StripedJumper", ClothingItemSlotType::Torso},
         {"StrawHat", ClothingItemSlotType::Head},
         {"Backpack", ClothingItemSlotType::Back}});
    Load();
    EXPECT_TRUE(manager->loaded());
    // The owned "Dress" is missing here because its garment goes by the name of the dress she has
    // on; once another is worn it turns up as "StandardDress(Clone)".
    EXPECT_EQ(Shown(Dresses()), std::vector<std::string>{"StripedJumper(Clone)"});
    EXPECT_EQ(Shown(Accessories()),
              (std::vector<std::string>{"StrawHat(Clone)", "CostumeBackpack(Clone)"}));
}

TEST_F(WardrobeTest, ADressPutOnReplacesTheWornOneAndTheOldOneIsOfferedAgain) {
    Own({{"Dress", ClothingItemSlotType::Torso},
         {"StripedJumper", ClothingItemSlotType::Torso},
         {"RainCoat", ClothingItemSlotType::Torso}});
    Load();
    // The jumper is in front, since the everyday dress before it in the list is left out.
    PickAndDrop(Dresses().FrontObject(), OnNuppi());
    EXPECT_EQ(manager->actionsPerformed(), 1);
    ASSERT_EQ(Worn().size(), 1u);
    EXPECT_EQ(Carrousel::FoldCloneName(Worn()[0]), "StripedJumper(Clone)");
    Ref<CosmeticEquipment> jumper = holder->GetEquippedCosmetics()[0];
    // Putting something on holds back the input for kPutOnPause, so the checks that follow wait a
    // little longer than that.
    EXPECT_TRUE(router->SuspendInput());
    Seconds(DressingManager::kPutOnPause + 0.1f);
    EXPECT_FALSE(router->SuspendInput());
    EXPECT_EQ(jumper->object().GetComponent<Collider>(), nullptr) << "a dress cannot be picked off";
    // StandardDress is listed first, yet the next garment taken from the front is the raincoat:
    // the pull has moved the queue on, and the list does not show where it stands.
    EXPECT_EQ(Shown(Dresses()),
              (std::vector<std::string>{"StandardDress(Clone)", "RainCoat(Clone)"}));

    // The raincoat over the jumper: the jumper comes back to the queue.
    PickAndDrop(Dresses().FrontObject(), OnNuppi());
    Seconds(DressingManager::kPutOnPause + 0.1f);
    ASSERT_EQ(Worn().size(), 1u);
    EXPECT_EQ(Carrousel::FoldCloneName(Worn()[0]), "RainCoat(Clone)");
    EXPECT_EQ(Shown(Dresses()),
              (std::vector<std::string>{"StandardDress(Clone)", "StripedJumper(Clone)"}));
}

TEST_F(WardrobeTest, AGarmentLetGoAwayFromHerIsNotPutOn) {
    Own({{"StrawHat", ClothingItemSlotType::Head}});
    Load();
    PickAndDrop(Accessories().FrontObject(), AwayFromNuppi());
    EXPECT_TRUE(Worn().empty());
    EXPECT_EQ(manager->actionsPerformed(), 0);
    // The selection is cleared even when the drop comes to nothing, so the next pick starts
    // afresh.
    EXPECT_EQ(manager->selectedDress(), nullptr);
}

TEST_F(WardrobeTest, AWornHatPickedOffHerFliesAwayAndIsOfferedAgain) {
    Own({{"StrawHat", ClothingItemSlotType::Head}, {"WoollyHat", ClothingItemSlotType::Head}});
    Load();
    PickAndDrop(Accessories().FrontObject(), OnNuppi());
    Seconds(DressingManager::kPutOnPause + 0.1f);
    ASSERT_EQ(Worn().size(), 1u);
    EXPECT_EQ(Shown(Accessories()), std::vector<std::string>{"WoollyHat(Clone)"});
    // This reference turns false once the hat is destroyed, which is how the end of the flight is
    // seen below.
    Ref<SceneObject> hat(holder->GetEquippedCosmetics()[0]->object());
    ASSERT_NE(hat->GetComponent<Collider>(), nullptr) << "a hat can be picked off";

    PickAndDrop(hat.get(), AwayFromNuppi());
    // She is rid of the hat at the drop itself; only the object lives on for kThrowTime. Unlike a
    // garment pulled from the carousel, it is then destroyed.
    EXPECT_TRUE(Worn().empty());
    EXPECT_TRUE(hat) << "it flies before it goes";
    Seconds(DressingManager::kThrowTime + 0.1f);
    EXPECT_FALSE(hat);
    EXPECT_EQ(Shown(Accessories()),
              (std::vector<std::string>{"StrawHat(Clone)", "WoollyHat(Clone)"}));
}

// With everything she owns worn, the carousel is empty; what she takes off comes back to it
// without waiting for a pull that could never happen.
TEST_F(WardrobeTest, WhatComesOffHerIsOfferedAgainEvenWhenNothingElseIs) {
    Own({{"StrawHat", ClothingItemSlotType::Head}, {"HairBow", ClothingItemSlotType::Hair}});
    Load();
    // The two garments belong to different slots, so the second does not push off the first and
    // both end up worn.
    for (int i = 0; i < 2; ++i) {
        PickAndDrop(Accessories().FrontObject(), OnNuppi());
        Seconds(DressingManager::kPutOnPause + 0.1f);
    }
    ASSERT_EQ(Worn().size(), 2u);
    EXPECT_EQ(Accessories().FrontObject(), nullptr);
    PickAndDrop(&holder->GetEquippedCosmetics()[0]->object(), AwayFromNuppi());
    // Two frames only, without waiting for the throw to end: the hat is on offer while the one
    // taken off may still be flying.
    Frames(2);
    EXPECT_EQ(Shown(Accessories()), std::vector<std::string>{"StrawHat(Clone)"});
    ASSERT_NE(Accessories().FrontObject(), nullptr);
    EXPECT_TRUE(ColliderOn(*Accessories().FrontObject()));
}

TEST_F(WardrobeTest, AHatPickedOffAndPutBackOnIsWornOnce) {
    Own({{"StrawHat", ClothingItemSlotType::Head}});
    Load();
    PickAndDrop(Accessories().FrontObject(), OnNuppi());
    Seconds(DressingManager::kPutOnPause + 0.1f);
    Ref<SceneObject> hat(holder->GetEquippedCosmetics()[0]->object());
    PickAndDrop(hat.get(), OnNuppi());
    Frames(2);
    // Two frames are enough here, as there is no flight. What she wears now is another copy, and
    // the carousel goes on hiding the name.
    EXPECT_FALSE(hat) << "the one picked off has done its part";
    ASSERT_EQ(Worn().size(), 1u);
    EXPECT_EQ(Carrousel::FoldCloneName(Worn()[0]), "StrawHat(Clone)");
    EXPECT_TRUE(Shown(Accessories()).empty());
}

TEST_F(WardrobeTest, TheClockIsChargedOnceADayAndOnlyAfterSomethingWentOn) {
    Own({{"StrawHat", ClothingItemSlotType::Head}, {"HairBow", ClothingItemSlotType::Hair}});
    TimeController& clock = TimeController::Instance();
    auto charge = [&](bool dress) {
        Load();
        if (dress) {
            PickAndDrop(Accessories().FrontObject(), OnNuppi());
            Seconds(DressingManager::kPutOnPause + 0.1f);
        }
        // Read after the dressing, so that only what UnloadModel() adds to the clock is measured.
        const float before = clock.ElapsedPeriodTime();
        manager->UnloadModel(2.f);
        const float charged = clock.ElapsedPeriodTime() - before;
        // Input stays suspended until the unloading delay of 2 seconds is over. EXPECT is used
        // because a fatal assertion cannot stand in a lambda that returns a value.
        EXPECT_TRUE(router->SuspendInput());
        Seconds(2.1f);
        EXPECT_FALSE(router->SuspendInput());
        EXPECT_FALSE(manager->loaded());
        return charged;
    };
    // The order of the three visits matters. The idle one comes first and must not use up the
    // day's charge, or the second would read 0 as well; the third shows that the charge is not
    // repeated.
    EXPECT_EQ(charge(false), 0.f) << "nothing put on";
    EXPECT_GT(charge(true), 0.f);
    EXPECT_EQ(charge(true), 0.f) << "the day's charge is spent";
}

TEST_F(WardrobeTest, AnUnsupportedKindOfGarmentIsLoggedAndLeftOut) {
    Own({{"StrawHat", ClothingItemSlotType::Head}});
    auto odd = std::make_shared<ClothingItem>();
    odd->Resource = "Models/Characters/Garments/HairBow";
    // HairBow loads well in other tests, so only its slot number can keep it out here. The number
    // is cast because no named slot is wanted.
    odd->SlotType = static_cast<ClothingItemSlotType>(23);
    InventoryManager::Instance().Add(odd);
    Load();
    EXPECT_EQ(Count("An unsupported SlotType was encountered '23' - Ignoring!"), 1);
    EXPECT_EQ(Shown(Accessories()), std::vector<std::string>{"StrawHat(Clone)"});
}

// --- The wardrobe's activity ---

TEST(WardrobeSlots, EverySlotHasItsAnalyticsName) {
    // The numbers have gaps between them, and 24 and -1 lie just outside the named ones, so both
    // ends must fall to "Unknown".
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Head"},   {1, "Hair"},   {2, "Helmet"}, {7, "Torso"},    {10, "Back"},
        {16, "Hands"}, {19, "Waist"}, {23, "Feet"},  {24, "Unknown"}, {-1, "Unknown"}};
    for (const auto& [value, name] : cases) {
        EXPECT_EQ(PressableDressingActivity::GetSlotName(static_cast<Slot>(value)), name) << value;
    }
}

TEST_F(WardrobeTest, LeavingTheWardrobeReportsTheOutfitAsAFinishedDressing) {
    Own({{"StrawHat", ClothingItemSlotType::Head}, {"StripedJumper", ClothingItemSlotType::Torso}});
    SceneObject& tap = world->CreateObject("Tap");
    // Inactive until its manager is set, like the wardrobe in SetUp.
    tap.SetActive(false);
    auto& activity = tap.AddComponent<PressableDressingActivity>();
    activity.m_dressingManager = Ref(*manager);
    tap.SetActive(true);
    Frames(1);
    int started = 0;
    int ended = 0;
    // Attached before the first click, so that the start is counted too.
    activity.ActivityStarted.Attach(&tap, [&] { ++started; });
    activity.ActivityEnded.Attach(&tap, [&] { ++ended; });

    // The same call opens and ends the dressing, depending on whether the activity is initialized:
    // this click opens it and the second one below closes it.
    activity.Clicked();
    EXPECT_TRUE(activity.initialized());
    EXPECT_FALSE(tap.activeSelf()) << "only Exit ends the dressing";
    // This Nuppi has no floor to walk on: she dresses where she stands, and the world does not
    // wait for an arrival that never comes.
    EXPECT_FALSE(router->SuspendInput());
    EXPECT_EQ(activity.model().size(), 2u);
    EXPECT_TRUE(manager->loaded());
    Seconds(PressableDressingActivity::kOpenDoorAfter + 0.1f);
    EXPECT_EQ(Count("PressableDressingActivity::OpenDoor"), 1);
    PickAndDrop(Accessories().FrontObject(), OnNuppi());
    // The dress follows the hat without waiting for the pause. That works because PickAndDrop()
    // calls the manager directly and does not pass through the router, whose input is suspended.
    PickAndDrop(Dresses().FrontObject(), OnNuppi());
    Seconds(DressingManager::kPutOnPause + 0.1f);

    // Called directly, since the tap's object is inactive by now.
    activity.Clicked();
    EXPECT_FALSE(activity.initialized());
    EXPECT_TRUE(tap.activeSelf());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Count("SendActivityEvent - com.qb.nuppi.dressingActivity"), 1);
    // Searched from the newest line backwards, so the last payload is the one found; rend() means
    // there was none.
    const auto payload = std::find_if(logged.rbegin(), logged.rend(), [](const auto& line) {
        return line.text.find("ActivityEnd") != std::string::npos;
    });
    ASSERT_NE(payload, logged.rend());
    EXPECT_NE(payload->text.find("{ActivityEnd,ActivityFinished}"), std::string::npos)
        << payload->text;
    // Slot and garment are reported by their plain names, without the model path or a "(Clone)"
    // ending.
    EXPECT_NE(payload->text.find("{Head,StrawHat}"), std::string::npos) << payload->text;
    EXPECT_NE(payload->text.find("{Torso,StripedJumper}"), std::string::npos) << payload->text;
    // The overlay's Exit then closes nothing more.
    AnalyticsManager::Instance().ExitActivity();
    EXPECT_EQ(Count("SendActivityEvent"), 1);
    // The carousels outlive the second click and are cleared only after this delay, which is also
    // when the door is expected to have closed and the input to be free.
    Seconds(PressableDressingActivity::kClearCarrouselsAfter + 0.1f);
    EXPECT_EQ(Count("PressableDressingActivity::CloseDoor"), 1);
    EXPECT_TRUE(Accessories().FindDangling().empty());
    EXPECT_FALSE(router->SuspendInput());
    // This covers the whole log, so an error from any step above fails the test even where the
    // step's own checks passed.
    for (const auto& line : logged) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

} // namespace
} // namespace nuppi
