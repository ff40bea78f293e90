#include "Attributes.h"

#include "NamedFile.h"

#include "errors/Exceptions.h"

#include <acl/libacl.h>
#include <attr/error_context.h>
#include <attr/libattr.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>

namespace kolvarin::textfile {

namespace {

// Collects what libacl and libattr say went wrong, with the system's reason.
struct ErrorCollector {
    error_context context{&Collect, &Quote, nullptr};
    std::string text;

    static void Collect(error_context* context, const char* format, ...) {
        const int cause = errno;
        auto* self = reinterpret_cast<ErrorCollector*>(context);
        char buffer[512];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(buffer, sizeof buffer, format, arguments);
        va_end(arguments);
        if (self->text.empty()) {
            self->text = std::string(buffer) + ": " + CauseOf(cause);
        }
    }
    static const char* Quote(error_context*, const char* name) { return name; }
};

[[noreturn]] void CannotKeep(const NamedFile& original, const std::string& what,
                             const std::string& cause) {
    throw EFCreateError(original.Path(), "Cannot keep " + what + ": " + cause);
}

bool IsRoot() {
    static const bool root = ::geteuid() == 0;
    return root;
}

// Returns whether the group could be kept: an ordinary user can give a file only a group they
// belong to, and otherwise the new file keeps theirs.
bool KeepOwner(const NamedFile& original, int newFile) {
    const struct stat& old = original.Identity();
    if (IsRoot()) {
        if (::fchown(newFile, old.st_uid, old.st_gid) != 0) {
            CannotKeep(original, "the owner", CauseOf(errno));
        }
        return true;
    }
    if (::fchown(newFile, static_cast<uid_t>(-1), old.st_gid) == 0) {
        return true;
    }
    if (errno != EPERM) {
        CannotKeep(original, "the group", CauseOf(errno));
    }
    return false;
}

void KeepAccessControlList(const NamedFile& original, int newFile) {
    ErrorCollector errors;
    const std::string& path = original.Path();
    if (::perm_copy_fd(path.c_str(), original.Content(), path.c_str(), newFile, &errors.context) !=
        0) {
        CannotKeep(original, "the access control list", errors.text);
    }
}

void KeepMode(const NamedFile& original, int newFile) {
    if (::fchmod(newFile, original.Identity().st_mode & 07777) != 0) {
        CannotKeep(original, "the mode", CauseOf(errno));
    }
}

// Names listed in /etc/xattr.conf (ACLs, which are copied above, and names only the kernel may
// write, such as security.evm) are left to the system, as the default check of libattr does.
void KeepExtendedAttributes(const NamedFile& original, int newFile) {
    ErrorCollector errors;
    const std::string& path = original.Path();
    if (::attr_copy_fd(path.c_str(), original.Content(), path.c_str(), newFile, nullptr,
                       &errors.context) != 0) {
        CannotKeep(original, "the extended attributes", errors.text);
    }
}

struct stat CheckResult(const NamedFile& original, int newFile, bool groupKept) {
    const struct stat& old = original.Identity();
    struct stat now {};
    if (::fstat(newFile, &now) != 0) {
        CannotKeep(original, "the mode", CauseOf(errno));
    }
    // Without the group the system drops setgid, as it must.
    const mode_t expected = (old.st_mode & 07777) & (groupKept ? 07777 : ~mode_t{S_ISGID});
    if ((now.st_mode & 07777) != expected) {
        char cause[64];
        std::snprintf(cause, sizeof cause, "the new file has mode %04o instead of %04o",
                      static_cast<unsigned>(now.st_mode & 07777), static_cast<unsigned>(expected));
        CannotKeep(original, "the mode", cause);
    }
    if (IsRoot() && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
        CannotKeep(original, "the owner", "the new file has another owner");
    }
    if (groupKept && now.st_gid != old.st_gid) {
        CannotKeep(original, "the group", "the new file has another group");
    }
    return now;
}

// A new file made by the file's owner, in a folder that gives it the file's group, with the
// file's permission bits, has every attribute already when the original has no extended one.
std::optional<struct stat> AlreadyKept(const NamedFile& original, int newFile) {
    if (original.HasExtendedAttributes()) {
        return std::nullopt;
    }
    const struct stat& old = original.Identity();
    struct stat now {};
    if (::fstat(newFile, &now) != 0 || now.st_uid != old.st_uid || now.st_gid != old.st_gid ||
        (now.st_mode & 07777) != (old.st_mode & 07777)) {
        return std::nullopt;
    }
    return now;
}

} // namespace

struct stat KeepAttributes(const NamedFile& original, int newFile) {
    if (const std::optional<struct stat> kept = AlreadyKept(original, newFile)) {
        return *kept;
    }
    const bool groupKept = KeepOwner(original, newFile);
    // Most files carry no extended attribute at all (an ACL is one): then the mode is all there
    // is, and the libraries' look-ups are skipped.
    const bool plain = !original.HasExtendedAttributes();
    if (!plain) {
        KeepAccessControlList(original, newFile);
    }
    KeepMode(original, newFile);
    if (!plain) {
        KeepExtendedAttributes(original, newFile);
    }
    return CheckResult(original, newFile, groupKept);
}

} // namespace kolvarin::textfile
