#pragma once

#include "FileCollector.h"

#include "check/FindChanges.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kolvarin::cli {

// What reading and checking one file gave: its findings and size, or why it could not be read.
struct Examined {
    check::Changes changes;
    std::int64_t bytes = 0;
    std::exception_ptr failure;
};

// Examines the files of a --check run on the processor's other cores, a few files ahead of the
// one whose findings are printed, so that the output keeps the files' order while reading and
// scanning use every core. At most kAhead files wait to be taken: memory stays small however many
// files there are.
class CheckAhead {
public:
    using Examine = std::function<Examined(const CollectedFile&)>;

    CheckAhead(const std::vector<CollectedFile>& files, Examine examine);
    ~CheckAhead();
    CheckAhead(const CheckAhead&) = delete;
    CheckAhead& operator=(const CheckAhead&) = delete;

    // The file `index`'s result, once it is there; to be taken in order, each once.
    Examined Take(std::size_t index);

private:
    static constexpr std::size_t kAhead = 16;

    void Work();

    const std::vector<CollectedFile>& files_;
    Examine examine_;
    std::vector<std::optional<Examined>> results_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 0;  // the next file a worker takes up
    std::size_t taken_ = 0; // files whose results were taken
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace kolvarin::cli
