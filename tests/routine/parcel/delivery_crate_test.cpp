// The parcel crate: when it stands there, what one tap hands over and saves, the day's flags and
// responses, and the rewards that cannot be shown.
#include "engine/animation/animator.h"
#include "foundation/foundation_fixture.h"
#include "parcel_fixture.h"
#include "routine/parcel/parcel_rewards.h"
#include "state/items/inventory_manager.h"
#include "state/time/time_controller.h"
#include "state/unlocks/unlock_manager.h"

#include <gtest/gtest.h>
#include <memory>

namespace nuppi::test {
namespace {

using DeliveryCrateTest = ParcelTest;

// Builds a fresh record on each call, so a case may spoil its fields without touching another
// test. The tests that call StartDay on day one don't use it: their kite comes from the day's
// script.
std::shared_ptr<UnlockToy> Kite() {
    auto kite = std::make_shared<UnlockToy>();
    kite->ToyItemType = ToyItemType::Kite;
    kite->Resource = "Models/Items/Toy/Kite";
    kite->ScaleFactor = 0.9f;
    kite->VoiceOver = "Item_Kite";
    return kite;
}

// Counts instead of stopping at the first match, so a reward handed over twice reads 2 and fails a
// test that expects 1. It asks the manager anew each time and so can be called after a restart.
int Owned(ToyItemType type) {
    int n = 0;
    for (const InventoryItemPtr& item : InventoryManager::Instance().items()) {
        // The cast gives null for an item of another class, and the && then stops before the type
        // is read.
        if (auto toy = std::dynamic_pointer_cast<ToyItem>(item); toy && toy->ToyItemType == type) {
            ++n;
        }
    }
    return n;
}

TEST_F(DeliveryCrateTest, StandsOnlyOnMorningsWithARewardWaitingAndTheOpenedCrateOtherwise) {
    // The fixture leaves the crate active before its last frame, so by now the crate has put
    // itself away because nothing waits.
    EXPECT_FALSE(crate->object().activeSelf()) << "nothing is queued before the first morning";
    EXPECT_TRUE(openBox->activeSelf());

    TimeController::Instance().StartDay(); // day one's script queues the kite
    ASSERT_EQ(UnlockManager::Instance().CacheCount(), 1);
    EXPECT_TRUE(crate->object().activeSelf());
    EXPECT_TRUE(closedBox->activeSelf());
    // closedBox is a child of the crate's object, openBox of the room. The opened crate can
    // therefore be seen while the crate itself is inactive, which the second half of the test
    // expects.
    EXPECT_FALSE(openBox->activeSelf());

    // Takes the kite straight from the queue, without a tap, so the check that follows finds
    // nothing waiting and no close-up is involved.
    UnlockItemPtr taken;
    UnlockManager::Instance().TryGetItem(taken);
    crate->CheckForDelivery(2);
    EXPECT_FALSE(crate->object().activeSelf());
    EXPECT_FALSE(closedBox->activeSelf());
    EXPECT_TRUE(openBox->activeSelf());
}

// The order matters here: everything up to the restart describes the house while the close-up is
// up, and everything after it can come from the settings file alone.
TEST_F(DeliveryCrateTest, ATapHandsOverTheRewardAndSavesItWithTheQueueAndTheFlagsBeforeTheCloseUp) {
    TimeController::Instance().StartDay();
    ParcelScreen* screen = TapCrate();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(router->SuspendInput()) << "the world is locked while the parcel is open";
    ASSERT_EQ(screen->itemsToPresent.size(), 1u);
    SceneObject* model = screen->itemsToPresent.front().get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "Kite");
    // TapCrate doesn't touch the box, so the model has been made but must stay hidden until the
    // child opens it.
    EXPECT_FALSE(model->activeSelf());
    EXPECT_EQ(screen->VoiceOver.Reference, "Item_Kite");

