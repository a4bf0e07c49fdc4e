/*
 * Carries out HTTP requests with libcurl on one background thread and hands each result back
 * through state shared with the caller's job. Begin checks the address and queues the state; the
 * thread turns it into a curl handle and gathers headers and body through callbacks. Complete then
 * settles the error, puts a downloaded file in place and sets the done flag last. For a queued
 * request that flag is the handover: before it the response belongs to the transfer thread, after
 * it to the job's holder. Cancelling only sets a flag and wakes the thread, which does the
 * teardown.
 */
#include "engine/platform/http.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <map>
#include <mutex>
#include <net/if.h>
#include <thread>
#include <unistd.h>

namespace nuppi {
namespace fs = std::filesystem;

namespace {

// Without a time-out of its own a request still gives up on a server that never answers or
// stalls, so a waiting routine cannot wait for ever.
constexpr long kConnectTimeoutMs = 30'000;
// A transfer that stays below 1 byte a second for 60 seconds is given up. This also covers a
// request whose timeoutSeconds is 0, which has no limit on its total time.
constexpr long kStallBytesPerSecond = 1;
constexpr long kStallSeconds = 60;
constexpr long kMaxRedirects = 5;
// How long the transfer thread sleeps when nothing happens; a new request or a cancel wakes it.
constexpr int kIdlePollMs = 1000;
constexpr const char* kUserAgent = "NuppisWorld/1";

enum class Method { Head, Get, GetToFile, Post };

// The lengths are compared first because this form of std::equal would read past the end of a
// shorter b. The casts keep a char above 127 from reaching std::tolower as a negative number,
// which is undefined.
bool AsciiEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && AsciiEqual(text.substr(0, prefix.size()), prefix);
}

// Line endings are stripped from the back because curl hands over a header line with its CR and LF
// attached. The result is a view into the caller's buffer, so OnHeader copies it into strings.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return s;
}

} // namespace

// Held by shared_ptr from both the HttpJob and the transfer thread, so either side may let go
// first.
struct HttpJob::State {
    Method method = Method::Get;
    std::string url;
    fs::path file;
    HttpOptions options;
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
    // Written by the transfer thread only until done is set.
    HttpResponse response;

    // Must come after the last write to response: the release store pairs with the acquire load in
    // HttpJob::done, so a caller that sees true also sees the whole answer without a lock.
    void Finish() {
        done.store(true, std::memory_order_release);
        done.notify_all();
    }
};

namespace {

using State = HttpJob::State;

// One thread drives every transfer through a curl multi handle.
class HttpService {
public:
    static HttpService& Instance() {
        static HttpService service;
        return service;
    }

    // The request only waits in m_incoming until Run picks it up, because curl lets one thread at
    // a time work on a multi handle.
    void Start(std::shared_ptr<State> state) {
        {
            std::lock_guard lock(m_mutex);
            m_incoming.push_back(std::move(state));
        }
        Wake();
    }
    // Unlike other multi calls, this one may come from another thread. A wake that arrives before
    // Run polls is kept for that poll, so a request queued just after the swap does not wait out
    // the idle second.
    void Wake() { curl_multi_wakeup(m_multi); }

    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

private:
    // What one curl transfer needs. It lives behind a unique_ptr because curl keeps raw pointers
    // to it (callback data, error buffer), so its address must not change.
    struct Transfer {
        std::shared_ptr<State> state;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        int fd = -1;
        fs::path temp;
        std::string writeError;
        long long received = 0;
        char errorText[CURL_ERROR_SIZE] = {};

        // An fd still open here means the temporary was never moved into place, so it is deleted.
        // After an early return from Add, headers and easy are still null, which both curl calls
        // accept.
        ~Transfer() {
            if (fd >= 0) {
                ::close(fd);
                ::unlink(temp.c_str());
            }
            curl_slist_free_all(headers);
            curl_easy_cleanup(easy);
        }
    };

    HttpService() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_multi = curl_multi_init();
        m_thread = std::thread([this] { Run(); });
    }
    // The join must come before curl_multi_cleanup, since Run removes its remaining handles from
    // m_multi on the way out.
    ~HttpService() {
        m_stopping = true;
        Wake();
        m_thread.join();
        curl_multi_cleanup(m_multi);
    }

