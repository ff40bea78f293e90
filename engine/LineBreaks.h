#pragma once

#include "Text.h"

#include <cstddef>
#include <cstdint>

namespace kolvarin {

// Writes every line break as CR LF: a CR LF pair stays, and any other CR or LF becomes CR LF
// (so LF CR is two line breaks). Every other byte passes unchanged.
Text NormalizeLineBreaks(const Text& text);

// How many bytes the rule adds to `in[0, size)`: one for every CR or LF that is not part of a
// CR LF pair. Counted with vectors, beside the filter (StripBytes.cpp).
std::int64_t LineBreakGrowth(const char* in, std::size_t size);

} // namespace kolvarin
