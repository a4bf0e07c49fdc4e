// What the online tests share: a world of their own on a fresh data folder with the built-in
// resources, an empty settings store, the log lines written, frames that run on real time until
// a condition holds, and a storage server on loopback whose answers a test can change.
#pragma once

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/settings_store.h"
#include "engine/render/render_assets.h"
#include "engine/scene/world.h"
#include "foundation/core/service_container.h"
#include "foundation/foundation_fixture.h"
#include "online/services/online_settings.h"
#include "online/shelf/shelf_records.h"
#include "online/shelf/swipe_gate.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace nuppi::test {

using namespace std::chrono_literals;

class OnlineTest : public ::testing::Test {
protected:
    OnlineTest() {
        log::SetConsole(false);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nuppi-online-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        dataDir = pattern;
        // An outer folder that must stay untouched, whatever a hostile list says.
        files::CreateFolder(dataDir / "data");
        files::WriteText(dataDir / "outside.txt", "keep me");
        m_previousDataDir = files::DataDir();
        files::SetDataDir(dataDir / "data");
        m_previousRoot = Resources::Root();
        Resources::SetRoot(NUPPI_RESOURCES);
        RegisterRenderAssets();
        SettingsStore::Current().DeleteAll();
        ServiceContainer::Clear();
        QBBookshelf::QBBookshelfDeviceDetails::implementation =
            std::make_shared<QBBookshelf::DeviceDetails>();
        Input::Reset();
        world.AddPhase(FramePhase::Input, [](float dt) { Input::BeginFrame(dt); });
        world.AddPhase(FramePhase::Input, [this](float) { NativeBridge::DeliverMessages(world); });
    }
    ~OnlineTest() override {
        OnlineSettings::Override(std::nullopt);
        QBBookshelf::QBBookshelfDeviceDetails::implementation = nullptr;
        ServiceContainer::Clear();
        files::SetDataDir(m_previousDataDir);
        Resources::SetRoot(m_previousRoot);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        log::SetConsole(true);
    }

    std::filesystem::path data() const { return dataDir / "data"; }

    // Runs frames of 1/60 s (sleeping a little, so that transfers and workers move on) until the
    // condition holds; false after the limit.
    bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 15s) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            world.Frame(1.f / 60.f);
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(1.f / 60.f);
        }
    }

    // A move of that length in a gate's direction, in pixels (y upwards).
    static Vec2 Step(QBBookshelf::SwipeGate::GateInstructionType t, float length) {
        using Type = QBBookshelf::SwipeGate::GateInstructionType;
        switch (t) {
        case Type::Left:
            return {-length, 0};
        case Type::Right:
            return {length, 0};
        case Type::Up:
            return {0, length};
        default:
            return {0, -length};
        }
    }
    // Two fingers down, moved together in steps, lifted.
    void Swipe(Vec2 a, Vec2 b, Vec2 move, int steps = 10) {
        Input::FingerDown(1, 1, a);
        Input::FingerDown(1, 2, b);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::FingerMove(1, 1, a + move * (float(i) / steps));
            Input::FingerMove(1, 2, b + move * (float(i) / steps));
            Frames(1);
        }
        Input::FingerUp(1, 1, a + move);
        Input::FingerUp(1, 2, b + move);
        Frames(3);
    }
    void Tap(Vec2 p, long long finger = 9) {
        Input::FingerDown(1, finger, p);
        Frames(1);
        Input::FingerUp(1, finger, p);
        Frames(2);
    }

    std::filesystem::path dataDir;
    World world;
    LogCapture logged;

private:
    std::filesystem::path m_previousDataDir;
    std::string m_previousRoot;
};

// A storage server on 127.0.0.1: files by path with their ETags, and a way to make a path fail
// (a status, a cut body, a stall). It counts the GETs and HEADs it answered, and stops by itself
// after a minute whatever the test does.
class StorageServer {
public:
    struct File {
        std::string body;
        std::string etag;
        int status = 200;
        bool cut = false;   // promise the whole body, send a third, hang up
        bool stall = false; // answer after a long wait
        bool noETag = false;
    };

    StorageServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            File f;
            {
                std::lock_guard lock(m_mutex);
                (req.method == "HEAD" ? heads : req.method == "POST" ? posts : gets)[req.path]++;
                auto it = m_files.find(req.path);
                if (it == m_files.end()) {
                    res.status = 404;
                    res.set_content("missing", "text/plain");
                    return;
                }
                f = it->second;
            }
            if (f.stall) {
                std::this_thread::sleep_for(1500ms);
            }
            res.status = f.status;
            if (!f.noETag) {
                res.set_header("ETag", f.etag);
            }
            if (f.cut) {
                std::string body = f.body;
                res.set_content_provider(body.size(), "application/octet-stream",
                                         [body](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset >= body.size() / 3) {
                                                 return false;
                                             }
                                             sink.write(body.data(), body.size() / 3);
                                             return true;
                                         });
                return;
            }
            res.set_content(f.body, "application/octet-stream");
        };
        m_server.Get(".*", handler);
        m_server.Post(".*", handler);
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        m_watchdog = std::thread([this] {
            std::unique_lock lock(m_stopMutex);
            m_stop.wait_for(lock, 60s, [this] { return m_stopping; });
            m_server.stop();
        });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~StorageServer() {
        {
            std::lock_guard lock(m_stopMutex);
            m_stopping = true;
        }
        m_stop.notify_all();
        m_watchdog.join();
        m_thread.join();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    void Put(const std::string& path, File f) {
        std::lock_guard lock(m_mutex);
        m_files["/" + path] = std::move(f);
    }
    void Put(const std::string& path, const std::string& body, const std::string& etag) {
        Put(path, File{body, etag});
    }
    int Gets(const std::string& path) {
        std::lock_guard lock(m_mutex);
        return gets["/" + path];
    }
    int AllGets() {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (auto& [p, c] : gets) {
            n += c;
        }
        return n;
    }
    // Points the game's settings at this server.
    void Use() const {
        OnlineSettings s;
        s.storageBase = Base();
        s.transferTimeoutSeconds = 1;
        OnlineSettings::Override(s);
    }

    int AllPosts() {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (auto& [p, c] : posts) {
            n += c;
        }
        return n;
    }

    std::map<std::string, int> gets, heads, posts;

private:
    std::mutex m_mutex;
    std::map<std::string, File> m_files;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_stopMutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    std::thread m_watchdog;
};

} // namespace nuppi::test
