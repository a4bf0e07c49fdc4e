/*
 * Opens and closes the exit, yes/no and information dialogs and the parents' menu, and checks what
 * they hold while open and give back when closed. That shared state is the time scale, the audio
 * listener's pause, gestures and the lock on world input; the tests read the last two from the
 * fixture's gestures and suspended flags. Back presses go through UIGlobalInteractions to whatever
 * is subscribed at that moment, while touches land on real widgets built by the make helpers. The
 * last tests cover how a menu canvas picks its reference height from the screen.
 */
#include "engine/platform/device.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/foundation_fixture.h"
#include "foundation/localisation/localisation_manager.h"
#include "foundation/ui/dialogs.h"
#include "foundation/ui/main_menu.h"
#include "foundation/ui/shell_components.h"
#include "foundation/ui/shell_fixture.h"
#include "foundation/ui/ui_global_interactions.h"

#include <optional>

namespace nuppi::test {
namespace {

class DialogsTest : public ShellTest {
protected:
    // The base set-up comes first. Stored settings are then wiped, because a volume or language
    // saved by an earlier test would change how a menu opens. The last call is there for its
    // effect: the interactions exist before any test presses the back key.
    void SetUp() override {
        ShellTest::SetUp();
        SettingsStore::Current().DeleteAll();
        UIGlobalInteractions::Instance();
    }
    // The box starts active and the dialog hides it during the next frame, so callers run a frame
    // before they press the back key.
    ExitDialog& MakeExitDialog() {
        return Box("Exit", nullptr, {400, 300}, {300, 200}).AddComponent<ExitDialog>();
    }
    InformationDialogManager& MakeInformation() {
        SceneObject& box = Box("Information", nullptr, {400, 300}, {300, 200});
        auto& dialog = box.AddComponent<InformationDialogManager>();
        dialog.text = Ref<ui::Text>(box.AddComponent<ui::Text>());
        return dialog;
    }
    // A menu with a music slider and toggle, shown by the caller.
    MainMenu& MakeMenu() {
        SceneObject& panel = Box("Menu", nullptr, {400, 300}, {600, 500});
        slider = &Box("Volume", &panel, {300, 100}, {400, 40}).AddComponent<ui::Slider>();
        // The image gives the slider a graphic on its own rectangle, for the tests that press it
        // at a point.
        slider->targetGraphic = Ref<ui::Graphic>(slider->object().AddComponent<ui::Image>());
        music = &Box("Music", &panel, {300, 200}, {80, 80}).AddComponent<ui::Toggle>();
        music->targetGraphic = Ref<ui::Graphic>(music->object().AddComponent<ui::Image>());
        // Hidden before the menu component is added, so the slider and toggle references are in
        // place by the time the menu is first shown.
        panel.SetActive(false);
        auto& menu = panel.AddComponent<MainMenu>();
        menu.volumeSlider = Ref<ui::Slider>(*slider);
        menu.muteToggle = Ref<ui::Toggle>(*music);
        return menu;
    }

