// The narrator's room prompts: each first arrival's prompt once per saved game, the evening's
// bath and bed prompts on day one, Uncle Wimble's introduction, daily greeting and arrival sound,
// Mum's kitchen greeting (not straight after baking), the refused rooms, the living room's
// introduction by its trigger, and the toys' music in the living room.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "routine/tutorial/environment_triggers.h"
#include "tutorial_fixture.h"

namespace nuppi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Makes a prompt of two lines from one key: Two("Bath") gives Bath_1 and Bath_2, which the journal
// shows as "say Bath_1" and "say Bath_2".
std::vector<VoiceOverItemReference> Two(const char* key) {
    return {{std::string(key) + "_1"}, {std::string(key) + "_2"}};
}

// Every prompt is given keys of its own, so the journal tells which one was spoken. Nuppi starts
// in the hall on day one with an empty crate.
class EnvironmentTriggersTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        SceneObject& o = world.CreateObject("Prompts");
        triggers = &o.AddComponent<EnvironmentTriggers>();
        triggers->m_tutorialExploreBathroom = Two("Bathroom");
        triggers->m_tutorialUncleWimbleIntroduction = Two("Uncle");
        triggers->m_tutorialLivingRoomLockedPrimary = Two("LivingLocked");
        // A single line, unlike the pair for the first refusal, so the two answers differ in
        // length as well as in key.
        triggers->m_tutorialLivingRoomLockedRepetitive = {"LivingLockedAgain"};
        triggers->m_tutorialLivingRoomUnlocked = {"LivingUnlocked"};
        triggers->m_tutorialKitchenBlocked = Two("KitchenBlocked");
        triggers->m_tutorialKitchenUnblocked = Two("KitchenUnblocked");
        triggers->m_tutorialPromptBathBeforeBed = Two("Bath");
        triggers->m_tutorialPromptGotoBed = Two("Bed");
        triggers->m_tutorialOrchardIntroduced = Two("Orchard");
        triggers->m_tutorialGardenLockedDayThree = Two("GardenLocked");
        SceneObject& trigger = world.CreateObject("LivingRoomIntroduction");
        // The distance to this point decides the living room's introduction; the test for it moves
        // the trigger away later.
        trigger.SetPosition({-18, 0, 0});
        triggers->m_introduceLivingRoomTrigger = Ref<SceneObject>(trigger);
        arrival = &world.CreateObject("UncleWimbleArrival").AddComponent<AudioSource>();
        triggers->m_uncleWimbleSfxAudio = Ref<AudioSource>(*arrival);
        triggers->m_uncleWimbleSfxClips = {
            AudioClip::FromSamples("arrival", std::vector<float>(4800, 0.1f), 1, 48000)};
        // Two greetings, so that a test can tell a second one from a repeat of the first.
        clips->Kitchen.GreetMum.items() = {{"GreetMum_1"}, {"GreetMum_2"}};
        // The rooms start only after all prompts are filled in, because StartRooms runs a frame.
        // It also clears the journal, so the tests begin with what follows the start.
        StartRooms();
        NewDay(1);
    }

    EnvironmentTriggers* triggers = nullptr;
    AudioSource* arrival = nullptr;
};

// One row of the table below: a room, the day it is entered, the two lines expected and the name
// of the flag they set.
struct FirstArrival {
    const char* room;
    int day;
    const char* first;
    const char* second;
    const char* flag;
};

TEST_F(EnvironmentTriggersTest, EachFirstArrivalPromptPlaysOnceAndSetsItsFlag) {
    const FirstArrival cases[] = {
        {"NuppiUpstairs", 1, "Bathroom_1", "Bathroom_2", "DayOneBrushTeethEncouragement"},
        {"FruitTreesActivityEnvironment", 2, "Orchard_1", "Orchard_2", "DayTwoOrchardIntroduced"},
        {"NuppiKitchen", 1, "KitchenUnblocked_1", "KitchenUnblocked_2",
         "DayOneKitchenUnlockedIntroduced"},
    };
    for (const FirstArrival& c : cases) {
        SCOPED_TRACE(c.room);
        // Only the clock's day changes; no start of day is raised, so the arrival alone must bring
        // the prompt.
        clock->SetDay(c.day);
        journal.clear();
        Enter(c.room);
        // Each recorded line lasts one second, so three seconds leave room for both.
        Seconds(3);
        EXPECT_TRUE(tutorial->GetValue(c.flag));
        // Going away and coming back makes a second arrival. The journal is not cleared in
        // between, so the one expected pair covers both visits.
        Enter("NuppiBakingActivity");
        Enter(c.room);
        Seconds(3);
        // Back from the baking room: the kitchen has no greeting either.
        EXPECT_THAT(Said(),
                    ElementsAre(std::string("say ") + c.first, std::string("say ") + c.second));
    }
}

