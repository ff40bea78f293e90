#pragma once

#include "errors/Exceptions.h"

namespace kolvarin::cli {

// Writes the failure to standard error as "kolvarin-cli: PATH: MESSAGE: CAUSE." (the path and
// the cause where it has them), the path as a person can read it, in the user's language.
void ReportFailure(const Exception& failure);

// "MESSAGE: CAUSE." without the path, in English, for a report that gives the path apart.
std::string FailureLine(const Exception& failure);

} // namespace kolvarin::cli
