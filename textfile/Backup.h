#pragma once

#include <string>

namespace kolvarin::textfile {

class NamedFile;

// Keeps the former content of `original` under its name followed by `suffix`, in its folder, with
// every attribute it has: a hard link to it, which costs no copy; where none can be made (a file
// system without hard links, protected_hardlinks for a file the user does not own), a durable
// copy with every attribute. A file of that name is replaced in one step, through a temporary
// name of its own. Throws an Exception "Cannot create backup" with the cause.
void KeepBackup(const NamedFile& original, const std::string& suffix);

} // namespace kolvarin::textfile