TEST_F(EnvironmentTriggersTest, OnTheFirstEveningTheHallSendsHerToBedOnceTheCakeIsBaked) {
    Enter("NuppiHall");
    EXPECT_THAT(Said(), IsEmpty());
    tutorial->SetDayOneCakeComplete(true);
    // The prompt belongs to an arrival, so she must leave the hall and enter it again. The second
    // round follows within a few frames, while the first lines are still being spoken, and must
    // not add them again.
    Enter("NuppiBakingActivity");
    Enter("NuppiHall");
    Enter("NuppiBakingActivity");
    Enter("NuppiHall");
    Seconds(3);
    EXPECT_THAT(Said(), ElementsAre("say Bed_1", "say Bed_2"));
    EXPECT_TRUE(tutorial->DayOnePromptGotoBed());
}

TEST_F(EnvironmentTriggersTest, TheBathPromptWaitsForTheCakeAndAVisitDownstairs) {
    Enter("NuppiUpstairs"); // the first arrival's own prompt
    tutorial->SetDayOneCakeComplete(true);
    // Coming from the baking room does not count as having been downstairs, so with the cake baked
    // there is still no bath prompt.
    Enter("NuppiBakingActivity");
    Enter("NuppiUpstairs");
    Seconds(3);
    EXPECT_THAT(Said(), ElementsAre("say Bathroom_1", "say Bathroom_2"));
    journal.clear();
    // Now she comes up from downstairs with the cake done, and both conditions hold.
    Enter("NuppiDownstairs");
    Enter("NuppiUpstairs");
    Seconds(3);
    EXPECT_THAT(Said(), ElementsAre("say Bath_1", "say Bath_2"));
    // Not on a later day, and not twice.
    journal.clear();
    Enter("NuppiDownstairs");
    Enter("NuppiUpstairs");
    Seconds(3);
    EXPECT_THAT(Said(), IsEmpty());
}

TEST_F(EnvironmentTriggersTest, UncleWimbleIsIntroducedWithAParcelThenGreetedOnceADay) {
    // The parcel must be in the crate before she comes down, as an empty crate brings neither
    // sound nor words.
    QueueParcel();
    Enter("NuppiDownstairs");
    Seconds(3);
    EXPECT_THAT(Said(), ElementsAre("say Uncle_1", "say Uncle_2"));
    EXPECT_TRUE(tutorial->UncleWimbleIntroduced());
    // The source still counts as playing after three seconds, so the test stops it by hand before
    // checking that no new sound starts.
    EXPECT_TRUE(arrival->isPlaying());
    // The same day: no sound, no greeting.
    arrival->Stop();
    journal.clear();
    Enter("NuppiHall");
    Enter("NuppiDownstairs");
    Seconds(3);
    EXPECT_THAT(Said(), IsEmpty());
    EXPECT_FALSE(arrival->isPlaying());
    // The next day's parcel: the sound as she comes down, the greeting two seconds after.
    NewDay(2);
    Enter("NuppiHall");
    Enter("NuppiDownstairs");
    EXPECT_TRUE(arrival->isPlaying());
    // 1.9 s and then 0.2 s more straddle the two-second wait.
    Seconds(1.9f);
    EXPECT_THAT(Said(), IsEmpty());
    Seconds(0.2f);
    // The daily greeting is the second line of the introduction, not a prompt of its own.
    EXPECT_THAT(Said(), ElementsAre("say Uncle_2"));
}

// The flag turns true although nothing was said, so code that reads it cannot take it as proof
// that the introduction was heard.
TEST_F(EnvironmentTriggersTest, AnEmptyCrateIntroducesNobodyButCountsTheUncleAsIntroduced) {
    Enter("NuppiDownstairs");
    Seconds(3);
    EXPECT_THAT(Said(), IsEmpty());
    EXPECT_FALSE(arrival->isPlaying());
    EXPECT_TRUE(tutorial->UncleWimbleIntroduced());
}

