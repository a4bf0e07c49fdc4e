/*
 * Registers the painting's component types with the shared ComponentRegistry, in one call. A
 * component added to the painting needs its own Add line here and its header included.
 */
#include "play/painting/register.h"

#include "engine/scene/registry.h"
#include "play/painting/easel.h"
#include "play/painting/painting_activity_manager.h"
#include "play/painting/painting_behaviour.h"
#include "play/painting/painting_brush_stroke.h"

namespace nuppi {

void RegisterPaintingComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<PressablePaintingActivity>();
    r.Add<CanvasPreviewController>();
    r.Add<PaintingActivityManager>();
    r.Add<PaintingBehaviour>();
    r.Add<PaintingBrushStroke>();
    r.Add<EaselViewLayout>();
    r.Add<PaintingDesignSelection>();
}

} // namespace nuppi
