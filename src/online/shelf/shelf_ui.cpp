/*
 * Runs a sliding shelf of app pictures from opening to destruction, with the canvas measuring,
 * tint and dialog helpers around it. Starting the screen launches two routines side by side: one
 * slides the strip in, the other loads the shared masks and straps, takes the entries, reserves
 * their places and fills them one by one. A tap leads through the gate and its icon load to a
 * network and link check before the store page opens. The two counters openCloseID and loadIconID
 * let a newer slide or icon load retire an older one that is still waiting on a frame. Masks,
 * straps and scroll position are static, so they outlive a single screen.
 */
#include "online/shelf/shelf_ui.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "engine/platform/worker.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/ui/ui_global_interactions.h"
#include "online/shelf/shelf_resource_manager.h"
#include "online/shelf/swipe_gate.h"

#include <algorithm>
#include <cmath>

namespace nuppi::QBBookshelf {

// Works on a copy, so the source picture stays as loaded. The mask is sampled by nearest pixel,
// whatever its size: with a 64-pixel-high mask over a 256-pixel-high picture, row 100 reads mask
// row 100 * 64 / 256 = 25. Without a usable mask the copy keeps the picture's own alpha.
std::shared_ptr<Texture> ApplyAlphaMask(const Texture& picture, const Texture* mask) {
    auto out = std::make_shared<Texture>(picture.width(), picture.height());
    out->pixels() = picture.pixels();
    out->filter = TextureFilter::Linear;
    if (mask && mask->width() > 0 && mask->height() > 0 && picture.width() > 0) {
        const int w = picture.width();
        const int h = picture.height();
        for (int y = 0; y < h; ++y) {
            int my = std::min(mask->height() - 1, y * mask->height() / h);
            for (int x = 0; x < w; ++x) {
                int mx = std::min(mask->width() - 1, x * mask->width() / w);
                const uint8_t* m =
                    &mask->pixels()[(static_cast<size_t>(my) * mask->width() + mx) * 4];
                uint8_t* p = &out->pixels()[(static_cast<size_t>(y) * w + x) * 4];
                // Multiplies the two alphas instead of replacing one, so pixels already
                // transparent in the picture stay so: 200 under a mask value of 128 gives 200 *
                // 128 / 255 = 100.
                p[3] = static_cast<uint8_t>(p[3] * m[3] / 255);
            }
        }
    }
    out->Apply();
    return out;
}

bool IsOpenableStoreUrl(std::string_view url) {
    auto starts = [&](std::string_view p) {
        return url.size() > p.size() && url.substr(0, p.size()) == p;
    };
    if (!starts("https://") && !starts("market://")) {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // count as control characters. As unsigned values they pass, while spaces, control
        // characters, quotes, backslashes and angle brackets refuse the link.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>';
    });
}

// --- CanvasController ---

void CanvasController::Fields(FieldVisitor& v) {
    v("canvasScaler", canvasScaler);
    v("canvas", canvas);
}

float CanvasController::ScreenSizeInInches() {
    // Zero means not measured yet. The -1 for an unknown density is returned without being stored,
    // so a later call asks the device again. A 1920 x 1080 screen at 320 dpi measures about 2203 /
    // 320 = 6.9 inches.
    if (screenSizeInInches == 0) {
        float dpi = device::ScreenDpi();
        if (dpi == 0) {
            return -1;
        }
        float w = static_cast<float>(device::ScreenWidth());
        float h = static_cast<float>(device::ScreenHeight());
        screenSizeInInches = std::sqrt(w * w + h * h) / dpi;
    }
    return screenSizeInInches;
}

// Both limits are exclusive: exactly 10.5 inches gives 768 and exactly 7 gives 500. The -1 of an
// unknown density falls into the middle case, not the small one.
float CanvasController::ReferenceHeight(float inches) {
    if (inches > kLargeTabletInches) {
        return 1024;
    }
    if (inches > kTabletInches || inches <= 0) {
        return 768;
    }
    return 500;
}

