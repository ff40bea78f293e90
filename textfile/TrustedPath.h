#pragma once

#include "Descriptor.h"

#include <sys/types.h>

#include <memory>
#include <string>

namespace kolvarin::textfile {

// Where a walk of a folder found a file: below the walked folder, held open for the whole run, by
// a path with no symbolic link in it, and the file's identity as the walk saw it. Opening it
// again goes through that descriptor, never through a path resolved anew, so that a name swapped
// for a link meanwhile leads nowhere.
struct WalkedPlace {
    std::shared_ptr<const Descriptor> root;
    std::string folder; // relative to `root`; empty for the root itself
    std::string name;
    dev_t device = 0;
    ino_t inode = 0;
};

// A folder held open (for reading, so that it can be flushed) and a name in it that is not a
// symbolic link when it was looked up.
struct Located {
    Descriptor folder;
    std::string name;
};

// Opens `path` relative to `at` with one call that follows no symbolic link on the way (and, with
// `beneath`, never leaves `at`); -1 with errno ELOOP at a link, ENOSYS where the kernel has no
// such call.
int OpenWithoutLinks(int at, const std::string& path, int flags, bool beneath = false);

// Looks up `path` as the caller named it, following a symbolic link only when the caller may
// trust it: the link is owned by the caller or by root (the kernel's rule for links in sticky
// folders, here applied to every link on the way). Throws EFOpenError naming `path`.
Located LocateTrusted(const std::string& path);

// Opens the folder `path` under the same rule; an invalid descriptor when `path` names something
// other than a folder, or nothing. Throws EFOpenError naming `path`.
Descriptor OpenFolderTrusted(const std::string& path);

// Opens `place`'s folder below its root, following no link at all and never leaving the root; the
// root itself is shared, not opened again. Throws EFOpenError naming `path`.
std::shared_ptr<const Descriptor> OpenFolderBeneath(const WalkedPlace& place,
                                                    const std::string& path);

} // namespace kolvarin::textfile
