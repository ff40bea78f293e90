#pragma once

#include "CliOptions.h"

namespace kolvarin::cli {

// Strips the named files in place (or measures them, with -n), printing a row for each and
// reporting each failure; returns the exit status.
int RunRewrite(const CliOptions& options);

} // namespace kolvarin::cli
