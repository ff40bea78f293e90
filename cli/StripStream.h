#pragma once

#include "ContentFilter.h"

#include "engine/MeasureSize.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvarin::cli {

// A fixed buffer that every stream of a run passes through, so that memory does not grow with
// the size of a file or of standard input. One small buffer stays in the cache: holding a whole
// input would cost a page fault for every page of it, more than the stripping itself.
class StreamBuffer {
public:
    StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Where each block is read: at the start of a cache line, after room for the bytes carried
    // from the block before. The kernel copies from its page-aligned cache into a buffer aligned
    // to a cache line several times as fast as into one a few bytes off.
    char* Block() { return block_; }
    static constexpr std::size_t kBlock = std::size_t{256} << 10;
    static constexpr std::size_t kRoomBefore = 64;

private:
    std::vector<char> bytes_;
    char* block_;
};

// Fills `into` with up to `room` bytes; fewer only with the last block, which sets `atEnd`.
using BlockReader = std::function<std::size_t(char* into, std::size_t room, bool& atEnd)>;
// Takes what is kept of a block. It is called for every block, an empty one too, and only once
// the block is known to be text.
using BlockWriter = std::function<void(std::string_view kept)>;

// Streams the blocks of `read` through `content` into `write` and returns the bytes written.
// A few bytes at a block's end may wait for the next block, in case what they are depends on it.
// `measure`, where given, counts the size before the way the window measures it.
// Throws ENotTextError at the first block with a NUL byte, none of which is written (about
// `path`; with no path, about standard input, saying how far the output came), EAbort when the
// run is interrupted, and what `read` and `write` throw.
std::int64_t StripStream(const std::string& path, ContentFilter& content, StreamBuffer& buffer,
                         const BlockReader& read, const BlockWriter& write,
                         PieceMeasure* measure = nullptr);

} // namespace kolvarin::cli
