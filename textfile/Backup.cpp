/*
 * Keeps a file's former content beside it while the file is replaced, in steps that can be undone.
 * The constructor checks the backup name and stages a hard link, or else a copy, under a temporary
 * name; Publish moves any earlier backup aside and renames the staged file into place, and Keep
 * makes that final. The destructor reads published_ and kept_ to choose what to undo, and
 * earlierName_ tells it whether there is an earlier backup to put back. Names are resolved in the
 * folder held open by the NamedFile, which is kept by reference and so must outlive the
 * StagedBackup.
 */
#include "Backup.h"

#include "Attributes.h"
#include "FileIdentities.h"
#include "NamedFile.h"
#include "NewFile.h"
#include "TemporaryNames.h"

#include "errors/Exceptions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kolvarin::textfile {

namespace {

// Errors that say this file or file system takes no further hard link, where a copy still can.
bool NoHardLink(int error) {
    return error == EPERM || error == EMLINK || error == EOPNOTSUPP || error == EXDEV ||
           error == ENOSYS;
}

// Inode numbers repeat from one file system to another, so the device must match as well.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void CopyContent(const NamedFile& original, NewFile& copy) {
    char buffer[1 << 16];
    // pread with an offset of its own leaves the descriptor's read position alone, so the copy
    // starts at byte 0 however much was read before.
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

// Some file systems (FUSE among them) take no flags; a fresh random name is then all but sure
// to be free.
int RenameNoReplace(int folder, const std::string& from, const std::string& to) {
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return -1;
    }
    return ::renameat(folder, from.c_str(), folder, to.c_str());
}

} // namespace

StagedBackup::StagedBackup(const NamedFile& original, const BackupRule& rule)
    : original_(original), suffix_(rule.suffix), backupName_(original.Name() + rule.suffix) {
    const FileIdentities* keep = rule.keep;
    struct stat existing {};
    if (::fstatat(original.Folder(), backupName_.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            Fail(CauseOf(EISDIR));
        }
        // The original itself may already bear the backup's name as a second hard link. That is
        // allowed although `keep` may list its identity.
        if (keep != nullptr && keep->Has(existing) && !SameFile(existing, original.Identity())) {
            Fail("That name is a file this run rewrites too");
        }
    } else if (errno != ENOENT) {
        Fail(CauseOf(errno));
    }
    const int cause =
        LinkUnderTemporaryName(original.Content(), original.Folder(), temporaryName_, guard_);
    if (cause != 0) {
        if (!NoHardLink(cause)) {
            Fail(CauseOf(cause));
        }
        StageCopy();
    }
}

StagedBackup::~StagedBackup() {
    const int folder = original_.Folder();
    if (!published_) {
        if (!temporaryName_.empty()) {
            ::unlinkat(folder, temporaryName_.c_str(), 0);
        }
    } else if (!kept_) {
        if (earlierName_.empty()) {
            ::unlinkat(folder, backupName_.c_str(), 0);
        } else {
            ::renameat(folder, earlierName_.c_str(), folder, backupName_.c_str());
        }
    }
}

void StagedBackup::StageCopy() {
    try {
        // Attributes follow the content because a write can clear setuid, and the flush follows
        // both so that it covers them. The name comes last, when the copy is complete.
        NewFile copy(original_);
        CopyContent(original_, copy);
        KeepAttributes(original_, copy.Descriptor());
        copy.Flush();
        if (const int cause = copy.GiveTemporaryName(temporaryName_, guard_); cause != 0) {
            Fail(CauseOf(cause));
        }
    } catch (const ECannotBackUp&) {
        // Fail above throws inside this try block; passing its exception on here keeps the next
        // handler from wrapping it a second time.
        throw;
    } catch (const Exception& e) {
        Fail(e.Cause().empty() ? e.Summary() : e.Cause());
    }
}

void StagedBackup::Publish() {
    const int folder = original_.Folder();
    for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
        std::string aside = NewTemporaryName();
        auto guard = std::make_unique<TemporaryNameGuard>(folder, aside);
        // The old name must be vacated even when it is a hard link to the original: renaming one
        // link of a file onto another does nothing and would leave the temporary name behind.
        if (RenameNoReplace(folder, backupName_, aside) == 0) {
            earlierName_ = std::move(aside);
            earlierGuard_ = std::move(guard);
            break;
        }
        // There is no earlier backup. earlierName_ stays empty, which tells the destructor to
        // remove the new backup instead of restoring one.
        if (errno == ENOENT) {
            break;
        }
        if (errno != EEXIST) {
            Fail(CauseOf(errno));
        }
    }
    if (::renameat(folder, temporaryName_.c_str(), folder, backupName_.c_str()) != 0) {
        // Saved first, because the rename that puts the earlier backup back can overwrite errno.
        const int cause = errno;
        if (!earlierName_.empty()) {
            ::renameat(folder, earlierName_.c_str(), folder, backupName_.c_str());
        }
        Fail(CauseOf(cause));
    }
    published_ = true;
    guard_.reset();
}

void StagedBackup::Keep() {
    // Set before the unlink, so that the destructor leaves the new backup in place even if the
    // earlier one cannot be removed.
    kept_ = true;
    if (!earlierName_.empty()) {
        ::unlinkat(original_.Folder(), earlierName_.c_str(), 0);
    }
}

void StagedBackup::Fail(const std::string& cause) const {
    throw ECannotBackUp(original_.Path(), original_.Path() + suffix_, cause);
}

} // namespace kolvarin::textfile
