// Nuppi walking to things and acting on them, harvesting, and taking drops: a later walk calls off
// an approach, a door opens at once while her paws are full, the jack-in-the-box may end before
// she gets there (or when she could not walk at all) and she is free again, the sink always starts
// her walk and ends with a step back, after the bath she wears what she wore with her default
// pieces exactly where no garment takes their slots, a plant comes out at its pick moment, and
// things dropped on her go into her hand, to her mouth or to their place on her body.
#include "engine/animation/animation_system.h"
#include "world/actions/activity_objects.h"
#include "world/actions/character_interactions.h"
#include "world/actions/character_recipient.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_fixture.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/eating.h"
#include "world/drag/holder.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/rooms/door_view.h"

namespace nuppi::test {
namespace {

using Slot = CosmeticEquipment::Slot;

// A thing with a pivot child where she stands, a little in front of it.
class PivotThing : public Component {
public:
    SceneObject* PivotObject() const { return pivot.get(); }
    Ref<SceneObject> pivot;
};

class FakeJack : public PivotThing, public IJackInTheBox {
public:
    SceneObject* Pivot() const override { return pivot.get(); }
};

class FakeSink : public PivotThing, public IWashHands {
public:
    SceneObject* Pivot() const override { return pivot.get(); }
    TransitionCamera* CloseUpCamera() const override { return nullptr; }
    void Tap() override { ++taps; }
    void Stop() override { ++stops; }
    int taps = 0;
    int stops = 0;
};

class InteractionsTest : public CharacterTestBase {
protected:
    void SetUp() override {
        CharacterTestBase::SetUp();
        UseModels();
        AddCamera();
        AddObstacleCheck();
        router = &AddRouter();

        SceneObject& o = NuppiObject();
        holder = &o.AddComponent<CosmeticEquipmentHolder>();
        hand = &o.AddComponent<Holder>();
        nuppi = &o.AddComponent<CharacterBehaviour>();
        interactions = &o.AddComponent<CharacterInteractions>();
        verbs = &o.AddComponent<CharacterVerbs>();
        recipient = &o.AddComponent<CharacterRecipient>();
        for (auto [name, y] : {std::pair{"Mouth", 1.2f}, {"Head", 1.6f}, {"Chest", 0.8f}}) {
            SceneObject& point = world.CreateObject(name, &o);
            point.SetLocalPosition({0, y, 0.3f});
        }
        recipient->mouthPosition = Ref(*o.Find("Mouth"));
        recipient->headPosition = Ref(*o.Find("Head"));
        recipient->torsoPosition = Ref(*o.Find("Chest"));
        recipient->m_pivot = Ref(o);
        SceneObject& tummy = world.CreateObject("Tummy", &o);
        tummyTarget = &tummy.AddComponent<Recipient>();
        recipient->childRecipients = {Ref(*tummyTarget)};
        Frame();
        nuppi->BlockInteractions(false);
    }

    template <class T>
    T& Thing(const std::string& name, Vec3 at) {
        SceneObject& o = world.CreateObject(name);
        o.SetPosition(at);
        SceneObject& pivot = world.CreateObject(name + "Pivot", &o);
        pivot.SetLocalPosition({0, 0, 0.8f});
        T& t = o.AddComponent<T>();
        t.pivot = Ref(pivot);
        return t;
    }
    // A door, open or shut, with one pivot where she stands to work it.
    DoorView& Door(const std::string& name, Vec3 at, bool open) {
        SceneObject& o = world.CreateObject(name);
        o.SetPosition(at);
        SceneObject& pivot = world.CreateObject(name + "Pivot", &o);
        pivot.SetLocalPosition({0, 0, 0.8f});
        auto& door = o.AddComponent<DoorView>();
        door.openPivot = Ref(pivot);
        door.closePivot = Ref(pivot);
        door.open = open;
        return door;
    }
    bool At(const Vec3& p) const {
        Vec3 d = nuppi->object().position() - p;
        return std::hypot(d.x, d.z) < 0.05f;
    }
    bool Blocked() const { return nuppi->MovementPrevented(); }

