/*
 * Polls the back key each frame and gives a press to the first taker.
 */
#include "foundation/ui/ui_global_interactions.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "foundation/ui/dialogs.h"

namespace nuppi {

void UIGlobalInteractions::OnFrame() {
    if (Input::GetKeyDown(Key::Escape)) {
        PressedEscape();
    }
}

void UIGlobalInteractions::PressedEscape() {
    if (!OnPressedEscape.Empty()) {
        OnPressedEscape.Raise();
        return;
    }
    // The returns matter: without them a press that was already handled would go on to quit the
    // app.
    if (ExitDialog* dialog = ExitDialog::GetInstance()) {
        dialog->OpenDialog();
        return;
    }
    log::Info("Quit the app");
    world().RequestQuit();
}

} // namespace nuppi