    // Both point into the menu made last by MakeMenu and are null before that. The world owns the
    // components.
    ui::Slider* slider = nullptr;
    ui::Toggle* music = nullptr;
};

TEST_F(DialogsTest, BackKeyAsksBeforeQuittingAndAnswersTheOpenDialog) {
    ExitDialog& exit = MakeExitDialog();
    Frame();
    EXPECT_FALSE(exit.object().activeSelf());
    int opened = 0;
    int closed = 0;
    exit.Opened.Attach(&exit, [&] { ++opened; });
    exit.Closed.Attach(&exit, [&] { ++closed; });
    BackKey();
    EXPECT_TRUE(exit.object().activeSelf());
    EXPECT_FALSE(gestures);
    EXPECT_FALSE(world.quitRequested());
    // With the dialog open, the same key answers it by closing it instead of asking again. The
    // third press opens it once more, which makes two openings and one closing, and still no quit.
    BackKey();
    EXPECT_FALSE(exit.object().activeSelf());
    EXPECT_TRUE(gestures);
    BackKey();
    EXPECT_TRUE(exit.object().activeSelf());
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(world.quitRequested());
    LogCapture logged;
    exit.ExitApp();
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(logged.Count("Exiting Nuppi's World"), 1);
}

TEST_F(DialogsTest, BackKeyWithNoDialogAndNoSubscriberQuits) {
    ExitDialog& gone = MakeExitDialog();
    Frame();
    // Made and then destroyed, the dialog must leave no subscription behind. The back key then
    // finds nobody to ask and quits directly.
    world.Destroy(gone.object());
    Frame();
    LogCapture logged;
    BackKey();
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(logged.Count("Quit the app"), 1);
}

TEST_F(DialogsTest, YesNoAnswersOnceHiddenAndRefusesAnUnknownButton) {
    SceneObject& box = Box("YesNo", nullptr, {400, 300}, {300, 200});
    auto& dialog = box.AddComponent<YesNoDialog>();
    Frame();
    EXPECT_EQ(YesNoDialog::Instance(), &dialog);
    std::vector<std::pair<YesNoDialog::DialogResult, bool>> answers;
    auto ask = [&] {
        dialog.ShowDialog("Replace the picture?", [&](YesNoDialog::DialogResult r) {
            // Notes whether the box was still shown when the answer arrived. False in both answers
            // means that the dialog hides before it calls back, so the receiver may open a dialog
            // of its own.
            answers.emplace_back(r, box.activeSelf());
        });
    };
    ask();
    EXPECT_FALSE(gestures);
    // Button 1 answers Yes and button 0 answers No.
    dialog.Trigger(1);
    ask();
    dialog.Trigger(0);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], std::make_pair(YesNoDialog::DialogResult::Yes, false));
    EXPECT_EQ(answers[1], std::make_pair(YesNoDialog::DialogResult::No, false));
    EXPECT_TRUE(gestures);

    ask();
    // Any other number throws before the dialog changes: it stays open, and the answer list
    // doesn't grow.
    EXPECT_THROW(dialog.Trigger(2), std::invalid_argument);
    EXPECT_TRUE(box.activeSelf());
    EXPECT_EQ(answers.size(), 2u);

    // Asked while the refused question is still open, this replaces it, and it comes without a
    // receiver. Answering must then just close the box.
    dialog.ShowDialog("", nullptr);
    dialog.Trigger(1);
    EXPECT_FALSE(box.activeSelf());
}

