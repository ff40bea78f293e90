/*
 * Opens a regular file through a descriptor of its folder, records its identity, and reads it
 * through the descriptor it holds. Both Open functions go through OpenIn, which sets the folder,
 * name and descriptor, and then TakeIdentity, which fills the status that the later methods rely
 * on. The reading methods take their size from that status, not from the file as it grows.
 * StillNamesSameFile compares the same status with what the name leads to now, so it detects both
 * a replaced file and a changed one.
 */
#include "NamedFile.h"

#include "errors/Exceptions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace kolvarin::textfile {

namespace {

// "notes" gives "." and "notes", "/notes" gives "/" and "notes", and "a/b/notes" gives "a/b" and
// "notes". A path that ends in a slash gives an empty name, which OpenIn refuses.
void Split(const std::string& path, std::string& folder, std::string& name) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? std::string("/") : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

char* RoomFor(const std::string& path, ReadBuffer& buffer, std::size_t size) {
    try {
        return buffer.Room(size);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(path);
    }
}

struct timespec TimeOf(const struct statx_timestamp& time) {
    struct timespec converted {};
    converted.tv_sec = time.tv_sec;
    converted.tv_nsec = time.tv_nsec;
    return converted;
}

// Gives both ways of taking the status one form. The device number is put together again with
// makedev, so that it compares equal to the st_dev that fstatat reports later.
struct stat StatusOf(const struct statx& status) {
    struct stat converted {};
    converted.st_dev = makedev(status.stx_dev_major, status.stx_dev_minor);
    converted.st_ino = status.stx_ino;
    converted.st_mode = status.stx_mode;
    converted.st_nlink = status.stx_nlink;
    converted.st_uid = status.stx_uid;
    converted.st_gid = status.stx_gid;
    converted.st_rdev = makedev(status.stx_rdev_major, status.stx_rdev_minor);
    converted.st_size = static_cast<off_t>(status.stx_size);
    converted.st_blksize = static_cast<blksize_t>(status.stx_blksize);
    converted.st_blocks = static_cast<blkcnt_t>(status.stx_blocks);
    converted.st_atim = TimeOf(status.stx_atime);
    converted.st_mtim = TimeOf(status.stx_mtime);
    converted.st_ctim = TimeOf(status.stx_ctime);
    return converted;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

// O_NOFOLLOW: a symbolic link is resolved once, by name, and a link put in place of the resolved
// file since is not followed. O_NONBLOCK keeps a FIFO from stalling the open; fstat on the open
// descriptor then judges the very file that will be read.
bool NamedFile::OpenIn(std::shared_ptr<const Descriptor> folder, std::string name) {
    if (name.empty() || name == "." || name == "..") {
        throw EFOpenError(path_, "Not a regular file");
    }
    folder_ = std::move(folder);
    name_ = std::move(name);
    file_ = Descriptor(::openat(folder_->Get(), name_.c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // On false, errno is still that of openat, and both Open functions read it: the temporary
    // Descriptor holds -1 after the move, so its destructor makes no close call.
    return file_.Valid();
}

// One call gives the identity and, on most file systems, the chattr marks that the replace must
// refuse, which would otherwise take an ioctl of its own.
void NamedFile::TakeIdentity() {
    struct statx status {};
    // The empty path with AT_EMPTY_PATH asks about the open descriptor itself, so a rename in the
    // meantime cannot change which file is described.
    if (::statx(file_.Get(), "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS,
                &status) == 0) {
        identity_ = StatusOf(status);
        attributes_ = status.stx_attributes;
        attributesKnown_ = status.stx_attributes_mask;
    } else if (::fstat(file_.Get(), &identity_) != 0) {
        // Where statx is missing or filtered out (older container profiles refuse it with EPERM).
        throw EFOpenError(path_, CauseOf(errno));
    }
    if (!S_ISREG(identity_.st_mode)) {
        throw EFOpenError(path_, "Not a regular file", S_ISDIR(identity_.st_mode) ? EISDIR : 0);
    }
}

std::optional<bool> NamedFile::Flag(std::uint64_t flag) const noexcept {
    // A clear bit in the mask means that the file system did not report the mark, which differs
    // from reporting it as unset. After the fstat fallback the mask is 0, so each mark is unknown.
    if ((attributesKnown_ & flag) == 0) {
        return std::nullopt;
    }
    return (attributes_ & flag) != 0;
}

std::optional<bool> NamedFile::Immutable() const noexcept { return Flag(STATX_ATTR_IMMUTABLE); }

std::optional<bool> NamedFile::AppendOnly() const noexcept { return Flag(STATX_ATTR_APPEND); }

bool NamedFile::HasExtendedAttributes() const {
    if (!extendedAttributes_) {
        // With size 0 the call returns the length of the name list: 0 means no attributes, and -1
        // for a failure counts as having some.
        extendedAttributes_ = ::flistxattr(file_.Get(), nullptr, 0) != 0;
    }
    return *extendedAttributes_;
}

// Most paths hold no link at all: one call opens their folder and refuses any link on the way.
// Where there is one (or the kernel has no such call), the path is walked again a step at a time,
// so that each link's owner is seen before it is followed.
NamedFile NamedFile::Open(const std::string& path) {
    NamedFile file;
    file.path_ = path;
    // PATH_MAX counts the terminating NUL: where it is 4096, a path of 4095 bytes passes and one
    // of 4096 is refused.
    if (path.size() >= PATH_MAX) {
        throw EFOpenError(path, CauseOf(ENAMETOOLONG));
    }
    std::string name;
    Split(path, file.folderPath_, name);
    Descriptor folder(OpenWithoutLinks(AT_FDCWD, file.folderPath_, O_RDONLY | O_DIRECTORY));
    const bool opened =
        folder.Valid() && file.OpenIn(std::make_shared<const Descriptor>(std::move(folder)), name);
    if (!opened) {
        // errno comes from whichever step failed, since OpenIn is not reached without a folder.
        // ELOOP can thus mean a link in the folder's path or, through O_NOFOLLOW, a link as the
        // last name; both lead to the second walk.
        if (errno != ELOOP && errno != ENOSYS) {
            throw EFOpenError(path, CauseOf(errno));
        }
        Located located = LocateTrusted(path);
        if (!file.OpenIn(std::make_shared<const Descriptor>(std::move(located.folder)),
                         std::move(located.name))) {
            throw EFOpenError(path, CauseOf(errno));
        }
    }
    file.TakeIdentity();
    return file;
}

NamedFile NamedFile::Open(const std::string& path, const WalkedPlace& place) {
    NamedFile file;
    file.path_ = path;
    std::string unused;
    Split(path, file.folderPath_, unused);
    if (!file.OpenIn(OpenFolderBeneath(place, path), place.name)) {
        throw EFOpenError(path, errno == ELOOP
                                    ? "The file was replaced by a symbolic link after it was listed"
                                    : CauseOf(errno));
    }
    file.TakeIdentity();
    // The name may have been given to another file between the walk and the open. Comparing the
    // opened descriptor's identity, not the name's, leaves no gap after the check.
    if (file.identity_.st_dev != place.device || file.identity_.st_ino != place.inode) {
        throw EFOpenError(path, "Another program put a different file in its place");
    }
    return file;
}

std::size_t NamedFile::ReadSome(char* buffer, std::size_t capacity) {
    for (;;) {
        const ssize_t got = ::read(file_.Get(), buffer, capacity);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            throw EReadError(path_, CauseOf(errno));
        }
    }
}

void NamedFile::ReadFully(char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        // Keeps each request well within what ssize_t can report. A file of 2.5 GiB takes at least
        // three reads: 1, 1 and 0.5 GiB; short reads only add rounds.
        constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;
        const std::size_t got = ReadSome(buffer + done, std::min(size - done, kMostAtOnce));
        if (got == 0) {
            throw EReadError(path_, "The file became shorter while it was read");
        }
        done += got;
    }
}

Text NamedFile::ReadAll() {
    Text text;
    try {
        text.resize(static_cast<std::size_t>(Size()));
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(path_);
    } catch (const std::length_error&) {
        throw EOutOfMemory(path_);
    }
    // Reading starts at the current position, so this expects a file from which nothing has been
    // read yet. Bytes appended since the open are not read; StillNamesSameFile notices them by the
    // size.
    ReadFully(text.data(), text.size());
    RefuseNul(text);
    return text;
}

std::string_view NamedFile::ReadAllInto(ReadBuffer& buffer) {
    const auto size = static_cast<std::size_t>(Size());
    char* const room = RoomFor(path_, buffer, size);
    ReadFully(room, size);
    const std::string_view text(room, size);
    // The check covers the `size` bytes just read and not the rest of the buffer, which may be
    // larger.
    RefuseNul(text);
    return text;
}

void NamedFile::RefuseNul(std::string_view text) const {
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
        throw ENotTextError(path_);
    }
}

bool NamedFile::StillNamesSameFile(std::string& why) const {
    struct stat now {};
    if (::fstatat(folder_->Get(), name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        why =
            errno == ENOENT ? "The file was removed or renamed by another program" : CauseOf(errno);
        return false;
    }
    // Identity is compared before size and times, so that a different file is reported as such and
    // not as a change to this one. A symbolic link now under the name has an inode of its own and
    // ends here too.
    if (now.st_dev != identity_.st_dev || now.st_ino != identity_.st_ino) {
        why = "Another program put a different file in its place";
        return false;
    }
    // ctime catches what size and mtime miss, such as a chmod or an mtime set back after a write.
    // Making a hard link changes ctime too, so this check belongs before a StagedBackup links the
    // file.
    if (now.st_size != identity_.st_size || !SameTime(now.st_mtim, identity_.st_mtim) ||
        !SameTime(now.st_ctim, identity_.st_ctim)) {
        why = "Another program changed the file while it was being rewritten";
        return false;
    }
    return true;
}

} // namespace kolvarin::textfile
