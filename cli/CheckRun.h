#pragma once

#include "CliOptions.h"

namespace kolvarin::cli {

// --check: reads every file (or standard input), prints what stripping would change and the
// counts per kind, writes nothing. Returns 0 when nothing was found, 1 when something was, 2 when
// a file could not be read.
int RunCheck(const CliOptions& options);

} // namespace kolvarin::cli
