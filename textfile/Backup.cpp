#include "Backup.h"

#include "NamedFile.h"
#include "Replacement.h"
#include "TemporaryNames.h"

#include "errors/Exceptions.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace kolvarin::textfile {

namespace {

[[noreturn]] void CannotBackUp(const NamedFile& original, const std::string& suffix,
                               const std::string& cause) {
    throw Exception("Cannot create backup " + original.Path() + suffix, "Cannot create backup",
                    original.Path(), cause);
}

// Errors that say this file or file system takes no further hard link, where a copy still can.
bool NoHardLink(int error) {
    return error == EPERM || error == EMLINK || error == EOPNOTSUPP || error == EXDEV ||
           error == ENOSYS;
}

void CopyContent(const NamedFile& original, Replacement& copy) {
    char buffer[1 << 16];
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(original.Content(), buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw EReadError(original.Path(), CauseOf(errno));
        }
        if (got == 0) {
            return;
        }
        copy.Write(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
}

void CopyAsBackup(const NamedFile& original, const std::string& suffix) {
    try {
        Replacement copy(original);
        CopyContent(original, copy);
        copy.KeepAttributes();
        copy.Flush();
        const int cause = copy.GiveName(original.Name() + suffix);
        if (cause != 0) {
            CannotBackUp(original, suffix, CauseOf(cause));
        }
    } catch (const Exception& e) {
        if (e.Summary() == "Cannot create backup") {
            throw;
        }
        CannotBackUp(original, suffix, e.Cause().empty() ? e.Summary() : e.Cause());
    }
}

} // namespace

void KeepBackup(const NamedFile& original, const std::string& suffix) {
    const int cause =
        LinkUnderName(original.Content(), original.Folder(), original.Name() + suffix);
    if (cause == 0) {
        return;
    }
    if (!NoHardLink(cause)) {
        CannotBackUp(original, suffix, CauseOf(cause));
    }
    CopyAsBackup(original, suffix);
}

} // namespace kolvarin::textfile
