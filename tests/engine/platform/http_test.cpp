/*
 * Runs http transfers against a small server inside the test process, so no outside network is
 * needed for them. Each test that needs answers builds its own LocalServer, starts jobs on its
 * addresses and polls them through Finish, as the jobs do their work in the background. The
 * handlers note what they were sent in the server's public members, which a test reads after its
 * job has ended. Failures come back in the response rather than as exceptions: error tells of a
 * transfer that did not work, status of what the server answered. Downloads to a file are also
 * checked by listing the folder, so a leftover temporary fails the test.
 */
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "platform_fixtures.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace nuppi {
namespace {

using namespace std::chrono_literals;
using testing::TempDir;

// The longest any handler here keeps a connection: well past the short time-outs under test,
// well inside a test's patience.
constexpr auto kSlowAnswer = 1500ms;
// The server stops by itself after this, whatever the test does.
constexpr auto kServerLifetime = 60s;

// An HTTP server on 127.0.0.1 with the few answers the game's downloads meet.
class LocalServer {
public:
    LocalServer() {
        // Handlers run on the server's own threads, hence the lock around what they record. An
        // absent Cache-Control header is read as an empty string, and a later test relies on that
        // to see that none was sent.
        m_server.Get("/items.xml", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_seenMutex);
            m_lastCacheControl = req.get_header_value("Cache-Control");
            res.set_header("ETag", "\"v2\"");
            res.set_content("<Shelf><Item Product=\"Fox\"/></Shelf>", "text/xml");
        });
        m_server.Get("/no-etag", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("plain", "text/plain");
        });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            // The error page carries an ETag and a body too, so tests can see that headers survive
            // a 404 and that the page is not saved as the file.
            res.set_header("ETag", "\"error-page\"");
            res.set_content("not here", "text/plain");
        });
        m_server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/items.xml");
        });
        m_server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        m_server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(kSlowAnswer);
            res.set_content("late", "text/plain");
        });
        // Promises a large body, sends part of it and hangs up: a transfer cut off part-way.
        m_server.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // Announces 100000 bytes but gives three chunks, at offsets 0, 10000 and 20000. At
            // 30000 the provider returns false, which drops the connection with 70000 bytes still
            // owed.
            res.set_content_provider(100000, "image/jpeg",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= 30000) {
                                             return false;
                                         }
                                         std::string chunk(10000, 'j');
                                         sink.write(chunk.data(), chunk.size());
                                         return true;
                                     });
        });
        // Dribbles a body out slowly, for cancelling mid-way.
        m_server.Get("/dribble", [](const httplib::Request&, httplib::Response& res) {
            // One byte every 50 ms up to 30 bytes, so the whole body takes about 1.5 seconds.
            // Being chunked, it announces no length, which the size limit test needs as well.
            res.set_chunked_content_provider("text/plain",
                                             [](size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= 30) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 std::this_thread::sleep_for(50ms);
                                                 sink.write("x", 1);
                                                 return true;
                                             });
        });
        // Only a path ending in digits matches; another id would get a 404 and leave the counters
        // as they were.
        m_server.Post(R"(/profile/(\d+))",
                      [this](const httplib::Request& req, httplib::Response& res) {
                          std::lock_guard lock(m_seenMutex);
                          m_postBodyLength = static_cast<int>(req.body.size());
                          m_postContentLength = req.get_header_value("Content-Length");
                          m_posts++;
                          res.set_content(R"({"installed":["a","b"]})", "application/json");
                      });
        // One request per connection: the server's threads never sit on an idle connection that
        // the client keeps for reuse, so stopping it is quick.
        m_server.set_keep_alive_max_count(1);
        // Binding comes before the threads start, so the port picked by the system is already
        // known when Url is first called.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // The single place that stops the server, either when the destructor sets m_stopping or
        // when the lifetime runs out. A test that hangs on a request therefore loses its server
        // after 60 seconds instead of keeping it open.
        m_watchdog = std::thread([this] {
            std::unique_lock lock(m_mutex);
            m_stopWatch.wait_for(lock, kServerLifetime, [this] { return m_stopping; });
            m_server.stop();
        });
        // The constructor returns once the listener runs, so a test's first request finds it
        // accepting and the destructor has a running server to stop.
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    // The order matters: the flag is set under the mutex so that the watchdog cannot miss it, the
    // watchdog then stops the server, and only after that can the listening thread be joined,
    // since it returns when the server stops.
    ~LocalServer() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_stopWatch.notify_all();
        m_watchdog.join();
        m_thread.join();
    }

    // Puts nothing between port and path, so the path has to begin with a slash.
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
    }

    // What the handlers saw; read by the test once its request is done.
    std::mutex m_seenMutex;
    httplib::Server m_server;
    std::string m_lastCacheControl;
    std::atomic<int> m_posts{0};
    // Starts at -1 so that an empty body, length 0, can be told from a POST that never arrived.
    int m_postBodyLength = -1;
    std::string m_postContentLength;

