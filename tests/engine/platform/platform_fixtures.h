// Shared by the platform tests: a fresh folder per test and a record of what was logged.
#pragma once

#include "engine/core/log.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace nuppi::testing {

// A new empty folder, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nuppi-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Collects the log lines written while it lives.
class LogRecord {
public:
    LogRecord() {
        m_id = log::AddSink([this](LogLevel level, std::string_view text) {
            std::lock_guard lock(m_mutex);
            m_lines.push_back({level, std::string(text)});
        });
    }
    ~LogRecord() { log::RemoveSink(m_id); }
    LogRecord(const LogRecord&) = delete;
    LogRecord& operator=(const LogRecord&) = delete;

    int Count(LogLevel level, std::string_view holding = {}) const {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (const auto& [l, text] : m_lines) {
            n += l == level && text.find(holding) != std::string::npos;
        }
        return n;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<LogLevel, std::string>> m_lines;
    int m_id = 0;
};

} // namespace nuppi::testing
