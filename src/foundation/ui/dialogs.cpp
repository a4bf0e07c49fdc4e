#include "foundation/ui/dialogs.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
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

void ExitDialog::OnCreate() {
    s_instance = Ref<ExitDialog>(*this);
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

void ExitDialog::OpenDialog() {
    object().SetActive(true);
    UIGlobalInteractions& global = UIGlobalInteractions::Instance();
    // Opened twice, it still answers one back press with one close.
    global.OnPressedEscape.Detach(this, &ExitDialog::CloseDialog);
    global.OnPressedEscape.Attach(this, &ExitDialog::CloseDialog);
    Opened.Raise();
}

void ExitDialog::CloseDialog() {
    object().SetActive(false);
    UIGlobalInteractions::Instance().OnPressedEscape.Detach(this, &ExitDialog::CloseDialog);
    Closed.Raise();
}

void ExitDialog::ExitApp() {
    log::Info("Exiting Nuppi's World");
    world().RequestQuit();
}

// --- YesNoDialog ---

void YesNoDialog::OnCreate() {
    s_instance = Ref<YesNoDialog>(*this);
    object().SetActive(false);
}

void YesNoDialog::OnEnable() {
    ModalPause::Acquire(*this, kGesturesOnly);
}

void YesNoDialog::OnDisable() {
    ModalPause::Release(*this);
}

void YesNoDialog::ShowDialog(const std::string& /*contents*/,
                             std::function<void(DialogResult)> action) {
    callback = action ? std::move(action) : [](DialogResult) {};
    object().SetActive(true);
}

void YesNoDialog::Trigger(int index) {
    if (index != static_cast<int>(DialogResult::No) &&
        index != static_cast<int>(DialogResult::Yes)) {
        throw std::invalid_argument("YesNoDialog::Trigger - Unsupported DialogResult encountered");
    }
    object().SetActive(false);
    if (callback) {
        callback(static_cast<DialogResult>(index));
    }
}

// --- InformationDialogManager ---

void InformationDialogManager::Fields(FieldVisitor& v) {
    v("text", text);
}

void InformationDialogManager::OnCreate() {
    s_instance = Ref<InformationDialogManager>(*this);
    FontManager& fonts = FontManager::Instance();
    fonts.FontChanged.Attach(this, &InformationDialogManager::FollowFont);
    if (fonts.Font()) {
        FollowFont(fonts.Font());
    }
    object().SetActive(false);
}

void InformationDialogManager::FollowFont(std::shared_ptr<ui::Font> font) {
    if (ui::Text* label = text.get(); label != nullptr && font) {
        label->SetFont(font);
    }
}

void InformationDialogManager::OnDestroy() {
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
    ModalPause::Acquire(
        *this,
        {.stopTime = true, .pauseAudio = pauseAudio, .gesturesOff = true, .suspendInput = true});
    UIGlobalInteractions& global = UIGlobalInteractions::Instance();
    global.OnPressedEscape.Detach(this, &InformationDialogManager::CloseDialog);
    global.OnPressedEscape.Attach(this, &InformationDialogManager::CloseDialog);
    Open.Raise();
}

void InformationDialogManager::CloseDialog() {
    ModalPause::Release(*this);
    UIGlobalInteractions::Instance().OnPressedEscape.Detach(this,
                                                            &InformationDialogManager::CloseDialog);
    object().SetActive(false);
    Close.Raise();
}

} // namespace nuppi
