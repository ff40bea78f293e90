/*
 * Pumps a stream through the filter in one fixed buffer. The filter may leave the last bytes of a
 * block undecided; these move to just before the place where the next block is read, so that it
 * sees both as one run of bytes.
 */
#include "StripStream.h"

#include "Interruption.h"

#include "errors/Exceptions.h"

#include <cstdint>
#include <cstring>

namespace kolvarin::cli {

static_assert(ContentFilter::kCarried <= StreamBuffer::kRoomBefore);

StreamBuffer::StreamBuffer() : bytes_(kRoomBefore + kBlock + kRoomBefore) {
    const auto start = reinterpret_cast<std::uintptr_t>(bytes_.data()) + kRoomBefore;
    // Steps up to the next multiple of 64: an address 16 past one skips 48 bytes, an aligned one
    // none. The extra room at the end of `bytes_` covers the skip.
    block_ = bytes_.data() + kRoomBefore + (kRoomBefore - start % kRoomBefore) % kRoomBefore;
}

namespace {

[[noreturn]] void RefuseNul(const std::string& path, std::int64_t written) {
    if (!path.empty()) {
        throw ENotTextError(path);
    }
    throw ENotTextError({}, written == 0 ? "nothing was written"
                                         : "the output stops before the block that holds the "
                                           "first one");
}

} // namespace

std::int64_t StripStream(const std::string& path, ContentFilter& content, StreamBuffer& buffer,
                         const BlockReader& read, const BlockWriter& write, PieceMeasure* measure) {
    char* const block = buffer.Block();
    std::int64_t written = 0;
    std::size_t held = 0; // undecided bytes of the block before, just before `block`
    for (bool atEnd = false; !atEnd;) {
        if (Interruption::Signal() != 0) {
            throw EAbort();
        }
        const std::size_t got = read(block, StreamBuffer::kBlock, atEnd);
        // Only the new bytes need the search, as the held ones passed it with their own block.
        if (std::memchr(block, '\0', got) != nullptr) {
            RefuseNul(path, written);
        }
        if (measure != nullptr) {
            measure->Add(block, got);
        }
        char* const start = block - held;
        const std::size_t size = held + got;
        std::size_t decided = 0;
        const std::string_view kept = content.Apply(start, size, atEnd, decided);
        write(kept);
        written += static_cast<std::int64_t>(kept.size());
        held = size - decided;
        // With 262144 bytes at hand and 262141 decided, the last 3 land at block - 3.
        std::memmove(block - held, start + decided, held);
    }
    return written;
}

} // namespace kolvarin::cli
