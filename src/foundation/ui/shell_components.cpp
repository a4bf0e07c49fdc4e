#include "foundation/ui/shell_components.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ui/main_menu.h"

namespace nuppi {

void AnimateIn::Fields(FieldVisitor& v) {
    v("animateFrom", animateFrom);
    v("duration", duration);
    v("overshoot", overshoot);
    v("localScaleAffector", localScaleAffector);
}

void AnimateIn::OnEnable() {
    StartRoutine(PopIn());
}

Routine AnimateIn::PopIn() {
    int id = ++animateInID;
    float f = 1;
    if (ui::RectTransform* affector = localScaleAffector.get()) {
        float x = affector->object().localScale().x;
        f = x != 0 ? 1 / x : 1;
    }
    float end = f;
    float start = animateFrom * f;
    double begin = world().time().unscaledTime;
    while (true) {
        float elapsed = static_cast<float>(world().time().unscaledTime - begin);
        if (elapsed >= duration || animateInID != id) {
            break;
        }
        // Back-out easing: past the end scale, then settling on it.
        float x = elapsed / duration - 1;
        float e = x * x * ((overshoot + 1) * x + overshoot) + 1;
        object().SetLocalScale(Vec3(start + (end - start) * e));
        co_await NextFrame();
    }
    if (animateInID == id) {
        object().SetLocalScale(Vec3(end));
    }
}

void AndroidPauseBehaviour::Fields(FieldVisitor& v) {
    v("mainMenu", mainMenu);
}

void AndroidPauseBehaviour::OnPause(bool paused) {
    log::Info("MainMenu::OnApplicationPause");
    if (!paused) {
        return;
    }
    if (MainMenu* menu = mainMenu.get()) {
        menu->OpenDialog();
        menu->SendToBack();
    }
}

} // namespace nuppi
