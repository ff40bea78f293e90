#pragma once

#include "Text.h"

namespace kolvarin {

// The filter one byte at a time, exactly as its rules read: the yardstick that the vector path
// in CompressText is checked against by tests and fuzzers. Same result as CompressText.
Text CompressTextReference(Text text);

} // namespace kolvarin
