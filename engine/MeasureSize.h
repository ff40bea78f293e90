#pragma once

#include "Text.h"

#include <cstddef>
#include <cstdint>

namespace kolvarin {

// The size of a text as every figure counts it: its characters up to the first NUL, plus one for
// the terminator. The empty text measures 1, so a measure is never zero.
std::int64_t MeasureSize(const Text& text);

// The size measure of `text` with its line breaks made CR LF, counted from the bytes as they are,
// so that a file is measured without a second, rewritten copy of it. For a text whose breaks are
// CR LF already it equals MeasureSize.
std::int64_t MeasureSizeAfterLineBreaks(const Text& text);

// MeasureSizeAfterLineBreaks of a text that arrives in pieces, for a file streamed through a
// small buffer: a CR at the end of one piece and an LF at the start of the next are one break.
// The pieces hold no NUL (files with one are refused before they are measured).
class PieceMeasure {
public:
    void Add(const char* piece, std::size_t size);
    std::int64_t Total() const { return bytes_ + growth_ + 1; }

private:
    std::int64_t bytes_ = 0;
    std::int64_t growth_ = 0;
    bool endsInCr_ = false;
};

} // namespace kolvarin
