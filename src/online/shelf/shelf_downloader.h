// The shelf's single-slot transfer component: one HEAD (for an ETag) or one GET (into a file) at a
// time. Every caller waits until it is no longer busy before starting the next request.
#pragma once

#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/scene/component.h"

#include <filesystem>
#include <string>

namespace nuppi::QBBookshelf {

class QBBookshelfResourceDownloader : public Component {
    NUPPI_COMPONENT(QBBookshelfResourceDownloader, Component)
public:
    bool IsDownloaderBusy() const { return _isDownloaderBusy; }
    bool WasDownloadError() const { return _wasDownloadError; }
    const std::string& LastETagRequested() const { return _eTag; }

    void RequestETag(const std::string& url);
    // The ETag routine, for callers that wait for it themselves.
    Routine ETagRoutine(std::string url);
    void StartDownload(const std::string& url, const std::filesystem::path& destination);
    // Replaces the file with the bytes as a whole (through a temporary beside it).
    static void WriteBytes(const std::filesystem::path& destination, const Bytes& bytes);

protected:
    void OnCreate() override;

private:
    Routine DownloadRoutine(std::string url, std::filesystem::path destination);

    HttpJob _download;
    std::string _downloadUrl;
    bool _isDownloaderBusy = false;
    bool _wasDownloadError = false;
    std::string _eTag;
};

} // namespace nuppi::QBBookshelf