private:
    int m_port = 0;
    std::thread m_thread;
    // Guards m_stopping alone; what the handlers record has its own mutex, m_seenMutex.
    std::mutex m_mutex;
    std::condition_variable m_stopWatch;
    bool m_stopping = false;
    std::thread m_watchdog;
};

// Polls as a routine would, a frame at a time; fails the test rather than wait for ever.
const HttpResponse& Finish(const HttpJob& job, std::chrono::milliseconds limit = 10s) {
    // A steady clock, so a change of the system time cannot shorten or stretch the limit.
    auto end = std::chrono::steady_clock::now() + limit;
    while (!job.done() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(16ms);
    }
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return one. After a time-out the caller goes on with whatever the response holds.
    EXPECT_TRUE(job.done());
    // The reference comes from the job, so callers keep the job in a variable for as long as they
    // read the answer.
    return job.response();
}

TEST(Http, HeadGivesTheETagWithAnyCaseOfItsName) {
    LocalServer server;
    HttpJob head = http::Head(server.Url("/items.xml"));
    const HttpResponse& r = Finish(head);
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    // The server answers HEAD through its Get handler, which does set content, yet no body may
    // reach the caller.
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(r.headers.Get("ETag"), "\"v2\"");
    EXPECT_EQ(r.headers.Get("etag"), "\"v2\"");
    EXPECT_EQ(r.headers.Get("ETAG"), "\"v2\"");
    EXPECT_FALSE(r.headers.Has("X-None"));
    EXPECT_EQ(r.headers.Get("X-None", "fallback"), "fallback");
}

TEST(Http, AnAnswerWithoutSuccessIsNoTransportError) {
    LocalServer server;
    HttpJob missing = http::Head(server.Url("/missing"));
    const HttpResponse& r = Finish(missing);
    // A 404 is a complete answer: error stays empty, and ok() is false because of the status.
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.status, 404);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.headers.Get("ETag"), "\"error-page\"");

    HttpJob plain = http::Head(server.Url("/no-etag"));
    EXPECT_FALSE(Finish(plain).headers.Has("ETag"));
}

TEST(Http, GetIntoMemoryFollowsRedirectsAndCanBypassCaches) {
    LocalServer server;
    // The server records Cache-Control in the /items.xml handler, not in /moved, so the check
    // below also shows that the header is sent again after the redirect.
    HttpJob get = http::Get(server.Url("/moved"), {.bypassCache = true});
    const HttpResponse& r = Finish(get);
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.text(), "<Shelf><Item Product=\"Fox\"/></Shelf>");
    // Only the final answer's headers are kept.
    EXPECT_EQ(r.headers.Get("ETag"), "\"v2\"");
    EXPECT_FALSE(r.headers.Has("Location"));
    EXPECT_EQ(server.m_lastCacheControl, "no-cache");

    // This second request overwrites the recorded "no-cache" with an empty string, which proves
    // that bypassing is off by default.
    HttpJob cached = http::Get(server.Url("/items.xml"));
    Finish(cached);
    EXPECT_EQ(server.m_lastCacheControl, "");
}

TEST(Http, RefusesAddressesThatAreNotHttp) {
    LocalServer server;
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "", "/items.xml"}) {
        // Checked without Finish: the refusal has to be there as soon as Get returns. The empty
        // string and the bare path have no scheme at all and are refused like the foreign ones.
        HttpJob job = http::Get(url);
        EXPECT_TRUE(job.done()) << url; // refused at once, nothing sent
        EXPECT_NE(job.response().error.find("refused"), std::string::npos) << url;
    }
    // Nor may a server redirect there.
    HttpJob redirected = http::Get(server.Url("/to-file"));
    const HttpResponse& r = Finish(redirected);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.text(), "root");
    EXPECT_FALSE(r.error.empty());
}