    // curl calls this once for each header line. The split is at the first colon, so a value such
    // as 12:30 keeps its own; the blank line that ends the headers has none and is passed over.
    // Returning anything but the byte count would fail the transfer.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::string_view line(data, size * count);
        // Each answer of a redirect chain starts with its status line; only the last one counts.
        if (StartsWithNoCase(line, "HTTP/")) {
            t->state->response.headers.Clear();
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            t->state->response.headers.Add(std::string(Trim(line.substr(0, colon))),
                                           std::string(Trim(line.substr(colon + 1))));
        }
        return size * count;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t total = size * count;
        t->received += static_cast<long long>(total);
        // The total already includes this chunk: with a limit of 1000 and 900 bytes taken, a chunk
        // of 200 makes 1100 and ends the transfer with none of the chunk stored.
        if (long long limit = t->state->options.maxBytes; limit > 0 && t->received > limit) {
            t->writeError = fmt::format("the answer is larger than {} bytes", limit);
            return 0; // aborts the transfer
        }
        if (t->fd < 0) {
            t->state->response.body.insert(t->state->response.body.end(), data, data + total);
            return total;
        }
        size_t left = total;
        // write may take fewer bytes than asked, so the loop goes on with the rest.
        while (left > 0) {
            ssize_t n = ::write(t->fd, data, left);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                t->writeError = fmt::format("cannot write '{}': {}", t->state->file.string(),
                                            std::strerror(errno));
                return 0; // aborts the transfer
            }
            data += n;
            left -= static_cast<size_t>(n);
        }
        return total;
    }

    // Either finishes the state at once (cancelled while queued, or no temporary could be made) or
    // files the transfer in m_active under its easy handle, where Complete finds it.
    void Add(std::shared_ptr<State> state) {
        auto t = std::make_unique<Transfer>();
        t->state = std::move(state);
        State& s = *t->state;
        if (s.cancelled) {
            s.response.error = "cancelled";
            s.Finish();
            return;
        }
        if (s.method == Method::GetToFile) {
            // For a.png in process 4711 the first name is .a.png.part-4711-0. The counter keeps
            // two downloads of one file apart. The temporary lies in the target's own folder so
            // that the later rename stays within one file system.
            static std::atomic<unsigned> counter{0};
            t->temp =
                s.file.parent_path() / fmt::format(".{}.part-{}-{}", s.file.filename().string(),
                                                   ::getpid(), counter.fetch_add(1));
            t->fd = ::open(t->temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (t->fd < 0) {
                s.response.error =
                    fmt::format("cannot write '{}': {}", s.file.string(), std::strerror(errno));
                s.Finish();
                return;
            }
        }
        t->easy = curl_easy_init();
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, s.url.c_str());
        // Keeps curl from using signals for its time-outs, which would not suit a program with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect never takes a secure transfer down to plain http (the scheme is read
        // without regard to case, as the transfer itself reads it).
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR,
                         http::IsSecureAddress(s.url) ? "https" : "http,https");
        if (!s.options.trustedCertificates.empty()) {
            curl_easy_setopt(e, CURLOPT_CAINFO, s.options.trustedCertificates.c_str());
        }
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(e, CURLOPT_USERAGENT, kUserAgent);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpService::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpService::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
        // 2.5 seconds becomes 2500 ms. A value such as 0.0004 would truncate to 0, which curl
        // reads as no time-out, hence the floor of 1.
        if (s.options.timeoutSeconds > 0) {
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                             std::max(1L, static_cast<long>(s.options.timeoutSeconds * 1000.f)));
        }
        if (s.method == Method::Head) {
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else if (s.method == Method::Post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // The empty body is given explicitly; without it curl would ask its read callback for
            // data, by default from standard input.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, "");
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, 0L);
        }
        // Lets curl refuse early when the server announces a larger length; OnBody counts the
        // bytes when it does not.
        if (s.options.maxBytes > 0) {
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                             static_cast<curl_off_t>(s.options.maxBytes));
        }
        if (s.options.bypassCache) {
            // curl does not copy this list, so the Transfer keeps it until the handle is finished
            // with.
            t->headers = curl_slist_append(t->headers, "Cache-Control: no-cache");
            t->headers = curl_slist_append(t->headers, "Pragma: no-cache");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        }
        curl_multi_add_handle(m_multi, e);
        m_active.emplace(e, std::move(t));
    }

    // Ends a started transfer, whether it succeeded, failed or was cancelled. The handle leaves
    // m_multi before the Transfer's destructor cleans it up, and Finish comes last, so a caller
    // that sees done finds the file already in place or the temporary already dealt with.
    void Complete(CURL* easy, CURLcode code) {
        auto it = m_active.find(easy);
        if (it == m_active.end()) {
            return;
        }
        std::unique_ptr<Transfer> t = std::move(it->second);
        m_active.erase(it);
        curl_multi_remove_handle(m_multi, easy);
        // Held here: when the game has dropped its job, this is the last owner of the state.
        std::shared_ptr<State> state = t->state;
        State& s = *state;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        s.response.status = static_cast<int>(status);
        // writeError goes before code because curl reports an abort from OnBody only as a general
        // write failure. A status such as 404 sets no error, but ok() is false, so the temporary
        // is dropped below.
        if (s.cancelled) {
            s.response.error = "cancelled";
        } else if (!t->writeError.empty()) {
            s.response.error = t->writeError;
        } else if (code != CURLE_OK) {
            s.response.error = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
        }
        if (t->fd >= 0) {
            // The file is replaced only by a whole body that the server called a success.
            if (s.response.ok()) {
                // The data is forced to disk before the rename, so the target's name does not come
                // to stand for contents not yet written. close can report a late write failure
                // too; the first error is kept.
                int err = ::fsync(t->fd) == 0 ? 0 : errno;
                if (::close(t->fd) != 0 && err == 0) {
                    err = errno;
                }
                // Stops the destructor from closing the descriptor twice or unlinking the
                // temporary; a failure from here on has to unlink it itself.
                t->fd = -1;
                if (err == 0 && ::rename(t->temp.c_str(), s.file.c_str()) != 0) {
                    err = errno;
                }
                if (err != 0) {
                    ::unlink(t->temp.c_str());
                    s.response.error =
                        fmt::format("cannot write '{}': {}", s.file.string(), std::strerror(err));
                }
            }
        }
        t.reset(); // closes and removes a temporary that was not used
        s.Finish();
    }

    // Each round takes in new requests, ends cancelled ones, lets curl move data, collects what
    // finished and then sleeps. Only this thread uses m_active while it runs, so that map needs no
    // lock.
    void Run() {
        while (!m_stopping) {
            std::vector<std::shared_ptr<State>> incoming;
            {
                // The lock covers only the swap, so callers of Start do not wait while Add opens
                // files and sets up handles.
                std::lock_guard lock(m_mutex);
                incoming.swap(m_incoming);
            }
            for (auto& s : incoming) {
                Add(std::move(s));
            }
            // Collected first because Complete erases from m_active, which would invalidate the
            // iterator of a loop over it.
            std::vector<CURL*> cancelled;
            for (auto& [easy, t] : m_active) {
                if (t->state->cancelled) {
                    cancelled.push_back(easy);
                }
            }
            for (CURL* easy : cancelled) {
                Complete(easy, CURLE_ABORTED_BY_CALLBACK);
            }
            int running = 0;
            curl_multi_perform(m_multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
                if (msg->msg == CURLMSG_DONE) {
                    // Both values are read out before Complete runs, since removing the handle
                    // makes msg invalid.
                    Complete(msg->easy_handle, msg->data.result);
                }
            }
            curl_multi_poll(m_multi, nullptr, 0, kIdlePollMs, nullptr);
        }
        // At exit, what is still running ends as cancelled.
        std::vector<CURL*> rest;
        for (auto& [easy, t] : m_active) {
            t->state->cancelled = true;
            rest.push_back(easy);
        }
        for (CURL* easy : rest) {
            Complete(easy, CURLE_ABORTED_BY_CALLBACK);
        }
        // Requests queued after the last swap never became a Transfer; finishing them here lets a
        // routine that waits on one go on.
        std::lock_guard lock(m_mutex);
        for (auto& s : m_incoming) {
            s->response.error = "cancelled";
            s->Finish();
        }
        m_incoming.clear();
    }

    CURLM* m_multi = nullptr;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<State>> m_incoming;
    std::map<CURL*, std::unique_ptr<Transfer>> m_active;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

