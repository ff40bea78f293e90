#include "StreamRewrite.h"

#include "Interruption.h"

#include "engine/MeasureSize.h"
#include "errors/FailureMessage.h"

#include <algorithm>
#include <cstring>

namespace kolvarin::cli {

namespace {

constexpr std::size_t kCarried = ContentFilter::kCarried;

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

void Stream(Rewrite& rewrite, bool dryRun, StreamBuffer& buffer, Filter filter, bool noteMeaning) {
    textfile::NamedFile& file = *rewrite.original;
    char* const data = buffer.Data();
    PieceMeasure before;
    std::int64_t after = 0;
    std::int64_t left = file.Size();
    std::size_t held = 0;
    ContentFilter content(filter, file.Path(), noteMeaning);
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
        std::size_t decided = 0;
        const std::string_view kept = content.Apply(data, size, atEnd, decided);
        if (rewrite.replacement) {
            rewrite.replacement->Write(kept.data(), kept.size());
        }
        after += static_cast<std::int64_t>(kept.size());
        held = size - decided;
        std::memmove(data, data + decided, held);
    }
    rewrite.result.meaningChanged = content.MeaningChanged();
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

void StripIntoReplacement(Rewrite& rewrite, bool dryRun, StreamBuffer& buffer, Filter filter,
                          bool noteMeaning) {
    try {
        Stream(rewrite, dryRun, buffer, filter, noteMeaning);
        if (rewrite.replacement) {
            rewrite.written = rewrite.replacement->Seal(textfile::Replacement::Flush::WithGroup);
        }
    } catch (...) {
        rewrite.replacement.reset();
        rewrite.failure = FailureMessage(std::current_exception(), rewrite.result.path);
    }
}

} // namespace kolvarin::cli
