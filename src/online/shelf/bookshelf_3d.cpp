/*
 * Builds a row of app items on a board scaled to the screen's aspect ratio. One routine loads the
 * board's picture and the masks, takes the entries under a shared resource lock, and adds the
 * items one after another, each starting where the running width left off. When the last is in
 * place the lock is released and the row is shrunk if needed and centred. Disabling or destroying
 * the shelf releases the lock as well, since the routine may not have reached its end.
 */
#include "online/shelf/bookshelf_3d.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/worker.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "online/shelf/shelf_resource_manager.h"
#include "online/shelf/shelf_ui.h"

#include <algorithm>

namespace nuppi::QBBookshelf {
namespace {

float ScreenAspect() {
    // Both sides are at least 1, so a screen reported as 0 high cannot cause a division by zero.
    return static_cast<float>(std::max(1, device::ScreenWidth())) /
           static_cast<float>(std::max(1, device::ScreenHeight()));
}

} // namespace

AssetSize BookshelfDeviceDetails::GetCurrentAssetSize() {
    return AssetSizeForScreenHeight(device::ScreenHeight());
}

void BookshelfItem::Fields(FieldVisitor& v) {
    v("_brickMat", _brickMat);
    v("_iconMat", _iconMat);
    v("_bookMat", _bookMat);
    v("_renderer", _renderer);
}

void BookshelfItem::Init(const std::shared_ptr<Texture>& picture,
                         const std::shared_ptr<Texture>& alphaMask, TextureType type) {
    std::shared_ptr<Material> chosen;
    switch (type) {
    case TextureType::Brick:
        chosen = _brickMat;
        break;
    case TextureType::Icon:
        chosen = _iconMat;
        break;
    case TextureType::Book:
        chosen = _bookMat;
        break;
    default: {
        const auto& names = EnumNames<TextureType>::Names();
        // The modulo keeps the lookup inside the name table for a value outside the enum; the name
        // logged is then only that of the wrapped index.
        log::Error("Unknown Type: {}", names[static_cast<size_t>(type) % names.size()]);
        return;
    }
    }
    Renderer* renderer = _renderer.get();
    if (!renderer || !chosen) {
        return;
    }
    // The chosen material has to be on the renderer before material() is called, because the
    // textures below are set on what that call returns.
    renderer->SetSharedMaterial(chosen);
    std::shared_ptr<Material> own = renderer->material();
    if (picture) {
        own->SetTexture("Base", ApplyAlphaMask(*picture, alphaMask.get()));
    }
    // The mask may be null here: Loading keeps a null for a mask that failed to load, and an entry
    // of unknown type has none.
    own->SetTexture("AlphaMask", alphaMask);
}

void Bookshelf::Fields(FieldVisitor& v) {
    v("_shelfTransform", _shelfTransform);
    v("_shelfRenderer", _shelfRenderer);
    v("itemTemplate", itemTemplate);
    v("_ScrollContainer", m_scrollContainer);
}

void Bookshelf::OnCreate() {
    const float aspect = ScreenAspect();
    if (SceneObject* board = _shelfTransform.get()) {
        Vec3 s = board->localScale();
        board->SetLocalScale(Vec3(aspect, s.y, s.z));
    }
    if (SceneObject* container = m_scrollContainer.get()) {
        // Puts the start of the row at the left edge of a board centred on 0: an aspect of 1.6
        // gives x = -0.8. FitRowToBoard moves it again once the row's width is known.
        container->SetLocalPosition(Vec3(-0.5f * aspect, 0, 2));
    }
    // This is one shared slot that DeviceDetailsInitializer::OnCreate writes too, so whichever
    // runs last decides.
    QBBookshelfDeviceDetails::implementation = std::make_shared<BookshelfDeviceDetails>();
}

void Bookshelf::OnStart() {
    StartRoutine(Loading());
}

void Bookshelf::OnDisable() {
    // One shelf may ask for the release several times, at the end of Loading, here and in
    // OnDestroy, so ReleaseLock has to accept a shelf that no longer holds the lock.
    QBBookshelfResourcesLock::ReleaseLock(*this);
}

void Bookshelf::OnDestroy() {
    QBBookshelfResourcesLock::ReleaseLock(*this);
}

Routine Bookshelf::Loading() {
    const std::string size =
        QBBookshelfHelper::GetAssetSizeFileSuffix(QBBookshelfHelper::GetCurrentResolution());
    // The order is fixed by the indices used below: 0 is the board, 1 the book mask, 2 the brick
    // mask and 3 the icon mask.
    const std::string paths[] = {
        "QBBookshelf/Textures/shelf" + size, "QBBookshelf/Textures/masks/book" + size,
        "QBBookshelf/Textures/masks/brick" + size, "QBBookshelf/Textures/masks/icon" + size};
    std::shared_ptr<Texture> loaded[4];
    for (int i = 0; i < 4; ++i) {
        const std::string path = paths[i];
        auto job = RunOnWorker([path] { return Resources::TryLoad<Texture>(path); });
        while (!job.done()) {
            co_await NextFrame();
        }
        loaded[i] = job.failed() ? nullptr : job.result();
    }
    if (!loaded[0]) {
        log::Warning("Bookshelf - the board's picture '{}' is missing", paths[0]);
    }
    if (Renderer* board = _shelfRenderer.get(); board && loaded[0]) {
        board->material()->SetTexture("Base", loaded[0]);
    }
    _bookMask = loaded[1];
    _brickMask = loaded[2];
    _iconMask = loaded[3];

    std::vector<BookshelfItemDesc> entries;
    co_await QBBookshelfResourceManager::TakeEntriesUnderLock(*this, &entries);
    for (const BookshelfItemDesc& e : entries) {
        // Items are awaited one at a time because each takes its position from the _shelfWidth the
        // one before left behind; this also keeps the order of the list. The lock stays held until
        // the last one is done.
        co_await ItemRoutine(e);
    }
    QBBookshelfResourcesLock::ReleaseLock(*this);
    FitRowToBoard();
    log::Info("Bookshelf - the shelf shows {} of {} apps", shownItems, entries.size());
}

void Bookshelf::FitRowToBoard() {
    SceneObject* container = m_scrollContainer.get();
    if (!container || shownItems == 0) {
        return;
    }
    const float room = ScreenAspect() * kRowShareOfBoard;
    // The row is only ever shrunk, never enlarged. With room for 1.5 and a row 3 wide, fit is 0.5
    // and the row starts at x = -0.75; a row 1 wide keeps its size and starts at -0.5.
    const float fit = std::min(1.f, room / _shelfWidth);
    const Vec3 scale = container->localScale();
    container->SetLocalScale(Vec3(fit, fit, scale.z));
    const Vec3 at = container->localPosition();
    container->SetLocalPosition(Vec3(-0.5f * _shelfWidth * fit, at.y, at.z));
}

Routine Bookshelf::ItemRoutine(BookshelfItemDesc entry) {
    QBBookshelfResourceManager* manager = QBBookshelfResourceManager::Instance();
    if (!manager || !itemTemplate || !m_scrollContainer) {
        co_return;
    }
    std::unique_ptr<QBBookshelfTextureRequest> picture = manager->LoadItemTextureAsync(entry);
    while (!picture->IsDone()) {
        co_await NextFrame();
    }
    std::shared_ptr<Texture> texture = picture->GetTexture();
    if (!texture) {
        co_return;
    }
    std::unique_ptr<QBBookshelfTextureRequest> icon = manager->LoadIconTextureAsync(entry);
    while (!icon->IsDone()) {
        co_await NextFrame();
    }
    // The icon is not drawn here, but an entry without one is left out. Nothing has been created
    // and _shelfWidth has not moved by then, so a skipped entry leaves no gap.
    if (!icon->GetTexture()) {
        co_return;
    }
    SceneObject& item = world().Instantiate(*itemTemplate);
    item.SetActive(true);
    const float h = item.localScale().y;
    // A type the switch does not know keeps this width, equal to the height, and gets no mask.
    float a = h;
    std::shared_ptr<Texture> mask;
    switch (entry.type) {
    case TextureType::Brick:
        a = h * _brickAspectRatio;
        mask = _brickMask;
        break;
    case TextureType::Icon:
        a = h * _iconAspectRatio;
        mask = _iconMask;
        break;
    case TextureType::Book:
        a = h * _bookAspectRatio;
        mask = _bookMask;
        break;
    default:
        break;
    }
    const auto& names = EnumNames<TextureType>::Names();
    item.SetName("item " + item.name() + " " +
                 names[static_cast<size_t>(entry.type) % names.size()]);
    // The parent is set first because the scale and position that follow are meant in the
    // container's space.
    item.SetParent(m_scrollContainer.get(), false);
    item.SetLocalScale(Vec3(a, h, item.localScale().z));
    // The position is that of the item's centre, hence the half width: an item 0.6 wide on an
    // empty row sits at 0.3, and the next one starts at 0.6 plus the padding.
    item.SetLocalPosition(Vec3(a * 0.5f + _shelfWidth, 0, 0));
    if (BookshelfItem* view = item.GetComponent<BookshelfItem>()) {
        view->Init(texture, mask, entry.type);
    }
    _shelfWidth += a + _sShelfPadding;
    ++shownItems;
}

void BookshelfBackgroundOverlay::OnCreate() {
    // Only the width follows the screen, as with the board in Bookshelf::OnCreate; height and
    // depth stay as set in the scene.
    Vec3 s = object().localScale();
    object().SetLocalScale(Vec3(ScreenAspect(), s.y, s.z));
}

void DeviceDetailsInitializer::OnCreate() {
    QBBookshelfDeviceDetails::implementation = std::make_shared<DeviceDetails>();
}

} // namespace nuppi::QBBookshelf
