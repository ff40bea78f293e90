/*
 * Answers two questions about the file system under an open descriptor from the type fstatfs
 * reports; a failed call, an unlisted type or a system other than Linux gives false.
 */
#include "FileSystems.h"

#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

namespace kolvarin::textfile {

bool SyncfsReachesDisk(int file) {
#ifdef __linux__
    struct statfs system {};
    if (::fstatfs(file, &system) != 0) {
        return false;
    }
    // ext2, ext3 and ext4 share one magic number; tmpfs has no disk to reach.
    switch (static_cast<unsigned long>(system.f_type)) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    // This number exceeds 2^31, so where f_type is a signed 32-bit field the cast above is what
    // lets it match.
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
#else
    (void)file;
    return false;
#endif
}

bool FreesBlocksInClose(int file) {
#ifdef __linux__
    struct statfs system {};
    return ::fstatfs(file, &system) == 0 &&
           static_cast<unsigned long>(system.f_type) == EXT4_SUPER_MAGIC;
#else
    (void)file;
    return false;
#endif
}

} // namespace kolvarin::textfile
