#include "BackgroundCloser.h"

#include <chrono>
#include <optional>
#include <system_error>

namespace kolvarin::cli {

namespace {

// Longer than closing a file takes when nothing is freed on the disk, or freed later.
constexpr std::chrono::microseconds kWaitedOnDisk{200};

} // namespace

BackgroundCloser::BackgroundCloser() { StartThread(); }

// With the lock held, or before any thread runs. Only the first thread is needed: where no other
// can be started, the threads there are close the rest.
void BackgroundCloser::StartThread() {
    try {
        threads_.emplace_back([this] { Run(); });
    } catch (const std::system_error&) {
        if (threads_.empty()) {
            throw;
        }
    }
}

BackgroundCloser::~BackgroundCloser() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void BackgroundCloser::Close(std::vector<Rewrite> finished, bool slowFreesNeedThreads) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kMostWaiting; });
    mayGrow_ = slowFreesNeedThreads;
    for (std::size_t started = threads_.size(); mayGrow_ && started < kFirstThreads; ++started) {
        StartThread();
    }
    for (Rewrite& rewrite : finished) {
        waiting_.push_back(std::move(rewrite));
    }
    lock.unlock();
    changed_.notify_all();
}

void BackgroundCloser::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.empty() && closing_ == 0; });
}

void BackgroundCloser::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) {
            return;
        }
        std::optional<Rewrite> rewrite(std::move(waiting_.front()));
        waiting_.pop_front();
        ++closing_;
        const bool roomMade = waiting_.size() + 1 == kMostWaiting;
        lock.unlock();
        if (roomMade) {
            changed_.notify_all();
        }
        const auto start = std::chrono::steady_clock::now();
        rewrite.reset(); // the new file first, then the original
        const bool waited = std::chrono::steady_clock::now() - start >= kWaitedOnDisk;
        lock.lock();
        if (waited && mayGrow_ && !waiting_.empty() && !stopping_ &&
            threads_.size() < kMostThreads) {
            StartThread();
        }
        if (--closing_ == 0 && waiting_.empty()) {
            changed_.notify_all();
        }
    }
}

} // namespace kolvarin::cli