    WorldInteractionManager* router = nullptr;
    CosmeticEquipmentHolder* holder = nullptr;
    Holder* hand = nullptr;
    CharacterBehaviour* nuppi = nullptr;
    CharacterInteractions* interactions = nullptr;
    CharacterVerbs* verbs = nullptr;
    CharacterRecipient* recipient = nullptr;
    Recipient* tummyTarget = nullptr;
};

TEST_F(InteractionsTest, AWalkElsewhereOnTheWayCallsOffTheDoor) {
    for (bool open : {true, false}) {
        auto& door = Door(open ? "Door" : "ShutDoor", {-5, 0, -1}, !open);
        nuppi->object().SetPosition({0, 0, 0});
        open ? interactions->OpenDoor(door.object()) : interactions->CloseDoor(door.object());
        EXPECT_TRUE(nuppi->Moving());
        Frames(10);
        nuppi->Move(Vec3(3, 0, 0), true);
        EXPECT_FALSE(interactions->Approaching());
        ASSERT_TRUE(RunUntil([&] { return !nuppi->Moving(); }, 5.f));
        Frames(120);
        EXPECT_EQ(door.isOpen(), !open) << "arriving elsewhere does not work the door";
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(router->SuspendInput());
    }
}

TEST_F(InteractionsTest, ADoorOpensWithHerAndOnlyClosingLocksTheWorld) {
    for (bool open : {true, false}) {
        auto& door = Door(open ? "Door" : "ShutDoor", {-3, 0, -1}, !open);
        nuppi->object().SetPosition({0, 0, 0});
        open ? interactions->OpenDoor(door.object()) : interactions->CloseDoor(door.object());
        ASSERT_TRUE(RunUntil([&] { return !nuppi->Moving(); }, 5.f));
        EXPECT_TRUE(Blocked());
        EXPECT_EQ(router->SuspendInput(), !open) << "world presses go on while a door opens";
        ASSERT_TRUE(RunUntil([&] { return door.isOpen() == open; }, 2.f));
        ASSERT_TRUE(RunUntil([&] { return !Blocked(); }, 1.f));
        EXPECT_FALSE(router->SuspendInput());
        EXPECT_TRUE(At(door.openPivot.get()->position()));
    }
}

TEST_F(InteractionsTest, WithHerPawsFullADoorOpensAtOnceWithoutAWalk) {
    auto& door = Door("Door", {-5, 0, -1}, false);
    SceneObject& apple = world.CreateObject("Apple");
    hand->Hold(apple);
    ASSERT_TRUE(nuppi->HoldingObject()) << "her hand tells her what it holds";
    interactions->OpenDoor(door.object());
    EXPECT_TRUE(door.isOpen());
    EXPECT_FALSE(nuppi->Moving());
    EXPECT_FALSE(Blocked());
}

// The toy's own clock runs from the tap: it may pop or fail before she has got there.
TEST_F(InteractionsTest, AToyThatEndsBeforeSheArrivesLeavesHerFree) {
    for (bool pops : {true, false}) {
        auto& jack = Thing<FakeJack>(pops ? "Jack" : "FailingJack", {-9, 0, -1});
        nuppi->object().SetPosition({0, 0, 0});
        int begun = 0;
        nuppi->BeginJackInBoxEvent.Attach(&jack, [&] { ++begun; });
        interactions->PlayJackInTheBox(jack.object());
        EXPECT_TRUE(Blocked());
        EXPECT_TRUE(router->SuspendInput());
        Frames(30);
        ASSERT_TRUE(nuppi->Moving());
        pops ? interactions->PlayJackInTheBoxEnd() : interactions->PlayJackInTheBoxFail();
        EXPECT_FALSE(nuppi->Moving()) << "the end calls off her approach";
        Frames(60 * 8);
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(At(jack.PivotObject()->position()));
        EXPECT_EQ(begun, 0) << "the play never starts after the toy has ended";
        EXPECT_EQ(nuppi->GetState(), CharacterBehaviour::IdleState);
        router->SetSuspendInput(false); // the toy releases it 3 s after its end
    }
}

TEST_F(InteractionsTest, AWalkThatCannotStartStillEndsWithTheToy) {
    auto& jack = Thing<FakeJack>("Jack", {-4, 0, -1});
    nuppi->ChangeState(CharacterBehaviour::GardeningState); // she may not walk now
    interactions->PlayJackInTheBox(jack.object());
    EXPECT_FALSE(nuppi->Moving());
    Frames(60 * 3);
    interactions->PlayJackInTheBoxFail();
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(nuppi->GetState(), CharacterBehaviour::IdleState);
}

TEST_F(InteractionsTest, OnceSheHasArrivedALaterWalkNeitherReleasesInputNorPlaysAgain) {
    auto& jack = Thing<FakeJack>("Jack", {-3, 0, -1});
    int begun = 0;
    nuppi->BeginJackInBoxEvent.Attach(&jack, [&] { ++begun; });
    interactions->PlayJackInTheBox(jack.object());
    ASSERT_TRUE(RunUntil([&] { return begun == 1; }, 5.f));
    EXPECT_TRUE(At(jack.PivotObject()->position()));
    nuppi->Move(std::vector<Vec3>{Vec3(2, 0, 0)});
    Frames(60);
    EXPECT_TRUE(router->SuspendInput());
    EXPECT_EQ(begun, 1);
    interactions->PlayJackInTheBoxEnd();
    ASSERT_TRUE(RunUntil([&] { return !Blocked(); }, 5.f));
}

TEST_F(InteractionsTest, TheSinkStartsHerWalkEvenWhileBlockedAndEndsWithAStepBack) {
    auto& sink = Thing<FakeSink>("Sink", {-3, 0, -2});
    nuppi->BlockInteractions(true);
    interactions->BathroomGoWashHands(sink.object());
    EXPECT_TRUE(nuppi->Moving());
    Vec3 pivot = sink.PivotObject()->position();
    ASSERT_TRUE(RunUntil([&] { return sink.taps == 1; }, 8.f));
    EXPECT_TRUE(router->SuspendInput());
    EXPECT_TRUE(At(pivot));
    ASSERT_TRUE(RunUntil([&] { return !router->SuspendInput(); }, 8.f));
    EXPECT_EQ(sink.stops, 2) << "turned off once, and once more at the end";
    ASSERT_TRUE(RunUntil([&] { return !nuppi->Moving() && !Blocked(); }, 3.f));
    EXPECT_TRUE(At(pivot + Vec3(0, 0, CharacterInteractions::kStepBackDistance)));
}

TEST_F(InteractionsTest, AWalkElsewhereOnTheWayToTheSinkReleasesInputAndStopsTheTap) {
    auto& sink = Thing<FakeSink>("Sink", {-6, 0, -2});
    router->SetSuspendInput(true);
    interactions->BathroomGoWashHands(sink.object());
    Frames(20);
    nuppi->Stop();
    EXPECT_FALSE(router->SuspendInput());
    EXPECT_EQ(sink.stops, 1);
    Frames(60 * 4);
    EXPECT_EQ(sink.taps, 0);
}

// After the bath: a garment of her own for each slot it takes, her default pieces where free.
// Standing up frees her a second later; sat down again before that, she stays seated and held:
// the stand-up's late unblock would free her on the cushion and forget that she sits.
TEST_F(InteractionsTest, SittingDownAgainRightAfterStandingUpKeepsHerSeated) {
    SceneObject& seat = world.CreateObject("Seat");
    seat.SetPosition({1, 0, 0});
    interactions->SitOnCouch(seat);
    Frames(60);
    ASSERT_TRUE(nuppi->Sitting());
    interactions->StandUpFromSitting();
    Frames(30);
    interactions->SitOnCouch(seat);
    Frames(120);
    EXPECT_TRUE(nuppi->Sitting());
    EXPECT_TRUE(Blocked());
}

// At the chair she turns to look along her way onto it, the short way round, also when the
// chair lies behind her (a turn past 90 degrees read back in another angle order came out
// mirrored, 35 degrees off her way).
TEST_F(InteractionsTest, ClimbingAChairSheFirstTurnsToLookAlongHerWayOntoIt) {
    for (Vec3 chair : {Vec3(-1, 0, -3), Vec3(1, 0, -3), Vec3(2, 0, 1), Vec3(-2, 0, 0.5f)}) {
        nuppi->object().SetPositionAndRotation(Vec3(0), Quat(1, 0, 0, 0));
        verbs->ClimbChair(chair);
        Frames(20); // the 0.25 s turn is over; the climb has barely begun
        const Vec3 facing = nuppi->object().rotation() * Vec3(0, 0, 1);
        const Vec3 way = glm::normalize(Vec3(chair.x, 0, chair.z));
        EXPECT_GT(glm::dot(glm::normalize(Vec3(facing.x, 0, facing.z)), way), 0.99f)
            << chair.x << "," << chair.z;
        Frames(60 * 3);
    }
}

TEST_F(InteractionsTest, DressedShowsTheDefaultPiecesWhoseSlotsAreFree) {
    auto piece = [&](const std::string& name, Slot slot,
                     SceneObject* parent) -> CosmeticEquipment& {
        SceneObject& o = world.CreateObject(name, parent);
        auto& c = o.AddComponent<CosmeticEquipment>();
        c.m_slots = {slot};
        return c;
    };
    CosmeticEquipment& dress = piece("Dress", Slot::TORSO, &nuppi->object());
    CosmeticEquipment& bow = piece("Bow", Slot::HAIR, &nuppi->object());
    holder->m_defaultCosmetics = {Ref(dress), Ref(bow)};
    SceneObject& naked = world.CreateObject("NakedTorso", &nuppi->object());
    nuppi->NakedTorso = Ref(naked);

    struct Case {
        const char* worn;
        Slot slot;
        bool dressShown;
        bool bowShown;
    };
    for (const Case& k :
         {Case{"Hat", Slot::HEAD, true, true}, Case{"Coat", Slot::TORSO, false, true},
          Case{"Clip", Slot::HAIR, true, false}}) {
        CosmeticEquipment* worn = holder->EquipCosmetic(&piece(k.worn, k.slot, nullptr));
        verbs->Naked();
        EXPECT_TRUE(naked.activeSelf());
        EXPECT_FALSE(dress.object().activeSelf());
        EXPECT_FALSE(worn->object().activeSelf());
        verbs->Dressed();
        EXPECT_FALSE(naked.activeSelf());
        EXPECT_TRUE(worn->object().activeSelf()) << k.worn;
        EXPECT_EQ(dress.object().activeSelf(), k.dressShown) << k.worn;
        EXPECT_EQ(bow.object().activeSelf(), k.bowShown) << k.worn;
        holder->RemoveCosmetic(k.slot);
    }
}

TEST_F(InteractionsTest, AGarmentPutOnHerSetsOffAnOutfitReaction) {
    SceneObject& hatObject = world.CreateObject("Hat");
    hatObject.AddComponent<CosmeticEquipment>().m_slots = {Slot::HEAD};
    holder->EquipCosmetic(hatObject.GetComponent<CosmeticEquipment>());
    EXPECT_GE(nuppi->GetState(), CharacterBehaviour::OutfitReaction);
    EXPECT_LE(nuppi->GetState(), CharacterBehaviour::OutfitReaction + 4);
}

// Her verbs sit beside her on the same object: a garment still brings one reaction, not two, so
// the dressing responses go on in turn and none is passed over.
TEST_F(InteractionsTest, AGarmentBringsOneReactionAndTheNextDressingResponse) {
    auto* clips = nuppi->object().GetComponent<CharacterBehaviourAudioClips>();
    VoiceSet& responses = clips->Dressing.DressingActivityResponses;
    responses.items() = {{"Nuppi_Dress_1"}, {"Nuppi_Dress_2"}, {"Nuppi_Dress_3"}};
    SceneObject& hatObject = world.CreateObject("Hat");
    hatObject.AddComponent<CosmeticEquipment>().m_slots = {Slot::HEAD};
    holder->EquipCosmetic(hatObject.GetComponent<CosmeticEquipment>());
    EXPECT_EQ(NextLine(responses).Reference, "Nuppi_Dress_2");
}

class FakePlant : public Component, public IGardenPlantView {
public:
    int HarvestAnimation() const override { return animation; }
    std::string ItemCategory() const override { return "Flowers"; }
    std::string ItemID() const override { return "Tulip"; }
    void UpdateViewHarvested() override { ++harvested; }
    void EnableDragging() override { ++draggable; }
    int animation = 0;
    int harvested = 0;
    int draggable = 0;
};

// The plant comes out at each pick animation's own moment and goes into her hand, out of its bed.
TEST_F(InteractionsTest, AHarvestedPlantComesOutAtItsPickMomentIntoHerHand) {
    for (int animation : {0, 1, 2}) {
        SceneObject& bed = world.CreateObject("Bed");
        SceneObject& o = world.CreateObject("Plant", &bed);
        auto& plant = o.AddComponent<FakePlant>();
        plant.animation = animation;
        verbs->Harvest(o);
        float moment = CharacterVerbs::PickMoment(animation);
        Frames(static_cast<int>((moment - 0.1f) * 60));
        EXPECT_EQ(plant.harvested, 0) << animation;
        EXPECT_EQ(hand->HeldObject(), nullptr) << animation;
        Frames(12);
        EXPECT_EQ(plant.harvested, 1) << animation;
        EXPECT_EQ(plant.draggable, 1) << animation;
        EXPECT_EQ(hand->HeldObject(), &o) << animation;
        EXPECT_TRUE(nuppi->HoldingObject());
        EXPECT_FALSE(o.IsChildOf(bed)) << "out of its bed";
        Frames(static_cast<int>(CharacterVerbs::PickEnd(animation) * 60) + 2);
        hand->Drop();
    }
}

// A thing to drop on her: food, a carried thing, or both.
class DropTest : public InteractionsTest {
protected:
    DraggableObject& Thing(const std::string& name, bool carriable, bool edible) {
        SceneObject& o = world.CreateObject(name);
        o.SetPosition({-2, 0.5f, 0});
        DraggableObject* d =
            carriable ? &o.AddComponent<CarriableItemView>() : &o.AddComponent<DraggableObject>();
        if (edible) {
            auto& food = o.AddComponent<EdibleObject>();
            food.mainColor = Color(1, 0, 0, 1);
        }
        return *d;
    }
};

TEST_F(DropTest, FoodOnAChildTargetIsEatenAsIfOnHerAndCanBeReadWhileSheEatsIt) {
    DraggableObject& berry = Thing("Berry", false, true);
    Ref<SceneObject> berryRef(berry.object());
    std::vector<std::string> heard;
    tummyTarget->OnDroppedObject.Attach(&berry,
                                        [&](DraggableObject*) { heard.push_back("tummy"); });
    recipient->OnAteFood.Attach(tummyTarget, [&](EdibleObject& food) {
        heard.push_back("ate " + food.object().name() + (berryRef ? " (still there)" : ""));
    });
    tummyTarget->DropOnRecipient(berry);
    EXPECT_THAT(heard, ::testing::UnorderedElementsAre("tummy", "ate Berry (still there)"));
    Frame();
    EXPECT_FALSE(berryRef) << "eaten food is gone";
}

TEST_F(DropTest, OnlyHerOwnHoverMakesHerFaceTheCamera) {
    DraggableObject& ball = Thing("Ball", false, false);
    nuppi->StopLookAtCamera();
    nuppi->object().SetEulerAngles({0, 180, 0}); // her back to the camera: turning takes a while
    tummyTarget->HoverEnter(ball);
    EXPECT_FALSE(nuppi->LookingAtCamera());
    recipient->HoverEnter(ball);
    EXPECT_TRUE(nuppi->LookingAtCamera());
}

// Carried food is taken into her hand by the drop and then eaten: her hand must let it go first.
TEST_F(DropTest, CarriedFoodSheEatsLeavesHerHandEmptyAndHerArmsFree) {
    DraggableObject& apple = Thing("Apple", true, true);
    recipient->DropOnRecipient(apple);
    EXPECT_EQ(hand->HeldObject(), nullptr);
    EXPECT_FALSE(nuppi->HoldingObject());
    Frame();
    EXPECT_EQ(world.Find("Apple"), nullptr);

    DraggableObject& teddy = Thing("Teddy", true, false);
    recipient->DropOnRecipient(teddy);
    EXPECT_EQ(hand->HeldObject(), &teddy.object());
    EXPECT_TRUE(nuppi->HoldingObject());
}

TEST_F(DropTest, ThingsGlideToTheirPlaceOnHerBody) {
    auto garment = [&](const std::string& name, std::vector<Slot> slots) -> DraggableObject& {
        DraggableObject& d = Thing(name, false, false);
        d.object().AddComponent<CosmeticEquipment>().m_slots = std::move(slots);
        return d;
    };
    SceneObject& mouth = *recipient->mouthPosition.get();
    struct Case {
        DraggableObject* thing;
        Vec3 expected;
    };
    for (const Case& k : {
             Case{&garment("Helmet", {Slot::HELMET, Slot::TORSO}),
                  recipient->headPosition.get()->position()},
             Case{&garment("Hat", {Slot::HEAD}), recipient->headPosition.get()->position()},
             Case{&garment("Coat", {Slot::TORSO}), recipient->torsoPosition.get()->position()},
             Case{&garment("Shoes", {Slot::FEET}), nuppi->object().position()},
             Case{&Thing("Cake", false, true),
                  mouth.position() + mouth.forward() * CharacterRecipient::kInFrontOfMouth},
         }) {
        EXPECT_EQ(recipient->GetPivotPosition(*k.thing), k.expected) << k.thing->object().name();
    }
    // Food on the moved part, not on the dragged handle, is food all the same.
    DraggableObject& handle = Thing("Handle", false, false);
    DraggableObject& pie = Thing("Pie", false, true);
    handle.SetTarget(&pie.object());
    EXPECT_EQ(recipient->GetPivotPosition(handle),
              mouth.position() + mouth.forward() * CharacterRecipient::kInFrontOfMouth);
}

// Where the scene asks for it, a hat dropped on her is worn (a copy that no finger can drag off
// her) and the carried one is put away; elsewhere a drop dresses her in nothing.
TEST_F(DropTest, AGarmentDroppedOnHerIsWornWhereTheSceneAsks) {
    auto hat = [&](const std::string& name) -> DraggableObject& {
        DraggableObject& d = Thing(name, false, false);
        d.object().AddComponent<CosmeticEquipment>().m_slots = {Slot::HEAD};
        return d;
    };
    DraggableObject& first = hat("Cap");
    recipient->DropOnRecipient(first);
    EXPECT_TRUE(holder->GetEquippedCosmetics().empty());
    EXPECT_TRUE(first.object().activeSelf());

    recipient->wearDroppedGarments = true;
    DraggableObject& woolly = hat("Woolly");
    recipient->DropOnRecipient(woolly);
    ASSERT_EQ(holder->GetEquippedCosmetics().size(), 1u);
    CosmeticEquipment* worn = holder->GetEquippedCosmetics().front().get();
    ASSERT_NE(worn, nullptr);
    EXPECT_NE(&worn->object(), &woolly.object());
    EXPECT_TRUE(worn->object().IsChildOf(nuppi->object()));
    EXPECT_FALSE(worn->object().GetComponent<DraggableObject>()->enabled());
    EXPECT_FALSE(woolly.object().activeSelf());
}

} // namespace
} // namespace nuppi::test
