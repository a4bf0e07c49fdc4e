// Nuppi walking to things and acting on them: a later walk calls off an approach, a door opens at
// once while her paws are full, the jack-in-the-box may end before she gets there (or when she
// could not walk at all) and she is free again, the sink always starts her walk and ends with a
// step back, and after the bath she wears what she wore, with her default pieces exactly where no
// garment takes their slots.
#include "engine/animation/animation_system.h"
#include "world/actions/activity_objects.h"
#include "world/actions/character_interactions.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_fixture.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi::test {
namespace {

using Slot = CosmeticEquipment::Slot;

// A thing with a pivot child where she stands, a little in front of it.
class PivotThing : public Component {
public:
    SceneObject* PivotObject() const { return pivot.get(); }
    Ref<SceneObject> pivot;
};

class FakeDoor : public PivotThing, public IDoorView {
public:
    SceneObject* OpenPivot() const override { return pivot.get(); }
    SceneObject* ClosePivot() const override { return pivot.get(); }
    void Open() override { ++opened; }
    void Close() override { ++closed; }
    int opened = 0;
    int closed = 0;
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
        Resources::SetRoot(NUPPI_RESOURCES);
        Model::Register();
        AnimationSystem::Register();
        AddCamera();
        AddObstacleCheck();
        SceneObject& routerObject = world.CreateObject("Router");
        routerObject.SetActive(false);
        auto& input = routerObject.AddComponent<InputHandler>();
        router = &routerObject.AddComponent<WorldInteractionManager>();
        router->m_inputHandler = Ref(input);
        routerObject.SetActive(true);
        router->SetSuspendInput(false);

        SceneObject& o = world.CreateObject("Nuppi");
        Animator& body = o.AddComponent<Animator>();
        body.SetController(Resources::Load<AnimatorController>(
            CharacterBehaviour::ControllerPath(CharacterBehaviour::AnimatorType::General)));
        o.AddComponent<CharacterBehaviourAudioClips>();
        o.AddComponent<PressableObject>();
        holder = &o.AddComponent<CosmeticEquipmentHolder>();
        nuppi = &o.AddComponent<CharacterBehaviour>();
        interactions = &o.AddComponent<CharacterInteractions>();
        verbs = &o.AddComponent<CharacterVerbs>();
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
    bool At(const Vec3& p) const {
        Vec3 d = nuppi->object().position() - p;
        return std::hypot(d.x, d.z) < 0.05f;
    }
    bool Blocked() const { return nuppi->MovementPrevented(); }

    WorldInteractionManager* router = nullptr;
    CosmeticEquipmentHolder* holder = nullptr;
    CharacterBehaviour* nuppi = nullptr;
    CharacterInteractions* interactions = nullptr;
    CharacterVerbs* verbs = nullptr;
};

TEST_F(InteractionsTest, AWalkElsewhereOnTheWayCallsOffTheDoor) {
    for (bool open : {true, false}) {
        auto& door = Thing<FakeDoor>(open ? "Door" : "ShutDoor", {-5, 0, -1});
        nuppi->object().SetPosition({0, 0, 0});
        open ? interactions->OpenDoor(door.object()) : interactions->CloseDoor(door.object());
        EXPECT_TRUE(nuppi->Moving());
        Frames(10);
        nuppi->Move(Vec3(3, 0, 0), true);
        EXPECT_FALSE(interactions->Approaching());
        ASSERT_TRUE(RunUntil([&] { return !nuppi->Moving(); }, 5.f));
        Frames(120);
        EXPECT_EQ(door.opened + door.closed, 0) << "arriving elsewhere does not work the door";
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(router->SuspendInput());
    }
}

TEST_F(InteractionsTest, ADoorOpensWithHerAndOnlyClosingLocksTheWorld) {
    for (bool open : {true, false}) {
        auto& door = Thing<FakeDoor>(open ? "Door" : "ShutDoor", {-3, 0, -1});
        nuppi->object().SetPosition({0, 0, 0});
        open ? interactions->OpenDoor(door.object()) : interactions->CloseDoor(door.object());
        ASSERT_TRUE(RunUntil([&] { return !nuppi->Moving(); }, 5.f));
        EXPECT_TRUE(Blocked());
        EXPECT_EQ(router->SuspendInput(), !open) << "world presses go on while a door opens";
        ASSERT_TRUE(RunUntil([&] { return door.opened + door.closed == 1; }, 2.f));
        EXPECT_EQ(open ? door.opened : door.closed, 1);
        ASSERT_TRUE(RunUntil([&] { return !Blocked(); }, 1.f));
        EXPECT_FALSE(router->SuspendInput());
        EXPECT_TRUE(At(door.PivotObject()->position()));
    }
}

TEST_F(InteractionsTest, WithHerPawsFullADoorOpensAtOnceWithoutAWalk) {
    auto& door = Thing<FakeDoor>("Door", {-5, 0, -1});
    SceneObject& apple = world.CreateObject("Apple");
    nuppi->HolderTookObject(apple, -1);
    interactions->OpenDoor(door.object());
    EXPECT_EQ(door.opened, 1);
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

} // namespace
} // namespace nuppi::test
