#include "TextFile.h"

#include "FileSystems.h"
#include "Replacement.h"

namespace kolvarin::textfile {

void Replace(const NamedFile& original, const Text& text) {
    Replacement replacement(original);
    replacement.Write(text.data(), text.size());
    replacement.KeepAttributes();
    replacement.Flush();
    replacement.TakeName();
    FlushFolder(original);
    // Where a folder's flush may not reach the disk (FUSE), the file's flush after its rename
    // commits the rename on the journaling file systems underneath.
    if (!SyncfsReachesDisk(replacement.Descriptor())) {
        replacement.Flush();
    }
}

Text LoadRaw(const std::string& path) { return NamedFile::Open(path).ReadAll(); }

void Save(const std::string& path, const Text& text) { Replace(NamedFile::Open(path), text); }

} // namespace kolvarin::textfile
