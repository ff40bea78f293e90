/*
 * Takes one file of a batch from opening to a sealed replacement. OpenForRewrite fills `original`,
 * and only a Rewrite that has it may go on to StripIntoReplacement, since Stream dereferences it
 * unchecked. Both catch what is thrown and leave what there is to report in `failure`, so that one
 * bad file need not stop the batch.
 */
#include "StreamRewrite.h"

#include "StripStream.h"

#include "errors/FailureMessage.h"

#include <algorithm>

namespace kolvarin::cli {

namespace {

void Stream(Rewrite& rewrite, bool dryRun, StreamBuffer& buffer, Filter filter, bool noteMeaning) {
    textfile::NamedFile& file = *rewrite.original;
    std::int64_t left = file.Size();
    // The size is taken once and counted down: 600 KiB comes as blocks of 256, 256 and 88 KiB, and
    // an empty file as one block of 0 bytes that already sets `atEnd`.
    const BlockReader read = [&file, &left](char* into, std::size_t room, bool& atEnd) {
        const auto wanted =
            static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(room)));
        file.ReadFully(into, wanted);
        left -= static_cast<std::int64_t>(wanted);
        atEnd = left == 0;
        return wanted;
    };
    const BlockWriter write = [&rewrite, dryRun, &file](std::string_view kept) {
        // Made once the first block is known to be text, so that a refused file is refused
        // before anything is made beside it.
        if (!dryRun && !rewrite.replacement) {
            rewrite.replacement.emplace(file);
        }
        if (rewrite.replacement) {
            rewrite.replacement->Write(kept.data(), kept.size());
        }
    };
    ContentFilter content(filter, file.Path(), noteMeaning);
    PieceMeasure before;
    const std::int64_t after = StripStream(file.Path(), content, buffer, read, write, &before);
    rewrite.result.meaningChanged = content.MeaningChanged();
    rewrite.result.sizeBefore = before.Total();
    // One more than the bytes, so an empty result measures 1 while `bytesAfter` is 0.
    rewrite.result.sizeAfter = after + 1;
    rewrite.result.bytesBefore = file.Size();
    rewrite.result.bytesAfter = after;
}

} // namespace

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
        // Covers a failed Seal too, so that a replacement is never left beside a failure.
        rewrite.replacement.reset();
        rewrite.failure = FailureMessage(std::current_exception(), rewrite.result.path);
    }
}

} // namespace kolvarin::cli
