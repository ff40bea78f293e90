/*
 * Worker threads claim file indexes in rising order and put each result in the slot of its file,
 * while the caller takes the slots in the same order and so moves the workers' window on. One
 * mutex guards the counters and slots; one condition variable serves both sides, hence notify_all.
 */
#include "CheckAhead.h"

#include <algorithm>
#include <utility>

namespace kolvarin::cli {

CheckAhead::CheckAhead(const std::vector<CollectedFile>& files, Examine examine)
    : files_(files), examine_(std::move(examine)), results_(files.size()) {
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t count = std::min({cores, files.size(), std::size_t{8}});
    for (std::size_t i = 0; i < count; ++i) {
        workers_.emplace_back([this] { Work(); });
    }
}

CheckAhead::~CheckAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void CheckAhead::Work() {
    for (;;) {
        std::size_t index = 0;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] {
                // With nothing taken yet, files 0 to 15 may be claimed; file 16 waits until
                // Take(0) sets taken_ to 1.
                return stopping_ || next_ >= files_.size() || next_ < taken_ + kAhead;
            });
            if (stopping_ || next_ >= files_.size()) {
                return;
            }
            index = next_++;
        }
        Examined examined;
        try {
            examined = examine_(files_[index]);
        } catch (...) {
            // An exception leaving the thread would end the program, so it travels in the result,
            // and the slot is still filled for Take.
            examined.failure = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            results_[index] = std::move(examined);
        }
        changed_.notify_all();
    }
}

Examined CheckAhead::Take(std::size_t index) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return results_[index].has_value(); });
    Examined examined = std::move(*results_[index]);
    results_[index].reset();
    taken_ = index + 1;
    lock.unlock();
    changed_.notify_all();
    return examined;
}

} // namespace kolvarin::cli
