#include "GatheredOutput.h"

#include "errors/Exceptions.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#ifndef _WIN32
#include <sys/uio.h>
#include <unistd.h>
#endif

namespace kolvarin::cli {

namespace {

// Written once this many bytes or texts are kept, and at any wait for more: a call per megabyte
// at most. Waits come every few files, so the texts held back from their pool stay few.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
constexpr std::size_t kBlockTexts = 64;

#ifndef _WIN32
// Writes the pieces whole, however few bytes each call takes; false with errno set on failure.
bool WriteAll(std::vector<iovec>& pieces) {
    iovec* next = pieces.data();
    iovec* const end = next + pieces.size();
    while (next != end) {
        const ssize_t written = ::writev(STDOUT_FILENO, next, static_cast<int>(end - next));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        auto left = static_cast<std::size_t>(written);
        while (next != end && left >= next->iov_len) {
            left -= next->iov_len;
            ++next;
        }
        if (next != end) {
            next->iov_base = static_cast<char*>(next->iov_base) + left;
            next->iov_len -= left;
        }
    }
    return true;
}
#endif

} // namespace

GatheredOutput::GatheredOutput(TextPool& pool) : pool_(pool) {
    // Anything stdio holds goes first.
    std::fflush(stdout);
    kept_.reserve(kBlockTexts);
}

void GatheredOutput::Add(PooledText&& text) {
    if (text.text.empty()) {
        pool_.GiveBack(std::move(text));
        return;
    }
    bytes_ += text.text.size();
    kept_.push_back(std::move(text));
    if (bytes_ >= kBlockBytes || kept_.size() >= kBlockTexts) {
        Flush();
    }
}

void GatheredOutput::Flush() {
    if (kept_.empty()) {
        return;
    }
    const int failure = WriteKept();
    GiveBackKept();
    if (failure != 0) {
        throw EWriteError("standard output", failure);
    }
}

int GatheredOutput::WriteKept() {
#ifndef _WIN32
    std::vector<iovec> pieces;
    pieces.reserve(kept_.size());
    for (PooledText& kept : kept_) {
        pieces.push_back({kept.text.data(), kept.text.size()});
    }
    return WriteAll(pieces) ? 0 : errno;
#else
    for (const PooledText& kept : kept_) {
        if (std::fwrite(kept.text.data(), 1, kept.text.size(), stdout) != kept.text.size()) {
            return errno;
        }
    }
    return std::fflush(stdout) == 0 ? 0 : errno;
#endif
}

void GatheredOutput::GiveBackKept() {
    for (PooledText& kept : kept_) {
        pool_.GiveBack(std::move(kept));
    }
    kept_.clear();
    bytes_ = 0;
}

} // namespace kolvarin::cli