// Publishes the canvas size that QBBookshelfUI::OnStart reads to pick its layout, so it has to run
// before that; until then the default of 1024 x 768 stands. The width follows the screen's shape:
// 1920 x 1080 with a height of 500 gives about 889 x 500.
void CanvasController::OnCreate() {
    float height = ReferenceHeight(ScreenSizeInInches());
    ui::CanvasScaler* scaler =
        canvasScaler ? canvasScaler.get() : object().GetComponent<ui::CanvasScaler>();
    if (scaler) {
        scaler->referenceResolution = Vec2(1024, height);
    }
    // At least one pixel each way, so the division below cannot be by zero.
    float w = static_cast<float>(std::max(1, device::ScreenWidth()));
    float h = static_cast<float>(std::max(1, device::ScreenHeight()));
    canvasSize = Vec2(w / h * height, height);
}

void QBBookshelfUIItem::Fields(FieldVisitor& v) {
    v("button", button);
    v("productImage", productImage);
    v("strapImage", strapImage);
}

// --- QBBookshelfUI ---

void QBBookshelfUI::Fields(FieldVisitor& v) {
    v("itemTemplate", itemTemplate);
    v("swipeGate", swipeGate);
    v("noConnectionDialog", noConnectionDialog);
    v("scrollRect", scrollRect);
    v("shelfRect", shelfRect);
    v("shelfBGRawImage", shelfBGRawImage);
    v("scrollContentRect", scrollContentRect);
    v("faderImage", faderImage);
    v("closeButton", closeButton);
}

// LoadShared skips a slot that is already filled, so emptying the slots is what makes the next
// shelf load these pictures again.
void QBBookshelfUI::ForgetSharedPictures() {
    _shelfBG = _bookMask = _brickMask = _iconMask = _strapFree = _strapSale = nullptr;
    lastScrollPos = 0;
}

// Anything that is not a book gets the brick width. ItemRoutine splits its masks the same way, and
// Loading relies on this width both to reserve a place and to take it back.
float QBBookshelfUI::WidthOf(TextureType type) const {
    return type == TextureType::Book ? bookWidth : brickWidth;
}

void QBBookshelfUI::OnStart() {
    // The exact float comparison works because the height is one of the constants from
    // ReferenceHeight, stored without arithmetic.
    if (CanvasController::CanvasSize().y == 500) {
        stripHeight = 200;
        itemHeight = 140.625f;
        strapSize = 87.5f;
    } else {
        stripHeight = 256;
        itemHeight = 180;
        strapSize = 112;
    }
    // With a height of 180 this gives bricks about 328 wide and books about 160; with 140.625
    // about 256 and 125.
    brickWidth = itemHeight * kBrickAspect;
    bookWidth = itemHeight * kBookAspect;
    if (ui::RectTransform* strip = shelfRect.get()) {
        strip->sizeDelta = Vec2(0, stripHeight);
        // Parks the strip one full height below its resting place of zero. OpeningSlide takes its
        // start position and duration from here, so this must come before that routine starts.
        strip->anchoredPosition = Vec2(0, -stripHeight);
    }
    if (ui::Image* fader = faderImage.get()) {
        fader->color = Color(0, 0, 0, 0);
    }
    if (ui::Button* close = closeButton.get()) {
        close->onClick.Attach(this, &QBBookshelfUI::Close);
    }
    if (ui::ScrollRect* scroll = scrollRect.get()) {
        scroll->onValueChanged.Attach(this, &QBBookshelfUI::ScrollPosChanged);
    }
    if (SwipeGate* gate = swipeGate.get()) {
        gate->onFadeTap.Attach(this, &QBBookshelfUI::GateFadeTapped);
        gate->object().SetActive(false);
    }
    AttachBackKey();
    StartRoutine(OpeningSlide());
    StartRoutine(Loading());
}

