#include "Interruption.h"

#include "textfile/TemporaryNames.h"

#include <signal.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace kolvarin::cli {

namespace {

constexpr std::array kSignals{SIGINT, SIGHUP, SIGTERM};

// Read by the threads that prepare files too, so an atomic rather than a volatile sig_atomic_t;
// lock-free, so that the handler may set it.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void Received(int signal) {
    const int interrupted = errno; // the interrupted code may be about to read it
    received.store(signal, std::memory_order_relaxed);
    textfile::RemoveTemporaryNamesOn(signal);
    errno = interrupted;
}

} // namespace

Interruption::Interruption() {
    received.store(0, std::memory_order_relaxed);
    for (const int signal : kSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
            continue; // nohup and the like: ignored it stays
        }
        struct sigaction action {};
        action.sa_handler = Received;
        // Restarted, so that no read or write of the file in hand fails for it.
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

Interruption::~Interruption() {
    for (const int signal : kSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == Received) {
            ::signal(signal, SIG_DFL);
        }
    }
}

int Interruption::Signal() noexcept { return received.load(std::memory_order_relaxed); }

} // namespace kolvarin::cli
