#pragma once

#include "Exceptions.h"

#include <exception>
#include <optional>
#include <string>

namespace kolvarin {

// What a person is told of a failure: the one place where an exception becomes a message.
// The window shows its Message(); the command-line tool adds the path and the cause it carries.
// Running out of memory is "Out of memory" (about `path`, where given); the silent EAbort gives
// nothing; an exception of no kind of ours gives its own text.
std::optional<Exception> FailureMessage(std::exception_ptr failure, const std::string& path = {});

} // namespace kolvarin
