#pragma once

#include "Text.h"

namespace kolvarin {

// Writes every line break as CR LF: a CR LF pair stays, and any other CR or LF becomes CR LF
// (so LF CR is two line breaks). Every other byte passes unchanged.
Text NormalizeLineBreaks(const Text& text);

} // namespace kolvarin