// The flag keeps the handler from being attached twice. If the interactions object does not exist
// yet the flag stays false, and ProductTapped tries again.
void QBBookshelfUI::AttachBackKey() {
    if (!_backKeyAttached && UIGlobalInteractions::Exists()) {
        UIGlobalInteractions::Instance().OnPressedEscape.Attach(this, &QBBookshelfUI::Close);
        _backKeyAttached = true;
    }
}

// The flag is cleared even when the interactions object has already gone, since there is then
// nothing left to detach from.
void QBBookshelfUI::DetachBackKey() {
    if (_backKeyAttached && UIGlobalInteractions::Exists()) {
        UIGlobalInteractions::Instance().OnPressedEscape.Detach(this, &QBBookshelfUI::Close);
    }
    _backKeyAttached = false;
}

void QBBookshelfUI::OnDisable() {
    // A screen hidden while it loads gives the lock back, or no other shelf could ever load.
    QBBookshelfResourcesLock::ReleaseLock(*this);
}

void QBBookshelfUI::OnDestroy() {
    QBBookshelfResourcesLock::ReleaseLock(*this);
    DetachBackKey();
    // After a normal close ClosingSlide has already done this. The lists are empty by then, so the
    // second call unloads nothing twice.
    ClearTexturesFromMemory();
    DropIcon();
}

Routine QBBookshelfUI::OpeningSlide() {
    // Taking a new number ends any slide still running: it sees the change after its next frame
    // and leaves the strip to this one.
    int id = ++openCloseID;
    ui::RectTransform* strip = shelfRect.get();
    if (!strip) {
        co_return;
    }
    Vec2 start = strip->anchoredPosition;
    // The time shrinks with the distance left, which keeps the pace alike when a half-closed strip
    // turns back. From -256 of 256 it takes the full 0.4 seconds, from -128 it takes 0.2, and from
    // 0 it ends at once.
    float duration = std::abs(start.y) / stripHeight * kOpenSeconds;
    Color fadeStart = faderImage ? faderImage->color : Color(0, 0, 0, 0);
    Color fadeTarget = fadeStart;
    fadeTarget.a = kFaderAlpha;
    double begin = world().time().unscaledTime;
    while (true) {
        float elapsed = static_cast<float>(world().time().unscaledTime - begin);
        // Checked before the division below, so a duration of zero never reaches it.
        if (elapsed >= duration || id != openCloseID) {
            break;
        }
        float k = elapsed / duration;
        // Eases out, fast at first and slow at the end: halfway through the time, k = 0.5 gives e
        // = 0.75.
        float e = -k * (k - 2);
        shelfRect->anchoredPosition = start + (Vec2(0) - start) * e;
        if (faderImage) {
            faderImage->color = Lerp(fadeStart, fadeTarget, e);
        }
        co_await NextFrame();
    }
    // Only the slide that is still current may snap to the end; a retired one would pull the strip
    // away from its successor.
    if (id == openCloseID && shelfRect) {
        shelfRect->anchoredPosition = Vec2(0);
        if (faderImage) {
            faderImage->color = fadeTarget;
        }
    }
}

// The back key is let go at once, so pressing it again during the slide does not start another
// close.
void QBBookshelfUI::Close() {
    DetachBackKey();
    StartRoutine(ClosingSlide());
}

