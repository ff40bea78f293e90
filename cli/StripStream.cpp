#include "StripStream.h"

#include "Interruption.h"

#include "errors/Exceptions.h"

#include <cstring>

namespace kolvarin::cli {

StreamBuffer::StreamBuffer() : bytes_(kBlock + ContentFilter::kCarried) {}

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
    char* const data = buffer.Data();
    std::int64_t written = 0;
    std::size_t held = 0;
    for (bool atEnd = false; !atEnd;) {
        if (Interruption::Signal() != 0) {
            throw EAbort();
        }
        const std::size_t got = read(data + held, StreamBuffer::kBlock, atEnd);
        if (std::memchr(data + held, '\0', got) != nullptr) {
            RefuseNul(path, written);
        }
        if (measure != nullptr) {
            measure->Add(data + held, got);
        }
        const std::size_t size = held + got;
        std::size_t decided = 0;
        const std::string_view kept = content.Apply(data, size, atEnd, decided);
        write(kept);
        written += static_cast<std::int64_t>(kept.size());
        held = size - decided;
        std::memmove(data, data + decided, held);
    }
    return written;
}

} // namespace kolvarin::cli
