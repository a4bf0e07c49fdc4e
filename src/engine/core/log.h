// The game's log: three levels plus caught exceptions, formatted with fmt.
// Sinks can be added (the play driver and the tests watch for errors).
#pragma once

#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>

namespace nuppi {

enum class LogLevel { Info, Warning, Error };

namespace log {

void Write(LogLevel level, std::string_view text);

template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}
// A caught exception: logged at error level with where it was caught.
void Exception(std::string_view where, const std::exception& e);

using Sink = std::function<void(LogLevel, std::string_view)>;
// Adds a sink; returns an id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);
// Whether lines also go to standard error (on by default).
void SetConsole(bool on);
// Lines at error level (exceptions included) written since start-up.
int ErrorCount();

} // namespace log
} // namespace nuppi
