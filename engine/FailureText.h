#pragma once

#include "Text.h"

namespace kolvarin {

// The text a failure is shown with: its message, with one "." appended when the last byte's
// code is above that of "." (a letter, a digit, "/", ":", "?", any byte of a UTF-8 sequence).
Text FailureText(Text message);

} // namespace kolvarin
