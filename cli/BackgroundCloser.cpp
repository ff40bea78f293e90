#include "BackgroundCloser.h"

#include <optional>

namespace kolvarin::cli {

BackgroundCloser::BackgroundCloser() {
    for (std::size_t i = 0; i < kThreads; ++i) {
        threads_.emplace_back([this] { Run(); });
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

void BackgroundCloser::Close(std::vector<Rewrite> finished) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kMostWaiting; });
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
        rewrite.reset(); // the new file first, then the original
        lock.lock();
        if (--closing_ == 0 && waiting_.empty()) {
            changed_.notify_all();
        }
    }
}

} // namespace kolvarin::cli
