// Keeping one local file in step with a remote one by its ETag: a HEAD request that reads the
// remote ETag, a download into the file, a worker-thread wait and a file-exists check, each an
// object a routine polls once a frame (keepWaiting), tied together by DownloadIfRemoteETagIsNewer,
// which downloads only when the remote ETag differs from the one stored after the last download
// or the file has gone.
//
//   QBETagCheck check(url);
//   while (check.keepWaiting()) co_await NextFrame();
#pragma once

#include "engine/platform/http.h"
#include "engine/platform/worker.h"
#include "engine/scene/routine.h"

#include <filesystem>
#include <functional>
#include <string>

namespace nuppi {

class QBThreadWrapper {
public:
    explicit QBThreadWrapper(std::function<void()> work);
    bool isDone() const { return _thread.done(); }
    bool keepWaiting() const { return !isDone(); }
    // What the work threw, as text (empty when it ran through).
    std::string error() const { return _thread.error(); }

private:
    WorkerJob<void> _thread;
};

class QBFilePathValidator {
public:
    explicit QBFilePathValidator(const std::filesystem::path& file);
    bool keepWaiting() const { return existsThread.keepWaiting(); }
    bool exists() const { return *_exist; }

private:
    std::shared_ptr<std::atomic<bool>> _exist;
    QBThreadWrapper existsThread;
};

// The options every transfer of the online services uses: the settings' time-out and size limit.
HttpOptions OnlineTransferOptions(float timeoutSeconds = 0);

class QBETagCheck {
public:
    explicit QBETagCheck(std::string url);
    // Done once an answer came or the request failed; judged anew at every poll.
    bool isDone();
    bool keepWaiting() { return !isDone(); }
    bool isError() const { return _isError; }
    const std::string& error() const { return _error; }
    // The remote ETag; asked before the answer it logs an error and gives nothing.
    std::string eTag();

    // Downloads url into destination when the remote ETag differs from the text stored under
    // eTagKey, or the file is missing; stores the new ETag once the file is in place.
    static Routine DownloadIfRemoteETagIsNewer(std::string url, std::filesystem::path destination,
                                               std::string eTagKey);

private:
    HttpJob _webRequest;
    std::string _eTag;
    bool _isError = false;
    bool _judged = false;
    std::string _error;
};

class QBDownload {
public:
    // A time-out of 0 or below leaves the default.
    QBDownload(std::string url, std::filesystem::path dst, float downloadTimeout);
    bool isDone();
    bool keepWaiting() { return !isDone(); }
    bool isError() { return isDone() && _isError; }
    const std::string& error() { return _error; }

private:
    HttpJob _download;
    bool _started = false;
    bool _judged = false;
    bool _isError = false;
    std::string _error;
};

} // namespace nuppi
