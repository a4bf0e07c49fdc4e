// The game's three dialogs. Each is one per scene that needs it, hidden when the scene starts,
// and answered by pictures (a big tick, a big cross), so a child who cannot read yet can answer.
// While one is shown, touches do not reach the world behind it.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

#include <functional>
#include <memory>
#include <string>

namespace nuppi {

namespace ui {
class Button;
class Font;
class Text;
} // namespace ui

// Asks whether to leave the game.
class ExitDialog : public Component {
    NUPPI_COMPONENT(ExitDialog, Component)
public:
    // The quit dialog of the current scene, or nullptr.
    static ExitDialog* GetInstance() { return s_instance.get(); }

    void OpenDialog();
    void CloseDialog();
    // The leave button.
    void ExitApp();

    void Fields(FieldVisitor& v) override;

    Event<> Opened;
    Event<> Closed;

    // The big tick leaves the game, the big cross stays.
    Ref<ui::Button> leaveButton;
    Ref<ui::Button> stayButton;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline Ref<ExitDialog> s_instance;
};

// Asks a yes/no question and hands the answer to a callback. The question is the dialog's own
// picture, so it shows no text of its own.
class YesNoDialog : public Component {
    NUPPI_COMPONENT(YesNoDialog, Component)
public:
    enum class DialogResult { No = 0, Yes = 1 };

    static YesNoDialog* Instance() { return s_instance.get(); }

    // Remembers the callback (none: one that does nothing) and shows the dialog.
    void ShowDialog(const std::string& contents, std::function<void(DialogResult)> action);
    // The buttons: 0 no, 1 yes. Hides the dialog, then answers. Any other value is a set-up
    // fault: it throws and leaves the dialog shown.
    void Trigger(int index);

    void Fields(FieldVisitor& v) override;

    std::function<void(DialogResult)> callback;
    Ref<ui::Button> yesButton;
    Ref<ui::Button> noButton;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline Ref<YesNoDialog> s_instance;
};

// Shows a message and holds the game until it is closed.
class InformationDialogManager : public Component {
    NUPPI_COMPONENT(InformationDialogManager, Component)
public:
    static InformationDialogManager* GetInstance() { return s_instance.get(); }

    void Fields(FieldVisitor& v) override;

    // Shows the message, stops game time, keeps touches from the world and, when asked, pauses
    // every sound but the music.
    void OpenDialog(const std::string& message, bool pauseAudio);
    // Gives back what opening took, as it was found: a parents' menu still open behind keeps the
    // game held.
    void CloseDialog();

    Event<> Open;
    Event<> Close;

    Ref<ui::Text> text;
    Ref<ui::Button> closeButton;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void FollowFont(std::shared_ptr<ui::Font> font);

    static inline Ref<InformationDialogManager> s_instance;
};

} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::YesNoDialog::DialogResult, "No", "Yes")
