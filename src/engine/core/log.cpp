/*
 * Sends each log line to standard error and to every registered sink, and counts the error lines.
 * All functions share one State, created on first use, so logging already works during static
 * initialisation. The mutex guards the sinks and the console switch, while the error count is
 * atomic and read without it.
 */
#include "engine/core/log.h"

#include <atomic>
#include <map>
#include <mutex>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace nuppi::log {
namespace {

struct State {
    std::mutex mutex;
    std::map<int, Sink> sinks;
    int nextId = 1;
    bool console = true;
    std::atomic<int> errors{0};
    std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("nuppi");
        l->set_pattern("%^%L%$ %v");
        return l;
    }();
};

State& state() {
    static State s;
    return s;
}

} // namespace

void Write(LogLevel level, std::string_view text) {
    State& s = state();
    if (level == LogLevel::Error) {
        ++s.errors;
    }
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Sinks are copied under the lock and called after it is released, so a sink may add or
        // remove sinks without deadlocking on this non-recursive mutex.
        sinks = s.sinks;
        if (s.console) {
            switch (level) {
            case LogLevel::Info:
                // Passed as an argument, so braces in the text are not read as format fields.
                s.logger->info("{}", text);
                break;
            case LogLevel::Warning:
                s.logger->warn("{}", text);
                break;
            case LogLevel::Error:
                s.logger->error("{}", text);
                break;
            }
        }
    }
    for (auto& [id, sink] : sinks) {
        sink(level, text);
    }
}

void Exception(std::string_view where, const std::exception& e) {
    Write(LogLevel::Error, fmt::format("Exception in {}: {}", where, e.what()));
}

int AddSink(Sink sink) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks[s.nextId] = std::move(sink);
    // Ids start at 1 and are not reused after removal.
    return s.nextId++;
}

void RemoveSink(int id) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void SetConsole(bool on) {
    std::lock_guard lock(state().mutex);
    state().console = on;
}

int ErrorCount() {
    return state().errors;
}

} // namespace nuppi::log
