// The shelf's refresh from the storage server: the lists by their ETags, then the pictures and
// icons of the new entries, all into the temporary folder, then one move into the live folder
// under the shelf lock. A failed list ends the attempt and starts the next at once, up to five.
// An ETag is stored only once its file is in place, so a failure always downloads again.
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/worker.h"
#include "online/shelf/shelf_downloader.h"
#include "online/shelf/shelf_resource_manager.h"

namespace nuppi::QBBookshelf {

namespace fs = std::filesystem;

Routine QBBookshelfResourceManager::DownloadIfETagIsNewer(std::string url, fs::path destination,
                                                          std::string oldETag) {
    QBBookshelfResourceDownloader& d = *_downloader;
    co_await d.ETagRoutine(url);
    if (d.WasDownloadError() || d.LastETagRequested() == oldETag) {
        co_return;
    }
    d.StartDownload(url, destination);
    while (d.IsDownloaderBusy()) {
        co_await NextFrame();
    }
}

Routine QBBookshelfResourceManager::GetRemoteChanges(int retries) {
    if (retries > _maxRetries - 1) {
        log::Warning("Reached download retry limit, using local bookshelf items.");
        co_return;
    }
    ++retries;
    refreshFinished = false;
    // What an earlier attempt (or a run that was stopped) left behind is never taken for new.
    co_await ClearTempFolder();
    SettingsStore& store = SettingsStore::Current();
    QBBookshelfResourceDownloader& d = *_downloader;

    fs::path tempItems = _bookshelfTempDataPath / _sItemsFileName;
    fs::path tempProducts = _bookshelfTempDataPath / _sProductsFileName;
    std::string oldItems = store.GetString(kItemsETagKey, "");
    co_await DownloadIfETagIsNewer(_itemsUrl, tempItems, oldItems);
    std::string remoteItemsETag = d.LastETagRequested();
    if (d.WasDownloadError()) {
        StartRoutine(GetRemoteChanges(retries));
        co_return;
    }
    std::string productsUrl = ProductsBaseUrl() + _sProductsFileName;
    std::string oldProducts = store.GetString(kProductsETagKey, "");
    co_await DownloadIfETagIsNewer(productsUrl, tempProducts, oldProducts);
    std::string remoteProductsETag = d.LastETagRequested();
    if (d.WasDownloadError()) {
        StartRoutine(GetRemoteChanges(retries));
        co_return;
    }

    std::vector<BookshelfItemDesc> entries;
    fs::path itemsFile =
        files::Exists(tempItems) ? tempItems : _bookshelfDataPath / _sItemsFileName;
    fs::path productsFile =
        files::Exists(tempProducts) ? tempProducts : _bookshelfDataPath / _sProductsFileName;
    co_await ReadLists(&entries, itemsFile, productsFile);
    if (entries.empty()) {
        log::Error("Remote items xml has no valid products!");
        co_return;
    }
    std::vector<ETagPair> pairs(entries.size());
    co_await DownloadRemoteContent(&entries, &pairs);
    log::Info("New bookshelf items finished downloading.");

    while (!QBBookshelfResourcesLock::RequestLock(*this)) {
        co_await NextFrame();
    }
    co_await MoveTempToLocal(&entries, &pairs);
    // The lists' ETags follow their files, which the move has put in place.
    if (!remoteItemsETag.empty()) {
        store.SetString(kItemsETagKey, remoteItemsETag);
    }
    if (!remoteProductsETag.empty()) {
        store.SetString(kProductsETagKey, remoteProductsETag);
    }
    store.Save();
    QBBookshelfResourcesLock::ReleaseLock(*this);
    refreshFinished = true;
}

Routine
QBBookshelfResourceManager::DownloadRemoteContent(const std::vector<BookshelfItemDesc>* entries,
                                                  std::vector<ETagPair>* pairs) {
    SettingsStore& store = SettingsStore::Current();
    QBBookshelfResourceDownloader& d = *_downloader;
    const auto& typeNames = EnumNames<TextureType>::Names();
    for (size_t i = 0; i < entries->size(); ++i) {
        const BookshelfItemDesc entry = (*entries)[i];
        const std::string base =
            ProductsBaseUrl() + QBBookshelfHelper::UrlEncodeSegment(entry.product) + "/";
        const std::string form = typeNames[static_cast<size_t>(entry.type) % typeNames.size()];
        std::string fileName = QBBookshelfHelper::GetItemTextureFileName(entry.type);
        const fs::path liveFolder = _bookshelfDataPath / entry.product;
        const fs::path tempFolder = _bookshelfTempDataPath / entry.product;

        std::string url = base + fileName;
        co_await d.ETagRoutine(url);
        if (d.WasDownloadError()) {
            log::Warning("Texture not found for locale \"{}\", using default locale",
                         EnumNames<Locale>::Names()[static_cast<size_t>(
                             QBBookshelfHelper::GetCurrentLocale())]);
            fileName = QBBookshelfHelper::GetItemTextureFileName(
                entry.type, QBBookshelfHelper::GetCurrentResolution(), Locale::DefaultLocale);
            url = base + fileName;
            co_await d.ETagRoutine(url);
        }
        if (d.WasDownloadError()) {
            log::Error("ETag error for {} {}, skipping.", entry.product, form);
            continue;
        }
        const std::string pictureETag = d.LastETagRequested();
        const std::string storedPicture =
            store.GetString(PictureETagKey(entry.product, entry.type));
        if (pictureETag == storedPicture && files::Exists(liveFolder / fileName)) {
            log::Info("Skipping {} {}, already up to date.", entry.product, form);
        } else {
            files::CreateFolder(tempFolder);
            d.StartDownload(url, tempFolder / fileName);
            while (d.IsDownloaderBusy()) {
                co_await NextFrame();
            }
            if (d.WasDownloadError()) {
                log::Error("error downloading {} {}, skipping.", entry.product, form);
                continue;
            }
            log::Info("{} {} downloaded.", entry.product, form);
        }

        const std::string storedIcon = store.GetString(IconETagKey(entry.product));
        const std::string iconName = QBBookshelfHelper::GetItemTextureFileName(TextureType::Icon);
        const std::string iconUrl = base + iconName;
        co_await d.ETagRoutine(iconUrl);
        if (d.WasDownloadError()) {
            log::Error("Could not download icon for item {}", entry.product);
            continue;
        }
        const std::string iconETag = d.LastETagRequested();
        if (iconETag == storedIcon && files::Exists(liveFolder / iconName)) {
            log::Info("Skipping {} icon, already up to date.", entry.product);
        } else {
            files::CreateFolder(tempFolder);
            d.StartDownload(iconUrl, tempFolder / iconName);
            while (d.IsDownloaderBusy()) {
                co_await NextFrame();
            }
            if (d.WasDownloadError()) {
                log::Error("Could not download icon for item {}", entry.product);
                continue;
            }
            log::Info("{} icon downloaded.", entry.product);
        }
        (*pairs)[i] = ETagPair{pictureETag.empty() ? storedPicture : pictureETag,
                               iconETag.empty() ? storedIcon : iconETag};
    }
}

Routine QBBookshelfResourceManager::MoveTempToLocal(const std::vector<BookshelfItemDesc>* entries,
                                                    const std::vector<ETagPair>* pairs) {
    SettingsStore& store = SettingsStore::Current();
    for (size_t i = 0; i < entries->size(); ++i) {
        const BookshelfItemDesc entry = (*entries)[i];
        const fs::path from = _bookshelfTempDataPath / entry.product;
        const fs::path to = _bookshelfDataPath / entry.product;
        const std::string fileName = QBBookshelfHelper::GetItemTextureFileName(entry.type);
        const std::string defaultName = QBBookshelfHelper::GetItemTextureFileName(
            entry.type, QBBookshelfHelper::GetCurrentResolution(), Locale::DefaultLocale);
        const std::string iconName = QBBookshelfHelper::GetItemTextureFileName(TextureType::Icon);
        auto move = RunOnWorker([from, to, fileName, defaultName, iconName] {
            QBBookshelfHelper::MoveFile(fileName, defaultName, from, to);
            QBBookshelfHelper::MoveFileIfExists(from / iconName, to / iconName, to);
            // Whether each file is now in place, so that only those keep their ETags.
            return std::pair(files::Exists(to / fileName) || files::Exists(to / defaultName),
                             files::Exists(to / iconName));
        });
        while (!move.done()) {
            co_await NextFrame();
        }
        auto [pictureInPlace, iconInPlace] =
            move.failed() ? std::pair(false, false) : move.result();
        const ETagPair& pair = (*pairs)[i];
        store.SetString(PictureETagKey(entry.product, entry.type),
                        pictureInPlace ? pair.itemETag : "");
        store.SetString(IconETagKey(entry.product), iconInPlace ? pair.iconETag : "");
    }
    const fs::path temp = _bookshelfTempDataPath;
    const fs::path live = _bookshelfDataPath;
    std::vector<std::string> products;
    for (const BookshelfItemDesc& e : *entries) {
        products.push_back(e.product);
    }
    auto finish = RunOnWorker([temp, live, products] {
        QBBookshelfHelper::MoveFileIfExists(temp / _sProductsFileName, live / _sProductsFileName,
                                            live);
        QBBookshelfHelper::MoveFileIfExists(temp / _sItemsFileName, live / _sItemsFileName, live);
        for (const std::string& p : products) {
            QBBookshelfHelper::DeleteDir(temp / p);
        }
    });
    while (!finish.done()) {
        co_await NextFrame();
    }
    _localItems = *entries;
    log::Info("Bookshelf updated!");
}

} // namespace nuppi::QBBookshelf
