#include "engine/platform/termination.h"

#include <atomic>
#include <csignal>

namespace nuppi {
namespace {

// Lock-free, so that touching it from a signal handler is allowed.
std::atomic<bool> g_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnTerminationSignal(int) {
    g_requested.store(true, std::memory_order_relaxed);
}

} // namespace

void InstallTerminationHandler() {
    struct sigaction action{};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Restart interrupted system calls: the game's file and network code need not expect EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool TerminationRequested() {
    return g_requested.load(std::memory_order_relaxed);
}

void RequestTermination() {
    g_requested.store(true, std::memory_order_relaxed);
}

} // namespace nuppi
