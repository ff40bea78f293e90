#pragma once

#include "textfile/NamedFile.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kolvarin::cli {

// Closes replaced originals on a thread of its own. Closing the last descriptor of a file whose
// name was taken frees its blocks, which can wait on the disk (a discard on some file systems);
// the batch goes on meanwhile, and several closes wait on the disk at once. The queue is bounded,
// so descriptors stay few; files come a group at a time, so that handing them over costs little.
class BackgroundCloser {
public:
    BackgroundCloser();
    ~BackgroundCloser();
    BackgroundCloser(const BackgroundCloser&) = delete;
    BackgroundCloser& operator=(const BackgroundCloser&) = delete;

    void Close(std::vector<std::unique_ptr<textfile::NamedFile>> files);
    // Returns once every file handed over is closed.
    void Wait();

private:
    void Run();

    static constexpr std::size_t kMostWaiting = 256;
    static constexpr int kThreads = 4;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<textfile::NamedFile>> waiting_;
    std::size_t closing_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace kolvarin::cli
