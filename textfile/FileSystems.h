#pragma once

namespace kolvarin::textfile {

// Whether one syncfs() on the file system that holds `file` is known to reach the disk, so that it
// can stand for an fsync() of each file written there. FUSE (sshfs, bindfs, ntfs-3g), NFS, CIFS
// and anything not known return 0 from syncfs() without flushing what their server holds.
bool SyncfsReachesDisk(int file);

} // namespace kolvarin::textfile
