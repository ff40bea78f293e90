#include "TemporaryNames.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>

namespace kolvarin::textfile {

namespace {

constexpr std::size_t kNameLength = 16;
constexpr std::size_t kSlots = 1024;

// A slot is written by one thread while it is Claimed and read by the signal handler only while
// it is Live, so the handler never sees half a name.
enum SlotState : int { kFree, kClaimed, kLive };

struct Slot {
    std::atomic<int> state{kFree};
    int folder = -1;
    char name[kNameLength + 1] = {};
};

std::array<Slot, kSlots> slots;

constexpr std::array kCaughtSignals{SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,
                                    SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2};

extern "C" void RemoveTemporaryNames(int signal) {
    for (Slot& slot : slots) {
        if (slot.state.load(std::memory_order_acquire) == kLive) {
            ::unlinkat(slot.folder, slot.name, 0);
        }
    }
    // The handler was reset on entry: the signal now does what it would have done.
    ::raise(signal);
}

// Only signals that would end the process are caught, and only where nobody else handles them.
void CatchSignals() {
    for (const int signal : kCaughtSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO) != 0) {
            continue;
        }
        RemoveTemporaryNamesOn(signal);
    }
}

} // namespace

void RemoveTemporaryNamesOn(int signal) noexcept {
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryNames;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

std::string NewTemporaryName() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}() ^
                                        static_cast<std::uint64_t>(::getpid())};
    std::string name = ".kolvarin-";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    while (name.size() < kNameLength) {
        name += kLetters[pick(random)];
    }
    return name;
}

// Naming a file by its descriptor needs CAP_DAC_READ_SEARCH (root has it); without it the kernel
// says ENOENT, and the file is named through /proc instead, which costs a path walk through
// /proc on every file. Which of the two works is learnt once.
int LinkByDescriptor(int file, int folder, const std::string& name) {
    static std::atomic<bool> byEmptyPath{true};
    if (byEmptyPath.load(std::memory_order_relaxed)) {
        if (::linkat(file, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) {
            return 0;
        }
        if (errno != ENOENT) {
            return -1;
        }
        byEmptyPath.store(false, std::memory_order_relaxed);
    }
    const std::string self = "/proc/self/fd/" + std::to_string(file);
    return ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW);
}

int LinkUnderTemporaryName(int file, int folder, std::string& name,
                           std::unique_ptr<TemporaryNameGuard>& guard) {
    for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
        name = NewTemporaryName();
        guard = std::make_unique<TemporaryNameGuard>(folder, name);
        if (LinkByDescriptor(file, folder, name) == 0) {
            return 0;
        }
        const int cause = errno;
        guard.reset();
        if (cause != EEXIST) {
            return cause;
        }
    }
    return EEXIST;
}

int LinkUnderName(int file, int folder, const std::string& name) {
    std::string temporary;
    std::unique_ptr<TemporaryNameGuard> guard;
    if (const int cause = LinkUnderTemporaryName(file, folder, temporary, guard); cause != 0) {
        return cause;
    }
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        const int cause = errno;
        ::unlinkat(folder, temporary.c_str(), 0);
        return cause;
    }
    return 0;
}

TemporaryNameGuard::TemporaryNameGuard(int folder, const std::string& name) noexcept {
    static std::once_flag caught;
    std::call_once(caught, CatchSignals);
    if (name.size() > kNameLength) {
        return;
    }
    for (std::size_t i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (slots[i].state.compare_exchange_strong(expected, kClaimed)) {
            slots[i].folder = folder;
            std::memcpy(slots[i].name, name.c_str(), name.size() + 1);
            slots[i].state.store(kLive, std::memory_order_release);
            slot_ = static_cast<int>(i);
            return;
        }
    }
}

TemporaryNameGuard::~TemporaryNameGuard() {
    if (slot_ >= 0) {
        slots[static_cast<std::size_t>(slot_)].state.store(kFree, std::memory_order_release);
    }
}

} // namespace kolvarin::textfile
