// The voice-over list: reading and writing the file, and voice lines resolved in the current
// locale with English behind it, over the recorded two-locale fixture.
#include "foundation/core/xml_extensions.h"
#include "localisation_fixture.h"

namespace nuppi {
namespace {

// Puts the items between the root's tags exactly as given, without escaping, so a test can pass in
// broken XML. The comment before the root makes each list built here also check that the reader
// passes over it.
std::string List(std::string_view items) {
    return fmt::format("<?xml version=\"1.0\"?>\n<!-- voices -->\n<VoiceOvers>{}</VoiceOvers>",
                       items);
}

TEST(VoiceOverList, ItemsAreReadInOrderWithTheirSpeakerAndPaths) {
    // Item A names "en" twice to show that the later path wins, and has a comment between its
    // locales that must not count as something out of place. Item B has an empty speaker and no
    // locales, which is still a valid item.
    auto items = VoiceOverDeserializer::Deserialize(
        List("<Item><Key>A</Key><Source>Narrator</Source>"
             "<Locale Key=\"en\" Value=\"VoiceOvers/en/A\" />"
             "<Locale Key=\"en\" Value=\"VoiceOvers/en/A2\" />"
             "<!-- German later --><Locale Key=\"de\" Value=\"\" /></Item>"
             "<Item><Key>B</Key><Source/></Item>"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Key, "A");
    EXPECT_EQ(items[0].Source, VoiceOverCharacterSource::Narrator);
    // An empty path is kept as an entry when reading. The difference matters later: a locale with
    // an empty path gives no clip, while a locale without an entry falls back to English.
    EXPECT_EQ(items[0].Paths,
              (std::map<std::string, std::string>{{"en", "VoiceOvers/en/A2"}, {"de", ""}}));
    EXPECT_EQ(items[1].Source, VoiceOverCharacterSource::SecondaryCharacter);
    EXPECT_TRUE(items[1].Paths.empty());
}

TEST(VoiceOverList, SpeakerNamesCompareExactly) {
    struct Case {
        const char* text;
        VoiceOverCharacterSource source;
    };
    // Whatever is not exactly one of the known names becomes SecondaryCharacter instead of an
    // error, be it another case, another word or nothing.
    const Case cases[] = {{"Narrator", VoiceOverCharacterSource::Narrator},
                          {"MainCharacter", VoiceOverCharacterSource::MainCharacter},
                          {"narrator", VoiceOverCharacterSource::SecondaryCharacter},
                          {"Mum", VoiceOverCharacterSource::SecondaryCharacter},
                          {"", VoiceOverCharacterSource::SecondaryCharacter}};
    for (const Case& c : cases) {
        EXPECT_EQ(VoiceOverDeserializer::ReadSource(c.text), c.source) << c.text;
    }
}

TEST(VoiceOverList, AnEmptyOrForeignRootIsAnEmptyList) {
    // These texts are passed without List(), which would supply the right root. The second holds
    // an Item without a key, which would be an error under the right root; under a foreign one the
    // content is not looked at.
    for (const char* text : {"<VoiceOvers/>", "<Voices><Item/></Voices>"}) {
        EXPECT_TRUE(VoiceOverDeserializer::Deserialize(text).empty()) << text;
    }
}

TEST(VoiceOverList, AnythingOutOfPlaceMakesTheWholeFileUnreadable) {
    // In order: a locale without its key, speaker and key swapped, a foreign element after an
    // item, a foreign element inside one, and an item that is not closed before the root ends. The
    // third case begins with a good item, yet the call throws and returns no partial list.
    const char* cases[] = {
        "<Item><Key>A</Key><Source>Narrator</Source><Locale Value=\"x\" /></Item>",
        "<Item><Source>Narrator</Source><Key>A</Key></Item>",
        "<Item><Key>A</Key><Source>Narrator</Source></Item><Line/>",
        "<Item><Key>A</Key><Source>Narrator</Source><Path/></Item>",
        "<Item><Key>A</Key>",
    };
    for (const char* items : cases) {
        EXPECT_THROW(VoiceOverDeserializer::Deserialize(List(items)), XmlError) << items;
    }
}

TEST(VoiceOverList, WritingLeavesOutEmptyAndNonePathsAndReadsBackTheSame) {
    // Of the three paths of "Hello", just the English one is to be written: "NONE" and the empty
    // text both stand for no recording.
    std::vector<VoiceOverItemDefinition> items{
        {"Hello",
         VoiceOverCharacterSource::Narrator,
         {{"en", "VoiceOvers/en/Hello"}, {"de", "NONE"}, {"fr", ""}}},
        {"Giggle", VoiceOverCharacterSource::SecondaryCharacter, {{"en", "VoiceOvers/en/G"}}},
    };
    // The whole text is compared, so the declaration, the two-space indent, the order of the
    // elements and the final line end are all fixed by this test.
    std::string text = VoiceOverSerializer::ToText(items);
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                    "<VoiceOvers>\n"
                    "  <Item>\n"
                    "    <Key>Hello</Key>\n"
                    "    <Source>Narrator</Source>\n"
                    "    <Locale Key=\"en\" Value=\"VoiceOvers/en/Hello\" />\n"
                    "  </Item>\n"
                    "  <Item>\n"
                    "    <Key>Giggle</Key>\n"
                    "    <Source>SecondaryCharacter</Source>\n"
                    "    <Locale Key=\"en\" Value=\"VoiceOvers/en/G\" />\n"
                    "  </Item>\n"
                    "</VoiceOvers>\n");
    auto back = VoiceOverDeserializer::Deserialize(text);
    ASSERT_EQ(back.size(), 2u);
    // "de" and "fr" are gone after the round trip. Their entries do not come back as empty paths,
    // so for this item those locales would now fall back to English.
    EXPECT_EQ(back[0].Paths, (std::map<std::string, std::string>{{"en", "VoiceOvers/en/Hello"}}));
    EXPECT_EQ(back[1].Source, VoiceOverCharacterSource::SecondaryCharacter);
}

// Helpers for asking the manager for clips and for changing its locale. A test calls Started()
// itself, which leaves it room to write its own list first.
class VoiceOverTest : public LocalisationTest {
protected:
    // The clip of a key now, or nullptr; `source` gets the speaker.
    std::shared_ptr<AudioClip> Clip(const std::string& key,
                                    VoiceOverCharacterSource* source = nullptr) {
        std::shared_ptr<AudioClip> clip;
        // Starts as Narrator, so that the MainCharacter expected for an unusable key can come only
        // from the call itself.
        VoiceOverCharacterSource speaker = VoiceOverCharacterSource::Narrator;
        bool found = LocalisationManager::Instance().TryLoadVoiceOverClip({key}, clip, speaker);
        // Checked on each call: the result must be true exactly when there is a clip, so callers
        // can test the pointer alone.
        EXPECT_EQ(found, clip != nullptr) << key;
        if (source) {
            *source = speaker;
        }
        return clip;
    }
    void Use(const char* code) {
        LocalisationManager& manager = LocalisationManager::Instance();
        manager.SetCurrentLocale(manager.ConvertToLocale(code));
        // Reads the code back to show that the change took effect. An ASSERT in a helper leaves
        // the helper only, so the test itself goes on after a failure here.
        ASSERT_EQ(CurrentCode(), code);
    }
};

TEST_F(VoiceOverTest, EachLocaleHearsItsOwnRecordingAndElseTheEnglishOne) {
    Started();
    struct Case {
        const char* code;
        const char* key;
        const char* path;
    };
    // German has its own "Hello" but no "Bye", and French has neither, so those two cases end at
    // the English path. The path is what tells a fallback from a locale's own recording.
    const Case cases[] = {
        {"de", "Fixture_Hello", "VoiceOvers/de/Fixture_Hello"},
        {"de", "Fixture_Bye", "VoiceOvers/en/Fixture_Bye"},
        {"fr", "Fixture_Hello", "VoiceOvers/en/Fixture_Hello"},
        {"en", "Fixture_Hello", "VoiceOvers/en/Fixture_Hello"},
    };
    for (const Case& c : cases) {
        Use(c.code);
        auto clip = Clip(c.key);
        ASSERT_TRUE(clip) << c.code << " " << c.key;
        EXPECT_EQ(clip->path(), c.path);
        // A clip with the right path could still be empty; its length shows that sound was really
        // read.
        EXPECT_GT(clip->length(), 0.5);
    }
    // The German recording is another sound than the English one.
    Use("de");
    auto german = Clip("Fixture_Hello");
    Use("en");
    auto english = Clip("Fixture_Hello");
    EXPECT_NE(german->frames(), english->frames());
    EXPECT_EQ(logged.Errors(), 0);
}

TEST_F(VoiceOverTest, ALineIsLoadedOncePerLocaleAndAgainAfterAChange) {
    Started();
    Use("de");
    // Starts as another speaker than the expected one, so the check below fails if the call does
    // not set it.
    VoiceOverCharacterSource source = VoiceOverCharacterSource::MainCharacter;
    auto first = Clip("Fixture_Hello", &source);
    EXPECT_EQ(source, VoiceOverCharacterSource::Narrator);
    // Compares pointers: the second request must return the very same clip, not an equal one
    // loaded again.
    EXPECT_EQ(Clip("Fixture_Hello"), first);
    EXPECT_EQ(LocalisationManager::Instance().CachedVoiceOverCount(), 1u);
    Use("en");
    // The cache is emptied by the change itself, before any line is asked for in the new locale.
    EXPECT_EQ(LocalisationManager::Instance().CachedVoiceOverCount(), 0u);
    auto english = Clip("Fixture_Hello");
    EXPECT_EQ(english->path(), "VoiceOvers/en/Fixture_Hello");
    Use("de");
    // `first` still owns the old clip, so a new one cannot be given the same address. Without
    // that, the comparison below could fail by chance.
    auto again = Clip("Fixture_Hello");
    // Read again from the file, not kept from before the change.
    EXPECT_NE(again, first);
    EXPECT_EQ(again->path(), "VoiceOvers/de/Fixture_Hello");
}

TEST_F(VoiceOverTest, MissingLinesGiveNothingWithTheirMessage) {
    // Written before Started(), so that the manager starts with this list instead of the recorded
    // one.
    Write("Data/VoiceOvers.xml",
          List("<Item><Key>EmptyGerman</Key><Source>Narrator</Source>"
               "<Locale Key=\"en\" Value=\"VoiceOvers/en/Fixture_Hello\" />"
               "<Locale Key=\"de\" Value=\"\" /></Item>"
               "<Item><Key>NoPath</Key><Source>MainCharacter</Source></Item>"
               "<Item><Key>Lost</Key><Source>Narrator</Source>"
               "<Locale Key=\"en\" Value=\"VoiceOvers/en/Nowhere\" /></Item>"));
    Started();
    Use("de");
    struct Case {
        const char* key;
        const char* message;
        VoiceOverCharacterSource source;
    };
    // An unusable key reports MainCharacter, while a known item reports its own speaker even
    // without a clip. "EmptyGerman" has an English path, but its empty German entry counts as an
    // answer and stops the fallback. "Lost" has no German entry and does fall back, so its message
    // has an English path next to the German locale.
    const Case cases[] = {
        {"NONE", nullptr, VoiceOverCharacterSource::MainCharacter},
        {"", nullptr, VoiceOverCharacterSource::MainCharacter},
        {"Unknown", "The VoiceOver Reference 'Unknown' does not exist in the localistion data set.",
         VoiceOverCharacterSource::MainCharacter},
        {"EmptyGerman",
         "No path specified for VoiceOverReference 'EmptyGerman' for locale "
         "'Deutsch (de)'.",
         VoiceOverCharacterSource::Narrator},
        {"NoPath", "No path specified for VoiceOverReference 'NoPath' for locale 'Deutsch (de)'.",
         VoiceOverCharacterSource::MainCharacter},
        {"Lost", "Cannot find Voice Over 'VoiceOvers/en/Nowhere' for locale 'Deutsch (de)'.",
         VoiceOverCharacterSource::Narrator},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty log, so the counts below belong to this key alone.
        logged.lines.clear();
        VoiceOverCharacterSource source = VoiceOverCharacterSource::Narrator;
        EXPECT_FALSE(Clip(c.key, &source)) << c.key;
        EXPECT_EQ(source, c.source) << c.key;
        if (c.message) {
            EXPECT_EQ(logged.Count(c.message), 1) << c.key;
        } else {
            // The two keys that mean "no voice line" must log nothing whatever, not merely no
            // error.
            EXPECT_TRUE(logged.lines.empty()) << c.key;
        }
    }
    // Asks for the same line a second time after clearing the log: the failure is not remembered,
    // so the attempt and its message are repeated.
    logged.lines.clear();
    Clip("Lost");
    EXPECT_EQ(logged.Count("An error occured trying to load the AudioClip at "
                           "'VoiceOvers/en/Nowhere' for 'Lost'."),
              1);
    EXPECT_EQ(logged.Errors(), 1);
}

} // namespace
} // namespace nuppi
