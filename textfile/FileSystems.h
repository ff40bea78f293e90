#pragma once

namespace kolvarin::textfile {

// Whether one syncfs() on the file system that holds `file` is known to reach the disk, so that it
// can stand for an fsync() of each file written there. FUSE (sshfs, bindfs, ntfs-3g), NFS, CIFS
// and anything not known return 0 from syncfs() without flushing what their server holds.
bool SyncfsReachesDisk(int file);

// Whether the close that drops the last reference to a removed file on the file system that holds
// `file` frees the file's blocks itself, waiting on the disk when it discards them. ext2, ext3 and
// ext4 do; XFS and Btrfs hand that to threads of their own, which more closers only crowd.
bool FreesBlocksInClose(int file);

} // namespace kolvarin::textfile