TEST(Http, GivesUpAtItsTimeOut) {
    LocalServer server;
    auto start = std::chrono::steady_clock::now();
    // 0.2 seconds against an answer that takes 1.5, so finishing before kSlowAnswer shows that the
    // job gave up and did not merely receive the answer late.
    HttpJob slow = http::Get(server.Url("/slow"), {.timeoutSeconds = 0.2f});
    const HttpResponse& r = Finish(slow);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(r.ok());
    EXPECT_LT(took, kSlowAnswer);
    // No time-out of its own: the slow answer is waited for.
    HttpJob patient = http::Get(server.Url("/slow"), {.timeoutSeconds = 0});
    EXPECT_EQ(Finish(patient).text(), "late");
}

TEST(Http, ANoAnswerAddressIsAnError) {
    // A port bound and never listened on: connections to it are refused.
    int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    // The port stays zero from the initialiser, which lets the system choose a free one;
    // getsockname then reads back which it was. The socket is held open until the job has ended,
    // so no other program can take the port and answer.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    HttpJob job = http::Head("http://127.0.0.1:" + std::to_string(port) + "/items.xml");
    const HttpResponse& r = Finish(job);
    // Zero is the status when no HTTP answer came at all, as opposed to an error status sent by a
    // server.
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
    ::close(sock);
}

TEST(Http, DownloadsIntoAFileWhole) {
    LocalServer server;
    TempDir dir;
    files::WriteText(dir / "items.xml", "old list");
    HttpJob get = http::GetToFile(server.Url("/items.xml"), dir / "items.xml");
    const HttpResponse& r = Finish(get);
    EXPECT_TRUE(r.ok()) << r.error;
    // The content went to the file, so the response keeps none of it in memory, though headers are
    // still filled in.
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(r.headers.Get("ETag"), "\"v2\"");
    EXPECT_EQ(files::ReadText(dir / "items.xml"), "<Shelf><Item Product=\"Fox\"/></Shelf>");
    EXPECT_EQ(files::ListFolder(dir.path()), std::vector<std::string>{"items.xml"});
}

TEST(Http, AFailedDownloadLeavesThePreviousFileUntouched) {
    LocalServer server;
    TempDir dir;
    const std::string previous = "the picture from last week";
    struct Case {
        const char* what;
        std::string url;
        HttpOptions options;
    };
    // Four ways to fail at different stages: a complete answer with an error status, a body that
    // stops at 30000 of 100000 bytes, a wait that ends before any answer, and an address that is
    // never contacted.
    const Case cases[] = {
        {"not found", server.Url("/missing"), {}},
        {"cut off part-way", server.Url("/cut"), {}},
        {"timed out", server.Url("/slow"), {.timeoutSeconds = 0.2f}},
        {"refused address", "file:///etc/hostname", {}},
    };
    for (const Case& c : cases) {
        // Written anew for each case, so damage done by one cannot show up as a failure of the
        // next.
        files::WriteText(dir / "brick.jpg", previous);
        HttpJob get = http::GetToFile(c.url, dir / "brick.jpg", c.options);
        const HttpResponse& r = Finish(get);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(files::ReadText(dir / "brick.jpg"), previous) << c.what;
        // Checked as soon as the job is done, with no waiting: for a failed transfer the temporary
        // has to be gone by then.
        EXPECT_EQ(files::ListFolder(dir.path()), std::vector<std::string>{"brick.jpg"}) << c.what;
    }
    // A folder that is not there is reported, not crashed on.
    HttpJob nowhere = http::GetToFile(server.Url("/items.xml"), dir / "none" / "items.xml");
    // The error has to contain the path, here recognised by the missing folder's name.
    EXPECT_NE(Finish(nowhere).error.find("none"), std::string::npos);
}