    // The game is stopped here, in the middle of the opening: nothing is lost, nothing doubled.
    RestartHouse();
    // The restart builds a new house and sets crate, tutorial and router again. The pointers
    // screen and model belong to the old one and must not be used from here on.
    EXPECT_EQ(Owned(ToyItemType::Kite), 1);
    EXPECT_EQ(UnlockManager::Instance().CacheCount(), 0);
    EXPECT_TRUE(tutorial->KitchenUnlocked());
    EXPECT_TRUE(tutorial->DayOneBoxOpened());
    // Day one was never ended, so its script gets another chance to run. A count of 1 here would
    // mean a second kite for the same day.
    TimeController::Instance().StartDay(); // the unfinished day again
    EXPECT_EQ(UnlockManager::Instance().CacheCount(), 0) << "its script gives nothing twice";
    EXPECT_FALSE(crate->object().activeSelf());
}

// After the tutorial days no flags are written, and with them no save of the whole store: the
// crate's own save must carry the opening.
TEST_F(DeliveryCrateTest, OnALaterDayTooAStopDuringTheCloseUpKeepsTheRewardGivenOnce) {
    TimeController::Instance().SetDay(5);
    UnlockManager::Instance().Unlock(*Kite());
    // The kite is put into the file before the tap. Otherwise the zero after the restart could
    // also mean that it had never been stored, and would say nothing about the crate's own save.
    UnlockManager::Instance().SerializeCache();
    store().Save();
    // The crate put itself away when the house was built with an empty queue; this check makes it
    // stand again now that the kite waits.
    crate->CheckForDelivery(5);
    ASSERT_NE(TapCrate(), nullptr);
    RestartHouse();
    EXPECT_EQ(Owned(ToyItemType::Kite), 1);
    EXPECT_EQ(UnlockManager::Instance().CacheCount(), 0);
}

// The test saves nothing itself. After the second StartDay the queue must hold exactly 1: 0 would
// be a lost kite, 2 a kite queued once more beside the one kept.
TEST_F(DeliveryCrateTest, AStopBeforeTheTapKeepsTheRewardWaiting) {
    TimeController::Instance().StartDay();
    RestartHouse();
    TimeController::Instance().StartDay();
    EXPECT_EQ(UnlockManager::Instance().CacheCount(), 1);
    EXPECT_TRUE(crate->object().activeSelf());
    EXPECT_EQ(Owned(ToyItemType::Kite), 0);
}

TEST_F(DeliveryCrateTest, AfterTheCloseUpTheCrateIsGoneForTheDayAndTheWorldFree) {
    TimeController::Instance().StartDay();
    ParcelScreen* screen = TapCrate();
    ASSERT_NE(screen, nullptr);
    OpenAndWatch(*screen);
    EXPECT_FALSE(crate->Presenting());
    EXPECT_FALSE(router->SuspendInput());
    EXPECT_FALSE(crate->object().activeSelf());
    EXPECT_FALSE(closedBox->activeSelf());
    // Unlike a morning with nothing waiting, which shows the opened crate, the day of a delivery
    // ends with neither box in the room.
    EXPECT_FALSE(openBox->activeSelf());
    // One more frame before the search, so that an object whose destruction waits for the end of a
    // frame is gone.
    Frames(1);
    EXPECT_EQ(world->FindObjectOfType<ParcelScreen>(), nullptr) << "the close-up is destroyed";
}

// At the day's end a crate still standing is shut again; one already put away is left alone,
// without the animator's warning about a play on an inactive object.
TEST_F(DeliveryCrateTest, TheDaysEndShutsOnlyACrateThatStands) {
    // The fixture's crate has no animator, so the test adds one with the real controller. Its
    // state names Opening and Closed are used below and must match the asset.
    auto& animator = crate->object().AddComponent<Animator>();
    animator.SetController(
        Resources::Load<AnimatorController>("AnimationController/DeliveryCrate"));
    crate->m_parcelAnimator = Ref<Animator>(animator);
    TimeController::Instance().StartDay();
    ASSERT_TRUE(crate->object().activeSelf());
    animator.Play("Opening");
    Frames(2, kDt);
    // Makes sure the animator has really left Closed. If it had not, the last check of this half
    // would pass even with a DayEnd that does nothing.
    ASSERT_FALSE(animator.GetCurrentStateInfo(0).IsName("Closed"));
    crate->DayEnd(1);
    Frames(1, kDt);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Closed"));

    UnlockItemPtr taken;
    UnlockManager::Instance().TryGetItem(taken);
    crate->CheckForDelivery(2);
    ASSERT_FALSE(crate->object().activeSelf());
    // The capture begins after the crate is put away, so the count concerns what DayEnd logs for
    // an inactive crate and nothing from the first half.
    LogCapture log;
    crate->DayEnd(2);
    EXPECT_EQ(log.Count("not active"), 0);
}

// Which flags a parcel sets on which day, and when the front door opens.
struct DayCase {
    int day;
    // The flags as they must read right after the tap, before the box in the close-up is opened.
    // The front door has no field because its expected value follows from the day.
    bool kitchen, dayOne, dayTwo, dayThree, garden;
    // True when the tap writes the flags, which must then happen exactly once however many of them
    // change.
    bool flagsWritten;
};

class DeliveryCrateDays : public ParcelTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DeliveryCrateDays, SetTheDaysFlagsAtOnceAndOpenTheDoorOnlyAfterDayTwosCloseUp) {
    const DayCase& c = GetParam();
    TimeController::Instance().SetDay(c.day);
    UnlockManager::Instance().Unlock(*Kite());
    crate->CheckForDelivery(c.day);
    // Flags may have been written before the tap, so the count is taken here and subtracted later.
    // On day 1, which sets two flags, the difference must still be 1; on day 4 it is 0.
    const int saves = Count("Serializing Tutorial Flags");
    ParcelScreen* screen = TapCrate();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(tutorial->KitchenUnlocked(), c.kitchen);
    EXPECT_EQ(tutorial->DayOneBoxOpened(), c.dayOne);
    EXPECT_EQ(tutorial->DayTwoBoxOpened(), c.dayTwo);
    EXPECT_EQ(tutorial->DayThreeBoxOpened(), c.dayThree);
    EXPECT_EQ(tutorial->GardenUnlocked(), c.garden);
    EXPECT_EQ(Count("Serializing Tutorial Flags") - saves, c.flagsWritten ? 1 : 0);
    // Holds on day 2 as well: the tap sets that day's flag, but the door waits for the end of the
    // close-up.
    EXPECT_FALSE(tutorial->FrontDoorUnlocked());

