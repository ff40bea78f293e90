#include "Interruption.h"

#include "textfile/TemporaryNames.h"

#include <signal.h>

#include <array>

namespace kolvarin::cli {

namespace {

constexpr std::array kSignals{SIGINT, SIGHUP, SIGTERM};

volatile sig_atomic_t received = 0;

extern "C" void Received(int signal) {
    received = signal;
    textfile::RemoveTemporaryNamesOn(signal);
}

} // namespace

Interruption::Interruption() {
    received = 0;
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

int Interruption::Signal() noexcept { return received; }

} // namespace kolvarin::cli
