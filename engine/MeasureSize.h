#pragma once

#include "Text.h"

#include <cstdint>

namespace kolvarin {

// The size of a text as every figure counts it: its characters up to the first NUL, plus one for
// the terminator. The empty text measures 1, so a measure is never zero.
std::int64_t MeasureSize(const Text& text);

// The size measure of `text` with its line breaks made CR LF, counted from the bytes as they are,
// so that a file is measured without a second, rewritten copy of it. For a text whose breaks are
// CR LF already it equals MeasureSize.
std::int64_t MeasureSizeAfterLineBreaks(const Text& text);

} // namespace kolvarin