    OpenAndWatch(*screen);
    EXPECT_EQ(tutorial->FrontDoorUnlocked(), c.day == 2);
}

// Each case starts with its own game state, so flags of earlier days are not carried along: day 2
// expects the kitchen still locked because no day 1 was played before it.
INSTANTIATE_TEST_SUITE_P(Days, DeliveryCrateDays,
                         ::testing::Values(DayCase{1, true, true, false, false, false, true},
                                           DayCase{2, false, false, true, false, false, true},
                                           DayCase{3, false, false, false, true, true, true},
                                           DayCase{4, false, false, false, false, false, false}));

TEST_F(DeliveryCrateTest, ADayTwoOpeningCutShortStillOpensTheDoorTheNextMorning) {
    TimeController::Instance().SetDay(2);
    UnlockManager::Instance().Unlock(*Kite());
    crate->CheckForDelivery(2);
    ASSERT_NE(TapCrate(), nullptr);
    RestartHouse(); // stopped during the close-up
    EXPECT_TRUE(tutorial->DayTwoBoxOpened());
    EXPECT_FALSE(tutorial->FrontDoorUnlocked());
    // No tap follows the restart, so the door is opened by the morning check alone. The saved
    // day-two flag is what tells it that the parcel was already opened.
    crate->CheckForDelivery(2);
    EXPECT_TRUE(tutorial->FrontDoorUnlocked());
}

