// The shelf screen that shows grown-ups our other apps: a strip of pictures (bricks, icons and
// books, some with a "free" or "sale" strap) that slides up from the bottom over a dimmed
// background and scrolls sideways. Tapping a picture opens the parents' gate with that app's
// icon; passing it opens the app's store page, or a no-connection box when the device is
// offline. It takes its entries and pictures from the resource manager under the shelf lock and
// frees the pictures when it closes. It runs on real time, so it works while the game is held.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "online/shelf/shelf_records.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {
class Texture;
namespace ui {
class Button;
class CanvasScaler;
class Canvas;
class HorizontalLayoutGroup;
class Graphic;
class Image;
class RawImage;
class RectTransform;
class ScrollRect;
} // namespace ui

namespace QBBookshelf {

class SwipeGate;

// A copy of a picture whose transparency follows a mask's (stretched over the picture): the
// brick, book and icon outlines cut out of the rectangular pictures.
std::shared_ptr<Texture> ApplyAlphaMask(const Texture& picture, const Texture* mask);

// Whether a store link may be opened: https, or the store's own "market:" scheme.
bool IsOpenableStoreUrl(std::string_view url);

class CanvasController : public Component {
    NUPPI_COMPONENT(CanvasController, Component)
public:
    // Screens larger than this many inches get the tallest layout; between the two the middle one.
    static constexpr float kLargeTabletInches = 10.5f;
    static constexpr float kTabletInches = 7;

    void Fields(FieldVisitor& v) override;
    // The screen diagonal in inches, measured once; -1 when the density is not reported.
    static float ScreenSizeInInches();
    static Vec2 CanvasSize() { return canvasSize; }
    // The reference height a screen of that many inches gets.
    static float ReferenceHeight(float inches);

    Ref<ui::CanvasScaler> canvasScaler;
    Ref<ui::Canvas> canvas;
    static inline float screenSizeInInches = 0;
    static inline Vec2 canvasSize{1024, 768};

protected:
    void OnCreate() override;
};

class QBBookshelfUIItem : public Component {
    NUPPI_COMPONENT(QBBookshelfUIItem, Component)
public:
    void Fields(FieldVisitor& v) override;
    Ref<ui::Button> button;
    Ref<ui::RawImage> productImage;
    Ref<ui::RawImage> strapImage;
};

class QBBookshelfUI : public Component {
    NUPPI_COMPONENT(QBBookshelfUI, Component)
public:
    static constexpr float kOpenSeconds = 0.4f;
    static constexpr float kCloseSeconds = 0.3f;
    static constexpr float kFaderAlpha = 0.5f;
    static constexpr float kItemFadeSeconds = 0.11f;
    static constexpr float kBrickAspect = 1.8222222f;
    static constexpr float kBookAspect = 0.8888889f;

    void Fields(FieldVisitor& v) override;

    void ProductTapped(const BookshelfItemDesc& entry);
    void GatePassed(const BookshelfItemDesc& entry);
    void GateFadeTapped();
    void Close();
    void ScrollPosChanged(Vec2 position);
    void ClearTexturesFromMemory();

    Ref<SceneObject> itemTemplate;
    Ref<SwipeGate> swipeGate;
    Ref<SceneObject> noConnectionDialog;
    Ref<ui::ScrollRect> scrollRect;
    Ref<ui::RectTransform> shelfRect;
    Ref<ui::RawImage> shelfBGRawImage;
    Ref<ui::RectTransform> scrollContentRect;
    Ref<ui::Image> faderImage;
    Ref<ui::Button> closeButton;

    static inline std::shared_ptr<Texture> _shelfBG, _bookMask, _brickMask, _iconMask, _strapFree,
        _strapSale;
    static inline float lastScrollPos = 0;
    // Forgets the pictures kept for the run (a test's fresh start).
    static void ForgetSharedPictures();

    float strapSize = 112;
    float brickWidth = 328;
    float bookWidth = 160;
    float stripHeight = 256;
    float itemHeight = 180;

    // What the strip shows now, in order (for tests and the play driver).
    int shownItemCount() const { return static_cast<int>(_shownItems.size()); }
    bool loadingFinished() const { return _loadingFinished; }

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Loaded {
        std::shared_ptr<Texture> texture;
        std::string resourcePath; // empty for a picture read from the live folder
    };
    Routine OpeningSlide();
    Routine ClosingSlide();
    Routine Loading();
    Routine ItemRoutine(BookshelfItemDesc entry, Ref<SceneObject> placeholder);
    Routine IconRoutine(BookshelfItemDesc entry);
    Routine LoadShared(std::string path, std::shared_ptr<Texture>* slot);
    float WidthOf(TextureType type) const;
    void DropIcon();
    void AttachBackKey();
    void DetachBackKey();

    std::vector<Loaded> loadedProductTexturesFromPersistent;
    std::vector<Loaded> loadedProductTexturesFromResources;
    Loaded loadedIconFromPersistentData;
    Loaded loadedIconFromResources;
    std::vector<Ref<SceneObject>> _shownItems;
    int openCloseID = 0;
    int loadIconID = 0;
    bool _loadingFinished = false;
    bool _backKeyAttached = false;
    int _gatePassHandler = 0;
    bool _hasChosen = false;
    BookshelfItemDesc _chosen;
};

// Binds to the gate's pass and fade-tap events in the scene and forwards them to the screen.
class BookShelfDemoLauncher : public Component {
    NUPPI_COMPONENT(BookShelfDemoLauncher, Component)
public:
    void Fields(FieldVisitor& v) override;
    // Creates the shelf screen from its template under the parent rectangle.
    void OpenBookshelf();

    Ref<SceneObject> bookshelfTemplate;
    Ref<ui::RectTransform> bookshelfParentRect;
    // The launcher's own button (optional).
    Ref<ui::Button> button;

protected:
    void OnCreate() override;
};

// The box that says a store page cannot open without a connection; its button closes it.
class NoConnectionDialog : public Component {
    NUPPI_COMPONENT(NoConnectionDialog, Component)
public:
    void Fields(FieldVisitor& v) override;
    Ref<ui::Button> closeButton;

protected:
    void OnCreate() override;
};

// A button whose press tint goes to every image of its group, not only its own.
class BSMultiImageButton : public Component {
    NUPPI_COMPONENT(BSMultiImageButton, Component)
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    void Fields(FieldVisitor& v) override;
    const std::vector<Ref<ui::Graphic>>& Graphics();
    // Tints the whole group in the colour of the button's state (a touch screen has no
    // highlight: it shows the normal colour).
    void DoStateTransition(SelectionState state, bool instant);
    // The button whose state the group shows; its own object's when not set.
    Ref<ui::Button> button;

protected:
    void OnCreate() override;
    void AfterFrame() override;

private:
    std::vector<Ref<ui::Graphic>> m_graphics;
    bool m_collected = false;
};

} // namespace QBBookshelf
} // namespace nuppi
