/*
 * Runs one request at a time as a routine that looks again each frame and reports through a busy
 * flag and an error flag. An ETag check leaves its answer in _eTag; a download takes the whole
 * body into memory and then hands it to a worker that writes the file. Both kinds of request share
 * the flags, so a caller waits for the busy flag to drop and reads the error flag before it starts
 * another.
 */
#include "online/shelf/shelf_downloader.h"

#include "engine/core/log.h"
#include "engine/platform/worker.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "online/services/etag_check.h"
#include "online/services/online_settings.h"

namespace nuppi::QBBookshelf {

void QBBookshelfResourceDownloader::OnCreate() {
    world().DontDestroyOnLoad(object()); // its root is kept
    _isDownloaderBusy = false;
    _wasDownloadError = false;
}

void QBBookshelfResourceDownloader::RequestETag(const std::string& url) {
    StartRoutine(ETagRoutine(url));
}

// The address is taken by value because the routine goes on after the call that started it has
// returned; a reference could dangle after the first wait.
Routine QBBookshelfResourceDownloader::ETagRoutine(std::string url) {
    _isDownloaderBusy = true;
    QBETagCheck check(url);
    while (check.keepWaiting()) {
        co_await NextFrame();
    }
    if (check.isError()) {
        // _eTag still holds the answer of an earlier request here, so a caller must look at the
        // error flag before using it.
        _wasDownloadError = true;
        log::Warning("QBBookshelfResourceDownloader - no ETag for '{}': {}", url, check.error());
    } else {
        _eTag = check.eTag();
        _wasDownloadError = false;
    }
    _isDownloaderBusy = false;
}

void QBBookshelfResourceDownloader::StartDownload(const std::string& url,
                                                  const std::filesystem::path& destination) {
    if (!_downloadUrl.empty() && _isDownloaderBusy) {
        log::Error("Download already in progress!\ncurrent download:{}\nrequested download:{}",
                   _downloadUrl, url);
        return;
    }
    StartRoutine(DownloadRoutine(url, destination));
}

void QBBookshelfResourceDownloader::WriteBytes(const std::filesystem::path& destination,
                                               const Bytes& bytes) {
    files::WriteBytes(destination, bytes);
}

Routine QBBookshelfResourceDownloader::DownloadRoutine(std::string url,
                                                       std::filesystem::path destination) {
    _isDownloaderBusy = true;
    _downloadUrl = url;
    std::string failure;
    if (!IsAllowedRemoteAddress(url)) {
        failure = "only https is taken";
    } else {
        _download = http::Get(url, OnlineTransferOptions());
        while (!_download.done()) {
            co_await NextFrame();
        }
        const HttpResponse& r = _download.response();
        // An answer such as 404 can come without a transfer error, so the status counts as well;
        // otherwise an error page would be written as the file.
        if (!r.error.empty()) {
            failure = r.error;
        } else if (!r.ok()) {
            failure = "the server answered " + std::to_string(r.status);
        }
    }
    if (!failure.empty()) {
        log::Error("Errror downloading: {}", url);
        log::Error("{}", failure);
        _wasDownloadError = true;
        _isDownloaderBusy = false;
        co_return;
    }
    Bytes body = _download.response().body;
    _download = HttpJob();
    // The worker owns its path and bytes, so it touches no member of the component while frames go
    // on.
    auto write =
        RunOnWorker([destination, body = std::move(body)] { WriteBytes(destination, body); });
    while (!write.done()) {
        co_await NextFrame();
    }
    if (write.failed()) {
        // A file that could not be written is a failed download, so its ETag is not kept.
        log::Error("Errror downloading: {}", url);
        log::Error("{}", write.error());
        _wasDownloadError = true;
    } else {
        _wasDownloadError = false;
    }
    _isDownloaderBusy = false;
}

} // namespace nuppi::QBBookshelf