Routine QBBookshelfUI::ClosingSlide() {
    int id = ++openCloseID;
    ui::RectTransform* strip = shelfRect.get();
    if (!strip) {
        co_return;
    }
    Vec2 start = strip->anchoredPosition;
    Vec2 end(0, -strip->sizeDelta.y);
    // The closing counterpart of the opening time: a strip fully up at 0 takes 0.3 seconds, one at
    // -128 of 256 takes (-0.5 + 1) * 0.3 = 0.15.
    float duration = (start.y / stripHeight + 1) * kCloseSeconds;
    Color fadeStart = faderImage ? faderImage->color : Color(0, 0, 0, 0);
    Color fadeEnd = fadeStart;
    fadeEnd.a = 0;
    double begin = world().time().unscaledTime;
    while (true) {
        float elapsed = static_cast<float>(world().time().unscaledTime - begin);
        if (elapsed >= duration || id != openCloseID) {
            break;
        }
        float k = elapsed / duration;
        // Squaring k makes the strip gather speed as it falls, while the fader fades evenly with
        // k.
        shelfRect->anchoredPosition = start + (end - start) * (k * k);
        if (faderImage) {
            faderImage->color = Lerp(fadeStart, fadeEnd, k);
        }
        co_await NextFrame();
    }
    // A tap on a picture during the slide starts OpeningSlide, which changes the number; the
    // screen then lives on and keeps its pictures.
    if (id == openCloseID) {
        ClearTexturesFromMemory();
        world().Destroy(object());
    }
}

void QBBookshelfUI::ScrollPosChanged(Vec2 position) {
    // Kept in a static, so the next shelf opens where this one was left; Loading puts it back.
    lastScrollPos = position.x;
}

// Pictures from disk need only our share dropped, while built-in ones are also unloaded by the
// path they came from. That is why ItemRoutine sorts them into two lists.
void QBBookshelfUI::ClearTexturesFromMemory() {
    loadedProductTexturesFromPersistent.clear();
    for (const Loaded& l : loadedProductTexturesFromResources) {
        Resources::Unload<Texture>(l.resourcePath);
    }
    loadedProductTexturesFromResources.clear();
}

// The path is taken by value because a reference parameter could dangle once the routine has been
// suspended. The slot points to a static member, so it outlasts the screen. A failed load leaves
// the slot empty, and the next shelf tries again.
Routine QBBookshelfUI::LoadShared(std::string path, std::shared_ptr<Texture>* slot) {
    if (*slot) {
        co_return;
    }
    auto job = RunOnWorker([path] { return Resources::TryLoad<Texture>(path); });
    while (!job.done()) {
        co_await NextFrame();
    }
    if (!job.failed() && job.result()) {
        *slot = job.result();
    } else {
        log::Warning("QBBookshelfUI - the shelf picture '{}' is missing", path);
    }
}

