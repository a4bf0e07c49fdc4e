/*
 * Runs the game's three dialogs, each of which registers itself in a static reference, connects
 * its buttons and hides itself when created. The exit and yes/no dialogs take and release their
 * ModalPause hold in OnEnable and OnDisable, so the hold follows their visibility. The information
 * dialog takes its hold in OpenDialog, because what it holds depends on an argument there, and
 * gives it back in CloseDialog or OnDestroy. The exit and information dialogs also listen for the
 * back key between opening and closing, while the yes/no dialog is answered only through Trigger.
 */
#include "foundation/ui/dialogs.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/localisation_manager.h"
#include "foundation/ui/modal_pause.h"
#include "foundation/ui/ui_global_interactions.h"

#include <stdexcept>

namespace nuppi {
namespace {

constexpr ModalPause::Hold kGesturesOnly{.gesturesOff = true};

} // namespace

// --- ExitDialog ---

void ExitDialog::Fields(FieldVisitor& v) {
    v("leaveButton", leaveButton);
    v("stayButton", stayButton);
}

void ExitDialog::OnCreate() {
    // A later instance replaces an earlier one here, so GetInstance gives the dialog created last.
    s_instance = Ref<ExitDialog>(*this);
    // The quit dialog is opened by the back key, so its reader must be running.
    UIGlobalInteractions::Instance();
    if (ui::Button* b = leaveButton.get()) {
        b->onClick.Attach(this, &ExitDialog::ExitApp);
    }
    if (ui::Button* b = stayButton.get()) {
        b->onClick.Attach(this, &ExitDialog::CloseDialog);
    }
    object().SetActive(false);
}

void ExitDialog::OnEnable() {
    ModalPause::Acquire(*this, kGesturesOnly);
}

void ExitDialog::OnDisable() {
    ModalPause::Release(*this);
}

void ExitDialog::OnDestroy() {
    if (UIGlobalInteractions::Exists()) {
        UIGlobalInteractions::Instance().OnPressedEscape.Detach(this, &ExitDialog::CloseDialog);
    }
}

// Opened is raised last, so its listeners find the dialog active and already answering the back
// key.
void ExitDialog::OpenDialog() {
    object().SetActive(true);
    UIGlobalInteractions& global = UIGlobalInteractions::Instance();
    // Opened twice, it still answers one back press with one close.
    global.OnPressedEscape.Detach(this, &ExitDialog::CloseDialog);
    global.OnPressedEscape.Attach(this, &ExitDialog::CloseDialog);
    Opened.Raise();
}

// Shared by the stay button and the back key. The handler is detached here so that a hidden dialog
// does not react to later back presses.
void ExitDialog::CloseDialog() {
    object().SetActive(false);
    UIGlobalInteractions::Instance().OnPressedEscape.Detach(this, &ExitDialog::CloseDialog);
    Closed.Raise();
}

// Only requests the quit: the dialog is not hidden and Closed is not raised.
void ExitDialog::ExitApp() {
    log::Info("Exiting Nuppi's World");
    world().RequestQuit();
}

// --- YesNoDialog ---

void YesNoDialog::Fields(FieldVisitor& v) {
    v("yesButton", yesButton);
    v("noButton", noButton);
}

void YesNoDialog::OnCreate() {
    s_instance = Ref<YesNoDialog>(*this);
    if (ui::Button* b = yesButton.get()) {
        b->onClick.Attach(this, [this] { Trigger(static_cast<int>(DialogResult::Yes)); });
    }
    if (ui::Button* b = noButton.get()) {
        b->onClick.Attach(this, [this] { Trigger(static_cast<int>(DialogResult::No)); });
    }
    object().SetActive(false);
}

void YesNoDialog::OnEnable() {
    ModalPause::Acquire(*this, kGesturesOnly);
}

void YesNoDialog::OnDisable() {
    ModalPause::Release(*this);
}

// The contents argument is ignored. A second call before an answer replaces the callback, so only
// the later caller is answered.
void YesNoDialog::ShowDialog(const std::string& /*contents*/,
                             std::function<void(DialogResult)> action) {
    callback = action ? std::move(action) : [](DialogResult) {};
    object().SetActive(true);
}

void YesNoDialog::Trigger(int index) {
    // Checked before anything changes: Trigger(2) throws with the callback not run. The cast to
    // DialogResult below relies on this check.
    if (index != static_cast<int>(DialogResult::No) &&
        index != static_cast<int>(DialogResult::Yes)) {
        throw std::invalid_argument("YesNoDialog::Trigger - Unsupported DialogResult encountered");
    }
    // Hidden before the callback runs, so the callback finds the dialog already inactive.
    object().SetActive(false);
    // Empty only if Trigger comes before the first ShowDialog or the public field was cleared,
    // since ShowDialog stores a do-nothing function in place of an empty one.
    if (callback) {
        callback(static_cast<DialogResult>(index));
    }
}

// --- InformationDialogManager ---

void InformationDialogManager::Fields(FieldVisitor& v) {
    v("text", text);
    v("closeButton", closeButton);
}

void InformationDialogManager::OnCreate() {
    s_instance = Ref<InformationDialogManager>(*this);
    if (ui::Button* b = closeButton.get()) {
        b->onClick.Attach(this, &InformationDialogManager::CloseDialog);
    }
    FontManager& fonts = FontManager::Instance();
    fonts.FontChanged.Attach(this, &InformationDialogManager::FollowFont);
    // The subscription reports later changes only, so a font that is already there has to be
    // applied by hand.
    if (fonts.Font()) {
        FollowFont(fonts.Font());
    }
    object().SetActive(false);
}

// A null font is ignored, leaving the label with the one it has.
void InformationDialogManager::FollowFont(std::shared_ptr<ui::Font> font) {
    if (ui::Text* label = text.get(); label != nullptr && font) {
        label->SetFont(font);
    }
}

void InformationDialogManager::OnDestroy() {
    // Covers a dialog destroyed while open. Without this, time would stay stopped until some other
    // Acquire or Release dropped the dead owner.
    ModalPause::Release(*this);
    if (FontManager::Exists()) {
        FontManager::Instance().FontChanged.Detach(this, &InformationDialogManager::FollowFont);
    }
    if (UIGlobalInteractions::Exists()) {
        UIGlobalInteractions::Instance().OnPressedEscape.Detach(
            this, &InformationDialogManager::CloseDialog);
    }
}

void InformationDialogManager::OpenDialog(const std::string& message, bool pauseAudio) {
    if (ui::Text* label = text.get()) {
        label->SetText(message);
        // A label that lost its font takes the current locale's again before it is shown.
        if (!label->font()) {
            FollowFont(FontManager::GetFont(LocalisationManager::Instance().CurrentLocale()));
        }
    }
    object().SetActive(true);
    // Opening again while shown replaces this owner's earlier hold instead of adding one, so a
    // single CloseDialog is enough.
    ModalPause::Acquire(
        *this,
        {.stopTime = true, .pauseAudio = pauseAudio, .gesturesOff = true, .suspendInput = true});
    UIGlobalInteractions& global = UIGlobalInteractions::Instance();
    global.OnPressedEscape.Detach(this, &InformationDialogManager::CloseDialog);
    global.OnPressedEscape.Attach(this, &InformationDialogManager::CloseDialog);
    Open.Raise();
}

// The hold is released and the dialog hidden before Close is raised, so listeners run after this
// dialog has let go of the game.
void InformationDialogManager::CloseDialog() {
    ModalPause::Release(*this);
    UIGlobalInteractions::Instance().OnPressedEscape.Detach(this,
                                                            &InformationDialogManager::CloseDialog);
    object().SetActive(false);
    Close.Raise();
}

} // namespace nuppi
