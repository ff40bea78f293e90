#pragma once

#include "ContentFilter.h"

namespace kolvarin::cli {

// Strips standard input to standard output in constant memory. Returns the exit status.
int RunFilter(Filter filter);

} // namespace kolvarin::cli
