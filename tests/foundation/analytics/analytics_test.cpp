// The analytics facade: activity events, counters across runs, buckets, and what reaches the log
// and the analytics service.
#include "foundation/analytics/analytics_manager.h"
#include "foundation/analytics/analytics_service.h"
#include "foundation/core/service_container.h"
#include "foundation/foundation_fixture.h"

namespace nuppi {
namespace {

// Checks analytics from the single event up to the manager that games call. Events are tested
// alone for their text, buckets and verbose logging; the manager is tested through its two
// outputs, the captured log and the tags sent to a service. This recorder stands in for that
// service and keeps screen and event tags in one list, so their relative order can be checked too.
// Counters pass between runs through the settings store, and a second World plays the part of the
// next run. The manager has to be initialised before its counters respond.
class RecordingService : public IAnalyticsService {
public:
    void TagScreen(std::string_view s) override { tags.push_back("screen " + std::string(s)); }
    void TagEvent(std::string_view e) override { tags.push_back("event " + std::string(e)); }
    std::vector<std::string> tags;
};

// The verbose switch and the service container are shared by the whole process, so the fixture
// sets both up in its constructor and clears both in its destructor; otherwise one test would
// change the next.
class AnalyticsTest : public FoundationTest {
protected:
    AnalyticsTest() {
        QBAnalyticsEvent::ResetVerboseLogging();
        // The container is given the address of a member, so it must be cleared before the
        // fixture's members are destroyed. The destructor body does that, as it runs ahead of
        // them.
        ServiceContainer::AddService<IAnalyticsService>(&service);
        world.CreateScene("Main");
    }
    ~AnalyticsTest() override {
        ServiceContainer::Clear();
        QBAnalyticsEvent::ResetVerboseLogging();
    }
    // For tests that need a working manager at once. Tests of the state before initialisation call
    // Instance themselves.
    AnalyticsManager& Started() {
        AnalyticsManager& m = AnalyticsManager::Instance();
        m.Initialize();
        return m;
    }
    // The payload of the last activity event the facade wrote to the log.
    std::string LastActivityText() const {
        // Searches from the newest line back, so the result is the latest event even when several
        // were written.
        for (auto it = logged.lines.rbegin(); it != logged.lines.rend(); ++it) {
            // Matches the opening of QBAnalyticsEvent::ToString and so passes over the manager's
            // own lines, such as the one naming SendActivityEvent.
            if (it->text.starts_with("Event \"")) {
                return it->text;
            }
        }
        // With no event in the log the text is empty, so a search for an entry in it finds
        // nothing.
        return "";
    }
    // Frames of a length that sums exactly, so that minute edges are met exactly.
    void PassSeconds(float seconds) {
        // 0.0625 is 1/16 and exact in binary, so sums of it carry no rounding error: 61 s is 976
        // frames, and 20 minutes is 19200 frames that add up to exactly 1200 s.
        constexpr float kStep = 0.0625f;
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            world.Frame(kStep);
        }
    }
    RecordingService service;
};

TEST(AnalyticsEvent, TextFormAndChaining) {
    QBAnalyticsEvent event("com.qb.nuppi.test");
    // "A" is added twice on purpose: the second value replaces the first but keeps its place, so
    // {A,2} still leads the payload. Booleans are written with a capital, as True.
    event.Add("A", "1").Add("B", true).Add("C", 12).Add("A", "2").Add("F", 0.5f);
    EXPECT_EQ(event.ToString(), "Event \"com.qb.nuppi.test\" logged with payload:\n{\n"
                                "\t{A,2}\n\t{B,True}\n\t{C,12}\n\t{F,0.5}\n}");
    EXPECT_EQ(QBAnalyticsEvent("x").ToString(), "Event \"x\" logged with payload:\n{\n}");
    event.Send();
}

TEST(AnalyticsEvent, BucketsCountUpToTheirThreshold) {
    struct Case {
        int value;
        // Holds no value where the event must get no entry at all.
        std::optional<std::string> text;
    };
    // With the threshold 50, values below it are padded to three digits, 50 itself gets the plus
    // sign, and 51 adds nothing. An event is therefore reported as over the limit just once as its
    // counter climbs.
    for (const Case& c : {Case{7, "Sleep_007"}, Case{0, "Sleep_000"}, Case{49, "Sleep_049"},
                          Case{50, "Sleep_050+"}, Case{51, std::nullopt}}) {
        QBAnalyticsEvent event("e");
        QBAnalyticsEventExtensions::Add(event, "K", "Sleep", c.value, 50);
        if (c.text) {
            // An ASSERT, so that the next line doesn't index into an empty payload.
            ASSERT_EQ(event.Payload().size(), 1u) << c.value;
            EXPECT_EQ(event.Payload()[0].second, *c.text);
        } else {
            EXPECT_TRUE(event.Payload().empty()) << c.value;
        }
        event.Send();
    }
    struct Tally {
        int count;
        const char* throws;
        const char* stars;
    };
    // The counts sit on the bucket edges: 10 closes the first range and 11 opens the next. The two
    // scales differ at both ends: stars have a bucket for 0 alone and stay at 41-50 above 50,
    // while throws put 0 into 0-10 and have an open 51+.
    for (const Tally& t :
         {Tally{0, "Throws: 0-10", "Count: 0"}, Tally{10, "Throws: 0-10", "Count: 1-10"},
          Tally{11, "Throws: 11-20", "Count: 11-20"}, Tally{40, "Throws: 31-40", "Count: 31-40"},
          Tally{50, "Throws: 41-50", "Count: 41-50"}, Tally{51, "Throws: 51+", "Count: 41-50"},
          Tally{60, "Throws: 51+", "Count: 41-50"}}) {
        EXPECT_EQ(AnalyticsManager::ThrowBucket(t.count), t.throws) << t.count;
        EXPECT_EQ(AnalyticsManager::StarBucket(t.count), t.stars) << t.count;
    }
}

TEST(AnalyticsEvent, VerboseLoggingWritesEachSendAndEachEventDroppedUnsent) {
    QBAnalyticsEvent::ResetVerboseLogging();
    LogCapture logged;
    {
        // With verbose logging off, neither an event dropped unsent nor a static Send may leave a
        // line.
        QBAnalyticsEvent quiet("com.qb.nuppi.quiet");
    }
    QBAnalyticsEvent::Send("com.qb.nuppi.quiet");
    EXPECT_EQ(logged.Count("com.qb.nuppi.quiet"), 0);

    QBAnalyticsEvent::EnableVerboseLogging();
    QBAnalyticsEvent sent("com.qb.nuppi.sent");
    sent.Send();
    {
        QBAnalyticsEvent dropped("com.qb.nuppi.dropped");
        // Both objects die at the end of this block, but the move hands the duty to report over to
        // the new one. The count of 1 below fails if the emptied source reports as well.
        QBAnalyticsEvent moved = std::move(dropped);
    }
    // The sent event is still alive here, so this one line comes from Send and not from its
    // destruction.
    EXPECT_EQ(logged.Count("\"com.qb.nuppi.sent\""), 1);
    EXPECT_EQ(logged.Count("\"com.qb.nuppi.dropped\""), 1);
    QBAnalyticsEvent::ResetVerboseLogging();
}

TEST_F(AnalyticsTest, SleepCountersBucketPerUserAndPerRunAndContinueAfterARestart) {
    AnalyticsManager& m = Started();
    // Puts the sent events into the log, where LastActivityText looks for them.
    QBAnalyticsEvent::EnableVerboseLogging();
    m.EnvironmentSleep();
    std::string first = LastActivityText();
    EXPECT_NE(first.find("{SleepCounterUser,Sleep_001}"), std::string::npos) << first;
    EXPECT_NE(first.find("{SleepCounterSession,Sleep_001}"), std::string::npos);
    EXPECT_NE(first.find("{SleepCounterGlobal,Total}"), std::string::npos);
    EXPECT_EQ(service.tags.back(), "screen sleep_activity");
    // One sleep is already counted, so the loop's 49 bring the total to 50, the value that gets
    // the plus sign.
    for (int night = 2; night <= 50; ++night) {
        m.EnvironmentSleep();
    }
    EXPECT_NE(LastActivityText().find("{SleepCounterUser,Sleep_050+}"), std::string::npos);
    m.EnvironmentSleep();
    // The 51st sleep is past the threshold and its entry is left out, yet the counter itself goes
    // on, as the 51 read after the restart shows.
    EXPECT_EQ(LastActivityText().find("SleepCounterUser"), std::string::npos);
    m.EnvironmentOpenDelivery();
    // Deliveries count apart from sleeps: after 51 sleeps the first crate is still number 1.
    EXPECT_NE(LastActivityText().find("{DeliveryCounterUser,Crate_001}"), std::string::npos);

    // Quitting writes the counters; the next run continues the user's and starts its own at 0.
    world.SendQuit();
    World next;
    next.CreateScene("Main");
    AnalyticsManager& again = AnalyticsManager::Instance();
    again.Initialize();
    // 1 + 49 + 1 sleeps were made in the first run.
    EXPECT_EQ(again.sleepCounterUser(), 51);
    EXPECT_EQ(again.sleepCounterSession(), 0);
    EXPECT_EQ(again.deliveryCounterUser(), 1);
    again.EnvironmentSleep();
    // The run's own count is back at 1, while the user's, now 52, is too high to be reported.
    EXPECT_NE(LastActivityText().find("{SleepCounterSession,Sleep_001}"), std::string::npos);
}

TEST_F(AnalyticsTest, CountersAreIgnoredBeforeInitialisationAndSavedOnPause) {
    AnalyticsManager& m = AnalyticsManager::Instance();
    // These calls come before Initialize and must leave no trace; the stored delivery count of 1
    // further down shows that only the later call was counted.
    m.EnvironmentSleep();
    m.EnvironmentOpenDelivery();
    EXPECT_EQ(m.sleepCounterUser(), 0);
    EXPECT_TRUE(service.tags.empty());
    m.Initialize();
    m.EnvironmentOpenDelivery();
    world.SendPause(true);
    EXPECT_EQ(SettingsStore::Current().GetInt("DeliveryCounterUser"), 1);
    EXPECT_EQ(SettingsStore::Current().GetInt("DeliveryCounterSession"), 1);
    // The default of -1 tells a stored 0 from a key that was never written: the pause saves
    // counters that haven't moved as well.
    EXPECT_EQ(SettingsStore::Current().GetInt("SleepCounterSession", -1), 0);
    EXPECT_EQ(logged.Count("AnalyticsManager::OnApplicationPause - Paused!"), 1);
    world.SendPause(false);
    EXPECT_EQ(logged.Count("AnalyticsManager::OnApplicationPause - Resumed!"), 1);
}

TEST_F(AnalyticsTest, QuittingWithoutAPauseStillWritesTheCounters) {
    AnalyticsManager& m = AnalyticsManager::Instance();
    m.Initialize();
    m.EnvironmentSleep();
    m.EnvironmentOpenDelivery();
    // Counting changes memory only; the store is written on pause or quit, so a read in between
    // still gives 0.
    EXPECT_EQ(SettingsStore::Current().GetInt("SleepCounterUser"), 0) << "nothing written yet";
    world.SendQuit();
    EXPECT_EQ(SettingsStore::Current().GetInt("SleepCounterUser"), 1);
    EXPECT_EQ(SettingsStore::Current().GetInt("SleepCounterSession"), 1);
    EXPECT_EQ(SettingsStore::Current().GetInt("DeliveryCounterUser"), 1);
}

TEST_F(AnalyticsTest, TheFirstStartIsStampedOnce) {
    Started();
    std::string stamp = SettingsStore::Current().GetString("DateInitialized");
    EXPECT_FALSE(stamp.empty());
    // A marker replaces the real stamp, because two starts in quick succession could produce equal
    // times and hide a second write.
    SettingsStore::Current().SetString("DateInitialized", "earlier");
    World next;
    next.CreateScene("Main");
    AnalyticsManager::Instance().Initialize();
    EXPECT_EQ(SettingsStore::Current().GetString("DateInitialized"), "earlier");
}

TEST_F(AnalyticsTest, ActivitiesCloseWithTheirReasonAndMinutesSpent) {
    AnalyticsManager& m = Started();
    // One activity from start to end: the call that opens it, the game time spent in it, the call
    // that closes it, and what must come out. Pointers to members let one loop drive them all.
    struct Case {
        void (AnalyticsManager::*begin)();
        float seconds;
        void (AnalyticsManager::*end)();
        const char* name;
        const char* screen;
        const char* expected; // a payload entry, or an entry that must be missing ("!key")
    };
    // Started minutes count in full and 20 is the threshold: 30 s gives 1, 61 s gives 2, exactly
    // 20 minutes gives 020+, and 25 minutes gives no timer entry. The key also depends on the
    // closing call, ActivityFinishedTimer for completing and ActivityExitTimer for exiting.
    const Case cases[] = {
        {&AnalyticsManager::KiteBeginActivity, 30, &AnalyticsManager::CompleteActivity,
         "com.qb.nuppi.kiteActivity", "screen kite_activity", "{ActivityFinishedTimer,Minute_001}"},
        {&AnalyticsManager::BathStartActivity, 61, &AnalyticsManager::ExitActivity,
         "com.qb.nuppi.bathActivity", "screen bath_activity", "{ActivityExitTimer,Minute_002}"},
        {&AnalyticsManager::DreamStartActivity, 20 * 60, &AnalyticsManager::CompleteActivity,
         "com.qb.nuppi.dreamActivity", "screen dream_activity",
         "{ActivityFinishedTimer,Minute_020+}"},
        {&AnalyticsManager::BlocksBeginActivity, 25 * 60, &AnalyticsManager::ExitActivity,
         "com.qb.nuppi.blockActivity", "screen block_activity", "!ActivityExitTimer"},
        {&AnalyticsManager::PaintingBeginActivity, 1, &AnalyticsManager::ExitActivity,
         "com.qb.nuppi.scooterActivity", "screen painting_activity", "{ActivityEnd,ActivityExit}"},
    };
    for (const Case& c : cases) {
        (m.*c.begin)();
        EXPECT_EQ(service.tags.back(), c.screen);
        PassSeconds(c.seconds);
        (m.*c.end)();
        // Closing leaves no open event behind, so the next case starts from the same state.
        EXPECT_FALSE(m.currentActivityEvent());
        // Closing writes two lines, the manager's own and then the event's text, so the name is in
        // the last but one.
        EXPECT_EQ(logged.lines[logged.lines.size() - 2].text,
                  fmt::format("AnalyticsManager::SendActivityEvent - {}", c.name));
        std::string text = LastActivityText();
        if (c.expected[0] == '!') {
            // Skips the "!" mark and searches for the bare key, so the entry must be missing
            // whatever its value.
            EXPECT_EQ(text.find(c.expected + 1), std::string::npos) << text;
        } else {
            EXPECT_NE(text.find(c.expected), std::string::npos) << text;
        }
    }
    // Nothing open: completing and exiting write nothing.
    size_t lines = logged.lines.size();
    m.CompleteActivity();
    m.ExitActivity();
    EXPECT_EQ(logged.lines.size(), lines);
}

TEST_F(AnalyticsTest, PausingClosesTheOpenActivityForGood) {
    AnalyticsManager& m = Started();
    m.BakingBeginActivity();
    // The outfit goes to whichever activity is open, here baking, and must be in the payload that
    // the pause sends.
    m.DressingSelectOutfit("Head", "StrawHat");
    world.SendPause(true);
    EXPECT_NE(LastActivityText().find("{ActivityEnd,ActivitySessionEnded}"), std::string::npos);
    // No frame has passed since the start, so the time is 0 and stays 0 when counted in minutes.
    EXPECT_NE(LastActivityText().find("{ActivitySessionEndedTimer,Minute_000}"), std::string::npos);
    EXPECT_NE(LastActivityText().find("{Head,StrawHat}"), std::string::npos);
    world.SendPause(false);
    // Counted after the resume, which writes a line of its own.
    size_t lines = logged.lines.size();
    m.CompleteActivity();
    EXPECT_EQ(logged.lines.size(), lines);
}

TEST_F(AnalyticsTest, ANewActivityReplacesTheOpenOneWithoutLoggingIt) {
    AnalyticsManager& m = Started();
    m.TofferBeginActivity();
    m.ScooterBeginActivity();
    // One activity is open at a time, so the second start takes the place of the first.
    EXPECT_EQ(m.currentActivityEvent()->Name(), "com.qb.nuppi.scooterActivity");
    EXPECT_EQ(logged.Count("com.qb.nuppi.tofferActivity"), 0);
}

TEST_F(AnalyticsTest, PayloadsOfTheOpenActivity) {
    AnalyticsManager& m = Started();
    // Without an open activity these add nothing and send nothing.
    m.TofferUpdateCounters(5, 5);
    m.UpdateDreamPayload({});
    m.BakingAddIngredient("Flour");
    // Ingredients go out as an event of their own, but only during an activity, so this call
    // leaves no line.
    EXPECT_EQ(logged.Count("AnalyticsManager::BakingAddIngredient"), 0);

    m.TofferBeginActivity();
    // The first number is the user's throws and the second Nuppi's: 11 falls into 11-20 and 60
    // into 51+.
    m.TofferUpdateCounters(11, 60);
    m.ExitActivity();
    EXPECT_NE(LastActivityText().find("{UserThrowCount,Throws: 11-20}"), std::string::npos);
    EXPECT_NE(LastActivityText().find("{NuppiThrowCount,Throws: 51+}"), std::string::npos);

    m.DreamStartActivity();
    AnalyticsManager::DreamPayload dream;
    // Each map is given just one of its two kinds. The missing ones must still be reported, as
    // "Count: 0", so a payload has all four entries.
    dream.Stars["Default"] = 60;
    dream.ShootingStars["Special"] = 3;
    m.UpdateDreamPayload(dream);
    m.CompleteActivity();
    std::string text = LastActivityText();
    for (const char* entry :
         {"{DefaultStars,Count: 41-50}", "{SpecialStars,Count: 0}",
          "{DefaultShootingStars,Count: 0}", "{SpecialShootingStars,Count: 3}"}) {
        EXPECT_NE(text.find(entry), std::string::npos) << entry;
    }

    m.BakingBeginActivity();
    m.BakingAddIngredient("Flour");
    m.BakingSetTopping("Cherry");
    // Exactly 1, which also confirms that the call made before any activity was open wrote
    // nothing.
    EXPECT_EQ(logged.Count("AnalyticsManager::BakingAddIngredient"), 1);
    EXPECT_EQ(logged.Count("{Ingredient,Flour}"), 1);
    EXPECT_EQ(logged.Count("{Topping,Cherry}"), 1);
    // The separate events leave the open activity as it was.
    EXPECT_TRUE(m.currentActivityEvent()->Payload().empty());
}

TEST_F(AnalyticsTest, GardenEventsNeedNoActivityAndServiceTagsGoOut) {
    AnalyticsManager& m = Started();
    // No activity is begun in this test, unlike for the baking events, which are ignored without
    // one.
    m.GardenPlantSeed("Carrot");
    m.GardenHarvest("Carrot");
    m.GardenPickFruit("Apple");
    m.GardenBasketDrop("Pear");
    for (const char* line : {"AnalyticsManager::GardenPlantSeed", "{SeedsPlanted,Carrot}",
                             "AnalyticsManager::GardenHarvestPlant", "{GardenHarvest,Carrot}",
                             "{FruitPicked,Apple}", "AnalyticsManager::GardenBasketDrop"}) {
        EXPECT_EQ(logged.Count(line), 1) << line;
    }
    // Drops whatever the calls so far have tagged, so the list below can be compared as a whole.
    service.tags.clear();
    m.OnOpenIntroScene();
    m.EnvironmentHall();
    m.GardenStartFruitActivity();
    m.BathroomBrushTeeth();
    // Four calls give five tags, since opening the intro scene sends a screen and an event. The
    // order must match as well.
    EXPECT_EQ(service.tags,
              (std::vector<std::string>{"screen main_menu", "event messaging.main_menu",
                                        "event messaging.nuppi_enters_house",
                                        "screen gardenfruit_activity", "screen teeth_activity"}));
}

TEST_F(AnalyticsTest, TheShippedServiceOnlyWritesToTheLog) {
    // Takes out the recorder registered by the constructor before the manager starts, so the tags
    // go to the service used when none is registered.
    ServiceContainer::Clear();
    Started().OnOpenIntroScene();
    EXPECT_EQ(logged.Count("LoggingAnalyticsService::TagScreen - 'main_menu'"), 1);
    EXPECT_EQ(logged.Count("LoggingAnalyticsService::TagEvent - 'messaging.main_menu'"), 1);
}

} // namespace
} // namespace nuppi
