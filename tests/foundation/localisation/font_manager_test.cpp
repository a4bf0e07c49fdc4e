// Fonts by locale, and labels that follow the locale and its font.
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/localized_ui_text.h"
#include "localisation_fixture.h"

namespace nuppi {
namespace {

// Checks the choice of font first through FontManager alone, then through real labels on a canvas.
// The label tests start the two managers, switch locale with Use and read the text and font family
// back from the ui::Text. They rely on the small tables and the linked Fonts folder that
// LocalisationTest sets up. A locale change has to reach both the text and the font of each living
// label, while a destroyed label must drop out of both events.
TEST_F(LocalisationTest, EachScriptHasItsFontAndEveryOtherCodeTheDefault) {
    struct Case {
        const char* code;
        const char* path;
        const char* family;
    };
    // Codes match exactly: "JA" gets the default font although "ja" has its own, and "zh-Hant"
    // does not borrow the font of "zh-Hans".
    const Case cases[] = {
        {"ja", "Fonts/GenJyuuGothicX-Bold", "MotoyaLMaru"},
        {"ko", "Fonts/DXRoundB", "NanumSquareRound"},
        {"zh-Hans", "Fonts/StandardRoundedGBK", "WenQuanYi Micro Hei"},
        {"en", "Fonts/HELVETICAROUNDEDLTSTD BD", "Comfortaa"},
        {"ru", "Fonts/HELVETICAROUNDEDLTSTD BD", "Comfortaa"},
        {"zh-Hant", "Fonts/HELVETICAROUNDEDLTSTD BD", "Comfortaa"},
        {"JA", "Fonts/HELVETICAROUNDEDLTSTD BD", "Comfortaa"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(FontManager::FontPathFor(c.code), c.path) << c.code;
        // The language is Unknown and the name a dummy, so the code alone can pick the font.
        auto font = FontManager::GetFont(
            std::make_shared<LocaleSetting>(SystemLanguage::Unknown, c.code, "x"));
        ASSERT_TRUE(font) << c.code;
        EXPECT_EQ(font->family(), c.family) << c.code;
    }
    // The English title has a face of its own.
    auto title = FontManager::LoadFont("Fonts/HelveticaRoundedLTStd-Bd - Texture");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->family(), "Quicksand");
    EXPECT_TRUE(title->bold());
    EXPECT_EQ(logged.Errors(), 0);
}

TEST_F(LocalisationTest, AFontKeyThatCannotBeUsedGivesNoFont) {
    struct Case {
        std::string text;
        const char* message;
    };
    // An empty file and one with only a comment and a style fail alike, for want of a family. The
    // third names a family, but one that cannot be found, and so gets the other message.
    const Case cases[] = {
        {"", "names no family"},
        {"# nothing\nstyle: Bold\n", "names no family"},
        {"family: No Such Family\n", "cannot be loaded"},
    };
    // Write opens a file but makes no folders, so Keys has to exist first.
    std::filesystem::create_directories(std::filesystem::path(Resources::Root()) / "Keys");
    int n = 0;
    for (const Case& c : cases) {
        // Gives Keys/Bad0, Keys/Bad1 and Keys/Bad2. A path of its own keeps each case apart from
        // the one before. The resource path has no extension, while the file on disk ends in .txt.
        std::string path = fmt::format("Keys/Bad{}", n++);
        Write(path + ".txt", c.text);
        // Without this the second case would count 2 lines with "names no family", its own and the
        // first one's.
        logged.lines.clear();
        EXPECT_EQ(FontManager::LoadFont(path), nullptr) << c.text;
        EXPECT_EQ(logged.Count(c.message), 1) << c.text;
    }
    EXPECT_EQ(FontManager::LoadFont("Keys/Missing"), nullptr);
    EXPECT_EQ(logged.Count("There is no font 'Keys/Missing'"), 1);
}

class LabelTest : public LocalisationTest {
protected:
    LabelTest() {
        world.CreateScene("Menu");
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
    }
    // Start-up's first two steps, as the start-up component runs them.
    void StartUp() {
        LocalisationManager::Instance().Initialize();
        FontManager::Instance().Initialize();
    }
    // The Text is added before the LocalizedUIText that fills it, and setting the key comes last.
    // The scene object owns the returned Text, so the reference is good only while that object
    // lives.
    ui::Text& Label(const std::string& key) {
        SceneObject& object = world.CreateObject("Label " + key, canvas);
        ui::Text& text = object.AddComponent<ui::Text>();
        object.AddComponent<LocalizedUIText>().SetLocalisationKey(key);
        return text;
    }
    // ConvertToLocale answers an unknown code with English, so a mistyped code here switches to
    // English instead of failing.
    void Use(const char* code) {
        LocalisationManager& manager = LocalisationManager::Instance();
        manager.SetCurrentLocale(manager.ConvertToLocale(code));
    }
    SceneObject* canvas = nullptr;
};

TEST_F(LabelTest, ANewLanguageChangesEveryLabelsTextAndFontAtOnce) {
    StartUp();
    ui::Text& hello = Label("Hello");
    ui::Text& english = Label("OnlyEnglish");
    EXPECT_EQ(hello.text, "Hello");
    EXPECT_EQ(hello.fontFamily, "Comfortaa");
    EXPECT_EQ(hello.fontStyle, ui::FontStyle::Bold);
    std::vector<std::string> order;
    // A second sink beside the fixture's, kept to the font manager's own message so that the whole
    // list can be compared: one change must log it exactly once. The lambda refers to a local
    // vector, so the sink has to be removed before the test returns.
    int sink = log::AddSink([&](LogLevel, std::string_view text) {
        if (text.starts_with("FontManager::LocaleChanged")) {
            order.emplace_back(text);
        }
    });
    Use("ja");
    log::RemoveSink(sink);
    EXPECT_EQ(hello.text, "こんにちは");
    EXPECT_EQ(hello.fontFamily, "MotoyaLMaru");
    // The ja cell of this row is empty, so the text falls back to English. The font still changes,
    // because it follows the locale and not the language of the text found.
    EXPECT_EQ(english.text, "Only English");
    EXPECT_EQ(english.fontFamily, "MotoyaLMaru");
    EXPECT_EQ(FontManager::Instance().FontPath(), "Fonts/GenJyuuGothicX-Bold");
    EXPECT_EQ(order, std::vector<std::string>{"FontManager::LocaleChanged - Set Font to "
                                              "'Fonts/GenJyuuGothicX-Bold (MotoyaLMaru)'"});
    Use("fr");
    EXPECT_EQ(hello.text, "Bonjour");
    EXPECT_EQ(hello.fontFamily, "Comfortaa");
}

TEST_F(LabelTest, ALabelMadeInKoreanStartsInKorean) {
    // Stored before StartUp, because Initialize reads the stored code to choose the locale.
    SettingsStore::Current().SetString("CurrentLocale", "ko");
    StartUp();
    ui::Text& hello = Label("Hello");
    EXPECT_EQ(hello.text, "안녕");
    EXPECT_EQ(hello.fontFamily, "NanumSquareRound");
}

TEST_F(LabelTest, ALabelBeforeStartUpStartsTheManagersItself) {
    ui::Text& hello = Label("Hello");
    EXPECT_TRUE(LocalisationManager::Instance().IsInitialized());
    EXPECT_TRUE(FontManager::Instance().IsInitialized());
    Use("de");
    EXPECT_EQ(hello.text, "Hallo");
    ui::Text& missing = Label("NoSuchKey");
    EXPECT_EQ(missing.text, "KEY NOT FOUND");
}

TEST_F(LabelTest, ADestroyedLabelHearsNoMoreChanges) {
    StartUp();
    ui::Text& kept = Label("Hello");
    Label("Hello");
    SceneObject& gone = world.CreateObject("Gone", canvas);
    gone.AddComponent<ui::Text>();
    gone.AddComponent<LocalizedUIText>().SetLocalisationKey("Hello");
    // Other listeners may be attached besides the labels, so the test compares counts before and
    // after instead of expecting fixed numbers.
    int localeHandlers = LocalisationManager::Instance().LocaleChanged.Count();
    int fontHandlers = FontManager::Instance().FontChanged.Count();
    world.Destroy(gone);
    // One frame passes before counting, so a destruction that is completed during the frame is
    // also covered.
    Frames(1);
    EXPECT_EQ(LocalisationManager::Instance().LocaleChanged.Count(), localeHandlers - 1);
    EXPECT_EQ(FontManager::Instance().FontChanged.Count(), fontHandlers - 1);
    // A handler left behind by the destroyed label would be called here.
    Use("ja");
    EXPECT_EQ(kept.text, "こんにちは");
}

TEST_F(LabelTest, AFontThatDoesNotLoadLeavesTheLabelsFontAlone) {
    StartUp();
    ui::Text& hello = Label("Hello");
    // Deletes only the link, not the folder it points to. The label already has its English font
    // by now, so just the Korean one is left to fail.
    Remove("Fonts"); // the link to the shipped keys
    Use("ko");
    EXPECT_EQ(FontManager::Instance().Font(), nullptr);
    EXPECT_EQ(hello.text, "안녕");
    // The new text arrives even so; only the font stays as it was.
    EXPECT_EQ(hello.fontFamily, "Comfortaa");
}

} // namespace
} // namespace nuppi
