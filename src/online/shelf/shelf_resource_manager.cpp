/*
 * Runs the local side of the shelf as routines that hand file and resource work to a worker and
 * look once a frame whether it is done. Start-up reads the store choice, puts missing lists on
 * disk, parses both and joins them into the entry list; then it marks the manager ready and turns
 * to the network. Screens wait for that mark, take the shared lock and copy the entries, then ask
 * for pictures, which come from the live folder if a file is there and from the built-in resources
 * if not. A pair of lists that yields no entries is replaced by the built-in pair.
 */
#include "online/shelf/shelf_resource_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/worker.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "online/services/online_settings.h"
#include "online/shelf/shelf_downloader.h"

namespace nuppi::QBBookshelf {

using QBBookshelfXml::ItemsXml;
using QBBookshelfXml::ProductsXml;

// Returns at once, with false if the lock is taken. An owner that already holds it is refused too,
// so asking in a loop while holding it would never end. The state is a plain flag and reference,
// which serves routines taking turns on one thread, not several threads.
bool QBBookshelfResourcesLock::RequestLock(Component& owner) {
    if (IsLocked()) {
        return false;
    }
    _isLocked = true;
    _owner = Ref<Component>(owner);
    return true;
}

// A call from a component that does not hold the lock changes nothing, so cleanup code may call it
// without asking first.
void QBBookshelfResourcesLock::ReleaseLock(Component& owner) {
    if (_isLocked && _owner.get() == &owner) {
        _isLocked = false;
        _owner = {};
    }
}

bool QBBookshelfResourcesLock::IsLockOwnedByComponent(const Component& component) {
    return IsLocked() && _owner.get() == &component;
}

// Asking also repairs the state: a flag left behind by a destroyed owner is cleared here.
// RequestLock and IsLockOwnedByComponent go through this method for that reason, instead of
// reading the flag themselves.
bool QBBookshelfResourcesLock::IsLocked() {
    if (_isLocked && !_owner) {
        _isLocked = false; // its owner went without giving it back
    }
    return _isLocked;
}

void QBBookshelfResourceManager::Fields(FieldVisitor& v) {
    v("_useLocalItemsOnly", _useLocalItemsOnly);
}

QBBookshelfResourceManager* QBBookshelfResourceManager::Instance() {
    return _instance.get();
}

std::string QBBookshelfResourceManager::ProductsBaseUrl() {
    const std::string& base = OnlineSettings::Current().storageBase;
    return base.empty() ? "" : base + _sProductsPath;
}

// The parts are joined without a separator, and the suffix starts with a dot. With the application
// id "a.b" the result is the base followed by "a.b.production/orchidia/crosssell/items.xml". An
// empty result tells Initialise to stay offline.
std::string QBBookshelfResourceManager::ItemsUrl() {
    const std::string& base = OnlineSettings::Current().storageBase;
    return base.empty() ? ""
                        : base + std::string(device::kApplicationId) + _sItemsUrlBundleIdSuffix;
}

// A type outside the name table gives an empty middle part instead of reading past its end:
// product "foo" would get "bookshelf.foo..etag". The cast to size_t turns a negative value into a
// huge one, so the one comparison covers both ends.
std::string QBBookshelfResourceManager::PictureETagKey(const std::string& product,
                                                       TextureType type) {
    const auto& names = EnumNames<TextureType>::Names();
    auto i = static_cast<size_t>(type);
    return "bookshelf." + product + "." + (i < names.size() ? names[i] : "") + ".etag";
}

std::string QBBookshelfResourceManager::IconETagKey(const std::string& product) {
    return "bookshelf." + product + ".icon.etag";
}

void QBBookshelfResourceManager::OnCreate() {
    _instance = Ref<QBBookshelfResourceManager>(*this);
    _isReady = false;
    _bookshelfDataPath = LiveFolder();
    _bookshelfTempDataPath = TempFolder();
    world().DontDestroyOnLoad(object()); // its root is kept
    try {
        // A failure here is logged and start-up goes on; later writes into the folder then report
        // their own errors.
        files::CreateFolder(_bookshelfDataPath);
        files::CreateFolder(_bookshelfTempDataPath);
    } catch (const std::exception& e) {
        log::Exception("QBBookshelfResourceManager::Awake", e);
    }
}

void QBBookshelfResourceManager::OnStart() {
    // The downloader is looked up on this same scene object, so both components have to sit
    // together.
    _downloader =
        Ref<QBBookshelfResourceDownloader>(object().GetComponent<QBBookshelfResourceDownloader>());
    StartRoutine(Initialise());
}

void QBBookshelfResourceManager::OnDestroy() {
    // Changes nothing unless the manager itself is the holder at this moment.
    QBBookshelfResourcesLock::ReleaseLock(*this);
}

std::optional<std::vector<BookshelfItemDesc>>
QBBookshelfResourceManager::GetBookshelfItemDescriptors() {
    if (!_isReady) {
        log::Warning("QBBookshelfResourceManager is not ready.");
        return std::nullopt;
    }
    // Just the manager's own hold blocks the read, as the list may then be changing. A screen
    // holding the lock passes, which TakeEntriesUnderLock relies on: it calls this after taking
    // the lock for its owner.
    if (QBBookshelfResourcesLock::IsLockOwnedByComponent(*this)) {
        log::Error("The boookshelf resources are currently locked!");
        return std::nullopt;
    }
    return _localItems;
}

Routine QBBookshelfResourceManager::TakeEntriesUnderLock(Component& owner,
                                                         std::vector<BookshelfItemDesc>* entries) {
    QBBookshelfResourceManager* manager = nullptr;
    // Readiness is awaited before the lock is requested, so a waiting screen does not hold the
    // lock while the manager is still starting.
    while (!(manager = Instance()) || !manager->IsReady()) {
        co_await NextFrame();
    }
    while (!QBBookshelfResourcesLock::RequestLock(owner)) {
        co_await NextFrame();
    }
    // Frames may have passed while waiting for the lock, so the pointer from the first loop may be
    // stale and is fetched again. If the manager is gone, the entries stay as the caller passed
    // them, but the owner still holds the lock and has to release it.
    manager = Instance();
    if (manager) {
        *entries =
            manager->GetBookshelfItemDescriptors().value_or(std::vector<BookshelfItemDesc>{});
    }
}

std::unique_ptr<QBBookshelfTextureRequest>
QBBookshelfResourceManager::LoadItemTextureAsync(const BookshelfItemDesc& entry) {
    // The product name becomes a folder name, so the path is built with JoinInside to keep it
    // under the live folder.
    std::filesystem::path folder = files::JoinInside(_bookshelfDataPath, entry.product);
    std::filesystem::path local = folder / QBBookshelfHelper::GetItemTextureFileName(entry.type);
    std::filesystem::path fallback =
        folder / QBBookshelfHelper::GetItemTextureFileName(
                     entry.type, QBBookshelfHelper::GetCurrentResolution(), Locale::DefaultLocale);
    // One existing file is enough for the disk request, which tries the current locale's picture
    // first and the default locale's second.
    if (files::Exists(local) || files::Exists(fallback)) {
        auto request = std::make_unique<QBBookshelfDiskTextureRequest>(local, fallback);
        // The key lets the request clear the stored ETag if the file turns out to be unusable.
        request->SetETagKey(PictureETagKey(entry.product, entry.type));
        return request;
    }
    // The size suffix is left off here, because the request adds it and may step down to smaller
    // sizes.
    std::string base = std::string(_sResourcesPath) + "Products/" + entry.product + "/" +
                       QBBookshelfHelper::GetFileTypePrefix(entry.type);
    return std::make_unique<QBBookshelfTextureResourceRequestWithFallback>(
        base + QBBookshelfHelper::GetLocaleFileSuffix(QBBookshelfHelper::GetCurrentLocale()),
        base + "_en", QBBookshelfHelper::GetCurrentResolution());
}

std::unique_ptr<QBBookshelfTextureRequest>
QBBookshelfResourceManager::LoadIconTextureAsync(const BookshelfItemDesc& entry) {
    std::filesystem::path icon = files::JoinInside(_bookshelfDataPath, entry.product) /
                                 QBBookshelfHelper::GetItemTextureFileName(TextureType::Icon);
    if (files::Exists(icon)) {
        auto request = std::make_unique<QBBookshelfDiskTextureRequest>(icon);
        request->SetETagKey(IconETagKey(entry.product));
        return request;
    }
    // The built-in icon has one path for every locale and size, so no suffix or fallback is
    // needed.
    return std::make_unique<QBBookshelfTextureResourceRequest>(
        std::string(_sResourcesPath) + "Products/" + entry.product + "/icon");
}

// Joins the two lists by product name. If "A" is live on the store and "B" is not, the items A, B,
// A give two entries, both for A: repeated items are kept, and items without a live product drop
// out.
std::vector<BookshelfItemDesc> QBBookshelfResourceManager::FillEntries(const ItemsXml& items,
                                                                       const ProductsXml& products,
                                                                       AndroidStore store) {
    std::map<std::string, ProductAttributes> live;
    for (const QBBookshelfXml::Product& p : products.products) {
        if (p.name.empty() || live.contains(p.name)) {
            continue; // of two products with one name the first counts
        }
        // The name is later used as a folder name and inside resource paths, so anything but a
        // plain name is dropped before it can reach them.
        if (!QBBookshelfHelper::IsSafeProductName(p.name)) {
            log::Warning("QBBookshelfResourceManager - product name '{}' left out: it is not a "
                         "plain name",
                         p.name);
            continue;
        }
        const bool amazon = store == AndroidStore::Amazon;
        const QBBookshelfXml::StoreUrl& url = amazon ? p.storeUrls.amazon : p.storeUrls.googlePlay;
        const QBBookshelfXml::UrlScheme& scheme = amazon ? p.schemes.amazon : p.schemes.googlePlay;
        if (url.isLive) {
            live[p.name] = ProductAttributes{scheme.scheme, url.url};
        }
    }
    std::vector<BookshelfItemDesc> out;
    for (const QBBookshelfXml::ItemElement& item : items.items) {
        auto it = live.find(item.Product);
        if (it == live.end()) {
            continue;
        }
        // The entry takes the store URL before the scheme, while ProductAttributes holds the
        // scheme first. Both are strings, so a swap would go unnoticed by the compiler.
        out.push_back(BookshelfItemDesc{item.Product, it->second.storeUrl, it->second.urlScheme,
                                        item.type, item.promo});
    }
    return out;
}

// An exception in the work ends as a log line. The caller gets no result and carries on, so later
// steps must cope with work that was not done.
Routine QBBookshelfResourceManager::RunOnWorkerAndWait(std::function<void()> work) {
    auto job = RunOnWorker(std::move(work));
    while (!job.done()) {
        co_await NextFrame();
    }
    if (job.failed()) {
        log::Error("QBBookshelfResourceManager - {}", job.error());
    }
}

Routine QBBookshelfResourceManager::Initialise() {
    auto configJob = RunOnWorker(
        [] { return Resources::TryLoad<TextAsset>(std::string(_sResourcesPath) + "config"); });
    while (!configJob.done()) {
        co_await NextFrame();
    }
    std::shared_ptr<TextAsset> config = configJob.failed() ? nullptr : configJob.result();
    // If the configuration is missing or cannot be parsed, _androidStore keeps its GooglePlay
    // default. This has to come before ReadLists, which filters the products by store.
    if (config) {
        std::optional<QBBookshelfXml::ConfigXml> parsed;
        QBBookshelfXmlParser::DeserialezeXML(parsed, config->text);
        if (parsed) {
            _androidStore = parsed->androidStore;
        }
    } else {
        log::Warning("QBBookshelfResourceManager - no built-in configuration; using the "
                     "GooglePlay links");
    }
    _itemsUrl = ItemsUrl();
    _localItems.clear();

    co_await FillDefaults();
    std::vector<BookshelfItemDesc> read;
    std::filesystem::path items = _bookshelfDataPath / _sItemsFileName;
    std::filesystem::path products = _bookshelfDataPath / _sProductsFileName;
    co_await ReadLists(&read, items, products);
    // Empty covers both unreadable lists and lists with nothing live on this store. The built-in
    // pair is tried once; if that is empty too, the manager still becomes ready, with an empty
    // shelf.
    if (read.empty()) {
        co_await ForceDefaults();
        co_await ReadLists(&read, items, products);
        if (read.empty()) {
            log::Error("Configuration error in default bookshelf!");
        }
    }
    // The entries are in place before the ready flag is set, and there is no wait between the two,
    // so a screen that sees the flag also sees the list. The network comes afterwards, so being
    // offline does not hold up the shelf.
    _localItems = std::move(read);
    _isReady = true;

    if (_useLocalItemsOnly) {
        co_return;
    }
    if (_itemsUrl.empty()) {
        co_return; // no storage server is set: the built-in shelf stays
    }
    while (!http::NetworkReachable()) {
        co_await RealSeconds(kNetworkRetrySeconds);
    }
    log::Info("Getting remote items.");
    co_await GetRemoteChanges(0);
}

Routine QBBookshelfResourceManager::WriteResourceToFile(std::string resource,
                                                        std::filesystem::path file) {
    auto load = RunOnWorker([resource] { return Resources::TryLoad<TextAsset>(resource); });
    while (!load.done()) {
        co_await NextFrame();
    }
    std::shared_ptr<TextAsset> text = load.failed() ? nullptr : load.result();
    if (!text) {
        log::Error("QBBookshelfResourceManager - the built-in list '{}' is missing", resource);
        co_return;
    }
    std::string bytes = text->text;
    // The lambda carries its own copies of path and text, so the worker does not depend on this
    // routine's locals.
    std::function<void()> write = [file, bytes] { files::WriteText(file, bytes); };
    co_await RunOnWorkerAndWait(std::move(write));
}

// Each list is checked separately, so an existing file is left alone when the other is missing.
Routine QBBookshelfResourceManager::FillDefaults() {
    SettingsStore& store = SettingsStore::Current();
    std::filesystem::path items = _bookshelfDataPath / _sItemsFileName;
    std::filesystem::path products = _bookshelfDataPath / _sProductsFileName;
    std::string itemsResource = std::string(_sResourcesPath) + "items";
    std::string productsResource = std::string(_sResourcesPath) + "products";
    if (!files::Exists(items)) {
        co_await WriteResourceToFile(itemsResource, items);
        // The stored ETag described the file that was missing. Left in place, it could make the
        // refresh take the built-in list for the server's current one.
        store.SetString(kItemsETagKey, "");
    }
    if (!files::Exists(products)) {
        co_await WriteResourceToFile(productsResource, products);
        store.SetString(kProductsETagKey, "");
    }
}

// Replaces both lists, even if one was fine, so that items and products come from the same set.
// Both ETags are cleared for the reason given in FillDefaults.
Routine QBBookshelfResourceManager::ForceDefaults() {
    std::filesystem::path items = _bookshelfDataPath / _sItemsFileName;
    std::filesystem::path products = _bookshelfDataPath / _sProductsFileName;
    std::function<void()> remove = [items, products] {
        files::Delete(items);
        files::Delete(products);
    };
    co_await RunOnWorkerAndWait(std::move(remove));
    std::string itemsResource = std::string(_sResourcesPath) + "items";
    std::string productsResource = std::string(_sResourcesPath) + "products";
    co_await WriteResourceToFile(itemsResource, items);
    co_await WriteResourceToFile(productsResource, products);
    SettingsStore& store = SettingsStore::Current();
    store.SetString(kItemsETagKey, "");
    store.SetString(kProductsETagKey, "");
}

// Writes to out when both lists parse and leaves it untouched otherwise. Initialise passes an
// empty vector, so there a failure looks like an empty shelf and leads to the built-in lists.
Routine QBBookshelfResourceManager::ReadLists(std::vector<BookshelfItemDesc>* out,
                                              std::filesystem::path itemsFile,
                                              std::filesystem::path productsFile) {
    // Parsed on a worker; what could not be read is logged here, on the main thread.
    struct Read {
        std::optional<ItemsXml> items;
        std::optional<ProductsXml> products;
        std::string itemsFailure, productsFailure;
    };
    auto itemsJob = RunOnWorker([itemsFile] {
        Read r;
        QBBookshelfXmlParser::DeserialiseXml(r.items, itemsFile, &r.itemsFailure);
        return r;
    });
    while (!itemsJob.done()) {
        co_await NextFrame();
    }
    auto productsJob = RunOnWorker([productsFile] {
        Read r;
        QBBookshelfXmlParser::DeserialiseXml(r.products, productsFile, &r.productsFailure);
        return r;
    });
    while (!productsJob.done()) {
        co_await NextFrame();
    }
    if (itemsJob.failed() || productsJob.failed()) {
        co_return;
    }
    // These references point into the job objects, which live in the routine until it ends.
    const Read& items = itemsJob.result();
    const Read& products = productsJob.result();
    for (const auto& [file, failure] : {std::pair(itemsFile, items.itemsFailure),
                                        std::pair(productsFile, products.productsFailure)}) {
        if (!failure.empty()) {
            log::Error("Exception in QBBookshelfXmlParser::DeserialiseXml: '{}': {}", file.string(),
                       failure);
        }
    }
    if (items.items && products.products) {
        *out = FillEntries(*items.items, *products.products, _androidStore);
    }
}

// Deleting and recreating the folder leaves it empty but present for the next download. The path
// is copied so the worker does not touch the manager.
Routine QBBookshelfResourceManager::ClearTempFolder() {
    std::filesystem::path temp = _bookshelfTempDataPath;
    std::function<void()> clear = [temp] {
        files::DeleteFolder(temp);
        files::CreateFolder(temp);
    };
    co_await RunOnWorkerAndWait(std::move(clear));
}

} // namespace nuppi::QBBookshelf
