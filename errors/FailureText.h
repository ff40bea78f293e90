#pragma once

#include <string>

namespace kolvarin {

// The text a failure is shown with: its message, with one "." appended when the last byte's
// code is above that of "." (a letter, a digit, "/", ":", "?", any byte of a UTF-8 sequence).
std::string FailureText(std::string message);

} // namespace kolvarin
