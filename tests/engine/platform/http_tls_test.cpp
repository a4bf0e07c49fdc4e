// Secure transfers against an https server on loopback: its certificate is made when the test
// starts (self-signed, for 127.0.0.1) and trusted by this test's transfers only. A redirect may
// keep a secure transfer secure, but never take it down to plain http.
#include "engine/platform/http.h"
#include "platform_fixtures.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <thread>

namespace nuppi {
namespace {

using namespace std::chrono_literals;

// A key and a self-signed certificate for 127.0.0.1, valid for an hour, written as PEM files.
struct Certificate {
    std::filesystem::path certificate, key;

    explicit Certificate(const std::filesystem::path& folder)
        : certificate(folder / "loopback.crt"), key(folder / "loopback.key") {
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(EVP_EC_gen("P-256"),
                                                                 EVP_PKEY_free);
        std::unique_ptr<X509, decltype(&X509_free)> x(X509_new(), X509_free);
        if (!pkey || !x) {
            throw std::runtime_error("no key or certificate");
        }
        X509_set_version(x.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x.get()), 1);
        X509_gmtime_adj(X509_getm_notBefore(x.get()), -60);
        X509_gmtime_adj(X509_getm_notAfter(x.get()), 3600);
        X509_set_pubkey(x.get(), pkey.get());
        X509_NAME* name = X509_get_subject_name(x.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(x.get(), name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x.get(), x.get(), nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair(NID_subject_alt_name, "IP:127.0.0.1"),
                                  std::pair(NID_basic_constraints, "critical,CA:TRUE")}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            X509_add_ext(x.get(), ext, -1);
            X509_EXTENSION_free(ext);
        }
        if (!X509_sign(x.get(), pkey.get(), EVP_sha256())) {
            throw std::runtime_error("cannot sign the certificate");
        }
        auto write = [](const std::filesystem::path& path, auto&& body) {
            std::unique_ptr<FILE, decltype(&fclose)> f(fopen(path.c_str(), "w"), fclose);
            if (!f || !body(f.get())) {
                throw std::runtime_error("cannot write " + path.string());
            }
        };
        write(certificate, [&](FILE* f) { return PEM_write_X509(f, x.get()) == 1; });
        write(key, [&](FILE* f) {
            return PEM_write_PrivateKey(f, pkey.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
        });
    }
};

// A server of either kind on 127.0.0.1 that stops when the test ends.
template <class Server>
class Running {
public:
    template <class... Args>
    explicit Running(Args&&... args) : server(std::forward<Args>(args)...) {
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
    }
    void Start() {
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~Running() {
        server.stop();
        if (thread.joinable()) {
            thread.join();
        }
    }
    Server server;
    int port = 0;
    std::thread thread;
};

// The answer of a transfer, once it has ended (a copy: the job goes with the call).
HttpResponse Finish(HttpJob job) {
    auto end = std::chrono::steady_clock::now() + 10s;
    while (!job.done() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(16ms);
    }
    EXPECT_TRUE(job.done());
    return job.response();
}

TEST(HttpSecure, ARedirectNeverTakesASecureTransferDownToPlainHttp) {
    testing::TempDir dir;
    Certificate certificate(dir.path());
    Running<httplib::Server> plain;
    std::atomic<int> plainHits{0};
    plain.server.Get("/plain", [&](const httplib::Request&, httplib::Response& res) {
        ++plainHits;
        res.set_content("in the clear", "text/plain");
    });
    plain.server.Get("/to-plain", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/plain");
    });
    plain.Start();
    const std::string plainBase = "http://127.0.0.1:" + std::to_string(plain.port);

    Running<httplib::SSLServer> secure(certificate.certificate.c_str(), certificate.key.c_str());
    ASSERT_TRUE(secure.server.is_valid());
    secure.server.Get("/file", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("over tls", "text/plain");
    });
    secure.server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/file");
    });
    secure.server.Get("/down", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(plainBase + "/plain");
    });
    secure.Start();
    const std::string port = std::to_string(secure.port);
    const HttpOptions trusted{.trustedCertificates = certificate.certificate};

    // The server is reached over TLS, and its certificate is checked: only this test trusts it.
    const HttpResponse direct = Finish(http::Get("https://127.0.0.1:" + port + "/file", trusted));
    EXPECT_TRUE(direct.ok()) << direct.error;
    EXPECT_EQ(direct.text(), "over tls");
    const HttpResponse untrusted = Finish(http::Get("https://127.0.0.1:" + port + "/file"));
    EXPECT_FALSE(untrusted.ok());
    EXPECT_FALSE(untrusted.error.empty());

    // From https to https a redirect is followed; from plain http to plain http too.
    const HttpResponse kept = Finish(http::Get("https://127.0.0.1:" + port + "/moved", trusted));
    EXPECT_EQ(kept.text(), "over tls") << kept.error;
    const HttpResponse plainly = Finish(http::Get(plainBase + "/to-plain"));
    EXPECT_EQ(plainly.text(), "in the clear") << plainly.error;
    const int hits = plainHits;

    // From https to plain http it is refused, whatever the case of the scheme; nothing is asked
    // of the plain server and no body is given, also not into a file.
    for (const char* scheme : {"https", "HTTPS", "Https"}) {
        SCOPED_TRACE(scheme);
        const std::string down = std::string(scheme) + "://127.0.0.1:" + port + "/down";
        const HttpResponse r = Finish(http::Get(down, trusted));
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.body.empty());
        const auto file = dir.path() / "down.txt";
        const HttpResponse f = Finish(http::GetToFile(down, file, trusted));
        EXPECT_FALSE(f.ok());
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(plainHits, hits);
}

TEST(HttpSecure, TheSchemeIsReadWithoutRegardToCase) {
    EXPECT_TRUE(http::IsSecureAddress("https://a.example.org/"));
    EXPECT_TRUE(http::IsSecureAddress("HTTPS://a.example.org/"));
    EXPECT_FALSE(http::IsSecureAddress("http://a.example.org/"));
    EXPECT_FALSE(http::IsSecureAddress("https:/a"));
    EXPECT_FALSE(http::IsSecureAddress(""));
}

} // namespace
} // namespace nuppi