// A refused address yields a job that is already done and carries its error, so callers treat it
// like any failed transfer.
HttpJob Begin(Method method, std::string url, fs::path file, HttpOptions options) {
    auto state = std::make_shared<State>();
    state->method = method;
    state->url = std::move(url);
    state->file = std::move(file);
    state->options = std::move(options);
    if (!StartsWithNoCase(state->url, "http://") && !StartsWithNoCase(state->url, "https://")) {
        state->response.error =
            fmt::format("refused address '{}': only http and https are taken", state->url);
        state->Finish();
        return HttpJob(std::move(state));
    }
    HttpService::Instance().Start(state);
    return HttpJob(std::move(state));
}

} // namespace

void HttpHeaders::Add(std::string name, std::string value) {
    m_entries.emplace_back(std::move(name), std::move(value));
}

// The pointer leads into m_entries and holds only until the headers are next changed.
const std::string* HttpHeaders::Find(std::string_view name) const {
    for (const auto& [n, v] : m_entries) {
        if (AsciiEqual(n, name)) {
            return &v;
        }
    }
    return nullptr;
}

std::string HttpHeaders::Get(std::string_view name, std::string_view fallback) const {
    const std::string* v = Find(name);
    return v ? *v : std::string(fallback);
}

HttpJob::HttpJob(std::shared_ptr<State> state) : m_state(std::move(state)) {}

