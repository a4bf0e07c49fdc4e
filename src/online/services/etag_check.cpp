/*
 * Downloads a remote file only when its ETag has changed or the local copy is gone. Each step is
 * an object that starts its work in the constructor and is then polled from a routine, so the
 * frame loop never blocks. DownloadIfRemoteETagIsNewer runs them in order: HEAD request,
 * comparison with the stored ETag, file check, download, and last the storing of the new ETag.
 * Addresses that IsAllowedRemoteAddress refuses become an error before a request is made.
 */
#include "online/services/etag_check.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "online/services/online_settings.h"

#include <fmt/format.h>

namespace nuppi {

QBThreadWrapper::QBThreadWrapper(std::function<void()> work)
    : _thread(RunOnWorker(std::move(work))) {}

// The flag is shared with the worker, which holds its own reference and can still write after this
// object is gone. _exist is declared before existsThread and so is built first, as the lambda
// copies it. Until the work is done, exists() reads false.
QBFilePathValidator::QBFilePathValidator(const std::filesystem::path& file)
    : _exist(std::make_shared<std::atomic<bool>>(false)),
      existsThread([flag = _exist, file] { flag->store(files::Exists(file)); }) {}

HttpOptions OnlineTransferOptions(float timeoutSeconds) {
    const OnlineSettings& s = OnlineSettings::Current();
    HttpOptions o;
    // 0 or less takes the settings' time-out; 20 gives 20 seconds.
    o.timeoutSeconds = timeoutSeconds > 0 ? timeoutSeconds : s.transferTimeoutSeconds;
    o.maxBytes = s.maxDownloadBytes;
    // A cached answer could repeat an old ETag and hide a changed file.
    o.bypassCache = true;
    return o;
}

QBETagCheck::QBETagCheck(std::string url) {
    if (!IsAllowedRemoteAddress(url)) {
        _isError = true;
        _judged = true;
        _error = fmt::format("refused address '{}': only https is taken", url);
        return;
    }
    _webRequest = http::Head(std::move(url), OnlineTransferOptions());
}

bool QBETagCheck::isDone() {
    if (_judged) {
        return true;
    }
    if (!_webRequest.done()) {
        return false;
    }
    const HttpResponse& r = _webRequest.response();
    // The verdict is reached once and kept; later polls return at the top without reading the
    // response again.
    _judged = true;
    if (!r.error.empty()) {
        _isError = true;
        _error = r.error;
    } else if (!r.ok()) {
        // An error page may carry an ETag of its own; only a success describes the file.
        _isError = true;
        _error = fmt::format("the server answered {}", r.status);
    } else if (const std::string* tag = r.headers.Find("ETag")) {
        _eTag = *tag;
    } else {
        _isError = true;
        _error = "ETag not found in web request.";
    }
    return true;
}

std::string QBETagCheck::eTag() {
    if (!isDone()) {
        log::Error("Attempt to acces ETag before request completed.");
        return "";
    }
    return _eTag;
}

QBDownload::QBDownload(std::string url, std::filesystem::path dst, float downloadTimeout) {
    if (!IsAllowedRemoteAddress(url)) {
        _judged = true;
        _isError = true;
        _error = fmt::format("refused address '{}': only https is taken", url);
        return;
    }
    _started = true;
    _download =
        http::GetToFile(std::move(url), std::move(dst), OnlineTransferOptions(downloadTimeout));
}

bool QBDownload::isDone() {
    if (_judged) {
        return true;
    }
    if (!_started) {
        _judged = _isError = true;
        _error = "Download thread is null!";
        return true;
    }
    if (!_download.done()) {
        return false;
    }
    const HttpResponse& r = _download.response();
    _judged = true;
    if (!r.ok()) {
        _isError = true;
        _error = r.error.empty() ? fmt::format("the server answered {}", r.status) : r.error;
    }
    return true;
}

// The parameters are taken by value because the routine runs on over later frames, when a caller's
// strings may be gone.
Routine QBETagCheck::DownloadIfRemoteETagIsNewer(std::string url, std::filesystem::path destination,
                                                 std::string eTagKey) {
    QBETagCheck check(url);
    while (check.keepWaiting()) {
        co_await NextFrame();
    }
    if (check.isError()) {
        log::Error("QBETagCheck::DownloadIfRemoteETagIsNewer - '{}': {}", url, check.error());
        co_return;
    }
    std::string remote = check.eTag();
    SettingsStore& store = SettingsStore::Current();
    // An equal ETag alone is not enough: the file may have been deleted since, and then it is
    // downloaded again. The check runs on a worker to keep disk access off the frame.
    if (remote == store.GetString(eTagKey, "")) {
        QBFilePathValidator present(destination);
        while (present.keepWaiting()) {
            co_await NextFrame();
        }
        if (present.exists()) {
            co_return;
        }
    }
    QBDownload download(url, destination, 0);
    while (download.keepWaiting()) {
        co_await NextFrame();
    }
    if (download.isError()) {
        log::Error("QBETagCheck::DownloadIfRemoteETagIsNewer - '{}': {}", url, download.error());
        // Leaving before the ETag is stored makes the next call try the download again.
        co_return;
    }
    // The file is in place (downloads replace it only whole), so its ETag may be kept.
    store.SetString(eTagKey, remote);
    store.Save();
}

} // namespace nuppi
