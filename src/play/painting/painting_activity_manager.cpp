/*
 * Loads the scene's four page pictures, hands them to the painting screen and turns button clicks
 * into calls on it. The pages go over before the buttons are bound, so the screen has made its
 * first choices by then. A button's place in its list is the number the screen receives, so the
 * lists must follow the order of the screen's brushes, colours and pages. Beside this, the side
 * panels are fitted to the canvas, and a page entry forwards its click to a callback.
 */
#include "play/painting/painting_activity_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "play/painting/painting_behaviour.h"

#include <string>

namespace nuppi {

void PaintingActivityManager::Fields(FieldVisitor& v) {
    v("paintingBehaviour", paintingBehaviour);
    v("scrollContent", scrollContent);
    v("designSelectionTemplate", designSelectionTemplate);
    v("brushButtons", brushButtons);
    v("paintButtons", paintButtons);
    v("pageButtons", pageButtons);
    v("eraserButton", eraserButton);
    v("saveButton", saveButton);
    v("cancelButton", cancelButton);
}

void PaintingActivityManager::OnStart() {
    PaintingBehaviour* screen = paintingBehaviour.get();
    if (!screen) {
        log::Error("PaintingActivityManager - No painting screen");
        return;
    }
    std::vector<std::shared_ptr<Texture>> pages;
    for (const char* name : kTemplates) {
        // A page that fails to load is passed on as missing: the page shows no drawing.
        pages.push_back(Resources::TryLoad<Texture>(std::string(kPictureFolder) + name));
        // The null entry stays in the list: SetTextures throws unless it gets exactly four
        // entries, and leaving one out would also shift the later pages to other indices.
        if (!pages.back()) {
            log::Warning("PaintingActivityManager - No page at {}", name);
        }
    }
    screen->SetTextures(std::move(pages));

    Ref<PaintingBehaviour> target(*screen);
    // The handler keeps a Ref and looks the screen up again at each click, so a click after the
    // screen has gone does nothing. A list entry without a button is skipped, and the others keep
    // their numbers.
    auto bind = [this, target](const Ref<ui::Button>& button, auto action) {
        if (ui::Button* b = button.get()) {
            b->onClick.Attach(this, [target, action] {
                if (PaintingBehaviour* s = target.get()) {
                    action(*s);
                }
            });
        }
    };
    for (size_t i = 0; i < brushButtons.size(); ++i) {
        const int index = static_cast<int>(i);
        bind(brushButtons[i], [index](PaintingBehaviour& s) { s.SetBrush(index); });
    }
    for (size_t i = 0; i < paintButtons.size(); ++i) {
        const int index = static_cast<int>(i);
        bind(paintButtons[i], [index](PaintingBehaviour& s) { s.SetColor(index); });
    }
    for (size_t i = 0; i < pageButtons.size(); ++i) {
        const int index = static_cast<int>(i);
        bind(pageButtons[i], [index](PaintingBehaviour& s) { s.SetImageIndirect(index); });
    }
    bind(eraserButton, [](PaintingBehaviour& s) { s.ClearImage(); });
    bind(saveButton, [](PaintingBehaviour& s) { s.StartSave(); });
    bind(cancelButton, [](PaintingBehaviour& s) { s.ExitActivity(); });
}

// --- Layout ---

void EaselViewLayout::Fields(FieldVisitor& v) {
    v("mainCamera", mainCamera);
    v("leftSide", leftSide);
    v("center", center);
    v("rightSide", rightSide);
}

void EaselViewLayout::OnStart() {
    parent = object().GetComponent<ui::RectTransform>();
    Layout();
}

void EaselViewLayout::Layout() {
    ui::RectTransform* middle = center.get();
    if (!middle) {
        return;
    }
    // The floor of 1 keeps the divisions below from dividing by zero.
    const float width = std::max(1.f, Graphics::screenSize().x);
    Vec2 corners[4];
    middle->GetWorldCorners(corners);
    // The anchors are fractions of the screen's width: with a width of 1000 and a canvas from 200
    // to 790, the left panel ends at 0.2 and the right one starts at (790 + 10) / 1000 = 0.8.
    if (ui::RectTransform* left = leftSide.get()) {
        left->anchorMax.x = corners[0].x / width;
    }
    if (ui::RectTransform* right = rightSide.get()) {
        right->anchorMin.x = (corners[2].x + kRightGap) / width;
    }
}

// --- A page choice ---

void PaintingDesignSelection::Fields(FieldVisitor& v) {
    v("image", image);
}

void PaintingDesignSelection::Setup(std::shared_ptr<Texture> texture,
                                    std::function<void()> callback) {
    if (ui::RawImage* picture = image.get()) {
        picture->texture = std::move(texture);
    }
    clickCallback = std::move(callback);
}

void PaintingDesignSelection::OnPointerClick(const ui::PointerEvent& /*e*/) {
    // An entry that was never set up holds an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (clickCallback) {
        clickCallback();
    }
}

} // namespace nuppi