// The job held so far is cancelled as if dropped. Without the self check, moving a job onto itself
// would cancel its own transfer. The source is left empty, so its destructor cancels nothing.
HttpJob& HttpJob::operator=(HttpJob&& other) noexcept {
    if (this != &other) {
        Cancel();
        m_state = std::move(other.m_state);
    }
    return *this;
}

HttpJob::~HttpJob() {
    Cancel();
}

bool HttpJob::done() const {
    return !m_state || m_state->done.load(std::memory_order_acquire);
}

// The reference leads into state this job keeps alive, so do not use it after the job is dropped
// or assigned to.
const HttpResponse& HttpJob::response() const {
    static const HttpResponse kNone;
    return done() && m_state ? m_state->response : kNone;
}

// Returns without waiting for the transfer to end. A cancel that comes after Complete has looked
// at the flag leaves the answer as it is.
void HttpJob::Cancel() {
    if (m_state && !m_state->done.load(std::memory_order_acquire)) {
        m_state->cancelled = true;
        HttpService::Instance().Wake();
    }
}

namespace http {

HttpJob Head(std::string url, HttpOptions options) {
    return Begin(Method::Head, std::move(url), {}, std::move(options));
}
HttpJob Get(std::string url, HttpOptions options) {
    return Begin(Method::Get, std::move(url), {}, std::move(options));
}
HttpJob GetToFile(std::string url, fs::path file, HttpOptions options) {
    return Begin(Method::GetToFile, std::move(url), std::move(file), std::move(options));
}
HttpJob Post(std::string url, HttpOptions options) {
    return Begin(Method::Post, std::move(url), {}, std::move(options));
}

bool IsSecureAddress(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    return url.size() >= scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

bool NetworkReachable() {
    // Only the exact value 1 counts; 0 or true goes on to the real check.
    if (const char* offline = std::getenv("NUPPI_OFFLINE");
        offline && std::string_view(offline) == "1") {
        return false;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    bool found = false;
    // One match is enough. ifa_addr may be null, so it is tested before its family is read. A
    // local network without a way to the internet counts as connected too.
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        bool loopback = a->ifa_flags & IFF_LOOPBACK;
        bool addressed = a->ifa_addr &&
                         (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
        found = up && !loopback && addressed;
    }
    freeifaddrs(list);
    return found;
}

} // namespace http
} // namespace nuppi