Routine QBBookshelfUI::Loading() {
    const std::string size =
        QBBookshelfHelper::GetAssetSizeFileSuffix(QBBookshelfHelper::GetCurrentResolution());
    const std::string locale =
        QBBookshelfHelper::GetLocaleFileSuffix(QBBookshelfHelper::GetCurrentLocale());
    const std::string root = "QBBookshelf/Textures/";
    const std::string shelf = root + "shelf" + size;
    const std::string book = root + "masks/book" + size;
    const std::string brick = root + "masks/brick" + size;
    const std::string icon = root + "masks/icon" + size;
    // The straps carry a locale as well as a size in their names, while the masks and the
    // background depend on size alone.
    const std::string free = root + "straps/strapfree" + locale + size;
    const std::string sale = root + "straps/sale" + locale + size;
    co_await LoadShared(shelf, &_shelfBG);
    if (shelfBGRawImage && _shelfBG) {
        shelfBGRawImage->texture = _shelfBG;
        shelfBGRawImage->color = Color::White();
    }
    // Masks and straps come before the entries because ItemRoutine applies them once, when it
    // builds an item; one that arrived later would not be picked up.
    co_await LoadShared(book, &_bookMask);
    co_await LoadShared(brick, &_brickMask);
    co_await LoadShared(icon, &_iconMask);
    co_await LoadShared(free, &_strapFree);
    co_await LoadShared(sale, &_strapSale);

    std::vector<BookshelfItemDesc> entries;
    // The lock taken here is held while all items load and is given back after the loop below, or
    // earlier by OnDisable or OnDestroy.
    co_await QBBookshelfResourceManager::TakeEntriesUnderLock(*this, &entries);
    // Empty places of the right width go in first, so the content has its full width before any
    // picture arrives and the strip does not grow item by item.
    std::vector<Ref<SceneObject>> placeholders;
    float width = 0;
    ui::HorizontalLayoutGroup* layout =
        scrollContentRect ? scrollContentRect->object().GetComponent<ui::HorizontalLayoutGroup>()
                          : nullptr;
    const float spacing = layout ? layout->spacing : 0;
    for (const BookshelfItemDesc& e : entries) {
        SceneObject& p = world().CreateObject("Placeholder", &scrollContentRect->object());
        auto& rect = p.AddComponent<ui::RectTransform>();
        rect.sizeDelta = Vec2(WidthOf(e.type), itemHeight);
        placeholders.emplace_back(p);
        width += WidthOf(e.type);
    }
    // There is one gap fewer than there are items: two bricks and a book with a spacing of 10 take
    // 328 + 328 + 160 + 20 = 836, before padding. The check also keeps the unsigned size() - 1
    // from wrapping round on an empty list.
    if (!entries.empty()) {
        width += spacing * static_cast<float>(entries.size() - 1);
    }
    if (layout) {
        width += layout->padding.left + layout->padding.right;
    }
    if (scrollContentRect) {
        scrollContentRect->sizeDelta = Vec2(width, 0);
    }
    if (scrollRect) {
        // Restored only after the width is set, because a normalized position has meaning only
        // against the content's size.
        scrollRect->SetNormalizedPosition(Vec2(lastScrollPos, scrollRect->normalizedPosition().y));
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        // Waits for each item, its fade included, before the next one starts, so pictures appear
        // one at a time and in entry order.
        co_await ItemRoutine(entries[i], placeholders[i]);
    }
    QBBookshelfResourcesLock::ReleaseLock(*this);
    _loadingFinished = true;
    log::Info("QBBookshelfUI - the shelf shows {} of {} apps", _shownItems.size(), entries.size());
}

