#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace kolvarin::cli {

// Does the work for items 0 .. count-1 on the processor's cores, a bounded number of items ahead
// of the one the caller takes, so that the caller sees the results in order while the work uses
// every core. At most `ahead` results wait to be taken, so memory and descriptors stay bounded
// however many items there are. Results never taken (the caller stopped early) are destroyed
// with the object, once the work in progress is done.
template <typename Result> class InOrderAhead {
public:
    using Work = std::function<Result(std::size_t index)>;

    InOrderAhead(std::size_t count, std::size_t ahead, Work work)
        : work_(std::move(work)), count_(count), ahead_(std::max<std::size_t>(ahead, 1)),
          batch_(std::clamp<std::size_t>(ahead_ / 2, 1, 8)), waiting_(std::min(count, ahead_)) {
        const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
        const std::size_t workers = std::min({cores, count, std::size_t{8}});
        for (std::size_t i = 0; i < workers; ++i) {
            workers_.emplace_back([this] { Run(); });
        }
    }

    ~InOrderAhead() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        room_.notify_all();
        for (std::thread& worker : workers_) {
            worker.join();
        }
    }

    InOrderAhead(const InOrderAhead&) = delete;
    InOrderAhead& operator=(const InOrderAhead&) = delete;

    // Item `index`'s result, once it is there (after a wait, once a run of results from it is);
    // to be taken in order, each once. Rethrows what its work threw.
    Result Take(std::size_t index) {
        std::unique_lock lock(mutex_);
        std::optional<Outcome>& slot = waiting_[index % ahead_];
        if (!slot.has_value()) {
            ready_.wait(lock, [&] { return RunReady(index); });
        }
        Outcome outcome = std::move(*slot);
        slot.reset();
        taken_ = index + 1;
        lock.unlock();
        room_.notify_all();
        if (outcome.failure) {
            std::rethrow_exception(outcome.failure);
        }
        return std::move(*outcome.result);
    }

    // Whether item `index`'s result is there, so that Take(index) returns without a wait.
    bool Ready(std::size_t index) {
        const std::lock_guard lock(mutex_);
        return waiting_[index % ahead_].has_value();
    }

private:
    struct Outcome {
        std::optional<Result> result;
        std::exception_ptr failure;
    };

    void Run() {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(mutex_);
                room_.wait(lock, [this] {
                    return stopping_ || next_ >= count_ || next_ < taken_ + ahead_;
                });
                if (stopping_ || next_ >= count_) {
                    return;
                }
                index = next_++;
            }
            Outcome outcome;
            try {
                outcome.result.emplace(work_(index));
            } catch (...) {
                outcome.failure = std::current_exception();
            }
            bool awaited = false;
            {
                const std::lock_guard lock(mutex_);
                waiting_[index % ahead_].emplace(std::move(outcome));
                awaited = RunReady(taken_);
            }
            if (awaited) {
                ready_.notify_one();
            }
        }
    }

    // Under the lock: whether the caller, once it has had to wait for item `index`, may go on: a
    // run of results from it is ready. Waking it for each item cost a switch of threads per item,
    // often longer than the item's work.
    bool RunReady(std::size_t index) const {
        const std::size_t wanted = std::min(batch_, count_ - index);
        for (std::size_t i = 0; i < wanted; ++i) {
            if (!waiting_[(index + i) % ahead_].has_value()) {
                return false;
            }
        }
        return true;
    }

    Work work_;
    std::size_t count_;
    std::size_t ahead_;
    std::size_t batch_;                           // results the caller waits for at once
    std::vector<std::optional<Outcome>> waiting_; // item i's result in slot i % ahead_
    std::mutex mutex_;
    std::condition_variable ready_; // the caller waits for a run from the item it takes next
    std::condition_variable room_;  // workers wait for room ahead, or for the end
    std::size_t next_ = 0;          // the next item a worker takes up
    std::size_t taken_ = 0;         // items whose results were taken
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace kolvarin::cli
