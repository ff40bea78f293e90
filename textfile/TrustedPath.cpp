/*
 * Opens folders while deciding for itself which symbolic links may be followed. OpenFolderTrusted
 * first tries one openat2 call that refuses links, and falls back to Walk, which checks each
 * link's owner; LocateTrusted goes straight to Walk because it also needs the final name.
 * OpenFolderBeneath accepts no link and starts from a root already held open. Progress is carried
 * in descriptors rather than in path strings, so a folder renamed meanwhile does not redirect the
 * next step.
 */
#include "TrustedPath.h"

#include "errors/Exceptions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif

#include <cerrno>
#include <climits>
#include <deque>

namespace kolvarin::textfile {

namespace {

// Counted over the whole walk, not per component, so two links naming each other end in ELOOP at
// the 41st.
constexpr int kMostLinks = 40;

// Drops empty parts and ".", so "/a//b/./c" gives a, b, c, and "" or "/" gives nothing. ".." is
// kept, since its meaning depends on the folder reached by then.
std::deque<std::string> Components(const std::string& path) {
    std::deque<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        std::string part = path.substr(start, slash - start);
        if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = slash + 1;
    }
    return parts;
}

Descriptor OpenStart(const std::string& path, bool absolute) {
    Descriptor start(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!start.Valid()) {
        throw EFOpenError(path, CauseOf(errno));
    }
    return start;
}

bool Trusted(const struct stat& link) { return link.st_uid == ::geteuid() || link.st_uid == 0; }

std::string ReadLink(int link, const std::string& path) {
    std::string target(PATH_MAX, '\0');
    // The empty name reads the link behind the descriptor itself, the same one whose owner was
    // checked. readlinkat cuts a long target silently, so a completely filled buffer counts as too
    // long.
    const ssize_t size = ::readlinkat(link, "", target.data(), target.size());
    if (size < 0 || static_cast<std::size_t>(size) >= target.size()) {
        throw EFOpenError(path, CauseOf(size < 0 ? errno : ENAMETOOLONG));
    }
    target.resize(static_cast<std::size_t>(size));
    return target;
}

// Walks `path` a component at a time, each looked up without following it, so that the owner of
// every link is seen before the link is followed. Stops before the last component and gives it
// in `last`, unless `whole`; the folder comes back as a path-only descriptor. With `whole`, a
// path that ends in something other than a folder gives an invalid descriptor.
Descriptor Walk(const std::string& path, bool whole, std::string& last) {
    std::deque<std::string> parts = Components(path);
    Descriptor at = OpenStart(path, !path.empty() && path.front() == '/');
    int links = 0;
    while (!parts.empty()) {
        std::string part = std::move(parts.front());
        parts.pop_front();
        // O_PATH with O_NOFOLLOW opens a link itself instead of failing, and fstat then describes
        // exactly that object, whatever happens to the name afterwards.
        Descriptor next(::openat(at.Get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!next.Valid() || ::fstat(next.Get(), &status) != 0) {
            throw EFOpenError(path, CauseOf(errno));
        }
        if (S_ISLNK(status.st_mode)) {
            if (++links > kMostLinks) {
                throw EFOpenError(path, CauseOf(ELOOP));
            }
            if (!Trusted(status)) {
                throw EFOpenError(path, "Not following a symbolic link owned by another user");
            }
            const std::string target = ReadLink(next.Get(), path);
            // A relative target continues from `at`, still the folder holding the link; only an
            // absolute one starts again at the root.
            if (!target.empty() && target.front() == '/') {
                at = OpenStart(path, true);
            }
            const std::deque<std::string> more = Components(target);
            // The target's parts go before those still waiting: with "c" left, a link to "../x"
            // makes the queue "..", "x", "c". They are checked like the rest, including links
            // among them.
            parts.insert(parts.begin(), more.begin(), more.end());
        } else if (parts.empty() && !whole) {
            last = std::move(part);
            return at;
        } else if (!S_ISDIR(status.st_mode)) {
            if (parts.empty()) {
                return {};
            }
            throw EFOpenError(path, CauseOf(ENOTDIR));
        } else {
            at = std::move(next);
        }
    }
    // Reached without a last name when the parts run out, as for "/" or a link to it.
    if (!whole) {
        throw EFOpenError(path, "Not a regular file");
    }
    return at;
}

// A folder reached by a path-only descriptor, opened for reading so that it can be flushed.
Descriptor Readable(Descriptor folder, const std::string& path) {
    // Opening "." relative to the descriptor gives the same folder again without looking up its
    // name a second time.
    Descriptor readable(::openat(folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!readable.Valid()) {
        throw EFOpenError(path, CauseOf(errno));
    }
    return readable;
}

} // namespace

int OpenWithoutLinks(int at, const std::string& path, int flags, bool beneath) {
#if defined(__linux__) && defined(SYS_openat2)
    open_how how{};
    how.flags = static_cast<unsigned long long>(flags | O_CLOEXEC);
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | (beneath ? RESOLVE_BENEATH : 0);
    return static_cast<int>(::syscall(SYS_openat2, at, path.c_str(), &how, sizeof how));
#else
    (void)at, (void)path, (void)flags, (void)beneath;
    // Gives the same errno as a kernel lacking the call, so callers need one fallback for both
    // cases.
    errno = ENOSYS;
    return -1;
#endif
}

Located LocateTrusted(const std::string& path) {
    Located found;
    found.folder = Readable(Walk(path, false, found.name), path);
    return found;
}

Descriptor OpenFolderTrusted(const std::string& path) {
    Descriptor folder(OpenWithoutLinks(AT_FDCWD, path, O_RDONLY | O_DIRECTORY, false));
    if (folder.Valid()) {
        return folder;
    }
    if (errno == ENOTDIR || errno == ENOENT) {
        return {};
    }
    // ELOOP only says that a link was met, which may still be one Walk accepts; ENOSYS says
    // nothing about the path. Both therefore go on to the walk, while other errors are final.
    if (errno != ELOOP && errno != ENOSYS) {
        throw EFOpenError(path, CauseOf(errno));
    }
    std::string unused;
    Descriptor walked = Walk(path, true, unused);
    return walked.Valid() ? Readable(std::move(walked), path) : Descriptor();
}

std::shared_ptr<const Descriptor> OpenFolderBeneath(const WalkedPlace& place,
                                                    const std::string& path) {
    // An empty path would fail with ENOENT in openat2, so the root is answered here.
    if (place.folder.empty()) {
        return place.root;
    }
    const int root = place.root->Get();
    Descriptor folder(OpenWithoutLinks(root, place.folder, O_RDONLY | O_DIRECTORY, true));
    if (!folder.Valid() && errno == ENOSYS) {
        // A folder at a time, none of them a link; a walk never names "..".
        folder = Descriptor(::openat(root, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        for (const std::string& part : Components(place.folder)) {
            if (!folder.Valid()) {
                break;
            }
            folder = Descriptor(::openat(folder.Get(), part.c_str(),
                                         O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        }
    }
    if (!folder.Valid()) {
        // A link put in a folder's place can show as ELOOP from openat2 or as ENOTDIR from
        // O_DIRECTORY with O_NOFOLLOW, so both get the same message.
        throw EFOpenError(path, errno == ELOOP || errno == ENOTDIR
                                    ? "A folder on its way is no longer the folder that was listed"
                                    : CauseOf(errno));
    }
    return std::make_shared<const Descriptor>(std::move(folder));
}

} // namespace kolvarin::textfile
