// The configuration file: read strictly in its order, with the game going on when it cannot be.
#include "engine/assets/resources.h"
#include "engine/platform/files.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/foundation_fixture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace nuppi {
namespace {

// The inner text goes in unescaped, so callers pass finished markup.
std::string Gameplay(std::string_view inner) {
    return fmt::format("<Gameplay>{}</Gameplay>", inner);
}

// The elements stand in the order the reader demands, and each holds a different value, so a
// number landing in the wrong field shows up. Several tests cut or replace literal pieces of this
// text, among them the first two elements by position, so a change here has to be carried over to
// them.
const char* kFullGameplay = "<DayLength>12</DayLength>"
                            "<DressingActivityModifier>2</DressingActivityModifier>"
                            "<BathActivityModifier>3</BathActivityModifier>"
                            "<BakingActivityModifier>4</BakingActivityModifier>"
                            "<KiteActivityModifier>5</KiteActivityModifier>"
                            "<TofferActivityModifier>6</TofferActivityModifier>"
                            "<GardeningActivityModifier>7</GardeningActivityModifier>"
                            "<BedUnlockTimer>0.5</BedUnlockTimer>";

// A cue holds two tracks, so its element is written twice in a row: Bed becomes
// <Bed>Music/Bed_1</Bed><Bed>Music/Bed_2</Bed>. The default track comes first and stands alone.
std::string FullAudio() {
    std::string cues = "<DefaultBackgroundMusic>Music/Default</DefaultBackgroundMusic>";
    for (const char* cue :
         {"Bed", "Bath", "Kite", "Toys", "Baking", "Garden", "Parcel", "Toffer", "Environment"}) {
        cues += fmt::format("<{0}>Music/{0}_1</{0}><{0}>Music/{0}_2</{0}>", cue);
    }
    return "<Audio>" + cues + "</Audio>";
}

// The declaration and the remark before the root are there so that each read through this helper
// also has to pass over them.
std::string Config(std::string_view inner) {
    return fmt::format(
        "<?xml version=\"1.0\"?>\n<!-- tuning -->\n<Configuration>{}</Configuration>", inner);
}

// Gameplay is expected at place 0 and audio at place 1. An empty list makes at() throw, and a
// record of the other kind makes std::get throw, so tests assert the size first. The result points
// into the list, which must outlive it.
const GameplayConfiguration& GameplayOf(const std::vector<ConfigurationRecord>& records) {
    return std::get<GameplayConfiguration>(records.at(0));
}
const AudioConfiguration& AudioOf(const std::vector<ConfigurationRecord>& records) {
    return std::get<AudioConfiguration>(records.at(1));
}

TEST(GameConfiguration, ACompleteFileFillsEveryValueInItsPlace) {
    auto records =
        GameConfigurationDeserializer::Deserialize(Config(Gameplay(kFullGameplay) + FullAudio()));
    ASSERT_EQ(records.size(), 2u);
    const GameplayConfiguration& g = GameplayOf(records);
    // Exact comparison is sound here because 12, 2, 7 and 0.5 all have an exact float form.
    EXPECT_EQ(g.DayLength, 12.f);
    EXPECT_EQ(g.DressingActivityModifier, 2.f);
    EXPECT_EQ(g.GardeningActivityModifier, 7.f);
    EXPECT_EQ(g.BedUnlockTimer, 0.5f);
    const AudioConfiguration& a = AudioOf(records);
    EXPECT_EQ(a.DefaultBackgroundMusic, "Music/Default");
    EXPECT_EQ(a.Kite, (MusicCue{"Music/Kite_1", "Music/Kite_2"}));
    EXPECT_EQ(a.Environment[1], "Music/Environment_2");
}

TEST(GameConfiguration, MissingAndEmptySectionsKeepTheirDefaults) {
    // The text to read, and beside it the values expected from it; firstBed is the first track of
    // the Bed cue.
    struct Case {
        std::string text;
        float dayLength;
        float bath;
        float bedUnlock;
        std::string firstBed;
    };
    // An element that is present but empty reads as 0, which differs from the timer's default of 1
    // when the whole section is missing.
    std::string emptyBedTimer = kFullGameplay;
    // If the searched piece no longer occurs in kFullGameplay, find returns npos and replace
    // throws, so a changed constant can't slip through as an unmodified text.
    emptyBedTimer.replace(emptyBedTimer.find("<BedUnlockTimer>0.5</BedUnlockTimer>"),
                          std::string("<BedUnlockTimer>0.5</BedUnlockTimer>").size(),
                          "<BedUnlockTimer/>");
    // Text that is no number doesn't fail the read: the modifier becomes 0, not its default of 1.
    std::string notANumber = kFullGameplay;
    notANumber.replace(notANumber.find("<BathActivityModifier>3<"),
                       std::string("<BathActivityModifier>3<").size(),
                       "<BathActivityModifier>three<");
    // Without gameplay values the day length stays 0 and both the bath modifier and the bed timer
    // stay 1; without audio the cue paths stay empty. An empty section and an absent one give the
    // same result.
    const Case cases[] = {
        {Config("<Gameplay/>" + FullAudio()), 0, 1, 1, "Music/Bed_1"},
        {Config(FullAudio()), 0, 1, 1, "Music/Bed_1"},
        {Config(Gameplay(kFullGameplay)), 12, 3, 0.5f, ""},
        {Config(Gameplay(kFullGameplay) + "<Audio/>"), 12, 3, 0.5f, ""},
        {Config(Gameplay(emptyBedTimer) + FullAudio()), 12, 3, 0, "Music/Bed_1"},
        {Config(Gameplay(notANumber) + FullAudio()), 12, 0, 0.5f, "Music/Bed_1"},
    };
    for (const Case& c : cases) {
        auto records = GameConfigurationDeserializer::Deserialize(c.text);
        // Both records are there even when the file has only one of the sections, so place 0 and
        // place 1 keep their meaning.
        ASSERT_EQ(records.size(), 2u) << c.text;
        EXPECT_EQ(GameplayOf(records).DayLength, c.dayLength) << c.text;
        EXPECT_EQ(GameplayOf(records).BathActivityModifier, c.bath) << c.text;
        EXPECT_EQ(GameplayOf(records).BedUnlockTimer, c.bedUnlock) << c.text;
        EXPECT_EQ(AudioOf(records).Bed[0], c.firstBed) << c.text;
    }
    // A root with nothing in it yields no records at all, not two default ones, and a root of
    // another name does the same without throwing. Callers therefore have to check for an empty
    // list as well as catch XmlError.
    EXPECT_TRUE(GameConfigurationDeserializer::Deserialize("<Configuration/>").empty());
    EXPECT_TRUE(GameConfigurationDeserializer::Deserialize("<Settings>1</Settings>").empty());
}

TEST(GameConfiguration, ElementsOutOfOrderOrLeftOverFailTheRead) {
    std::string swapped = kFullGameplay;
    std::string day = "<DayLength>12</DayLength>";
    std::string dressing = "<DressingActivityModifier>2</DressingActivityModifier>";
    // The two elements open kFullGameplay, so overwriting from position 0 over their joint length
    // exchanges them and leaves the rest alone.
    swapped.replace(0, day.size() + dressing.size(), dressing + day);
    std::string oneBath = FullAudio();
    // With the second Bath gone, the reader meets Kite where it still expects a Bath track.
    oneBath.erase(oneBath.find("<Bath>Music/Bath_2</Bath>"),
                  std::string("<Bath>Music/Bath_2</Bath>").size());
    // In turn: two values exchanged, an unknown element at the end of a section, a cue one track
    // short, an element after the last section, the sections exchanged, and tags left open.
    const std::string cases[] = {
        Config(Gameplay(swapped) + FullAudio()),
        Config(Gameplay(std::string(kFullGameplay) + "<Extra>1</Extra>") + FullAudio()),
        Config(Gameplay(kFullGameplay) + oneBath),
        Config(Gameplay(kFullGameplay) + FullAudio() + "<Later/>"),
        Config(FullAudio() + Gameplay(kFullGameplay)),
        "<Configuration><Gameplay>",
    };
    for (const std::string& text : cases) {
        EXPECT_THROW(GameConfigurationDeserializer::Deserialize(text), XmlError) << text;
    }
}

TEST(GameConfiguration, WrittenConfigurationReadsBackTheSame) {
    GameplayConfiguration g;
    // 0.1 has no exact binary form, so this checks that the written text is short, "0.1", and
    // still gives back the very same float.
    g.DayLength = 0.1f;
    g.KiteActivityModifier = 2.25f;
    AudioConfiguration a;
    // The empty second track is written as an empty element and has to come back as an empty
    // string, keeping the cue at two entries.
    a.Toys = {"Music/Toys_1", ""};
    std::string text = GameConfigurationSerializer::Serialize({g, a});
    EXPECT_NE(text.find("<DayLength>0.1</DayLength>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Toys />"), std::string::npos) << text;
    auto records = GameConfigurationDeserializer::Deserialize(text);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(GameplayOf(records).DayLength, 0.1f);
    EXPECT_EQ(GameplayOf(records).KiteActivityModifier, 2.25f);
    EXPECT_EQ(AudioOf(records).Toys, a.Toys);
}

// The game's own file, as shipped.
TEST(GameConfiguration, TheShippedFileHoldsAPlayableDayAndEveryCue) {
    std::string text =
        files::ReadText(std::filesystem::path(NUPPI_RESOURCES) / "Data/GameConfig.xml");
    auto records = GameConfigurationDeserializer::Deserialize(text);
    ASSERT_EQ(records.size(), 2u);
    const GameplayConfiguration& g = GameplayOf(records);
    // The margins leave room for tuning: a day length from 10 to 14 and a bed timer from 0.5 to
    // 1.5 pass.
    EXPECT_NEAR(g.DayLength, 12, 2);
    EXPECT_NEAR(g.BedUnlockTimer, 1, 0.5);
    const AudioConfiguration& a = AudioOf(records);
    // One default track and nine cues of two tracks give 1 + 9 * 2 = 19 paths, the number asserted
    // below.
    std::vector<std::string> paths{a.DefaultBackgroundMusic};
    for (const MusicCue* cue : {&a.Bed, &a.Bath, &a.Kite, &a.Toys, &a.Baking, &a.Garden, &a.Parcel,
                                &a.Toffer, &a.Environment}) {
        paths.insert(paths.end(), cue->begin(), cue->end());
    }
    ASSERT_EQ(paths.size(), 19u);
    for (const std::string& path : paths) {
        // Paths in the configuration carry no extension, so it is added here before looking for
        // the file.
        EXPECT_TRUE(files::Exists(std::filesystem::path(NUPPI_RESOURCES) / (path + ".ogg")))
            << path;
    }
    EXPECT_EQ(a.Bed, (MusicCue{"Music/Bed_1", "Music/Bed_2"}));
}

// A resource folder of the test's own.
class ConfigurationManagerTest : public FoundationTest {
protected:
    // The process id and the test's name go into the folder name, so test processes running side
    // by side don't share a folder. The former resource root is saved before it is replaced,
    // because the destructor puts it back for the tests that follow.
    ConfigurationManagerTest() {
        m_root = std::filesystem::temp_directory_path() /
                 fmt::format("nuppi-config-{}-{}", ::getpid(),
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_root / "Data");
        m_previousRoot = Resources::Root();
        Resources::SetRoot(m_root.string());
        world.CreateScene("Main");
    }
    ~ConfigurationManagerTest() override {
        // The clean-up runs while the test's root is still set; the folder is deleted last, once
        // Resources no longer points at it.
        Resources::UnloadUnused();
        Resources::SetRoot(m_previousRoot);
        std::filesystem::remove_all(m_root);
    }
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk when the method returns. An earlier file is overwritten.
    void WriteConfig(const std::string& text) {
        std::ofstream(m_root / "Data/GameConfig.xml") << text;
    }

