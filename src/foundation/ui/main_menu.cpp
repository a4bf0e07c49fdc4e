/*
 * Drives the parents' menu: a language drop-down, music volume controls and the button that opens
 * the menu. OnCreate connects the widgets and builds the language list once, while OnEnable and
 * OnDisable take and release the game hold and the back key. A picked language goes from its list
 * item through LocalizationChanged to LocalisationManager, whose LocaleChanged event leads back to
 * LocalizationChanged. Slider and toggle both end in AudioProperties, with VolumeSet judging the
 * result once the gesture is over. The list is animated by routines that share dropDownRoutineID,
 * and the routine started last wins.
 */
#include "foundation/ui/main_menu.h"

#include "engine/core/log.h"
#include "engine/platform/native_bridge.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/audio/audio_properties.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/localisation_manager.h"
#include "foundation/ui/dialogs.h"
#include "foundation/ui/modal_pause.h"
#include "foundation/ui/ui_global_interactions.h"

#include <algorithm>

namespace nuppi {
namespace {

// Quadratic ease-out.
float EaseOut(float p) {
    // Expects p from 0 to 1: 0 gives 0, 0.5 gives 0.75 and 1 gives 1. Beyond 1 the curve turns
    // back (1.5 gives 0.75 again), so callers stop or clamp first.
    return p * (2 - p);
}

} // namespace

void MainMenu::Fields(FieldVisitor& v) {
    v("langDropDownMask", langDropDownMask);
    v("langDropDownRect", langDropDownRect);
    v("langScrollContentRect", langScrollContentRect);
    v("langVertLayoutGroup", langVertLayoutGroup);
    v("langItemPrefab", langItemPrefab);
    v("langChevronRect", langChevronRect);
    v("dropDownToggleGroup", dropDownToggleGroup);
    v("volumeSlider", volumeSlider);
    v("langSelectToggle", langSelectToggle);
    v("muteToggle", muteToggle);
    v("selectedLanguageText", selectedLanguageText);
    v("moreFromText", moreFromText);
    v("checkIfMutePanelPrefab", checkIfMutePanelPrefab);
    v("closeButton", closeButton);
    v("langItemHeight", langItemHeight);
}

float MainMenu::MusicVolume() {
    return AudioProperties::Instance().MusicVolume();
}

void MainMenu::SetMusicVolume(float v) {
    AudioProperties::Instance().SetMusicVolume(v);
}

void MainMenu::OnCreate() {
    log::Info("MainMenu::Awake");
    if (auto* c = object().GetComponentInParent<ui::Canvas>(true)) {
        canvas = Ref<ui::Canvas>(*c);
    }
    if (auto* cam = object().GetComponentInParent<Camera>(true)) {
        uiCamera = Ref<Camera>(*cam);
    }
    // The list height is computed from langItemHeight, so the prefab's own height wins over the
    // field's value. A preferred height of 80 is taken over, while a negative one leaves the field
    // as it was.
    if (SceneObject* item = langItemPrefab.get()) {
        if (auto* layout = item->GetComponent<ui::LayoutElement>();
            layout && layout->preferredHeight >= 0) {
            langItemHeight = layout->preferredHeight;
        }
    }
    if (ui::Button* b = closeButton.get()) {
        b->onClick.Attach(this, &MainMenu::Dismiss);
    }
    BuildLanguageList();
    if (ui::Toggle* t = langSelectToggle.get()) {
        t->onValueChanged.Attach(this, &MainMenu::LangSelectToggleValueChanged);
    }
    if (ui::Slider* s = volumeSlider.get()) {
        // Value changes set the volume continuously, while the release tells VolumeSet that the
        // choice is final.
        s->onValueChanged.Attach(this, &MainMenu::VolumeSliderValueChanged);
        s->onRelease.Attach(this, &MainMenu::VolumeSliderEndDrag);
    }
    if (ui::Toggle* t = muteToggle.get()) {
        t->onClick.Attach(this, &MainMenu::MusicToggleClicked);
    }
    // Starts from the stored volume, so a menu created with the music at 0 shows the reminder the
    // first time it is turned up.
    prevVolume = MusicVolume();
    // Attached until OnDestroy rather than per showing, so a hidden menu is relabelled too.
    LocalisationManager::Instance().LocaleChanged.Attach(this, &MainMenu::LocalizationChanged);
}

// Called once from OnCreate. It adds items without clearing old ones, so a second call would
// double the list.
void MainMenu::BuildLanguageList() {
    LocalisationManager& localisation = LocalisationManager::Instance();
    localisation.Initialize();
    LocalePtr current = localisation.CurrentLocale();
    SceneObject* templ = langItemPrefab.get();
    ui::RectTransform* content = langScrollContentRect.get();
    if (templ != nullptr && content != nullptr) {
        for (const LocalePtr& locale : localisation.SupportedLocales()) {
            SceneObject& item = world().Instantiate(*templ, &content->object());
            // Named after its locale, so that each line of the list can be told apart.
            item.SetName("Language_" + locale->LocaleString);
            item.SetActive(true);
            if (auto* toggle = item.GetComponentInChildren<ui::Toggle>(true)) {
                toggle->SetGroup(dropDownToggleGroup.get());
                // Marks the current language silently: building the list must not look like
                // somebody picking a language.
                toggle->SetIsOnWithoutNotify(locale == current);
                toggle->onValueChanged.Attach(
                    this, [this, locale](bool) { LangItemToggleValueChanged(locale); });
            }
            if (auto* label = item.GetComponentInChildren<ui::Text>(true)) {
                // Each name is set in the font of its own locale, not of the current one, so that
                // the list can show different scripts. Without a font the prefab's stays.
                if (auto font = FontManager::GetFont(locale)) {
                    label->SetFont(font);
                }
                label->SetText(locale->Language);
            }
        }
    }
    if (ui::Text* t = moreFromText.get()) {
        t->SetText(localisation.GetText("MoreFrom"));
    }
    if (ui::Text* t = selectedLanguageText.get(); t != nullptr && current) {
        t->SetText(current->Language);
    }
}

void MainMenu::OnDestroy() {
    log::Info("MainMenu::OnDestroy");
    // Harmless if OnDisable has already released the hold, since releasing an owner without one
    // removes nothing.
    ModalPause::Release(*this);
    if (LocalisationManager::Exists()) {
        LocalisationManager::Instance().LocaleChanged.Detach(this, &MainMenu::LocalizationChanged);
    }
}

// Each showing starts from a known state: game held, list shut, slider at the stored volume,
// labels in the current language.
void MainMenu::OnEnable() {
    log::Info("MainMenu::OnEnable - Music volume: {}", MusicVolume());
    ModalPause::Acquire(*this, {.stopTime = true, .pauseAudio = true, .gesturesOff = true});
    // With a duration of 0 the closing routine leaves its loop before the first step and goes
    // straight to the shut pose.
    CloseDropDownMenu(0);
    if (ui::Toggle* t = langSelectToggle.get()) {
        t->SetIsOn(false);
    }
    if (ui::Slider* s = volumeSlider.get()) {
        s->SetValue(MusicVolume());
    }
    UIGlobalInteractions& global = UIGlobalInteractions::Instance();
    // Detaching first keeps a single handler, so one back press dismisses the menu once.
    global.OnPressedEscape.Detach(this, &MainMenu::Dismiss);
    global.OnPressedEscape.Attach(this, &MainMenu::Dismiss);
    LocalizationChanged(LocalisationManager::Instance().CurrentLocale(), nullptr);
}

// The hold is dropped here and not in Dismiss, so hiding the menu by any route lets the game go
// on.
void MainMenu::OnDisable() {
    log::Info("MainMenu::OnDisable");
    ModalPause::Release(*this);
    if (UIGlobalInteractions::Exists()) {
        UIGlobalInteractions::Instance().OnPressedEscape.Detach(this, &MainMenu::Dismiss);
    }
}

// A refused call does not raise Opened, so a caller that must know whether the menu came up should
// listen for the event.
void MainMenu::OpenDialog() {
    if (WorldInputLinks::Current().IsDragging()) {
        return;
    }
    object().SetActive(true);
    Opened.Raise();
}

void MainMenu::SendToBack() {
    if (WorldInputLinks::Current().IsDragging()) {
        return;
    }
    object().SetAsLastSibling();
}

// Shared by the close button, the back key and CloseDialog. Closed is raised once the menu is
// inactive.
void MainMenu::Dismiss() {
    object().SetActive(false);
    Closed.Raise();
}

void MainMenu::LangSelectToggleValueChanged(bool isOn) {
    if (isOn) {
        OpenDropDownMenu(kListOpenDuration);
    } else {
        CloseDropDownMenu(kListCloseDuration);
    }
}

void MainMenu::LangItemToggleValueChanged(LocalePtr localeSetting) {
    if (!localeSetting) {
        return;
    }
    log::Info("MainMenu::LangItemToggleValueChanged - Language Changed: '{}'.",
              localeSetting->Language);
    // Stops repeated reports of the same locale. The field is null until the first pick in this
    // menu, so that pick passes even if it names the language already in use.
    if (localeSetting == currLocaleSetting) {
        return;
    }
    if (ui::Toggle* t = langSelectToggle.get()) {
        t->SetIsOn(false);
    }
    // Stored before the calls below, so that a report of the same locale arriving during them ends
    // at the check above.
    currLocaleSetting = localeSetting;
    LocalizationChanged(localeSetting, nullptr);
    LocalisationManager::Instance().SetCurrentLocale(localeSetting);
}

// Fonts come from the argument, but the texts come from LocalisationManager's current locale. The
// two agree once the manager has switched, which is why the menu also listens to LocaleChanged.
void MainMenu::LocalizationChanged(LocalePtr localeSetting, LocalePtr /*previousLocale*/) {
    if (!localeSetting) {
        return;
    }
    LocalisationManager& localisation = LocalisationManager::Instance();
    log::Info("MainMenu::LocalisationChanged - Changed to '{}'",
              SystemLanguageName(localeSetting->SystemLanguage));
    std::shared_ptr<ui::Font> font = FontManager::GetFont(localeSetting);
    auto fontName = [&](ui::Text& label) {
        std::shared_ptr<ui::Font> f = label.font();
        return f ? f->family() : std::string();
    };
    if (ui::Text* t = moreFromText.get()) {
        if (font) {
            t->SetFont(font);
        }
        t->SetText(localisation.GetText("MoreFrom"));
        log::Info("MainMenu::LocalisationChanged - MoreFrom Text: '{}'. Font: '{}'.", t->text,
                  fontName(*t));
    }
    if (ui::Text* t = selectedLanguageText.get()) {
        if (font) {
            t->SetFont(font);
        }
        if (LocalePtr current = localisation.CurrentLocale()) {
            t->SetText(current->Language);
        }
        log::Info("MainMenu::LocalisationChanged - SelectedLanguage Text: '{}'. Font: '{}'.",
                  t->text, fontName(*t));
    }
    // The shelf of our other apps refreshes its pictures in the new language.
    if (SceneObject* shelf = world().Find("BookShelfAssetLoader")) {
        for (Component* c : shelf->GetComponents<Component>()) {
            if (auto* receiver = dynamic_cast<NativeMessageReceiver*>(c)) {
                receiver->OnNativeMessage("fetchAssets", "");
            }
        }
    }
}

void MainMenu::VolumeSliderValueChanged(float v) {
    // The toggle mirrors the slider: 0 shows it off, 0.01 already shows it on. It is set without
    // notification because this is a display update, not a click.
    if (ui::Toggle* t = muteToggle.get()) {
        t->SetIsOnWithoutNotify(v > 0);
    }
    // prevVolume is deliberately left alone here, as VolumeSet needs the volume from before the
    // drag.
    SetMusicVolume(v);
}

void MainMenu::VolumeSliderEndDrag() {
    VolumeSet();
}

// Works through the slider, whose change handler stores the volume, so slider, toggle and stored
// value stay together. The earlier level is not remembered: music at 0.3 that is switched off and
// on again comes back at 0.7.
void MainMenu::MusicToggleClicked() {
    ui::Toggle* t = muteToggle.get();
    if (ui::Slider* s = volumeSlider.get(); t != nullptr && s != nullptr) {
        s->SetValue(t->isOn() ? kMusicOnVolume : 0.f);
    }
    VolumeSet();
}

void MainMenu::VolumeSet() {
    float volume = MusicVolume();
    log::Info("VolumeSet: {}", volume);
    // Only a step from silence to sound counts. Going from 0 to 0.4 shows the reminder, while 0.4
    // to 0.7 or 0.7 to 0 does not. Dragging from 0.5 down to 0 and back in one go does not either,
    // because only the value at release is compared.
    if (prevVolume == 0 && volume > 0) {
        DisplayMuteSettingsWarning();
    }
    prevVolume = volume;
}

void MainMenu::DisplayMuteSettingsWarning() {
    // A scene without an information dialog simply gets no reminder.
    if (InformationDialogManager* dialog = InformationDialogManager::GetInstance()) {
        dialog->OpenDialog(LocalisationManager::Instance().GetText("CheckIfMute"), true);
    }
}

// Gives the pivot's position in canvas units. With corners at x 100 and 300, a pivot of 0.5 and a
// scale factor of 2, the pivot is at pixel 200 and the result is 100.
Vec2 MainMenu::GetCanvasPos(const ui::RectTransform& rect) const {
    // Interface canvases are screen overlays: the rectangle's pivot in screen pixels is what
    // the interface camera sees.
    Vec2 c[4];
    rect.GetWorldCorners(c);
    Vec2 screen{c[0].x + (c[2].x - c[0].x) * rect.pivot.x,
                c[0].y + (c[2].y - c[0].y) * rect.pivot.y};
    // A missing canvas or a scale of 0 or less counts as 1, which avoids dividing by zero.
    float scale = canvas ? canvas->scaleFactor() : 1.f;
    return screen / (scale > 0 ? scale : 1.f);
}

// The same curve as EaseOut, written with a start and a change. For t 1, d 2, start 10 and change
// 20 it gives 10 + 20 * 0.75 = 25. The duration d must not be 0.
float MainMenu::QuadOut(float t, float startValue, float changeInValue, float d) {
    return startValue - (t / d) * changeInValue * (t / d - 2);
}

void MainMenu::OpenDropDownMenu(float duration) {
    StartRoutine(OpeningList(duration));
}

void MainMenu::CloseDropDownMenu(float duration) {
    StartRoutine(ClosingList(duration));
}

// Counts every child of the scroll content, so anything placed there besides language items makes
// the list taller.
int MainMenu::LanguageCount() const {
    ui::RectTransform* content = langScrollContentRect.get();
    return content ? static_cast<int>(content->object().children().size()) : 0;
}

float MainMenu::MaskHeight() const {
    ui::RectMask* mask = langDropDownMask.get();
    auto* rect = mask ? mask->object().GetComponent<ui::RectTransform>() : nullptr;
    return rect ? rect->sizeDelta.y : 0.f;
}

float MainMenu::ChevronAngle() const {
    // The chevron is turned the other way round (negative about the view axis) as it opens.
    ui::RectTransform* chevron = langChevronRect.get();
    if (chevron == nullptr) {
        return 0;
    }
    // Brings the angle into the range 0 up to 360. A local angle of -90 and one of 270 both give
    // 90, so animations start from the same value whichever form is reported.
    float z = -chevron->object().localEulerAngles().z;
    while (z < 0) {
        z += 360;
    }
    while (z >= 360) {
        z -= 360;
    }
    return z;
}

// The counterpart of MaskHeight and ChevronAngle, which read back what is written here. The minus
// sign must match the one in ChevronAngle, or an interrupted animation would jump.
void MainMenu::SetListPose(float maskHeight, float chevronAngle) {
    ui::RectMask* mask = langDropDownMask.get();
    if (auto* rect = mask ? mask->object().GetComponent<ui::RectTransform>() : nullptr) {
        rect->sizeDelta = Vec2(0, maskHeight);
    }
    if (ui::RectTransform* chevron = langChevronRect.get()) {
        chevron->object().SetLocalEulerAngles(Vec3(0, 0, -chevronAngle));
    }
}

Routine MainMenu::OpeningList(float duration) {
    // Taking a new number retires any routine still running: it sees the mismatch on its next step
    // and stops without touching the pose.
    int id = ++dropDownRoutineID;
    float a = 0;
    if (ui::RectMask* mask = langDropDownMask.get()) {
        if (auto* rect = mask->object().GetComponent<ui::RectTransform>()) {
            a = GetCanvasPos(*rect).y;
        }
    }
    // The list is as tall as its items need, but no taller than the room below the mask's pivot
    // allows. Five items of 64 need 320 + 68 = 388; with a at 300 the limit is 315, so the frame
    // gets 315 and the mask opens to 285.
    float m = std::min(langItemHeight * static_cast<float>(LanguageCount()) + kListFramePadding,
                       a + kListReachMargin);
    // The frame takes its full size at once; only the mask and the chevron are animated.
    if (ui::RectTransform* frame = langDropDownRect.get()) {
        frame->sizeDelta = Vec2(0, m);
    }
    // Starting from the present pose lets an opening that interrupts a closing carry on without a
    // jump.
    float startHeight = MaskHeight();
    float startAngle = ChevronAngle();
    float targetHeight = m - kListMaskInset;
    constexpr float kOpenAngle = 180;
    // Unscaled time is needed because the menu's own hold sets the time scale to 0, and scaled
    // time would never reach the duration.
    double begin = world().time().unscaledTime;
    while (true) {
        float elapsed = static_cast<float>(world().time().unscaledTime - begin);
        // Leaving as soon as elapsed reaches duration also keeps a duration of 0 away from the
        // division below.
        if (elapsed >= duration || dropDownRoutineID != id) {
            break;
        }
        // Halfway through the time the list is three quarters open: 0.25 of 0.5 seconds gives
        // 0.75, or a height of 213.75 on the way from 0 to 285.
        float e = EaseOut(elapsed / duration);
        SetListPose(startHeight + (targetHeight - startHeight) * e,
                    startAngle + (kOpenAngle - startAngle) * e);
        co_await NextFrame();
    }
    // The loop ends before drawing the last pose, so it is set exactly here, unless a newer
    // routine now owns the list.
    if (dropDownRoutineID == id) {
        SetListPose(targetHeight, kOpenAngle);
    }
}

Routine MainMenu::ClosingList(float duration) {
    int id = ++dropDownRoutineID;
    float startHeight = MaskHeight();
    float startAngle = ChevronAngle();
    double begin = world().time().unscaledTime;
    while (true) {
        float elapsed = static_cast<float>(world().time().unscaledTime - begin);
        if (elapsed >= duration || dropDownRoutineID != id) {
            break;
        }
        // The frame's game time is nothing while the menu holds time still.
        float e = EaseOut(Clamp01((elapsed + world().time().deltaTime) / duration));
        // Shrinks both values from where they stood towards 0: with a start height of 300 and e at
        // 0.75, 75 is left.
        SetListPose(startHeight * (1 - e), startAngle * (1 - e));
        co_await NextFrame();
    }
    if (dropDownRoutineID == id) {
        SetListPose(0, 0);
    }
    // Runs even when a newer routine cut this one short. Until a language has been picked in this
    // menu the locale is null and the call does nothing.
    LocalizationChanged(currLocaleSetting, nullptr);
}

void ParentsButton::Fields(FieldVisitor& v) {
    v("menu", menu);
}

void ParentsButton::OnCreate() {
    if (auto* button = object().GetComponent<ui::Button>()) {
        button->onClick.Attach(this, &ParentsButton::Clicked);
    }
}

// The menu itself may still refuse to open while something is being dragged.
void ParentsButton::Clicked() {
    if (MainMenu* m = menu.get()) {
        m->OpenDialog();
    }
}

} // namespace nuppi
