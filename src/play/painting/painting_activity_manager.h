// The painting scene's frame: the manager that loads the four pages and binds the screen's
// buttons to the painting screen, the layout that ends the side panels at the canvas, and a
// page-choice entry for a list of pages.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_events.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace nuppi {

class Camera;
class PaintingBehaviour;
class SceneObject;
class Texture;

namespace ui {
class Button;
class RawImage;
class RectTransform;
} // namespace ui

class PaintingActivityManager : public Component {
    NUPPI_COMPONENT(PaintingActivityManager, Component)
public:
    // The pages in their order: the empty page first.
    static constexpr std::array<const char*, 4> kTemplates{
        "PaintingImages/canvas_img_none768x1024", "PaintingImages/canvas_img_boat768x1024",
        "PaintingImages/canvas_img_play768x1024", "PaintingImages/canvas_img_toys768x1024"};
    // Where the pictures of the game lie among the resources.
    static constexpr const char* kPictureFolder = "Pictures/";

    void Fields(FieldVisitor& v) override;

    Ref<PaintingBehaviour> paintingBehaviour;
    Ref<SceneObject> scrollContent;
    Ref<SceneObject> designSelectionTemplate;
    // The screen's buttons, bound to the painting screen's controls when the scene starts.
    std::vector<Ref<ui::Button>> brushButtons;
    std::vector<Ref<ui::Button>> paintButtons;
    std::vector<Ref<ui::Button>> pageButtons;
    Ref<ui::Button> eraserButton;
    Ref<ui::Button> saveButton;
    Ref<ui::Button> cancelButton;

protected:
    void OnStart() override;
};

class EaselViewLayout : public Component {
    NUPPI_COMPONENT(EaselViewLayout, Component)
public:
    // Pixels between the canvas and the right-hand panel.
    static constexpr float kRightGap = 10.f;

    void Fields(FieldVisitor& v) override;
    void Layout();

    Ref<Camera> mainCamera;
    Ref<ui::RectTransform> leftSide;
    Ref<ui::RectTransform> center;
    Ref<ui::RectTransform> rightSide;
    Ref<ui::RectTransform> parent;

protected:
    void OnStart() override;
};

class PaintingDesignSelection : public Component, public ui::IPointerClickHandler {
    NUPPI_COMPONENT(PaintingDesignSelection, Component)
public:
    void Fields(FieldVisitor& v) override;
    void Setup(std::shared_ptr<Texture> texture, std::function<void()> callback);
    void OnPointerClick(const ui::PointerEvent& e) override;

    Ref<ui::RawImage> image;
    std::function<void()> clickCallback;
};

} // namespace nuppi
