/*
 * Fits the interface to the screen, pops panels in and opens the parents' menu on a pause, in
 * three components that do not call each other. The screen is read only when a UIMenu is created,
 * and the result goes into statics that hold scale 1 and size 0 until then.
 */
#include "foundation/ui/shell_components.h"

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ui/main_menu.h"

#include <cfenv>
#include <cmath>

namespace nuppi {
namespace {

Ref<UIMenu>& LastMenu() {
    static Ref<UIMenu> menu;
    return menu;
}

} // namespace

float UIMenu::canvasScale = 1;
Vec2 UIMenu::canvasSize{0};

int UIMenu::ReferenceHeight(int width, int height, float dpi) {
    // The first matching test wins: a height of 1536 gives 768, 2048 gives 1024, and 3072, a
    // multiple of both, gives 768. This test also keeps a density of zero out of the division
    // below.
    if (dpi < kLowestDensity || height % kTabletHeight == 0) {
        return kTabletHeight;
    }
    if (height % kLargeTabletHeight == 0) {
        return kLargeTabletHeight;
    }
    const double w = width;
    const double h = height;
    // Rounded to a tenth of an inch, halves to even.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // For 1920 by 1080 at 400 dpi this is 5.5, so a phone. A diagonal of 7.04 rounds to 7.0 and
    // still counts as a phone.
    const double diagonal = std::nearbyint(std::sqrt(h * h + w * w) / dpi * 10) / 10;
    std::fesetround(saved);
    return diagonal > kTabletDiagonalInches ? kTabletHeight : kPhoneHeight;
}

UIMenu* UIMenu::Instance() {
    return LastMenu().get();
}

void UIMenu::OnCreate() {
    LastMenu() = Ref<UIMenu>(this);
    canvas = Ref<ui::Canvas>(object().GetComponentInParent<ui::Canvas>(true));
    if (canvas) {
        canvasScaler = Ref<ui::CanvasScaler>(canvas->object().GetComponent<ui::CanvasScaler>());
    }
    const int w = device::ScreenWidth();
    const int h = device::ScreenHeight();
    const int reference = ReferenceHeight(w, h, device::ScreenDpi());
    if (ui::CanvasScaler* scaler = canvasScaler.get()) {
        scaler->referenceResolution.y = static_cast<float>(reference);
    }
    // A 1920 by 1080 phone gets 500 / 1080, about 0.46, and a canvas about 889 units wide.
    canvasScale = h > 0 ? static_cast<float>(reference) / static_cast<float>(h) : 1.f;
    canvasSize = Vec2(canvasScale * static_cast<float>(w), static_cast<float>(reference));
}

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
    // Showing the panel again raises the id, which ends an older run before it writes another
    // scale.
    int id = ++animateInID;
    float f = 1;
    if (ui::RectTransform* affector = localScaleAffector.get()) {
        float x = affector->object().localScale().x;
        // An affector at scale 0.5 gives an end scale of 2, and a zero scale is left uncorrected.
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
        // With overshoot 1.7, e starts at 0, peaks near 1.1 at about 58% of the duration and
        // returns to 1.
        float e = x * x * ((overshoot + 1) * x + overshoot) + 1;
        object().SetLocalScale(Vec3(start + (end - start) * e));
        co_await NextFrame();
    }
    // The loop ends without drawing its last position, so the exact end scale is set here.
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
