// The remote configuration and its ETag download against a loopback server, the session metrics
// and the review decision, the external services' start-up, the inbox campaigns and the
// notification texts.
#include "engine/platform/device.h"
#include "foundation/analytics/analytics_event.h"
#include "foundation/analytics/analytics_service.h"
#include "foundation/localisation/localisation_manager.h"
#include "online/native/native_services.h"
#include "online/services/app_metrics.h"
#include "online/services/etag_check.h"
#include "online/services/externals.h"
#include "online/services/inbox.h"
#include "online/services/notifications.h"
#include "online/services/remote_config.h"
#include "online_fixture.h"

namespace nuppi::test {
namespace {

const std::string kConfigPath = "world.nuppi.game.production/app.remoteconfig.xml";

std::string Config(const std::string& enabled, const std::string& runs, const std::string& time) {
    return "<AppRemoteConfig><ConfigVars>"
           "<ConfigVar Name=\"Common.Marketing.InAppReview.Enabled\" Value=\"" +
           enabled +
           "\" OverrideIfUserSet=\"TRUE\"/>"
           "<ConfigVar Name=\"Common.Marketing.InAppReview.MinimumRuns\" Value=\"" +
           runs +
           "\"/>"
           "<ConfigVar Name=\"Common.Marketing.InAppReview.MinimumRunTimeS\" Value=\"" +
           time + "\"/></ConfigVars></AppRemoteConfig>";
}

class ServicesTest : public OnlineTest {
protected:
    // QBUtils is added to an inactive object so that the review switch is set before it starts. It
    // brings the QBRemoteConfig along on the same object. The wait ends when loading has finished,
    // well or badly, so a caller still has to look at isReady(). The reference is good until that
    // object is destroyed.
    QBRemoteConfig& StartUtils(bool review = true) {
        SceneObject& o = world.CreateObject("QBUtils");
        o.SetActive(false);
        o.AddComponent<QBUtils>()._isInAppReviewEnabled = review;
        o.SetActive(true);
        QBRemoteConfig* config = o.GetComponent<QBRemoteConfig>();
        EXPECT_TRUE(RunUntil([&] { return config->loadFinished; }));
        return *config;
    }
    StorageServer server;
};

TEST_F(ServicesTest, FirstStartDownloadsTheConfigurationAndARestartOnlyChecksItsETag) {
    server.Use();
    // The ETag is stored with its quotes, just as the server sent it. The 2.9 is there to be cut:
    // MinimumRuns() gives 2.
    server.Put(kConfigPath, Config("true", "2.9", "0"), "\"c1\"");
    QBRemoteConfig& config = StartUtils();
    EXPECT_EQ(logged.Count("No local remoteconfig.xml found."), 1);
    ASSERT_TRUE(config.isReady());
    EXPECT_EQ(config.Value("Common.Marketing.InAppReview.Enabled"), "true");
    EXPECT_EQ(SettingsStore::Current().GetString("quillowby.etags.remote_config"), "\"c1\"");
    EXPECT_EQ(QBInAppReview::MinimumRuns(), 2);
    EXPECT_EQ(server.Gets(kConfigPath), 1);

    // Data folder and settings stay as they are, so the second start finds the file and the ETag
    // of the first, as after a restart. Gets counts GETs alone; HEAD requests have a counter of
    // their own.
    world.DestroyImmediate(config.object());
    Frames(1);
    QBRemoteConfig& again = StartUtils();
    EXPECT_TRUE(again.isReady());
    EXPECT_EQ(server.Gets(kConfigPath), 1) << "same ETag, file present: no download";
    EXPECT_EQ(logged.Errors(), 0);
}

TEST_F(ServicesTest, AFailedRefreshKeepsTheFileItsValuesAndItsETag) {
    server.Use();
    server.Put(kConfigPath, Config("true", "3", "180"), "\"c1\"");
    QBRemoteConfig& first = StartUtils();
    ASSERT_TRUE(first.isReady());
    world.DestroyImmediate(first.object());
    // The first and last case offer Enabled as false, so a file replaced by mistake would show. In
    // the cut body 3000 spaces follow about 300 characters of XML: the third that is sent, some
    // 1100 characters, holds the whole XML, and only the broken transfer tells that the body is
    // incomplete.
    const struct {
        const char* what;
        StorageServer::File file;
        const char* error;
    } cases[] = {
        {"no ETag",
         {Config("false", "1", "1"), "", 200, false, false, true},
         "ETag not found in web request."},
        {"not found", {"", "\"c2\"", 404}, "the server answered 404"},
        {"cut body",
         {Config("false", "1", "1") + std::string(3000, ' '), "\"c3\"", 200, true},
         "DownloadIfRemoteETagIsNewer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.Put(kConfigPath, c.file);
        const int errors = logged.Count(c.error);
        QBRemoteConfig& config = StartUtils();
        EXPECT_GT(logged.Count(c.error), errors);
        EXPECT_EQ(config.Value("Common.Marketing.InAppReview.Enabled"), "true");
        // The ETag has to stay with the file it belongs to. Were the new one stored beside the old
        // file, the next start would take that file for current and not download it.
        EXPECT_EQ(SettingsStore::Current().GetString("quillowby.etags.remote_config"), "\"c1\"");
        world.DestroyImmediate(config.object());
        Frames(1);
    }
}

TEST_F(ServicesTest, AFileWithoutValuesIsNotReadAndWithoutAFileTheReviewIsNeverAsked) {
    files::WriteText(data() / "remoteconfig.xml", "<AppRemoteConfig/>");
    // Loading finishes here without any values: the wait in StartUtils ends, isReady() stays
    // false, and the review isn't offered even though its switch in QBUtils is on.
    QBRemoteConfig& config = StartUtils();
    EXPECT_EQ(logged.Count("Could not open local remote config!"), 1);
    EXPECT_FALSE(config.isReady());
    EXPECT_FALSE(QBInAppReview::instance()->CanShowInAppReview());
}

TEST_F(ServicesTest, OfTwoValuesWithOneNameTheLastCounts) {
    files::WriteText(data() / "remoteconfig.xml",
                     "<AppRemoteConfig><ConfigVars>"
                     "<ConfigVar Name=\"Common.Marketing.InAppReview.MinimumRuns\" Value=\"4\"/>"
                     "<ConfigVar Name=\"Common.Marketing.InAppReview.MinimumRuns\" Value=\"7\"/>"
                     "<ConfigVar Value=\"nameless\"/>"
                     "</ConfigVars></AppRemoteConfig>");
    QBRemoteConfig& config = StartUtils();
    ASSERT_TRUE(config.isReady());
    EXPECT_EQ(config.Value("Common.Marketing.InAppReview.MinimumRuns"), "7");
    EXPECT_EQ(QBInAppReview::MinimumRuns(), 7);
    EXPECT_EQ(logged.Errors(), 0);
}

TEST_F(ServicesTest, TheReviewIsAskedForOnlyWhenEveryConditionHolds) {
    struct Case {
        std::string enabled, runs, time;
        int sessions;
        bool yes;
    };
    // Three sessions meet a minimum of 3 and two don't; TRUE counts like true; 2.9 is cut to 2,
    // which two sessions meet; a minimum that is no number refuses even nine sessions; and a run
    // that has just begun can't have lasted 9999 seconds.
    const Case cases[] = {
        {"TRUE", "3", "0", 3, true},   {"true", "3", "0", 2, false},
        {"false", "0", "0", 9, false}, {"true", "2.9", "0", 2, true},
        {"true", "x", "0", 9, false},  {"true", "0", "9999", 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enabled + " " + c.runs + " " + c.time);
        files::WriteText(data() / "remoteconfig.xml", Config(c.enabled, c.runs, c.time));
        // The start counts a session itself, so one less is stored: for 3 sessions the store holds
        // 2 and StartUtils makes it 3.
        SettingsStore::Current().SetInt("quillowby.metrics.session_count", c.sessions - 1);
        QBRemoteConfig& config = StartUtils();
        EXPECT_EQ(QBInAppReview::instance()->CanShowInAppReview(), c.yes);
        // A desktop has no store dialog: a prompt that may show is told in the log, once.
        const int told = logged.Count("ShowNativeInAppReview() - Not implemented!");
        QBInAppReview::instance()->TryShowInAppReview();
        QBInAppReview::instance()->TryShowInAppReview();
        EXPECT_EQ(logged.Count("ShowNativeInAppReview() - Not implemented!") - told, c.yes ? 1 : 0);
        EXPECT_FALSE(QBInAppReview::instance()->CanShowInAppReview()) << "once per run";
        // That the review was asked for is forgotten with the object, so the next case is a new
        // run. Otherwise the case with 2.9 would be refused because the first one had already
        // asked.
        world.DestroyImmediate(config.object());
        Frames(1);
    }
}

TEST_F(ServicesTest, SessionsAndTimeInTheAppAreCountedAndSaved) {
    StartUtils();
    QBAppMetrics& metrics = *QBAppMetrics::instance();
    EXPECT_EQ(metrics.sessionCount(), 1);
    // Within the first 5 s a pause and a resume are the start itself.
    world.SendPause(true);
    world.SendPause(false);
    EXPECT_EQ(metrics.sessionCount(), 1);
    EXPECT_EQ(SettingsStore::Current().GetFloat("quillowby.metrics.time_in_app"), 0);
    // 360 frames of 1/60 s make 6 s, past the 5 s of the start. Nothing sleeps here, so the time
    // counted is that of the frames, and the tolerance of half a second leaves room for those
    // StartUtils ran.
    for (int i = 0; i < 6 * 60; ++i) {
        world.Frame(1.f / 60.f);
    }
    world.SendPause(true);
    const float time = SettingsStore::Current().GetFloat("quillowby.metrics.time_in_app");
    EXPECT_NEAR(time, 6.f, 0.5f);
    world.SendPause(false);
    EXPECT_EQ(metrics.sessionCount(), 2);
    EXPECT_NEAR(metrics.timeInApp(), time, 0.1f);
    // Closing the game in the foreground adds the session's time; closing it from the
    // background adds nothing more, the pause having added it.
    for (int i = 0; i < 3 * 60; ++i) {
        world.Frame(1.f / 60.f);
    }
    world.SendQuit();
    const float quitTime = SettingsStore::Current().GetFloat("quillowby.metrics.time_in_app");
    EXPECT_NEAR(quitTime, time + 3.f, 0.5f);
    // If the 3 s since the resume were added again by this pause or by the second quit, the total
    // would grow by far more than the 0.1 allowed.
    world.SendPause(true);
    world.SendQuit();
    EXPECT_NEAR(SettingsStore::Current().GetFloat("quillowby.metrics.time_in_app"), quitTime, 0.1f);
}

TEST_F(OnlineTest, TheExternalsObeyTheVerboseSwitchAndFollowTheLanguage) {
    QBAnalyticsEvent::ResetVerboseLogging();
    QBExternals::ResetForTests();
    // The language has to be known before the externals start, as they put it into dimension 18.
    LocalisationManager::Instance().Initialize();
    SceneObject& o = world.CreateObject("QBExternals");
    QBExternals& externals = o.AddComponent<QBExternals>();
    Frames(3);
    EXPECT_TRUE(externals.setUpSucceeded());
    EXPECT_FALSE(QBAnalyticsEvent::VerboseLogging()) << "verboseLogging=\"false\" means off";
    IAnalyticsService& analytics = CurrentAnalyticsService();
    EXPECT_EQ(analytics.CustomDimension(18), "en");
    EXPECT_EQ(analytics.CustomDimension(16), device::IsDebugBuild() ? "true" : "false");
    EXPECT_EQ(analytics.CustomerId(), "");
    EXPECT_NE(ServiceContainer::GetService<IAppStoreHandler>(), nullptr);
    EXPECT_NE(ServiceContainer::GetService<ISwipeGateService>(), nullptr);
    EXPECT_NE(world.Find("DeepLinksHandler"), nullptr);
    EXPECT_NE(world.Find("EndpointPoller"), nullptr);

    auto& l = LocalisationManager::Instance();
    auto de = l.ConvertToLocale(std::string_view("de"));
    ASSERT_NE(de, nullptr);
    l.SetCurrentLocale(de);
    EXPECT_EQ(analytics.CustomDimension(18), "de");
    EXPECT_EQ(logged.Count("options.language_changed"), 1);
    l.SetCurrentLocale(de);
    EXPECT_EQ(logged.Count("options.language_changed"), 1);
    // The LocalisationManager is shared by the tests, so English is put back for those that
    // follow.
    l.SetCurrentLocale(l.ConvertToLocale(std::string_view("en")));
}

TEST(InboxCampaigns, ACampaignWithAnIdReplacesTheEarlierOneAndAttributesSplitAtAComma) {
    LogCapture logged;
    log::SetConsole(false);
    World world;
    InboxCampaign::InboxCampaigns.clear();
    SceneObject& o = world.CreateObject("Receiver");
    InboxCampaignReceiver& receiver = o.AddComponent<InboxCampaignReceiver>();
    receiver.RecieveCampaign(R"({"type":"cross-sell","id":"7","a":"first"})");
    // The two raw strings form one JSON text. Its id is the number 7 where the first campaign had
    // the text "7", and both name the same campaign, so this one takes its place. Of the
    // attributes, "x,TRUE" gives the value x and sets the flag, and ",,z" gives z because the
    // empty pieces are skipped.
    receiver.RecieveCampaign(R"({"type":"up-sell","id":7,"a":"x,TRUE","b":"y","c":"",")"
                             R"(d":",,z"})");
    // None of these three is kept: a type that isn't known, an id that is no number, and JSON that
    // is no object. The message counted below comes once, for the bad id.
    receiver.RecieveCampaign(R"({"type":"dance","id":8})");
    receiver.RecieveCampaign(R"({"type":"news-widget","id":"nine"})");
    receiver.RecieveCampaign(R"(["not an object"])");
    ASSERT_EQ(InboxCampaign::InboxCampaigns.size(), 1u);
    const InboxCampaign& c = InboxCampaign::InboxCampaigns[0];
    EXPECT_EQ(c.CampaignType, InboxCampaign::InboxCampaignType::UpSell);
    EXPECT_EQ(c.Attributes.at("a").Value, "x");
    EXPECT_TRUE(c.Attributes.at("a").OverridIdUserSet);
    EXPECT_FALSE(c.Attributes.at("b").OverridIdUserSet);
    EXPECT_EQ(c.Attributes.at("c").Value, "");
    EXPECT_EQ(c.Attributes.at("d").Value, "z");
    EXPECT_EQ(logged.Count("parsing the campaign id failed"), 1);
    InboxCampaign::InboxCampaigns.clear();
    log::SetConsole(true);
}

TEST(InstalledApps, TheAnswerIsJoinedOrLeftAlone) {
    EXPECT_EQ(EndpointPoller::InstalledAppsFrom(R"({"com.fenwright.installedapps":[41,"42"]})"),
              "41,42");
    EXPECT_EQ(EndpointPoller::InstalledAppsFrom(R"({"other":[1]})"), std::nullopt);
    EXPECT_EQ(EndpointPoller::InstalledAppsFrom("garbage"), std::nullopt);
}

TEST_F(OnlineTest, NotificationTextsGoInTurnAndFollowTheLanguage) {
    LocalisationManager::Instance().Initialize();
    NotificationManager& n = NotificationManager::Instance();
    n.Initialize();
    ASSERT_EQ(n.notificationKeys().size(), 3u);
    // Index 2 is the last of the three texts, so the next index wraps to 0, and the French text
    // asked for below is the first one.
    SettingsStore::Current().SetInt("NotificationStringIndex", 2);
    EXPECT_EQ(n.GetNotificationString(), "Uncle Wimble has sent a parcel!");
    EXPECT_EQ(SettingsStore::Current().GetInt("NotificationStringIndex"), 0);
    auto& l = LocalisationManager::Instance();
    l.SetCurrentLocale(l.ConvertToLocale(std::string_view("fr")));
    EXPECT_EQ(n.GetNotificationString(), "Nuppi est réveillée et veut jouer !");
    // An index past a shortened list starts again at the first text.
    SettingsStore::Current().SetInt("NotificationStringIndex", 17);
    EXPECT_EQ(n.GetNotificationString(), "Nuppi est réveillée et veut jouer !");
    l.SetCurrentLocale(l.ConvertToLocale(std::string_view("en")));
    // The key-chain text is a setting, shipped with the value it always had.
    EXPECT_EQ(KeyChainServiceHandler::GetKeyChainSession(), "Ybhfxy-Xgzl");
    OnlineSettings changed;
    changed.keyChainSession = "Other-Session";
    // The session text follows the settings at the next call, so the override shows at once. The
    // fixture's destructor removes it.
    OnlineSettings::Override(changed);
    EXPECT_EQ(KeyChainServiceHandler::GetKeyChainSession(), "Other-Session");
}

} // namespace
} // namespace nuppi::test

