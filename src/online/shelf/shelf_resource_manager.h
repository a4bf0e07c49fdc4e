// The data back end of the shelf of our other apps. It lives on a kept scene object beside its
// downloader, fills the live folder from the built-in lists on first use, builds the shelf's
// entries from the live items and products lists, and hands the shelf screens their entries and
// picture requests. Once the local lists are read it is ready; then, when a storage server is set
// and the device is online, it brings the lists and pictures up to date by their ETags (the
// refresh, shelf_refresh.cpp), replacing the live files under the shelf lock.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "online/shelf/shelf_records.h"
#include "online/shelf/shelf_texture_request.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuppi::QBBookshelf {

class QBBookshelfResourceDownloader;

// One lock over the shelf's live files and entry list. Whoever finds it taken waits a frame and
// asks again. A lock whose owner has been destroyed counts as free.
class QBBookshelfResourcesLock {
public:
    static bool RequestLock(Component& owner);
    static void ReleaseLock(Component& owner);
    static bool IsLockOwnedByComponent(const Component& component);
    static bool IsLocked();

private:
    static inline bool _isLocked = false;
    static inline Ref<Component> _owner;
};

class QBBookshelfResourceManager : public Component {
    NUPPI_COMPONENT(QBBookshelfResourceManager, Component)
public:
    struct ProductAttributes {
        std::string urlScheme;
        std::string storeUrl;
    };
    struct ETagPair {
        std::string itemETag;
        std::string iconETag;
    };
    // Which of the two lists are in place after the move into the live folder.
    struct ListsInPlace {
        bool items = false;
        bool products = false;
    };

    static constexpr const char* _sResourcesPath = "QBBookshelf/";
    static constexpr const char* _sItemsFileName = "items.xml";
    static constexpr const char* _sProductsFileName = "products.xml";
    static constexpr int _maxRetries = 5;
    static constexpr const char* _sProductsPath = "global.production/orchidia/products/";
    static constexpr const char* _sItemsUrlBundleIdSuffix =
        ".production/orchidia/crosssell/items.xml";
    static constexpr const char* kItemsETagKey = "bookshelf.items_xml";
    static constexpr const char* kProductsETagKey = "bookshelf.products_xml";
    // How long to wait before looking for a connection again.
    static constexpr float kNetworkRetrySeconds = 30;

    void Fields(FieldVisitor& v) override;

    static QBBookshelfResourceManager* Instance();
    bool IsReady() const { return _isReady; }
    // A copy of the entries; nothing before the manager is ready or while it holds the lock.
    std::optional<std::vector<BookshelfItemDesc>> GetBookshelfItemDescriptors();
    // For the shelf screens: waits until the manager is ready and the lock is the owner's, then
    // gives the entries (the owner releases the lock when it has laid them out).
    static Routine TakeEntriesUnderLock(Component& owner, std::vector<BookshelfItemDesc>* entries);
    std::unique_ptr<QBBookshelfTextureRequest> LoadItemTextureAsync(const BookshelfItemDesc& entry);
    std::unique_ptr<QBBookshelfTextureRequest> LoadIconTextureAsync(const BookshelfItemDesc& entry);

    // The entries that a pair of lists gives for a store: every item, in list order, whose
    // product is named (as one plain path segment) and live on that store.
    static std::vector<BookshelfItemDesc> FillEntries(const QBBookshelfXml::ItemsXml& items,
                                                      const QBBookshelfXml::ProductsXml& products,
                                                      AndroidStore store);

    // The refresh and its steps (shelf_refresh.cpp); each is a routine the caller waits for.
    Routine GetRemoteChanges(int retries);
    Routine DownloadIfETagIsNewer(std::string url, std::filesystem::path destination,
                                  std::string oldETag);
    Routine DownloadRemoteContent(const std::vector<BookshelfItemDesc>* entries,
                                  std::vector<ETagPair>* pairs);
    Routine MoveTempToLocal(const std::vector<BookshelfItemDesc>* entries,
                            const std::vector<ETagPair>* pairs, ListsInPlace* lists);

    // The products base on the storage server ("" when no server is set).
    static std::string ProductsBaseUrl();
    static std::string ItemsUrl();
    static std::string PictureETagKey(const std::string& product, TextureType type);
    static std::string IconETagKey(const std::string& product);

    bool _useLocalItemsOnly = false;
    std::filesystem::path _bookshelfDataPath;
    std::filesystem::path _bookshelfTempDataPath;
    std::string _itemsUrl;
    AndroidStore _androidStore = AndroidStore::GooglePlay;
    Ref<QBBookshelfResourceDownloader> _downloader;
    std::vector<BookshelfItemDesc> _localItems;
    // Whether the last refresh ran to its end (for tests and the play driver's log).
    bool refreshFinished = false;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine Initialise();
    Routine WriteResourceToFile(std::string resource, std::filesystem::path file);
    Routine ForceDefaults();
    Routine ReadLists(std::vector<BookshelfItemDesc>* out, std::filesystem::path itemsFile,
                      std::filesystem::path productsFile);
    Routine FillDefaults();
    Routine ClearTempFolder();
    Routine RunOnWorkerAndWait(std::function<void()> work);

    static inline Ref<QBBookshelfResourceManager> _instance;
    bool _isReady = false;
};

} // namespace nuppi::QBBookshelf
