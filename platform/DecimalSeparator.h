#pragma once

#include "engine/Text.h"

namespace kolvarin {

// The decimal separator of the user's locale (LC_ALL, LC_NUMERIC or LANG on Unix; the regional
// settings on Windows): its first character, UTF-8 encoded, or "." when none can be read.
Text DecimalSeparator();

} // namespace kolvarin
