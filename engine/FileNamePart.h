#pragma once

#include "Text.h"

namespace kolvarin {

// The part of a path after its last separator: "/" where that is the system's separator (a "\"
// or ":" is then an ordinary character of a name), "\" or ":" on Windows.
Text FileNamePart(const Text& path);

} // namespace kolvarin