// Turns one reserved place into a shown item, or removes it if there is no picture. Both
// parameters are copies, so they stay valid across the waits for frames.
Routine QBBookshelfUI::ItemRoutine(BookshelfItemDesc entry, Ref<SceneObject> placeholder) {
    QBBookshelfResourceManager* manager = QBBookshelfResourceManager::Instance();
    if (!manager || !placeholder) {
        co_return;
    }
    std::unique_ptr<QBBookshelfTextureRequest> request = manager->LoadItemTextureAsync(entry);
    while (!request->IsDone()) {
        co_await NextFrame();
    }
    std::shared_ptr<Texture> picture = request->GetTexture();
    ui::HorizontalLayoutGroup* layout =
        scrollContentRect ? scrollContentRect->object().GetComponent<ui::HorizontalLayoutGroup>()
                          : nullptr;
    if (!picture || !itemTemplate) {
        world().Destroy(*placeholder);
        placeholder->SetActive(false);
        if (scrollContentRect) {
            // Gives back the item's width and one gap: in the 836 example, losing the book leaves
            // 836 - 170 = 666, which is two bricks and one gap.
            scrollContentRect->sizeDelta.x -= WidthOf(entry.type) + (layout ? layout->spacing : 0);
        }
        co_return;
    }
    // Records the loaded picture and its path for ClearTexturesFromMemory. What the item shows is
    // a masked copy, which is not in these lists.
    Loaded loaded{picture, LoadedResourcePath(*request)};
    if (request->FromDisk()) {
        loadedProductTexturesFromPersistent.push_back(loaded);
    } else {
        loadedProductTexturesFromResources.push_back(loaded);
    }
    // Read while the placeholder still holds its place among the children; the new item then takes
    // the same index, which keeps the entry order.
    int index = placeholder->siblingIndex();
    SceneObject& item = world().Instantiate(*itemTemplate, &scrollContentRect->object());
    item.SetActive(true);
    item.SetSiblingIndex(index);
    world().Destroy(*placeholder);
    placeholder->SetActive(false);
    _shownItems.emplace_back(item);

    QBBookshelfUIItem* view = item.GetComponent<QBBookshelfUIItem>();
    if (!view) {
        co_return;
    }
    const bool book = entry.type == TextureType::Book;
    if (ui::RawImage* image = view->productImage.get()) {
        image->texture = ApplyAlphaMask(*picture, (book ? _bookMask : _brickMask).get());
    }
    if (ui::RawImage* strap = view->strapImage.get()) {
        if (entry.strap == Promo::Free || entry.strap == Promo::Sale) {
            strap->object().SetActive(true);
            // Either strap may be empty if its load failed, as LoadShared only logs a warning.
            strap->texture = entry.strap == Promo::Free ? _strapFree : _strapSale;
            if (auto* r = strap->rectTransform()) {
                r->sizeDelta = Vec2(strapSize, strapSize);
            }
        } else {
            strap->object().SetActive(false);
        }
    }
    if (auto* rect = item.GetComponent<ui::RectTransform>()) {
        // Overrides the template's size so that the item fills exactly the width its placeholder
        // had reserved.
        rect->sizeDelta = Vec2(WidthOf(entry.type), itemHeight);
    }
    ui::Button* button = view->button ? view->button.get() : item.GetComponent<ui::Button>();
    if (button) {
        // The entry is captured by value because this routine and its parameter are gone by the
        // time somebody taps.
        button->onClick.Attach(this, [this, entry] { ProductTapped(entry); });
    }
    // Fade the picture in on real time.
    Ref<ui::RawImage> image = view->productImage;
    // Starting one sixtieth of a second in makes the first frame faintly visible, at 0.0167 / 0.11
    // = about 0.15 alpha, instead of blank. At 60 frames a second the fade takes six steps and
    // then goes to full white.
    float elapsed = 1.f / 60.f;
    // The reference is tested again after each frame, since the item may be destroyed while the
    // routine waits.
    while (image && elapsed < kItemFadeSeconds) {
        image->color = Color(1, 1, 1, elapsed / kItemFadeSeconds);
        co_await NextFrame();
        elapsed += world().time().unscaledDeltaTime;
    }
    if (image) {
        image->color = Color::White();
    }
}

void QBBookshelfUI::ProductTapped(const BookshelfItemDesc& entry) {
    log::Info("Tapped: {}", entry.product);
    // Close lets go of the back key at once, so a tap that interrupts the closing slide has to
    // take it again.
    if (!_backKeyAttached) {
        AttachBackKey();
    }
    // Turns back a closing slide from wherever the strip is. If the strip is already up, the
    // duration is zero and this only settles the end position and the fader.
    StartRoutine(OpeningSlide());
    SwipeGate* gate = swipeGate.get();
    if (!gate) {
        return;
    }
    gate->object().SetActive(true);
    // Removes the handler of an earlier tap first; otherwise one pass would open the stores of
    // both apps.
    gate->onPass.Detach(this);
    gate->onPass.Attach(this, [this, entry] { GatePassed(entry); });
    _chosen = entry;
    _hasChosen = true;
    StartRoutine(IconRoutine(entry));
}