    std::filesystem::path m_root;
    std::string m_previousRoot;
};

TEST_F(ConfigurationManagerTest, ReadsTheFileAtInitialisation) {
    WriteConfig(Config(Gameplay(kFullGameplay) + FullAudio()));
    GameConfigurationManager& m = GameConfigurationManager::Instance();
    // The manager can exist before it has read anything; until Initialize runs there is no
    // gameplay record to use.
    EXPECT_FALSE(m.Gameplay());
    m.Initialize();
    ASSERT_TRUE(m.Gameplay() && m.Audio());
    EXPECT_EQ(m.Gameplay()->BakingActivityModifier, 4.f);
    EXPECT_EQ(m.Audio()->Toffer[0], "Music/Toffer_1");
    EXPECT_EQ(logged.Errors(), 0);
}

TEST_F(ConfigurationManagerTest, AnUnusableFileIsLoggedAndPlayableValuesStandIn) {
    // The third text is well-formed but starts with the last gameplay element, so the order check
    // rejects it. The fourth reads without an error and yields no records, which has to count as
    // unusable too.
    const std::optional<std::string> cases[] = {
        std::nullopt, // no file at all
        "not xml <",
        Config(Gameplay("<BedUnlockTimer>1</BedUnlockTimer>") + FullAudio()),
        "<Configuration/>",
    };
    for (const auto& text : cases) {
        // Each round needs its own world: a manager that has initialised once ignores further
        // calls, and a new world brings a new instance.
        World fresh;
        fresh.CreateScene("Main");
        Resources::UnloadUnused();
        // Removing a file that isn't there is no error, so the first round passes here too.
        std::filesystem::remove(m_root / "Data/GameConfig.xml");
        if (text) {
            WriteConfig(*text);
        }
        // A capture per round starts its count at zero, so an error from an earlier text can't
        // satisfy the check at the end of this one.
        LogCapture log;
        GameConfigurationManager& m = GameConfigurationManager::Instance();
        m.Initialize();
        // A failed read still counts as initialised, since the manager fills in its fallback
        // values itself.
        EXPECT_TRUE(m.IsInitialized());
        ASSERT_TRUE(m.Gameplay() && m.Audio()) << text.value_or("(none)");
        EXPECT_GT(m.Gameplay()->DayLength, 0) << text.value_or("(none)");
        EXPECT_EQ(m.Gameplay()->BedUnlockTimer, 1.f);
        EXPECT_EQ(m.Audio()->Environment[0], "Music/Default");
        EXPECT_GE(log.Errors(), 1) << text.value_or("(none)");
    }
}

// The empty section reads as a day length of 0, which alone is swapped for the fallback; the audio
// from the same file stays in use.
TEST_F(ConfigurationManagerTest, ADayWithoutLengthIsReplacedButTheRestIsKept) {
    WriteConfig(Config("<Gameplay/>" + FullAudio()));
    GameConfigurationManager& m = GameConfigurationManager::Instance();
    m.Initialize();
    EXPECT_EQ(m.Gameplay()->DayLength, GameConfigurationManager::FallbackGameplay().DayLength);
    EXPECT_EQ(m.Audio()->Bed[1], "Music/Bed_2");
    EXPECT_EQ(logged.Count("GameConfigurationManager::OnInitialize - The day length '0'"), 1);
}

TEST_F(ConfigurationManagerTest, EachCueHandsOutItsTwoTracksInTurnAcrossCopies) {
    WriteConfig(Config(Gameplay(kFullGameplay) + FullAudio()));
    GameConfigurationManager& m = GameConfigurationManager::Instance();
    m.Initialize();
    ASSERT_TRUE(m.Audio());
    // The turn is kept per cue and wraps round: the three calls on Bed below, through the
    // original, the copy and the original again, give tracks 1, 2 and 1.
    EXPECT_EQ(ListExtensions::Next(m.Audio()->Bed), "Music/Bed_1");
    // A copy taken by a room or an activity goes on with the same turn.
    const AudioConfiguration copy = *m.Audio();
    EXPECT_EQ(ListExtensions::Next(copy.Bed), "Music/Bed_2");
    EXPECT_EQ(ListExtensions::Next(m.Audio()->Bed), "Music/Bed_1");
    // Another cue with the same paths would still start at its own first track.
    EXPECT_EQ(ListExtensions::Next(copy.Bath), "Music/Bath_1");
    EXPECT_EQ(ListExtensions::Next(GameConfigurationManager::FallbackAudio().Bed), "Music/Default");
}

} // namespace
} // namespace nuppi