// Rewards that cannot be shown leave the queue for good and never hold the world.
struct BadReward {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything and must return
    // exactly this type.
    std::shared_ptr<UnlockItemExpression> (*make)();
    const char* logged;
};

class DeliveryCrateBadRewards : public ParcelTest,
                                public ::testing::WithParamInterface<BadReward> {};

TEST_P(DeliveryCrateBadRewards, AreLoggedDroppedAndSavedAndTheWorldIsReleased) {
    const BadReward& bad = GetParam();
    TimeController::Instance().SetDay(5);
    // The bad reward goes in ahead of the kite, so the first tap meets it and the second tap,
    // after the restart, meets the kite.
    UnlockManager::Instance().Unlock(*bad.make());
    UnlockManager::Instance().Unlock(*Kite());
    UnlockManager::Instance().SerializeCache();
    // Saves a queue of two. After the restart a count of 1 proves that the drop reached the file;
    // 2 would mean that the crate meets the bad reward again at every start.
    store().Save();
    crate->CheckForDelivery(5);
    const size_t owned = InventoryManager::Instance().items().size();

    EXPECT_EQ(TapCrate(), nullptr);
    EXPECT_EQ(Count(bad.logged), 1);
    EXPECT_EQ(Count("is dropped"), 1);
    EXPECT_FALSE(router->SuspendInput());
    // Matters most for the missing model: its record is a sound toy from which an item can be
    // built, yet nothing may be added when there is no model to show.
    EXPECT_EQ(InventoryManager::Instance().items().size(), owned);
    EXPECT_EQ(UnlockManager::Instance().CacheCount(), 1) << "the kite still waits";

    RestartHouse();
    ASSERT_EQ(UnlockManager::Instance().CacheCount(), 1) << "the drop was saved";
    EXPECT_EQ(UnlockManager::Instance().queue().front()->TypeName(), "UnlockToy");
    crate->CheckForDelivery(5);
    EXPECT_NE(TapCrate(), nullptr) << "the next reward is handed over as usual";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DeliveryCrateBadRewards,
    ::testing::Values(BadReward{"UnknownKind",
                                [] {
                                    // The cast to the base class gives the lambda the return type
                                    // that make asks for. With a pointer to UnlockToy it would not
                                    // convert to the function pointer.
                                    auto r = std::static_pointer_cast<UnlockItemExpression>(Kite());
                                    r->ItemType = ItemType::Unknown;
                                    return r;
                                },
                                "has no Presentation Logic defined"},
                      BadReward{"KindOfAnotherRecord",
                                [] {
                                    auto r = std::static_pointer_cast<UnlockItemExpression>(Kite());
                                    // The record is still a toy and only its kind says clothing.
                                    // It must end with the same message as an unknown kind.
                                    r->ItemType = ItemType::Clothing;
                                    return r;
                                },
                                "has no Presentation Logic defined"},
                      BadReward{"MissingModel",
                                [] {
                                    auto r = std::static_pointer_cast<UnlockItemExpression>(Kite());
                                    // Kind and record agree here, so the reward gets past the
                                    // choice by kind and fails at loading its model, hence the
                                    // other message.
                                    r->Resource = "Models/Items/Toy/NoSuchToy";
                                    return r;
                                },
                                "cannot be loaded"}),
    [](const auto& p) { return std::string(p.param.name); });

// StartDay makes the crate stand, and the kite is then taken without a new check. That leaves an
// active crate over an empty queue, the state this tap needs.
TEST_F(DeliveryCrateTest, AnEmptyQueueOnlyTellsTheChildToWaitForTomorrow) {
    TimeController::Instance().StartDay();
    UnlockItemPtr taken;
    UnlockManager::Instance().TryGetItem(taken);
    crate->Clicked();
    Step(1.f);
    EXPECT_EQ(Count("Perhaps you should wait"), 1);
    EXPECT_FALSE(router->SuspendInput());
    EXPECT_FALSE(crate->Presenting());
}

} // namespace
} // namespace nuppi::test
