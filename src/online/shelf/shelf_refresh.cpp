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
    ListsInPlace lists;
    co_await MoveTempToLocal(&entries, &pairs, &lists);
    // A list's ETag follows its file only once the move has put it in place; a list that could
    // not be moved keeps the ETag of the live one, so the next refresh fetches it again.
    if (lists.items && !remoteItemsETag.empty()) {
        store.SetString(kItemsETagKey, remoteItemsETag);
    }
    if (lists.products && !remoteProductsETag.empty()) {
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
        // A copy: the list may change while this routine waits between frames.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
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
                                                    const std::vector<ETagPair>* pairs,
                                                    ListsInPlace* lists) {
    SettingsStore& store = SettingsStore::Current();
    for (size_t i = 0; i < entries->size(); ++i) {
        // A copy: the list may change while this routine waits between frames.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        const BookshelfItemDesc entry = (*entries)[i];
        const fs::path from = _bookshelfTempDataPath / entry.product;
        const fs::path to = _bookshelfDataPath / entry.product;
        const std::string fileName = QBBookshelfHelper::GetItemTextureFileName(entry.type);
        const std::string defaultName = QBBookshelfHelper::GetItemTextureFileName(
            entry.type, QBBookshelfHelper::GetCurrentResolution(), Locale::DefaultLocale);
        const std::string iconName = QBBookshelfHelper::GetItemTextureFileName(TextureType::Icon);
        struct Moved {
            bool pictureInPlace = false;
            bool iconInPlace = false;
            std::string failure;
        };
        auto move = RunOnWorker([from, to, fileName, defaultName, iconName] {
            // A file that came in must have reached its place; one that did not come (already up
            // to date, or its download failed and its ETag is empty) is judged by the live file.
            Moved m;
            if (files::Exists(from / fileName) || files::Exists(from / defaultName)) {
                m.pictureInPlace =
                    QBBookshelfHelper::MoveFile(fileName, defaultName, from, to, &m.failure);
            } else {
                m.pictureInPlace = files::Exists(to / fileName) || files::Exists(to / defaultName);
            }
            if (files::Exists(from / iconName)) {
                m.iconInPlace = QBBookshelfHelper::MoveFileIfExists(from / iconName, to / iconName,
                                                                    to, &m.failure);
            } else {
                m.iconInPlace = files::Exists(to / iconName);
            }
            return m;
        });
        while (!move.done()) {
            co_await NextFrame();
        }
        const Moved moved = move.failed() ? Moved{false, false, move.error()} : move.result();
        if (!moved.failure.empty()) {
            log::Error("QBBookshelfResourceManager - {}", moved.failure);
        }
        // An ETag is kept only for a file in place, so a picture that did not arrive is fetched
        // again by the next refresh instead of being taken for up to date.
        const ETagPair& pair = (*pairs)[i];
        store.SetString(PictureETagKey(entry.product, entry.type),
                        moved.pictureInPlace ? pair.itemETag : "");
        store.SetString(IconETagKey(entry.product), moved.iconInPlace ? pair.iconETag : "");
    }
    const fs::path temp = _bookshelfTempDataPath;
    const fs::path live = _bookshelfDataPath;
    std::vector<std::string> products;
    for (const BookshelfItemDesc& e : *entries) {
        products.push_back(e.product);
    }
    struct Finished {
        ListsInPlace lists;
        std::string failure;
    };
    auto finish = RunOnWorker([temp, live, products] {
        Finished f;
        // A list that did not change has no new file to move and is in place already.
        auto moveList = [&](const char* name) {
            return !files::Exists(temp / name) ||
                   QBBookshelfHelper::MoveFileIfExists(temp / name, live / name, live, &f.failure);
        };
        f.lists.products = moveList(_sProductsFileName);
        f.lists.items = moveList(_sItemsFileName);
        for (const std::string& p : products) {
            QBBookshelfHelper::DeleteDir(temp / p, &f.failure);
        }
        return f;
    });
    while (!finish.done()) {
        co_await NextFrame();
    }
    const Finished finished = finish.failed() ? Finished{{}, finish.error()} : finish.result();
    if (!finished.failure.empty()) {
        log::Error("QBBookshelfResourceManager - {}", finished.failure);
    }
    *lists = finished.lists;
    _localItems = *entries;
    log::Info("Bookshelf updated!");
}

} // namespace nuppi::QBBookshelf
