#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace kolvarin::cli {

// A status line on standard error, redrawn in place, for a run that takes more than a moment:
// files done of the total, bytes per second, the time left and the file in hand, fitted to the
// terminal's width. Silent unless standard error is a terminal and there is more than one file.
// Whoever prints anything else first calls Clear(), so that the line never mixes with it and is
// never left behind.
class Progress {
public:
    explicit Progress(long long total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // `done` files (of `bytes` bytes) are finished; `current` is the one in hand.
    void Show(long long done, std::int64_t bytes, const std::string& current);
    void Clear();

private:
    using Clock = std::chrono::steady_clock;

    std::string Line(long long done, std::int64_t bytes, const std::string& current) const;

    long long total_;
    bool enabled_;
    bool shown_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point drawn_{};
};

} // namespace kolvarin::cli
