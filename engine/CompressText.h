#pragma once

#include "Text.h"

namespace kolvarin {

// Strips one text in a single left-to-right pass: markup comments from "<!--" to "-->" (and any
// stray "-->"), the first space of every pair of adjacent spaces, and every LF, TAB and CR.
// The result is never longer than the input, so it is built in the input's own buffer.
Text CompressText(Text text);

} // namespace kolvarin