TEST_F(DialogsTest, InformationHoldsTheGameAndGivesBackWhatItFound) {
    InformationDialogManager& info = MakeInformation();
    Frame();
    // Another owner (a busy character) has locked world input already.
    suspended = true;
    // The second argument chooses whether sound is paused as well. Time stops either way.
    info.OpenDialog("Check the sound", false);
    EXPECT_EQ(info.text->text, "Check the sound");
    EXPECT_EQ(timeScale(), 0);
    EXPECT_FALSE(gestures);
    EXPECT_FALSE(AudioListener::pause());
    info.CloseDialog();
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(gestures);
    // The lock was there before the dialog opened, so closing puts back true and not a plain
    // unlocked state; otherwise the busy character would lose its lock.
    EXPECT_TRUE(suspended);
    EXPECT_FALSE(info.object().activeSelf());

    suspended = false;
    // This time the dialog finds world input free, locks it itself and releases it on closing.
    info.OpenDialog("Again", true);
    EXPECT_TRUE(suspended);
    EXPECT_TRUE(AudioListener::pause());
    BackKey();
    EXPECT_FALSE(suspended);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(DialogsTest, ParentsMenuStopsTheGameButNotTheMusic) {
    MainMenu& menu = MakeMenu();
    int opened = 0;
    menu.Opened.Attach(&menu, [&] { ++opened; });
    menu.OpenDialog();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FALSE(gestures);
    // Unlike the information dialog, the menu leaves the world input lock alone.
    EXPECT_FALSE(suspended);
    BackKey();
    EXPECT_FALSE(menu.object().activeSelf());
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(gestures);
}

TEST_F(DialogsTest, ClosingTheWarningOverTheMenuKeepsTheGameHeld) {
    InformationDialogManager& info = MakeInformation();
    MainMenu& menu = MakeMenu();
    Frame();
    menu.OpenDialog();
    // The warning opens on a game the menu has already stopped, so what it finds is time 0, sound
    // paused and gestures off.
    info.OpenDialog("CheckIfMute", true);
    info.CloseDialog();
    EXPECT_TRUE(menu.object().activeSelf());
    // Closing the warning puts back what it found, not a running game. World input is the
    // exception here: the menu hadn't locked it, so it is free again.
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FALSE(gestures);
    EXPECT_FALSE(suspended);
    menu.Dismiss();
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(gestures);
}

TEST_F(DialogsTest, OneBackPressClosesWarningAndMenuAndTheGameRuns) {
    InformationDialogManager& info = MakeInformation();
    MainMenu& menu = MakeMenu();
    Frame();
    menu.OpenDialog();
    info.OpenDialog("CheckIfMute", true);
    // Both the menu and the warning listen to the key, so one press closes the two of them. The
    // order in which they give back their state must not leave the game stopped or the input
    // locked.
    BackKey();
    EXPECT_FALSE(menu.object().activeSelf());
    EXPECT_FALSE(info.object().activeSelf());
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(gestures);
    EXPECT_FALSE(suspended);
    // No handler is left over. One that stayed would take a later back press for a dialog that is
    // already closed.
    EXPECT_EQ(UIGlobalInteractions::Instance().OnPressedEscape.Count(), 0);
}

TEST_F(DialogsTest, MenuRefusesToOpenDuringADrag) {
    MainMenu& menu = MakeMenu();
    // The refusal has to come before anything is held: the menu stays hidden and time keeps
    // running.
    dragging = true;
    menu.OpenDialog();
    EXPECT_FALSE(menu.object().activeSelf());
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(DialogsTest, VolumeSliderSetsTheMusicAndWarnsWhenComingBackFromSilence) {
    InformationDialogManager& info = MakeInformation();
    MainMenu& menu = MakeMenu();
    // Set before the menu opens, so that the toggle shows off and the first move of the slider
    // comes from silence.
    MainMenu::SetMusicVolume(0);
    Frame();
    menu.OpenDialog();
    int warnings = 0;
    info.Open.Attach(&info, [&] { ++warnings; });
    EXPECT_FALSE(music->isOn());
    // A finger on the slider at 40 % of its track, then lifted.
    Vec2 c[4];
    slider->object().GetComponent<ui::RectTransform>()->GetWorldCorners(c);
    // A point at fraction t of the slider's width, halfway up. Corners 0 and 1 are the ends of its
    // left edge, and corner 2 lies on the right edge.
    auto at = [&](float t) { return Vec2(c[0].x + (c[2].x - c[0].x) * t, (c[0].y + c[1].y) / 2); };
    Down(at(0.4f));
    Up(at(0.4f));
    EXPECT_NEAR(MainMenu::MusicVolume(), 0.4f, 0.01f);
    // The fallback of -1 lies outside the volume range, so a missing key can't pass for a stored
    // value.
    EXPECT_NEAR(SettingsStore::Current().GetFloat("VolumeMusic", -1), 0.4f, 0.01f);
    EXPECT_TRUE(music->isOn());
    EXPECT_EQ(warnings, 1);
    info.CloseDialog();
    Down(at(0.6f));
    Up(at(0.6f));
    EXPECT_NEAR(MainMenu::MusicVolume(), 0.6f, 0.01f);
    // Going from 0.4 to 0.6 starts from audible music, so there is no second warning.
    EXPECT_EQ(warnings, 1);
}

TEST_F(DialogsTest, MusicToggleClickSilencesAndRestoresWithAWarning) {
    InformationDialogManager& info = MakeInformation();
    MainMenu& menu = MakeMenu();
    MainMenu::SetMusicVolume(0.5f);
    Frame();
    menu.OpenDialog();
    int warnings = 0;
    info.Open.Attach(&info, [&] { ++warnings; });
    EXPECT_TRUE(music->isOn());
    Vec2 c[4];
    music->object().GetComponent<ui::RectTransform>()->GetWorldCorners(c);
    Vec2 centre = (c[0] + c[2]) / 2.f;
    Tap(centre);
    EXPECT_FALSE(music->isOn());
    // Switching off takes the slider to 0 along with the volume, and going silent raises no
    // warning.
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(MainMenu::MusicVolume(), 0);
    EXPECT_EQ(warnings, 0);
    Tap(centre);
    EXPECT_TRUE(music->isOn());
    // The volume is checked against the constant kMusicOnVolume, not against the 0.5 set at the
    // start.
    EXPECT_FLOAT_EQ(MainMenu::MusicVolume(), MainMenu::kMusicOnVolume);
    EXPECT_EQ(warnings, 1);
    // The warning closes over the menu; the game stays held behind it.
    BackKey();
    EXPECT_FALSE(menu.object().activeSelf());
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(DialogsTest, PickingAnotherLanguageClosesTheListSavesItAndRelabelsTheMenu) {
    // Fixes the device language before the menu opens, so the first texts are English whatever
    // machine runs the test. The override outlasts the world and is removed at the end.
    device::OverrideLanguage(DeviceLanguage{"en", "GB"});
    MainMenu& menu = MakeMenu();
    SceneObject& panel = menu.object();
    auto& languages = panel.AddComponent<ui::ToggleGroup>();
    SceneObject& list = Box("List", &panel, {300, 300}, {300, 400});
    // The template for one row of the list. It is kept inactive so that it isn't shown itself, and
    // its child label carries the row's text.
    SceneObject& item = Box("Item", &panel, {0, 0}, {300, 64});
    item.AddComponent<ui::Toggle>().targetGraphic =
        Ref<ui::Graphic>(item.AddComponent<ui::Image>());
    world.CreateObject("Label", &item).AddComponent<ui::Text>();
    item.SetActive(false);
    auto& caption = Box("MoreFrom", &panel, {300, 450}, {300, 60}).AddComponent<ui::Text>();
    auto& selected = Box("Selected", &panel, {300, 400}, {300, 60}).AddComponent<ui::Text>();
    auto& chooser = Box("Chooser", &panel, {500, 400}, {80, 80}).AddComponent<ui::Toggle>();
    menu.langItemPrefab = Ref<SceneObject>(item);
    menu.langScrollContentRect = Ref<ui::RectTransform>(*list.GetComponent<ui::RectTransform>());
    menu.dropDownToggleGroup = Ref<ui::ToggleGroup>(languages);
    menu.moreFromText = Ref<ui::Text>(caption);
    menu.selectedLanguageText = Ref<ui::Text>(selected);
    menu.langSelectToggle = Ref<ui::Toggle>(chooser);
    menu.OpenDialog();
    const auto& items = list.children();
    const auto& locales = LocalisationManager::Instance().SupportedLocales();
    // The lookup below uses a locale's index to find its row, which works just as long as the rows
    // match the locales in number and order. The assertion ends the test before a wrong index
    // could be used.
    ASSERT_EQ(items.size(), locales.size());
    ASSERT_GT(items.size(), 2u);
    EXPECT_EQ(caption.text, "More from us");
    EXPECT_EQ(selected.text, "English");
    auto itemToggle = [&](const char* code) {
        for (size_t i = 0; i < locales.size(); ++i) {
            if (locales[i]->LocaleString == code) {
                return items[i]->GetComponent<ui::Toggle>();
            }
        }
        // The cast gives this return the same type as the one in the loop; a bare nullptr would
        // make the lambda's return types disagree.
        return static_cast<ui::Toggle*>(nullptr);
    };
    ASSERT_NE(itemToggle("fr"), nullptr);
    EXPECT_TRUE(itemToggle("en")->isOn());
    EXPECT_FALSE(itemToggle("fr")->isOn());

    chooser.SetIsOn(true);
    // This toggle is already on, so nothing changes and the list stays open. Choosing French is a
    // real change: it closes the list, stores the code and translates the captions.
    itemToggle("en")->SetIsOn(true); // the language already chosen
    EXPECT_TRUE(chooser.isOn());
    itemToggle("fr")->SetIsOn(true);
    EXPECT_FALSE(chooser.isOn());
    EXPECT_EQ(SettingsStore::Current().GetString("CurrentLocale"), "fr");
    EXPECT_EQ(caption.text, "Nos autres applis");
    // If French is the first locale, the expected text is its Language field; otherwise it is the
    // label in its row.
    EXPECT_EQ(selected.text,
              locales[0]->LocaleString == "fr"
                  ? locales[0]->Language
                  : itemToggle("fr")->object().GetComponentInChildren<ui::Text>()->text);
    device::OverrideLanguage(std::nullopt);
}

TEST(UIMenuScale, PhonesGetALowerReferenceHeightThanTablets) {
    struct Case {
        int width, height;
        float dpi;
        int reference;
    };
    // The size in inches is the diagonal in pixels divided by the density. For 1280 x 800 the
    // diagonal is about 1509 pixels, which gives 7.09 inches at 213 and 10.1 at 150, both above
    // the limit of 7. For 1280 x 700 it is about 1459, and 1459 / 208.5 = 6.997 stays on the phone
    // side.
    for (const Case& c : {
             Case{1920, 1080, 420, UIMenu::kPhoneHeight},  // a 5.2-inch phone
             Case{2048, 1536, 264, UIMenu::kTabletHeight}, // a multiple of 768
             Case{2732, 2048, 264, UIMenu::kLargeTabletHeight},
             Case{1280, 800, 1, UIMenu::kTabletHeight},     // density unknown
             Case{1280, 800, 213, UIMenu::kTabletHeight},   // 7.09 inches reads as 7.1
             Case{1280, 800, 150, UIMenu::kTabletHeight},   // 10.1 inches
             Case{1280, 700, 208.5f, UIMenu::kPhoneHeight}, // 6.997 reads as 7.0, not above 7
         }) {
        EXPECT_EQ(UIMenu::ReferenceHeight(c.width, c.height, c.dpi), c.reference)
            << c.width << "x" << c.height << " at " << c.dpi;
    }
}

TEST_F(DialogsTest, AMenuCanvasTakesItsReferenceHeightAndPublishesItsScale) {
    auto& scaler = canvasObject->AddComponent<ui::CanvasScaler>();
    scaler.uiScaleMode = ui::CanvasScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = Vec2(1920, 1080);
    // The screen is global device state, so its values are kept here and put back at the end for
    // the tests that follow.
    const int width = device::ScreenWidth();
    const int height = device::ScreenHeight();
    const float dpi = device::ScreenDpi();
    // Set before the menu is added, because the menu reads the screen as it is added: the checks
    // below run without a frame in between.
    device::SetScreen(1920, 1080, 420);
    auto& menu = Box("Menu", nullptr, {400, 300}, {100, 100}).AddComponent<UIMenu>();
    EXPECT_EQ(UIMenu::Instance(), &menu);
    EXPECT_EQ(menu.canvas.get(), canvas);
    EXPECT_EQ(scaler.referenceResolution, Vec2(1920, 500));
    // The scale is the new reference height over the screen height, 500 / 1080 or about 0.463. It
    // turns the 1920 x 1080 screen into a canvas of about 889 x 500 units.
    EXPECT_FLOAT_EQ(UIMenu::canvasScale, 500.f / 1080);
    EXPECT_NEAR(UIMenu::canvasSize.x, 1920 * 500.f / 1080, 1e-3f);
    EXPECT_FLOAT_EQ(UIMenu::canvasSize.y, 500);
    world.Destroy(menu.object());
    Frame();
    // The static pointer must be cleared along with the menu, or it would refer to a destroyed
    // component.
    EXPECT_EQ(UIMenu::Instance(), nullptr);
    device::SetScreen(width, height, dpi);
}

} // namespace
} // namespace nuppi::test