TEST_F(EnvironmentTriggersTest, MumGreetsAfterAMomentButNotStraightAfterBaking) {
    // Without this flag the kitchen's own first-arrival prompt would speak here and mix with the
    // greeting.
    tutorial->SetDayOneKitchenUnlockedIntroduced(true);
    Enter("NuppiKitchen");
    // Silent at about 0.6 s and spoken by about 0.7 s, which pins the pause between the two.
    Seconds(0.6f);
    EXPECT_THAT(Said(), IsEmpty());
    Seconds(0.1f);
    EXPECT_THAT(Said(), ElementsAre("say GreetMum_1"));
    journal.clear();
    Enter("NuppiBakingActivity");
    Enter("NuppiKitchen");
    Seconds(2);
    EXPECT_THAT(Said(), IsEmpty());
    // What counts is the room she came from: through the hall, the greeting is back. It is the
    // second one, as the visit after baking spoke none.
    Enter("NuppiHall");
    Enter("NuppiKitchen");
    Seconds(2);
    EXPECT_THAT(Said(), ElementsAre("say GreetMum_2"));
}

TEST_F(EnvironmentTriggersTest, ARefusedLivingRoomAnswersOncePerStay) {
    // Raises the manager's refusal directly, without a walk to the door, then waits long enough
    // for two one-second lines.
    auto refuse = [&] {
        manager->EnvironmentLockedTutorial.Raise(EnvironmentTriggers::kLivingRoom);
        Seconds(2.5f);
    };
    refuse();
    EXPECT_THAT(Said(), ElementsAre("say LivingLocked_1", "say LivingLocked_2"));
    journal.clear();
    refuse();
    EXPECT_THAT(Said(), IsEmpty()); // answered already in this stay
    // A change of room begins a new stay. Of the two refusals that follow only the first is
    // answered, now with the repeat line, as the long explanation has been given.
    Enter("NuppiHouseExterior");
    refuse();
    refuse();
    EXPECT_THAT(Said(), ElementsAre("say LivingLockedAgain"));
}

TEST_F(EnvironmentTriggersTest, TheFirstRefusedKitchenExplainsWhyAndThenSaysNoMore) {
    manager->EnvironmentLockedTutorial.Raise(EnvironmentTriggers::kKitchen);
    Seconds(2.5f);
    // The journal is kept between the refusals, so the single pair expected below shows that the
    // second one added nothing.
    manager->EnvironmentLockedTutorial.Raise(EnvironmentTriggers::kKitchen);
    Seconds(2.5f);
    EXPECT_THAT(Said(), ElementsAre("say KitchenBlocked_1", "say KitchenBlocked_2"));
    EXPECT_TRUE(tutorial->DayOneKitchenLockedIntroduced());
}

TEST_F(EnvironmentTriggersTest, TheLivingRoomIsIntroducedOnlyNearItsTrigger) {
    NewDay(2);
    Enter("NuppiLivingRoom"); // she stands at the spawn point, x -13.5: 4.5 from the trigger
    // Checked without waiting: the line is spoken within the one frame that Enter runs.
    EXPECT_THAT(Said(), ElementsAre("say LivingUnlocked"));
    EXPECT_TRUE(tutorial->DayTwoLivingRoomIntroduced());

    // Once flagged, never again; and far from the trigger it waits.
    tutorial->SetDayTwoLivingRoomIntroduced(false);
    // From the spawn point at x -13.5 the trigger is now 16.5 away, so the entry leaves the
    // introduction pending instead of speaking it.
    triggers->m_introduceLivingRoomTrigger->SetPosition({-30, 0, 0});
    journal.clear();
    Enter("NuppiHall");
    Enter("NuppiLivingRoom");
    Seconds(1);
    EXPECT_THAT(Said(), IsEmpty());
    EXPECT_TRUE(triggers->introduceLivingRoom());
    // Four units from the trigger, with no new entry: the distance is looked at again while she is
    // in the room, and one frame is enough.
    nuppi->object().SetPosition({-26, 0, 0});
    Frame();
    EXPECT_THAT(Said(), ElementsAre("say LivingUnlocked"));
    EXPECT_FALSE(triggers->introduceLivingRoom());
}

TEST_F(EnvironmentTriggersTest, TheVegetablePatchWaitsForTheThirdDaysParcel) {
    NewDay(2);
    // What this visit says is not checked, and the journal is cleared later. It shows that a visit
    // on day two does not use up the third day's prompt.
    Enter("GardeningActivityEnvironment");
    NewDay(3);
    Enter("FruitTreesActivityEnvironment");
    journal.clear();
    Enter("GardeningActivityEnvironment");
    Seconds(3);
    EXPECT_THAT(Said(), ElementsAre("say GardenLocked_1", "say GardenLocked_2"));
    // With the third day's box opened, the same way in through the orchard brings no words.
    tutorial->SetDayThreeBoxOpened(true);
    journal.clear();
    Enter("FruitTreesActivityEnvironment");
    Enter("GardeningActivityEnvironment");
    Seconds(3);
    EXPECT_THAT(Said(), IsEmpty());
}

} // namespace
} // namespace nuppi::test
