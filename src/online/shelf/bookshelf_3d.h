// The shelf's entries shown in a 3D scene: a board stretched to the screen's shape and one quad
// per entry laid from left to right, each cut to its brick, icon or book outline. It only
// displays: no taps, no store links. It installs its own device details and takes its entries
// under the shelf lock, which it gives back when destroyed.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "online/shelf/shelf_records.h"

#include <memory>

namespace nuppi {
class Material;
class Renderer;
class Texture;
} // namespace nuppi

namespace nuppi::QBBookshelf {

class BookshelfDeviceDetails : public QBBookshelfDeviceDetails {
public:
    Locale GetCurrentLocale() override { return Locale::_en; }
    AssetSize GetCurrentAssetSize() override;
};

class BookshelfItem : public Component {
    NUPPI_COMPONENT(BookshelfItem, Component)
public:
    void Fields(FieldVisitor& v) override;
    // Gives the quad the material of its form, with the picture cut to the mask.
    void Init(const std::shared_ptr<Texture>& picture, const std::shared_ptr<Texture>& alphaMask,
              TextureType type);

    std::shared_ptr<Material> _brickMat, _iconMat, _bookMat;
    Ref<Renderer> _renderer;
};

class Bookshelf : public Component {
    NUPPI_COMPONENT(Bookshelf, Component)
public:
    static constexpr float _sShelfPadding = 0.05f;
    static constexpr float _brickAspectRatio = 1.8222222f;
    static constexpr float _iconAspectRatio = 1.0f;
    static constexpr float _bookAspectRatio = 0.8888889f;
    // The share of the board's width a laid-out row may take: the camera sees a little less
    // than the whole board.
    static constexpr float kRowShareOfBoard = 0.94f;

    void Fields(FieldVisitor& v) override;

    Ref<SceneObject> _shelfTransform;
    Ref<Renderer> _shelfRenderer;
    Ref<SceneObject> itemTemplate;
    Ref<SceneObject> m_scrollContainer;
    float _shelfWidth = _sShelfPadding;
    std::shared_ptr<Texture> _bookMask, _brickMask, _iconMask;
    int shownItems = 0;

protected:
    void OnCreate() override;
    void OnStart() override;
    // Hidden while it loads, its routine ends: the lock goes back so that the other shelf and
    // the refresh are not kept waiting.
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine Loading();
    Routine ItemRoutine(BookshelfItemDesc entry);
    // Once every item is laid: a row longer than the board is scaled down to fit it, and the
    // row stands in the board's middle, so that a narrow screen cuts no picture off and a wide
    // one leaves no bare board at one end.
    void FitRowToBoard();
};

class BookshelfBackgroundOverlay : public Component {
    NUPPI_COMPONENT(BookshelfBackgroundOverlay, Component)
protected:
    void OnCreate() override;
};

// Creates the shelf's device details when its scene starts; every scene with a shelf has one.
class DeviceDetailsInitializer : public Component {
    NUPPI_COMPONENT(DeviceDetailsInitializer, Component)
protected:
    void OnCreate() override;
};

} // namespace nuppi::QBBookshelf
