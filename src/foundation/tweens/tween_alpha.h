// Fades an interface graphic to white at a chosen alpha: the transition pictures are painted in
// their own colours and tinted white, so only their opacity moves.
#pragma once

#include "engine/scene/ref.h"
#include "foundation/tweens/tween_components.h"

namespace nuppi {

namespace ui {
class Graphic;
}

class TweenAlpha : public Tweener {
    NUPPI_COMPONENT(TweenAlpha, Tweener)
public:
    void Fields(FieldVisitor& v) override;
    // Tweens the graphic to (1, 1, 1, resultantValue); the graphic is maskableGraphic, or the one
    // on this object, which is then remembered.
    void Play() override;

    Ref<ui::Graphic> maskableGraphic;
    float tweenDuration = 1;
    float delay = 0;
    float resultantValue = 1;
    EasingMode easingMode = EasingMode::inQuad;
    bool playOnEnable = false;

protected:
    void OnEnable() override;

private:
    ui::Graphic* ResolveGraphic();
};

} // namespace nuppi
