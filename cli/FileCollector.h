#pragma once

#include "errors/Exceptions.h"

#include <functional>
#include <string>
#include <vector>

namespace kolvarin::cli {

struct CollectOptions {
    bool recursive = false;
    bool hidden = false; // with `recursive`: take in files and folders whose names begin with "."
};

// The files to process, in argument order; names are bytes, as the system gives them. With
// `recursive`, a folder argument stands for the known web-page files below it (case-insensitive
// masks, sorted by name, symbolic links below it not followed, hidden names left out unless
// asked for); otherwise it stays as it is and is refused when loaded. A folder that cannot be
// read goes to `failed`, and the walk goes on.
std::vector<std::string> CollectFiles(const std::vector<std::string>& arguments,
                                      const CollectOptions& options,
                                      const std::function<void(const Exception&)>& failed);

} // namespace kolvarin::cli
