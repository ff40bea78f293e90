#include "StreamRewrite.h"

#include "Interruption.h"

#include "engine/MeasureSize.h"
#include "engine/StripBytes.h"
#include "errors/FailureMessage.h"

#include <algorithm>
#include <cstring>

namespace kolvarin::cli {

namespace {

// Up to three bytes at a block's end wait for the next block, in case a marker begins there.
constexpr std::size_t kCarried = 3;

std::size_t ReadBlock(textfile::NamedFile& file, char* into, std::size_t wanted) {
    std::size_t got = 0;
    while (got < wanted) {
        const std::size_t more = file.ReadSome(into + got, wanted - got);
        if (more == 0) {
            throw EReadError(file.Path(), "The file became shorter while it was read");
        }
        got += more;
    }
    return got;
}

void Stream(Rewrite& rewrite, bool dryRun, StreamBuffer& buffer) {
    textfile::NamedFile& file = *rewrite.original;
    char* const data = buffer.Data();
    PieceMeasure before;
    std::int64_t after = 0;
    std::int64_t left = file.Size();
    std::size_t held = 0;
    StripState state;
    for (bool atEnd = false; !atEnd;) {
        if (Interruption::Signal() != 0) {
            throw EAbort();
        }
        const auto wanted = static_cast<std::size_t>(
            std::min<std::int64_t>(left, static_cast<std::int64_t>(StreamBuffer::kBlock)));
        const std::size_t got = ReadBlock(file, data + held, wanted);
        left -= static_cast<std::int64_t>(got);
        atEnd = left == 0;
        if (std::memchr(data + held, '\0', got) != nullptr) {
            throw ENotTextError(file.Path());
        }
        // Created once the first block is known to be text, so that a refused file is refused
        // before anything is made beside it.
        if (!dryRun && !rewrite.replacement) {
            rewrite.replacement.emplace(file);
        }
        before.Add(data + held, got);
        const std::size_t size = held + got;
        const StripProgress done =
            StripBytes(data, size, data, state, atEnd ? Piece::Last : Piece::More);
        if (rewrite.replacement) {
            rewrite.replacement->Write(data, done.written);
        }
        after += static_cast<std::int64_t>(done.written);
        held = size - done.read;
        std::memmove(data, data + done.read, held);
    }
    rewrite.result.sizeBefore = before.Total();
    rewrite.result.sizeAfter = after + 1;
    rewrite.result.bytesBefore = file.Size();
    rewrite.result.bytesAfter = after;
}

} // namespace

StreamBuffer::StreamBuffer() : bytes_(kBlock + kCarried) {}

Rewrite OpenForRewrite(const CollectedFile& file) {
    Rewrite rewrite;
    rewrite.result.path = file.path;
    try {
        rewrite.original = std::make_unique<textfile::NamedFile>(OpenCollected(file));
    } catch (...) {
        rewrite.failure = FailureMessage(std::current_exception(), file.path);
    }
    return rewrite;
}

void StripIntoReplacement(Rewrite& rewrite, bool dryRun, StreamBuffer& buffer) {
    try {
        Stream(rewrite, dryRun, buffer);
        if (rewrite.replacement) {
            rewrite.written = rewrite.replacement->KeepAttributes();
        }
    } catch (...) {
        rewrite.replacement.reset();
        rewrite.failure = FailureMessage(std::current_exception(), rewrite.result.path);
    }
}

} // namespace kolvarin::cli