namespace nuppi::test {
namespace {

// An analytics service whose customer id is set by the test, or cannot be read at all.
class CustomerService final : public IAnalyticsService {
public:
    void TagScreen(std::string_view) override {}
    void TagEvent(std::string_view) override {}
    void SetCustomDimension(int index, std::string_view value) override {
        dimensions[index] = value;
    }
    std::string CustomerId() const override {
        if (unreadable) {
            throw std::runtime_error("the identifier is not there yet");
        }
        return id;
    }
    std::string id;
    bool unreadable = false;
    std::map<int, std::string> dimensions;
};

// The installed apps are looked up only for a customer id of our own: none without one, none
// when it cannot be read (never a stand-in's), and the answer goes into dimension 19.
TEST_F(OnlineTest, TheInstalledAppsAreLookedUpOnlyForAnIdOfOurOwn) {
    StorageServer server;
    server.Put("profile/7", R"({"com.fenwright.installedapps":[41,"42"]})", "");
    OnlineSettings s;
    // The id is added to the end of the endpoint, so the slash is needed: id 7 gives profile/7,
    // the path put on the server.
    s.profileEndpoint = server.Base() + "profile/";
    OnlineSettings::Override(s);
    CustomerService analytics;
    ServiceContainer::AddService<IAnalyticsService>(&analytics);
    struct Case {
        const char* what;
        std::string id;
        bool unreadable;
        int posts;
    };
    // The case with an id has to come last: AllPosts adds up over the cases, and dimension 19,
    // once set, would end the wait of a later case at once.
    const Case cases[] = {
        {"no id", "", false, 0},
        {"unreadable", "", true, 0},
        {"our own", "7", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        analytics.id = c.id;
        analytics.unreadable = c.unreadable;
        SceneObject& poller = EndpointPollerFactory::Construct("EndpointPoller");
        // Nothing arrives in the first two cases, so the full 600 ms pass and the result isn't
        // looked at. The time gives a lookup made by mistake the chance to reach the server and be
        // counted.
        RunUntil([&] { return analytics.dimensions.contains(19); }, 600ms);
        EXPECT_EQ(server.AllPosts(), c.posts);
        world.DestroyImmediate(poller);
    }
    EXPECT_EQ(analytics.dimensions[19], "41,42");
    EXPECT_EQ(logged.Count("EndpointPoller - failed to get Customer ID"), 1);
    // The container holds a pointer to the local analytics object, so it is emptied before that
    // object goes; the fixture's destructor would do it too late.
    ServiceContainer::Clear();
}

} // namespace
} // namespace nuppi::test

namespace nuppi::test {
namespace {

// The externals with configurations of their own: the verbose switch obeys its value both ways,
// and a configuration without "Misc" or with the store that has no app index sets nothing up
// and creates no native service, without harm to the game.
TEST_F(OnlineTest, TheExternalsFollowTheirConfiguration) {
    LocalisationManager::Instance().Initialize();
    struct Case {
        const char* what;
        const char* config;
        bool verbose, setUp;
    };
    // Store 0 is set up with iOS_AppIndex and store 2 with Google_AppIndex. Store 1 has no index,
    // so the Google one is no help and nothing is set up, yet the verbose switch is still obeyed.
    // The 0 in the quiet case means off, like false.
    const Case cases[] = {
        {"verbose",
         R"(<C><Misc verboseLogging="true" ActiveStore="2"/><Analytics Google_AppIndex="42"/></C>)",
         true, true},
        {"quiet",
         R"(<C><Misc verboseLogging="0" ActiveStore="0"/><Analytics iOS_AppIndex="41"/></C>)",
         false, true},
        {"no Misc", R"(<C><Analytics Google_AppIndex="42"/></C>)", false, false},
        {"store 1",
         R"(<C><Misc verboseLogging="true" ActiveStore="1"/><Analytics Google_AppIndex="42"/></C>)",
         true, false},
    };
    const std::string root = Resources::Root();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QBAnalyticsEvent::ResetVerboseLogging();
        QBExternals::ResetForTests();
        ServiceContainer::Clear();
        const auto folder = dataDir / c.what;
        files::CreateFolder(folder);
        files::WriteText(folder / "QBExternalsConfig.xml", c.config);
        Resources::SetRoot(folder.string());
        SceneObject& o = world.CreateObject("QBExternals");
        QBExternals& externals = o.AddComponent<QBExternals>();
        Frames(3);
        Resources::SetRoot(root);
        EXPECT_EQ(externals.setUpSucceeded(), c.setUp);
        EXPECT_EQ(QBExternals::isVerboseLoggingEnabled(), c.verbose);
        EXPECT_EQ(QBAnalyticsEvent::VerboseLogging(), c.verbose);
        EXPECT_EQ(ServiceContainer::GetService<IAppStoreHandler>() != nullptr, c.setUp);
        EXPECT_EQ(world.Find("DeepLinksHandler") != nullptr, c.setUp);
        // Objects left from one case would be found in the next: a DeepLinksHandler from the quiet
        // case would break the check of the one without Misc. The inner loop goes on until no
        // object of that name is left.
        for (const char* kept : {"QBExternals", "DeepLinksHandler", "EndpointPoller"}) {
            while (SceneObject* k = world.Find(kept)) {
                world.DestroyImmediate(*k);
            }
        }
    }
    // The last case leaves the verbose switch on, and it is static, so it is reset for the tests
    // that follow.
    QBAnalyticsEvent::ResetVerboseLogging();
    QBExternals::ResetForTests();
}

} // namespace
} // namespace nuppi::test
