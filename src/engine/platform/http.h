// HTTP for the shelf, the remote configuration and the profile lookup: HEAD for ETags, GET into
// memory or into a file, POST with an empty body. Transfers run on a worker thread; each request
// is a job that a routine polls once a frame:
//
//   HttpJob head = http::Head(url);
//   co_await WaitUntil([&] { return head.done(); });
//   if (head.response().error.empty()) etag = head.response().headers.Get("ETag");
//
// Dropping a job cancels its transfer; a download into a file then leaves the file as it was.
// Only http:// and https:// addresses are taken, also when a server redirects.
#pragma once

#include "engine/platform/files.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nuppi {

// Response headers in the order received; names compare without regard to case.
class HttpHeaders {
public:
    void Add(std::string name, std::string value);
    void Clear() { m_entries.clear(); }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The first value of the header, or nullptr.
    const std::string* Find(std::string_view name) const;
    std::string Get(std::string_view name, std::string_view fallback = {}) const;
    const std::vector<std::pair<std::string, std::string>>& entries() const { return m_entries; }

private:
    std::vector<std::pair<std::string, std::string>> m_entries;
};

struct HttpResponse {
    // The server's status code; 0 when no answer came.
    int status = 0;
    HttpHeaders headers;
    // The body for requests into memory; empty for downloads into a file.
    Bytes body;
    // Why no usable answer came (no connection, time-out, cancelled, refused address, a file that
    // could not be written); empty when the server answered, whatever its status.
    std::string error;

    // Answered with a success status and nothing went wrong.
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    std::string text() const { return std::string(body.begin(), body.end()); }
};

struct HttpOptions {
    // Seconds for the whole transfer; 0 or less leaves the default (a stalled connection is
    // still given up, see http.cpp).
    float timeoutSeconds = 0;
    // Ask caches on the way for a fresh answer.
    bool bypassCache = false;
    // The largest body taken, in bytes; a longer one ends the transfer with an error (and a
    // download into a file leaves the file as it was). 0 or less: no limit.
    long long maxBytes = 0;
    // A file of certificates trusted in place of the system's (a test's own server); empty: the
    // system's. Certificates are checked either way.
    std::filesystem::path trustedCertificates;
};

// A request in flight or finished; move-only. Dropping it cancels a running transfer.
class HttpJob {
public:
    struct State;
    HttpJob() = default;
    explicit HttpJob(std::shared_ptr<State> state);
    HttpJob(HttpJob&&) noexcept = default;
    HttpJob& operator=(HttpJob&& other) noexcept;
    HttpJob(const HttpJob&) = delete;
    HttpJob& operator=(const HttpJob&) = delete;
    ~HttpJob();

    // True once the transfer has ended (or for an empty job).
    bool done() const;
    // The answer; an empty response until done.
    const HttpResponse& response() const;
    // Stops the transfer; the job ends as done with the error "cancelled".
    void Cancel();

private:
    std::shared_ptr<State> m_state;
};

namespace http {

HttpJob Head(std::string url, HttpOptions options = {});
HttpJob Get(std::string url, HttpOptions options = {});
// Downloads into a file through a temporary beside it; the file is replaced only when the whole
// body arrived with a success status. The folder must exist.
HttpJob GetToFile(std::string url, std::filesystem::path file, HttpOptions options = {});
HttpJob Post(std::string url, HttpOptions options = {});

// Whether an address is https (its scheme in any case).
bool IsSecureAddress(std::string_view url);

// Whether the device has a network connection: some interface other than loopback is up with an
// address. NUPPI_OFFLINE=1 in the environment says no, for tests and the play driver.
bool NetworkReachable();

} // namespace http
} // namespace nuppi
