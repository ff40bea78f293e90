#pragma once

#include "Descriptor.h"

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <string>

namespace kolvarin::textfile {

class FileIdentities;
class NamedFile;
class TemporaryNameGuard;

// The new content of a named file, written to a new file in the same folder that takes the
// original's name only at the end. Until then the original is untouched; a replacement that is
// dropped before it takes the name leaves nothing behind.
// The steps, in order: Write (as often as needed), KeepAttributes, Flush (or one flush for a
// group of files), TakeName, then FlushFolder.
class Replacement {
public:
    // Throws EFCreateError when no new file can be made beside the original (no write permission
    // to the file or its folder, a read-only file system, a full disk, ...).
    explicit Replacement(const NamedFile& original);
    Replacement(Replacement&&) noexcept;
    Replacement& operator=(Replacement&&) = delete;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement();

    int Descriptor() const noexcept { return file_.Get(); }
    const NamedFile& Original() const noexcept { return *original_; }

    // Throws EWriteError with the cause (a full disk, a quota, an I/O error).
    void Write(const char* data, std::size_t size);
    // Throws EFCreateError naming what could not be kept. Returns the new file's status.
    struct stat KeepAttributes();
    // Makes content and attributes durable. Throws EWriteError.
    void Flush();
    // Gives the new file the original's name, provided that the name still names the file that
    // was read and that it is unchanged; otherwise throws EFCreateError and leaves both files
    // alone. The check and the rename cannot be one step (Linux has no compare-and-swap rename):
    // a write that lands between them is lost. The window for that is a few microseconds.
    // With a `backupSuffix`, the former file stays under its name followed by the suffix (see
    // StagedBackup, which is given `keep`); when either step fails, the file and an earlier
    // backup are left as they were (EFReplaceError, ECannotBackUp).
    void TakeName(const std::string& backupSuffix = {}, const FileIdentities* keep = nullptr);
    // Gives the new file `name` in the original's folder, replacing what has that name;
    // returns 0 or the error number.
    int GiveName(const std::string& name);
    // Gives the new file a fresh temporary name in the original's folder, which `name` then holds
    // and `guard` removes should a signal end the process; returns 0 or the error number.
    int GiveTemporaryName(std::string& name, std::unique_ptr<TemporaryNameGuard>& guard);

private:
    const NamedFile* original_;
    textfile::Descriptor file_;
    // Set where the file system has no unnamed files and the new file has a name from the start.
    std::string temporaryName_;
    std::unique_ptr<TemporaryNameGuard> guard_;
    bool named_ = false;
};

// Makes the folder's new entry durable, so that the replace survives a power cut.
// Throws EWriteError.
void FlushFolder(const NamedFile& original);

} // namespace kolvarin::textfile
