#pragma once

#include "Text.h"

#include <cstdint>

namespace kolvarin {

// The size of a text as every figure counts it: its characters up to the first NUL, plus one for
// the terminator. The empty text measures 1, so a measure is never zero.
std::int64_t MeasureSize(const Text& text);

} // namespace kolvarin
