#pragma once

#include "errors/Exceptions.h"
#include "textfile/NamedFile.h"
#include "textfile/TrustedPath.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kolvarin::cli {

struct CollectOptions {
    bool recursive = false;
    bool hidden = false; // with `recursive`: take in files and folders whose names begin with "."
    // With `recursive`: the names taken (fnmatch globs; the walked file types when empty) and
    // those left out.
    std::vector<std::string> include;
    std::vector<std::string> exclude;
};

// A file to process: its path for reports and, when a walk found it, where (so that it is opened
// through the walked folder and only while it is the file the walk saw).
struct CollectedFile {
    std::string path;
    std::optional<textfile::WalkedPlace> place;
};

// Opens a collected file for reading and rewriting; see NamedFile::Open.
textfile::NamedFile OpenCollected(const CollectedFile& file);

// The files to process, in argument order; names are bytes, as the system gives them. With
// `recursive`, a folder argument stands for the files below it that `options` choose (the walked
// file types by default, with case-insensitive masks; sorted by name, symbolic links below it not
// followed, hidden names left out unless asked for); otherwise it stays as it is and is refused
// when loaded. The walk holds each folder open and looks at its entries through it, so a folder
// swapped for a link meanwhile leads nowhere. A folder that cannot be read goes to `failed`, and
// the walk goes on.
std::vector<CollectedFile> CollectFiles(const std::vector<std::string>& arguments,
                                        const CollectOptions& options,
                                        const std::function<void(const Exception&)>& failed);

} // namespace kolvarin::cli