TEST(Http, PostSendsAnEmptyBody) {
    LocalServer server;
    HttpJob post = http::Post(server.Url("/profile/1234567890"));
    const HttpResponse& r = Finish(post);
    EXPECT_TRUE(r.ok()) << r.error;
    // Exactly one: the request was neither lost nor sent twice.
    EXPECT_EQ(server.m_posts, 1);
    EXPECT_EQ(server.m_postBodyLength, 0);
    // An explicit zero is expected; without the header this would be an empty string.
    EXPECT_EQ(server.m_postContentLength, "0");
    EXPECT_EQ(r.text(), R"({"installed":["a","b"]})");
}

TEST(Http, DroppingAJobMidTransferIsSafeAndLeavesNoFile) {
    LocalServer server;
    TempDir dir;
    files::WriteText(dir / "big.jpg", "previous");
    {
        HttpJob a = http::Get(server.Url("/dribble"));
        HttpJob b = http::GetToFile(server.Url("/dribble"), dir / "big.jpg");
        // 200 ms into a body of about 1.5 seconds. The closing brace then destroys both jobs while
        // their transfers run, one writing to memory and one to a file.
        std::this_thread::sleep_for(200ms); // both are part-way through
    }
    {
        HttpJob c = http::Get(server.Url("/dribble")); // dropped before it starts
    }
    HttpJob cancelled = http::Get(server.Url("/dribble"));
    // Unlike a dropped job, a cancelled one still exists and has to reach done(), with its own
    // error text.
    cancelled.Cancel();
    EXPECT_EQ(Finish(cancelled).error, "cancelled");
    // The transfer thread goes on serving.
    HttpJob after = http::Get(server.Url("/items.xml"));
    EXPECT_TRUE(Finish(after).ok());
    // The cut transfer's temporary is gone once the thread has dealt with the drop.
    for (int i = 0; i < 100 && files::ListFolder(dir.path()).size() > 1; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(files::ListFolder(dir.path()), std::vector<std::string>{"big.jpg"});
    EXPECT_EQ(files::ReadText(dir / "big.jpg"), "previous");
}

TEST(Http, ManyRequestsAtOnceEachGetTheirOwnAnswer) {
    LocalServer server;
    std::vector<HttpJob> jobs;
    // All twelve are started before the first is waited for. Odd numbers ask for /items.xml and
    // expect 200, even ones ask for /missing and expect 404, so answers swapped between neighbours
    // would show.
    for (int i = 0; i < 12; ++i) {
        jobs.push_back(i % 2 ? http::Head(server.Url("/items.xml"))
                             : http::Get(server.Url("/missing")));
    }
    for (int i = 0; i < 12; ++i) {
        const HttpResponse& r = Finish(jobs[static_cast<std::size_t>(i)]);
        EXPECT_EQ(r.status, i % 2 ? 200 : 404) << i;
    }
}

TEST(Http, ReachabilityCanBeSwitchedOffForTests) {
    setenv("NUPPI_OFFLINE", "1", 1);
    EXPECT_FALSE(http::NetworkReachable());
    // The environment belongs to the whole process, so the switch is taken back before anything
    // else asks.
    unsetenv("NUPPI_OFFLINE");
    (void)http::NetworkReachable(); // whatever this machine has; it must not fail
}

} // namespace
TEST(Http, AnAnswerLargerThanTheLimitFailsAndLeavesTheFileAsItWas) {
    LocalServer server;
    TempDir dir;
    files::WriteText(dir / "picture.jpg", "old");
    HttpOptions o;
    // /cut announces 100000 bytes, a hundred times this limit.
    o.maxBytes = 1000;
    HttpJob job = http::GetToFile(server.Url("/cut"), dir / "picture.jpg", o);
    const HttpResponse& r = Finish(job);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(files::ReadText(dir / "picture.jpg"), "old");
    // A body of no announced length is stopped as it passes the limit.
    HttpOptions small;
    small.maxBytes = 10;
    // Thirty bytes would come, one at a time, so the limit is passed at the eleventh. The error
    // names the limit that was set.
    HttpJob chunked = http::Get(server.Url("/dribble"), small);
    EXPECT_NE(Finish(chunked).error.find("larger than 10 bytes"), std::string::npos)
        << chunked.response().error;
    // The same limit of 1000 with a body of 36 bytes: a limit alone must not make a transfer fail.
    HttpJob inMemory = http::Get(server.Url("/items.xml"), o);
    EXPECT_TRUE(Finish(inMemory).ok()) << "a body within the limit is taken";
}

} // namespace nuppi
