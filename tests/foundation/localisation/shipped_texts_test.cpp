// The shipped locale and text tables: every locale the parents can pick has every text, each
// character of it exists in the locale's font, and each text fits the label box its row was
// written for (the row's tags, "label WIDTHxHEIGHT SIZE", in canvas units). The texts are also
// drawn through real labels, off screen, in their locale's font.
#include "engine/assets/resources.h"
#include "engine/audio/audio_registration.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/foundation_fixture.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/localisation_manager.h"

#include <cstdio>

namespace nuppi {
namespace {

// Tests the real resource folder instead of small tables. The fixture starts the manager on it,
// and the tests then go through the supported locales and the text keys, first checking glyphs and
// measured sizes, then reading back drawn pixels. CodePoints splits a text for the glyph checks,
// BoxOf reads the space a row allows, and FontFor picks the font for both layout tests. A new row
// or locale is covered without a change to the loops, but a new locale code must also be added to
// this list, in table order.
const std::vector<std::string> kShippedCodes{"en", "fr", "de", "es", "it", "pt",
                                             "nl", "sv", "ru", "ja", "ko", "zh-Hans"};

// Decodes UTF-8 and expects well-formed input. For the bytes C3 A9, extra is 1, the first byte
// gives C3 & 1F = 3, and (3 << 6) | 29 makes U+00E9.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The first byte tells how many bytes follow it: none for ASCII, otherwise one, two or
        // three.
        int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
        // The mask drops the length bits: 1F for a two-byte character, 0F for three and 07 for
        // four.
        char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
        // The second condition stops a character cut off at the end of the text from being read
        // past it.
        for (int k = 1; k <= extra && i + k < text.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

struct Box {
    float width = 0;
    float height = 0;
    int size = 0;
};

// "label 400x90 36" gives a width of 400, a height of 90 and a size of 36. All three numbers must
// be read, or there is no box. Anything after the size is ignored.
std::optional<Box> BoxOf(const std::string& tags) {
    Box box;
    if (std::sscanf(tags.c_str(), "label %fx%f %d", &box.width, &box.height, &box.size) != 3) {
        return std::nullopt;
    }
    return box;
}

class ShippedTexts : public FoundationTest {
protected:
    ShippedTexts() {
        m_previousRoot = Resources::Root();
        Resources::SetRoot(NUPPI_RESOURCES);
        device::OverrideLanguage(DeviceLanguage{"en", "GB"});
        // Started here, after the log capture began, so a test can inspect the messages from
        // reading the tables. The store is empty at this point, so the locale comes from the
        // device language set above.
        LocalisationManager::Instance().Initialize();
    }
    ~ShippedTexts() override {
        device::OverrideLanguage(std::nullopt);
        Resources::SetRoot(m_previousRoot);
    }
    LocalisationManager& manager() { return LocalisationManager::Instance(); }
    // The font a text of this key is drawn in: the English title has its own.
    std::shared_ptr<ui::Font> FontFor(const LocalePtr& locale, const std::string& key) {
        // Both conditions are needed: the title in other languages uses its locale's font, as do
        // all other English texts.
        if (key == "Title" && locale->SystemLanguage == SystemLanguage::English) {
            return FontManager::LoadFont("Fonts/HelveticaRoundedLTStd-Bd - Texture");
        }
        return FontManager::GetFont(locale);
    }

private:
    std::string m_previousRoot;
};

TEST_F(ShippedTexts, TheTablesReadCleanlyWithTheTwelveLocales) {
    // Without at least one line the loop below would pass without checking anything.
    EXPECT_TRUE(logged.lines.size() >= 1);
    for (const auto& line : logged.lines) {
        // Stricter than counting errors: a warning about the tables fails as well.
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    }
    std::vector<std::string> codes;
    for (const LocalePtr& locale : manager().SupportedLocales()) {
        codes.push_back(locale->LocaleString);
        // Every locale's name is shown in its own font in the language list.
        auto font = FontManager::GetFont(locale);
        ASSERT_TRUE(font) << locale->ToString();
        for (char32_t c : CodePoints(locale->Language)) {
            EXPECT_TRUE(font->HasGlyph(c)) << locale->ToString();
        }
    }
    // Compares the order as well as the set of codes.
    EXPECT_EQ(codes, kShippedCodes);
    // The keys the title, the dialogs and the parents' menu name.
    for (const char* key : {"Title", "Loading", "MoreFrom", "CheckIfMute", "ExitQuestion",
                            "AreYouSure", "Yes", "No", "OK", "ParentsMenu", "Language", "Music"}) {
        EXPECT_NE(manager().FindText(key), nullptr) << key;
    }
}

TEST_F(ShippedTexts, EveryTextOfEveryLocaleIsThereInGlyphsItsFontHasAndFitsItsBox) {
    world.CreateScene("Texts");
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    ui::Text& label = world.CreateObject("Label", &canvas).AddComponent<ui::Text>();
    for (const LocalePtr& locale : manager().SupportedLocales()) {
        for (const std::string& key : manager().TextKeys()) {
            const StringItemDefinition* row = manager().FindText(key);
            // Looks in the row itself, because GetText would answer a missing translation with the
            // English text and hide the gap.
            auto text = row->Translations.find(locale->LocaleString);
            ASSERT_TRUE(text != row->Translations.end() && !text->second.empty())
                << key << " has no text in " << locale->ToString();
            auto font = FontFor(locale, key);
            ASSERT_TRUE(font) << locale->ToString();
            for (char32_t c : CodePoints(text->second)) {
                // A line break is not drawn, so it needs no glyph.
                EXPECT_TRUE(c == U'\n' || font->HasGlyph(c))
                    << key << " in " << locale->ToString() << ": U+" << std::hex
                    << static_cast<uint32_t>(c) << " is missing from " << font->family();
            }
            std::optional<Box> box = BoxOf(row->Tags);
            // The tag is compulsory: a row without it stops the test here, before the box is used.
            ASSERT_TRUE(box) << key << " has no label box in its tags: '" << row->Tags << "'";
            label.SetFont(font);
            label.fontSize = box->size;
            label.text = text->second;
            // The one label is reused, so font, size and text must all be set before it is
            // measured.
            Vec2 needed = label.PreferredSize(box->width);
            EXPECT_LE(needed.x, box->width) << key << " in " << locale->ToString();
            EXPECT_LE(needed.y, box->height) << key << " in " << locale->ToString();
        }
    }
}

TEST_F(ShippedTexts, EveryTextIsDrawnInsideItsLabel) {
    constexpr int kWidth = 1600;
    constexpr int kHeight = 900;
    // SDL reads this when its video part starts, so it has to be set before the window opens. It
    // lets the test draw without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    ASSERT_TRUE(Window::Open({kWidth, kHeight, false, false, "texts"}, error)) << error;
    ASSERT_TRUE(Graphics::Init(error)) << error;
    Graphics::SetScreenSize(kWidth, kHeight);
    ui::RegisterComponents();
    world.CreateScene("Texts");
    ui::Install(world);
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    SceneObject& object = world.CreateObject("Label", &canvas);
    auto& rect = object.AddComponent<ui::RectTransform>();
    // Both anchors sit on one corner of the canvas, so sizeDelta is the label's full size and the
    // position, 800 by 450, is measured from that corner.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = {kWidth / 2.f, kHeight / 2.f};
    ui::Text& label = object.AddComponent<ui::Text>();
    label.alignment = ui::TextAnchor::MiddleCenter;
    Texture screen;
    for (const LocalePtr& locale : manager().SupportedLocales()) {
        // GetText answers in the current locale, so the locale has to change before the texts are
        // fetched.
        manager().SetCurrentLocale(locale);
        for (const std::string& key : manager().TextKeys()) {
            std::optional<Box> box = BoxOf(manager().FindText(key)->Tags);
            ASSERT_TRUE(box);
            rect.sizeDelta = {box->width, box->height};
            label.SetFont(FontFor(locale, key));
            label.fontSize = box->size;
            label.text = manager().GetText(key);
            // The frame runs with the new text in place before it is drawn, and the screen is read
            // only after drawing.
            world.Frame(1.f / 60.f);
            Graphics::DrawNow(world);
            ASSERT_TRUE(Graphics::ReadScreen(screen));
            int inside = 0;
            int outside = 0;
            // A box 400 wide and 90 high spans x from 600 to 1000 and y from 405 to 495. It is
            // centred, so the test holds whichever end the rows are counted from.
            const float left = (kWidth - box->width) / 2;
            const float bottom = (kHeight - box->height) / 2;
            // Every second pixel both ways, a quarter of the screen, keeps the many rounds
            // affordable.
            for (int y = 0; y < screen.height(); y += 2) {
                for (int x = 0; x < screen.width(); x += 2) {
                    Color c = screen.GetPixel(x, y);
                    // Skips the dark background by the sum of the channels: 0.1 in each gives 0.3
                    // and is passed over, while white gives 3.
                    if (c.r + c.g + c.b < 0.6f) {
                        continue;
                    }
                    // One pixel of slack on each side allows for smoothed edges and rounding.
                    bool in = x >= left - 1 && x <= left + box->width + 1 && y >= bottom - 1 &&
                              y <= bottom + box->height + 1;
                    (in ? inside : outside) += 1;
                }
            }
            // An empty picture would pass the check for spills, so some lit samples inside the box
            // are required too.
            EXPECT_GT(inside, 10) << key << " in " << locale->ToString() << " drew nothing";
            EXPECT_EQ(outside, 0) << key << " in " << locale->ToString() << " spills over";
        }
    }
    EXPECT_EQ(logged.Errors(), 0);
    // Shut down in the reverse of the order they were started.
    Graphics::Shutdown();
    Window::Close();
}

TEST_F(ShippedTexts, TheShippedVoicesAreEnglishAndEveryLocaleHearsThem) {
    // This fixture does not register audio itself, and the test loads a clip.
    RegisterAudio();
    const VoiceOverItemDefinition* first = manager().FindVoiceOver("Nuppi_Giggle_1");
    ASSERT_NE(first, nullptr);
    for (const char* code : {"en", "ja", "ru"}) {
        manager().SetCurrentLocale(manager().ConvertToLocale(code));
        std::shared_ptr<AudioClip> clip;
        // Starts as a value other than the expected one, so MainCharacter can only have come from
        // the call.
        VoiceOverCharacterSource source = VoiceOverCharacterSource::Narrator;
        ASSERT_TRUE(manager().TryLoadVoiceOverClip({"Nuppi_Giggle_1"}, clip, source)) << code;
        // The path stays in the en folder for Japanese and Russian too.
        EXPECT_EQ(clip->path(), "VoiceOvers/en/Nuppi_Giggle_1");
        EXPECT_EQ(source, VoiceOverCharacterSource::MainCharacter);
    }
}

} // namespace
} // namespace nuppi
