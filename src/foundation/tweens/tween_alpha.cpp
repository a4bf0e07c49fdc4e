/*
 * Fades a graphic by handing its colour to the shared colour tween, either on Play or each time
 * the component is enabled with playOnEnable set.
 */
#include "foundation/tweens/tween_alpha.h"

#include "engine/ui/graphic.h"

namespace nuppi {

void TweenAlpha::Fields(FieldVisitor& v) {
    Tweener::Fields(v);
    v("maskableGraphic", maskableGraphic);
    v("tweenDuration", tweenDuration);
    v("delay", delay);
    v("resultantValue", resultantValue);
    v("easingMode", easingMode);
    v("playOnEnable", playOnEnable);
}

ui::Graphic* TweenAlpha::ResolveGraphic() {
    if (ui::Graphic* g = maskableGraphic.get()) {
        return g;
    }
    ui::Graphic* own = object().GetComponent<ui::Graphic>();
    if (own != nullptr) {
        // Remembered, so later calls skip the component lookup.
        maskableGraphic = Ref<ui::Graphic>(*own);
    }
    return own;
}

void TweenAlpha::OnEnable() {
    if (!playOnEnable) {
        return;
    }
    // Start from clear white, so a picture shown again fades in from nothing.
    if (ui::Graphic* g = ResolveGraphic()) {
        g->color = Color(1, 1, 1, 0);
    }
    Play();
}

void TweenAlpha::Play() {
    ui::Graphic* g = ResolveGraphic();
    if (g == nullptr) {
        return;
    }
    // Starts from the colour the graphic has now; only OnEnable resets it to clear first.
    Tweens::PlayTweenColor(*g, Color(1, 1, 1, resultantValue), delay, tweenDuration, easingMode,
                           nullptr);
}

} // namespace nuppi
