// The parents' menu: a panel with the language list, the music volume slider with its on/off
// toggle, and the "more from" caption above the place of the shelf. While it is shown the game
// stands still (time stopped, sound paused but for the music, touches kept from the world) and
// the back key dismisses it; the music goes on, so a grown-up hears the volume they set.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "foundation/localisation/locale_setting.h"

namespace nuppi {

class Camera;
namespace ui {
class Button;
class Canvas;
class RectMask;
class RectTransform;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
class VerticalLayoutGroup;
} // namespace ui

class MainMenu : public Component {
    NUPPI_COMPONENT(MainMenu, Component)
public:
    void Fields(FieldVisitor& v) override;

    // Shows the menu; refused while something is being dragged, so nothing is left hanging
    // behind a frozen game.
    void OpenDialog();
    // Draws the menu over its siblings.
    void SendToBack();
    void CloseDialog() { Dismiss(); }
    void Dismiss();

    void LangSelectToggleValueChanged(bool isOn);
    // A language item reported a change (on or off).
    void LangItemToggleValueChanged(LocalePtr localeSetting);
    // Relabels the menu in that locale's font; nothing without a locale.
    void LocalizationChanged(LocalePtr localeSetting, LocalePtr previousLocale);
    void VolumeSliderValueChanged(float v);
    void VolumeSliderEndDrag();
    // The music toggle's click (not its value change, which the slider also moves).
    void MusicToggleClicked();
    void OpenDropDownMenu(float duration);
    void CloseDropDownMenu(float duration);
    void DisplayMuteSettingsWarning();
    Vec2 GetCanvasPos(const ui::RectTransform& rect) const;
    static float QuadOut(float t, float startValue, float changeInValue, float d);

    // The parents' music volume, 0 to 1 (kept and saved by AudioProperties).
    static float MusicVolume();
    static void SetMusicVolume(float v);

    Event<> Opened;
    Event<> Closed;

    Ref<ui::RectMask> langDropDownMask;
    Ref<ui::RectTransform> langDropDownRect;
    Ref<ui::RectTransform> langScrollContentRect;
    Ref<ui::VerticalLayoutGroup> langVertLayoutGroup;
    Ref<SceneObject> langItemPrefab;
    Ref<ui::RectTransform> langChevronRect;
    Ref<ui::ToggleGroup> dropDownToggleGroup;
    Ref<ui::Slider> volumeSlider;
    Ref<ui::Toggle> langSelectToggle;
    Ref<ui::Toggle> muteToggle;
    Ref<ui::Text> selectedLanguageText;
    Ref<ui::Text> moreFromText;
    Ref<SceneObject> checkIfMutePanelPrefab;
    // The menu's own close button.
    Ref<ui::Button> closeButton;
    Ref<ui::Canvas> canvas;
    Ref<Camera> uiCamera;
    float langItemHeight = 64;
    float fullDropDownHeight = 0;
    LocalePtr currLocaleSetting;
    float prevVolume = 0;
    int dropDownRoutineID = 0;

    // The volume the music toggle turns the music back on at.
    static constexpr float kMusicOnVolume = 0.7f;
    static constexpr float kListOpenDuration = 0.5f;
    static constexpr float kListCloseDuration = 0.3f;
    // Room the list's frame takes beyond its items, and how much less the mask shows of it.
    static constexpr float kListFramePadding = 68;
    static constexpr float kListMaskInset = 30;
    // How far the list may reach below the chevron past the mask's own top.
    static constexpr float kListReachMargin = 15;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildLanguageList();
    void VolumeSet();
    Routine OpeningList(float duration);
    Routine ClosingList(float duration);
    void SetListPose(float maskHeight, float chevronAngle);
    float MaskHeight() const;
    float ChevronAngle() const;
    int LanguageCount() const;
};

// The parents' button: a button in the scene, outside the hidden menu, that opens it.
class ParentsButton : public Component {
    NUPPI_COMPONENT(ParentsButton, Component)
public:
    void Fields(FieldVisitor& v) override;

    Ref<MainMenu> menu;

protected:
    void OnCreate() override;

private:
    void Clicked();
};

} // namespace nuppi
