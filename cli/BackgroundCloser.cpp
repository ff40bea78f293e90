#include "BackgroundCloser.h"

namespace kolvarin::cli {

BackgroundCloser::BackgroundCloser() : thread_([this] { Run(); }) {}

BackgroundCloser::~BackgroundCloser() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundCloser::Close(std::unique_ptr<textfile::NamedFile> file) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kMostWaiting; });
    waiting_.push_back(std::move(file));
    lock.unlock();
    changed_.notify_all();
}

void BackgroundCloser::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) {
            return;
        }
        std::unique_ptr<textfile::NamedFile> file = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        changed_.notify_all();
        file.reset();
        lock.lock();
    }
}

} // namespace kolvarin::cli