Routine QBBookshelfUI::IconRoutine(BookshelfItemDesc entry) {
    // Each load takes a new number, and GateFadeTapped raises it too, so an icon that arrives late
    // for another app or a closed gate is recognised and dropped.
    int id = ++loadIconID;
    SwipeGate* gate = swipeGate.get();
    ui::RawImage* gateImage = gate ? gate->image.get() : nullptr;
    SceneObject* frame = gateImage ? gateImage->object().parent() : nullptr;
    if (frame) {
        // Hides the icon's frame until the new picture is ready, so the gate does not show the
        // previous app's icon meanwhile. If the load fails the frame stays hidden.
        frame->SetActive(false);
    }
    QBBookshelfResourceManager* manager = QBBookshelfResourceManager::Instance();
    if (!manager || !gateImage) {
        co_return;
    }
    std::unique_ptr<QBBookshelfTextureRequest> request = manager->LoadIconTextureAsync(entry);
    while (!request->IsDone()) {
        co_await NextFrame();
    }
    std::shared_ptr<Texture> icon = request->GetTexture();
    if (id != loadIconID || !icon) {
        // A late built-in icon was never recorded in a member, so DropIcon would not find it and
        // it is unloaded here. A disk one goes with the last share of its pointer.
        if (icon && !request->FromDisk()) {
            Resources::Unload<Texture>(LoadedResourcePath(*request));
        }
        co_return;
    }
    // Must come before the new icon is recorded, or the old resource path would be overwritten and
    // its picture never unloaded.
    DropIcon();
    Loaded loaded{icon, LoadedResourcePath(*request)};
    (request->FromDisk() ? loadedIconFromPersistentData : loadedIconFromResources) = loaded;
    if (swipeGate && swipeGate->image) {
        if (SceneObject* f = swipeGate->image->object().parent()) {
            f->SetActive(true);
        }
        swipeGate->image->texture = ApplyAlphaMask(*icon, _iconMask.get());
    }
}

// Can be called repeatedly: both records are emptied, and an empty path means there is no built-in
// icon to unload.
void QBBookshelfUI::DropIcon() {
    loadedIconFromPersistentData = {};
    if (!loadedIconFromResources.resourcePath.empty()) {
        Resources::Unload<Texture>(loadedIconFromResources.resourcePath);
    }
    loadedIconFromResources = {};
}

void QBBookshelfUI::GatePassed(const BookshelfItemDesc& entry) {
    log::Info("GatePassed: {}", entry.product);
    // Closes the gate and drops the icon first, so this happens whether the store opens, the
    // connection is missing or the link is refused.
    GateFadeTapped();
    if (!http::NetworkReachable()) {
        log::Info("connection error msg");
        if (noConnectionDialog) {
            // The box becomes a sibling of the shelf, not its child, so it does not move with the
            // shelf or hang below it in the scene.
            SceneObject* parent = object().parent();
            SceneObject& box = world().Instantiate(*noConnectionDialog, parent);
            box.SetActive(true);
        }
        return;
    }
    if (!IsOpenableStoreUrl(entry.storeUrl)) {
        log::Warning("QBBookshelfUI - the store link of '{}' is not opened: only https and "
                     "market links are",
                     entry.product);
        return;
    }
    device::OpenUrl(entry.storeUrl);
}

// Serves both as the cancel tap and as the clean-up after a pass. Raising loadIconID matters as
// much as dropping the icon: a load still under way would otherwise store its picture after the
// gate had closed.
void QBBookshelfUI::GateFadeTapped() {
    log::Info("GateFadeTapped()");
    if (SwipeGate* gate = swipeGate.get()) {
        gate->onPass.Detach(this);
        gate->object().SetActive(false);
    }
    _hasChosen = false;
    ++loadIconID;
    DropIcon();
}

// --- BookShelfDemoLauncher ---

void BookShelfDemoLauncher::Fields(FieldVisitor& v) {
    v("bookshelfTemplate", bookshelfTemplate);
    v("bookshelfParentRect", bookshelfParentRect);
    v("button", button);
}

// The button is optional; without one, OpenBookshelf can still be called directly.
void BookShelfDemoLauncher::OnCreate() {
    if (ui::Button* b = button.get()) {
        b->onClick.Attach(this, &BookShelfDemoLauncher::OpenBookshelf);
    }
}

void BookShelfDemoLauncher::OpenBookshelf() {
    if (!bookshelfTemplate || !bookshelfParentRect) {
        log::Error("BookShelfDemoLauncher::OpenBookshelf - no shelf template or parent is set");
        return;
    }
    log::Info("BookShelfDemoLauncher::OpenBookshelf");
    SceneObject& screen = world().Instantiate(*bookshelfTemplate, &bookshelfParentRect->object());
    // Activated explicitly, so a template kept inactive in the scene still gives a visible screen.
    screen.SetActive(true);
}

