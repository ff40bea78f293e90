#include "NamedFile.h"

#include "errors/Exceptions.h"

#include <fcntl.h>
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

Text AllocateText(const std::string& path, std::int64_t size) {
    try {
        return Text(static_cast<std::size_t>(size), '\0');
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(path);
    } catch (const std::length_error&) {
        throw EOutOfMemory(path);
    }
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

// O_NOFOLLOW: a symbolic link is resolved once, by name, and a link put in place of the resolved
// file since is not followed. O_NONBLOCK keeps a FIFO from stalling the open; fstat on the open
// descriptor then judges the very file that will be read.
bool NamedFile::OpenIn(Descriptor folder, std::string name) {
    if (name.empty() || name == "." || name == "..") {
        throw EFOpenError(path_, "Not a regular file");
    }
    folder_ = std::move(folder);
    name_ = std::move(name);
    file_ = Descriptor(::openat(folder_.Get(), name_.c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    return file_.Valid();
}

void NamedFile::TakeIdentity() {
    if (::fstat(file_.Get(), &identity_) != 0) {
        throw EFOpenError(path_, CauseOf(errno));
    }
    if (!S_ISREG(identity_.st_mode)) {
        throw EFOpenError(path_, "Not a regular file", S_ISDIR(identity_.st_mode) ? EISDIR : 0);
    }
}

// Most paths hold no link at all: one call opens their folder and refuses any link on the way.
// Where there is one (or the kernel has no such call), the path is walked again a step at a time,
// so that each link's owner is seen before it is followed.
NamedFile NamedFile::Open(const std::string& path) {
    NamedFile file;
    file.path_ = path;
    if (path.size() >= PATH_MAX) {
        throw EFOpenError(path, CauseOf(ENAMETOOLONG));
    }
    std::string name;
    Split(path, file.folderPath_, name);
    Descriptor folder(OpenWithoutLinks(AT_FDCWD, file.folderPath_, O_RDONLY | O_DIRECTORY));
    const bool opened = folder.Valid() && file.OpenIn(std::move(folder), name);
    if (!opened) {
        if (errno != ELOOP && errno != ENOSYS) {
            throw EFOpenError(path, CauseOf(errno));
        }
        Located located = LocateTrusted(path);
        if (!file.OpenIn(std::move(located.folder), std::move(located.name))) {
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

Text NamedFile::ReadAll() {
    Text text = AllocateText(path_, Size());
    std::size_t done = 0;
    while (done < text.size()) {
        constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;
        const std::size_t got =
            ReadSome(text.data() + done, std::min(text.size() - done, kMostAtOnce));
        if (got == 0) {
            throw EReadError(path_, "The file became shorter while it was read");
        }
        done += got;
    }
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
        throw ENotTextError(path_);
    }
    return text;
}

bool NamedFile::StillNamesSameFile(std::string& why) const {
    struct stat now {};
    if (::fstatat(folder_.Get(), name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        why =
            errno == ENOENT ? "The file was removed or renamed by another program" : CauseOf(errno);
        return false;
    }
    if (now.st_dev != identity_.st_dev || now.st_ino != identity_.st_ino) {
        why = "Another program put a different file in its place";
        return false;
    }
    if (now.st_size != identity_.st_size || !SameTime(now.st_mtim, identity_.st_mtim) ||
        !SameTime(now.st_ctim, identity_.st_ctim)) {
        why = "Another program changed the file while it was being rewritten";
        return false;
    }
    return true;
}

} // namespace kolvarin::textfile
