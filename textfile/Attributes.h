#pragma once

#include <sys/stat.h>

namespace kolvarin::textfile {

class NamedFile;

// Gives the new file everything but the content that the original has: owner and group (as root;
// an ordinary user keeps the group where they belong to it), the access control list, the mode
// with its setuid, setgid and sticky bits, and every extended attribute the process can read.
// The order matters: a write clears setuid, fchown clears setuid, setgid and security.capability,
// and the ACL copy sets only the rwx bits; so this runs after the content is written, and then
// checks the result. Throws EFCreateError, naming what could not be kept; the original is then
// left as it was. Returns the new file's status as it then is.
struct stat KeepAttributes(const NamedFile& original, int newFile);

} // namespace kolvarin::textfile
