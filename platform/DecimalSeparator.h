#pragma once

#include "engine/Text.h"

namespace kolvarin {

// The decimal separator of the user's locale (LC_ALL, LC_NUMERIC or LANG on Unix; the regional
// settings on Windows), read from the system at each call: its first character, UTF-8 encoded,
// or "." when none can be read.
Text SystemDecimalSeparator();

} // namespace kolvarin
