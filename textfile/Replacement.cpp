#include "Replacement.h"

#include "Attributes.h"
#include "Backup.h"
#include "NamedFile.h"
#include "TemporaryNames.h"

#include "errors/Exceptions.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#ifdef __linux__
#include <linux/fs.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

namespace kolvarin::textfile {

namespace {

// The mode bits alone decide: access() would say yes to root for any file.
bool HasNoWriteBit(const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

[[noreturn]] void Immutable(const NamedFile& original) {
    throw EFCreateError(original.Path(), "The file is marked immutable (chattr +i)");
}

[[noreturn]] void AppendOnly(const NamedFile& original) {
    throw EFCreateError(original.Path(), "The file is marked append-only (chattr +a)");
}

// A file marked append-only or immutable (chattr +a, +i) cannot lose its name; found before any
// work, so that nothing is made beside it. The file's status says so on most file systems; where
// it does not, the flags are asked for.
void CheckNotLocked(const NamedFile& original) {
    const std::optional<bool> immutable = original.Immutable();
    const std::optional<bool> appendOnly = original.AppendOnly();
    if (immutable && appendOnly) {
        if (*immutable) {
            Immutable(original);
        }
        if (*appendOnly) {
            AppendOnly(original);
        }
        return;
    }
#ifdef FS_IOC_GETFLAGS
    int flags = 0;
    if (::ioctl(original.Content(), FS_IOC_GETFLAGS, &flags) != 0) {
        return;
    }
    if ((flags & FS_IMMUTABLE_FL) != 0) {
        Immutable(original);
    }
    if ((flags & FS_APPEND_FL) != 0) {
        AppendOnly(original);
    }
#endif
}

bool InGroup(gid_t group) {
    static const std::vector<gid_t> groups = [] {
        std::vector<gid_t> all(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
        all.resize(static_cast<std::size_t>(
            std::max(::getgroups(static_cast<int>(all.size()), all.data()), 0)));
        return all;
    }();
    return group == ::getegid() || std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Without an access control list the mode bits say yes as the kernel would: the owner's bits for
// the owner, the group's for its members, the others' for the rest; root writes any file that has
// a write bit. Where they say no, a capability may still say yes, so the system is asked.
bool ModeLetsWrite(const NamedFile& original) {
    const struct stat& st = original.Identity();
    if (original.HasExtendedAttributes()) {
        return false;
    }
    static const uid_t user = ::geteuid();
    if (user == 0) {
        return true;
    }
    if (st.st_uid == user) {
        return (st.st_mode & S_IWUSR) != 0;
    }
    return (st.st_mode & (InGroup(st.st_gid) ? S_IWGRP : S_IWOTH)) != 0;
}

void CheckWritable(const NamedFile& original) {
    if (HasNoWriteBit(original.Identity())) {
        throw EFCreateError(original.Path(), "The file has no write permission");
    }
    CheckNotLocked(original);
    // Replacing a file takes only the folder's permission; the file's own is asked too, so that
    // nobody rewrites a file they could not write.
    if (!ModeLetsWrite(original) &&
        ::faccessat(original.Folder(), original.Name().c_str(), W_OK, AT_EACCESS) != 0) {
        throw EFCreateError(original.Path(), CauseOf(errno));
    }
}

bool NoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

} // namespace

Replacement::Replacement(const NamedFile& original) : original_(&original) {
    CheckWritable(original);
#ifdef O_TMPFILE
    // An unnamed file nobody else can reach: made with the original's permission bits already,
    // which mostly spares changing them afterwards.
    file_ = textfile::Descriptor(::openat(original.Folder(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC,
                                          original.Identity().st_mode & 0777));
    if (file_.Valid()) {
        return;
    }
    if (!NoUnnamedFiles(errno)) {
        throw EFCreateError(original.Path(), errno);
    }
#endif
    for (int tries = 0; tries < kTemporaryNameTries && !file_.Valid(); ++tries) {
        temporaryName_ = NewTemporaryName();
        guard_ = std::make_unique<TemporaryNameGuard>(original.Folder(), temporaryName_);
        file_ = textfile::Descriptor(::openat(original.Folder(), temporaryName_.c_str(),
                                              O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC,
                                              S_IRUSR | S_IWUSR));
        if (!file_.Valid() && errno != EEXIST) {
            break;
        }
    }
    if (!file_.Valid()) {
        const int cause = errno;
        guard_.reset();
        temporaryName_.clear();
        throw EFCreateError(original.Path(), cause);
    }
}

Replacement::Replacement(Replacement&& other) noexcept
    : original_(other.original_), file_(std::move(other.file_)),
      temporaryName_(std::move(other.temporaryName_)), guard_(std::move(other.guard_)),
      named_(other.named_) {
    other.temporaryName_.clear();
    other.named_ = true;
}

Replacement::~Replacement() {
    if (!named_ && !temporaryName_.empty()) {
        ::unlinkat(original_->Folder(), temporaryName_.c_str(), 0);
    }
}

void Replacement::Write(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(file_.Get(), data, size);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            throw EWriteError(original_->Path(), done < 0 ? errno : ENOSPC);
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
}

struct stat Replacement::KeepAttributes() {
    return textfile::KeepAttributes(*original_, file_.Get());
}

void Replacement::Flush() {
    if (::fsync(file_.Get()) != 0) {
        throw EWriteError(original_->Path(), errno);
    }
}

void Replacement::TakeName(const std::string& backupSuffix, const FileIdentities* keep) {
    std::string why;
    if (!original_->StillNamesSameFile(why)) {
        throw EFCreateError(original_->Path(), why);
    }
    std::optional<StagedBackup> backup;
    if (!backupSuffix.empty()) {
        backup.emplace(*original_, backupSuffix, keep);
        backup->Publish();
    }
    if (const int cause = GiveName(original_->Name()); cause != 0) {
        throw EFReplaceError(original_->Path(), cause);
    }
    if (backup) {
        backup->Keep();
    }
}

int Replacement::GiveName(const std::string& name) {
    const int folder = original_->Folder();
    if (temporaryName_.empty()) {
        const int cause = LinkUnderName(file_.Get(), folder, name);
        named_ = cause == 0;
        return cause;
    }
    if (::renameat(folder, temporaryName_.c_str(), folder, name.c_str()) != 0) {
        return errno;
    }
    named_ = true;
    guard_.reset();
    return 0;
}

int Replacement::GiveTemporaryName(std::string& name, std::unique_ptr<TemporaryNameGuard>& guard) {
    if (temporaryName_.empty()) {
        return LinkUnderTemporaryName(file_.Get(), original_->Folder(), name, guard);
    }
    name = std::exchange(temporaryName_, {});
    guard = std::move(guard_);
    named_ = true;
    return 0;
}

void FlushFolder(const NamedFile& original) {
    // Some file systems cannot flush a folder at all (EINVAL); there is nothing more to do there.
    if (::fsync(original.Folder()) != 0 && errno != EINVAL) {
        throw EWriteError(original.Path(), errno);
    }
}

} // namespace kolvarin::textfile
