#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace kolvarin::textfile {

// Lets a group take its names while no new file is being made. On XFS and Btrfs the two take the
// same lock (XFS: the header of the folder's allocation group, which lists the inodes without a
// name; Btrfs: the root of the subvolume's tree), and each hand-over of that lock between them
// wakes a sleeping thread. That cost more than doing both at once gained: 10,000 small files took
// 5 % longer on XFS and 14 % on Btrfs. Work that makes new files passes through the gate; a group
// keeps it closed while it takes its names, the shortest of its steps (not while it waits for its
// flush). The gate closes ahead of any work still waiting for it, so that a steady stream of work
// never keeps the names waiting; and the names wait for the work inside only so long, so that a
// large file being stripped does not keep them, and the other cores, waiting with it.
class NamesGate {
public:
    static constexpr std::chrono::milliseconds kLongestWait{2};

    explicit NamesGate(std::chrono::milliseconds longestWait = kLongestWait)
        : longestWait_(longestWait) {}
    NamesGate(const NamesGate&) = delete;
    NamesGate& operator=(const NamesGate&) = delete;

    // Held by a piece of work that may make new files, for as long as it runs.
    class Pass {
    public:
        explicit Pass(NamesGate& gate);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        NamesGate& gate_;
    };

    // Held while names are taken, once the work that was through the gate is done, or has taken
    // longer than the longest wait.
    class Closed {
    public:
        explicit Closed(NamesGate* gate); // no gate: nothing to close
        ~Closed();
        Closed(const Closed&) = delete;
        Closed& operator=(const Closed&) = delete;

    private:
        NamesGate* gate_;
    };

private:
    std::chrono::milliseconds longestWait_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool closed_ = false;
    std::size_t inside_ = 0;
};

} // namespace kolvarin::textfile
