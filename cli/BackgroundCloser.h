#pragma once

#include "StreamRewrite.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace kolvarin::cli {

// Closes the files of finished rewrites on threads of their own. Closing the last descriptor of a
// file whose name was taken frees its blocks, which can wait on the disk (a discard on some file
// systems); the batch goes on meanwhile, and several closes wait on the disk at once. The thread
// that names the new files spends nothing on closing them either. The queue is bounded, so
// descriptors stay few; rewrites come a group at a time, so that handing them over costs little.
//
// Where the close itself frees the blocks (see textfile::FreesBlocksInClose), a disk that discards
// each freed block answers many requests at once about as fast as one: there kFirstThreads close
// from the start, and a close that waited on it starts another thread while files wait, up to
// kMostThreads. Elsewhere one thread closes: the file system frees the blocks later, on threads of
// its own, and more closing threads only met there on its locks (on XFS, 5 % slower).
class BackgroundCloser {
public:
    BackgroundCloser();
    ~BackgroundCloser();
    BackgroundCloser(const BackgroundCloser&) = delete;
    BackgroundCloser& operator=(const BackgroundCloser&) = delete;

    // `slowFreesNeedThreads`: the files are on a file system that frees blocks in the close.
    void Close(std::vector<Rewrite> finished, bool slowFreesNeedThreads);
    // Returns once every file handed over is closed.
    void Wait();

    // Rewrites are taken while fewer than kMostWaiting wait; at most kMostThreads close at once.
    static constexpr std::size_t kMostWaiting = 256;
    static constexpr std::size_t kFirstThreads = 4;
    static constexpr std::size_t kMostThreads = 64;

private:
    void Run();
    void StartThread();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Rewrite> waiting_;
    std::size_t closing_ = 0;
    bool stopping_ = false;
    bool mayGrow_ = false;
    std::vector<std::thread> threads_;
};

} // namespace kolvarin::cli