// --- NoConnectionDialog ---

void NoConnectionDialog::Fields(FieldVisitor& v) {
    v("closeButton", closeButton);
}

void NoConnectionDialog::OnCreate() {
    if (ui::Button* b = closeButton.get()) {
        // Destroys the whole dialog object, so each lost connection gets a newly created box from
        // GatePassed.
        b->onClick.Attach(this, [this] { world().Destroy(object()); });
    }
}

// --- BSMultiImageButton ---

void BSMultiImageButton::Fields(FieldVisitor& v) {
    v("button", button);
}

// A button set in the scene wins; the one on this object is only the fallback.
void BSMultiImageButton::OnCreate() {
    if (!button) {
        if (ui::Button* own = object().GetComponent<ui::Button>()) {
            button = Ref<ui::Button>(*own);
        }
    }
}

// Gathers the group on the first call that has a button and keeps the list from then on. The
// search starts at the parent of the button's target graphic, so the target's siblings and
// everything below them belong to the group.
const std::vector<Ref<ui::Graphic>>& BSMultiImageButton::Graphics() {
    if (!m_collected && button) {
        m_collected = true;
        ui::Graphic* target = button->targetGraphic.get();
        if (!target) {
            target = button->object().GetComponent<ui::Graphic>();
        }
        SceneObject* root = target ? target->object().parent() : nullptr;
        if (!root && target) {
            root = &target->object();
        }
        if (root) {
            std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
                // An inactive object is skipped with all its children. As the list is built once,
                // parts switched on later do not join it.
                if (!o.activeInHierarchy()) {
                    return;
                }
                for (ui::Graphic* g : o.GetComponents<ui::Graphic>()) {
                    m_graphics.emplace_back(*g);
                }
                for (const auto& c : o.children()) {
                    collect(*c);
                }
            };
            collect(*root);
        }
    }
    return m_graphics;
}

// Sets the colour in one step whatever the second argument says. Nothing is tinted while the
// button is inactive in the scene.
void BSMultiImageButton::DoStateTransition(SelectionState state, bool /*instant*/) {
    if (!button || !button->object().activeInHierarchy()) {
        return;
    }
    Color colour = Color(0, 0, 0, 1);
    switch (state) {
    case SelectionState::Normal:
    case SelectionState::Highlighted:
        colour = button->normalColor;
        break;
    case SelectionState::Pressed:
        colour = button->pressedColor;
        break;
    case SelectionState::Disabled:
        colour = button->disabledColor;
        break;
    }
    // The button fades its own target's tint; the rest of the group follows it frame by frame.
    for (const Ref<ui::Graphic>& g : Graphics()) {
        if (ui::Graphic* graphic = g.get()) {
            graphic->SetTint(colour);
        }
    }
}

// Copies the target's present tint to the others each frame, so they follow the button's own fade
// without timing one themselves.
void BSMultiImageButton::AfterFrame() {
    if (!button || !button->object().activeInHierarchy()) {
        return;
    }
    ui::Graphic* target = button->targetGraphic.get();
    if (!target) {
        target = button->object().GetComponent<ui::Graphic>();
    }
    if (!target) {
        // With no target to copy from, the colour comes straight from the button's state. Disabled
        // is tested first, so it wins over a press.
        DoStateTransition(!button->IsInteractable() ? SelectionState::Disabled
                          : button->pressed()       ? SelectionState::Pressed
                                                    : SelectionState::Normal,
                          true);
        return;
    }
    for (const Ref<ui::Graphic>& g : Graphics()) {
        // The target is left out because it is the source of the tint, and references whose
        // graphic has gone are passed over.
        if (ui::Graphic* graphic = g.get(); graphic && graphic != target) {
            graphic->SetTint(target->tint());
        }
    }
}

} // namespace nuppi::QBBookshelf
