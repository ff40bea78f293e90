#pragma once

#include "Backup.h"
#include "NewFile.h"

#include <sys/stat.h>

#include <cstddef>
#include <exception>
#include <span>
#include <vector>

namespace kolvarin::textfile {

class NamedFile;
class NamesGate;

// The new content of a named file, written to a new file in the same folder that takes the
// original's name only at the end. Until then the original is untouched; a replacement that is
// dropped before it takes the name leaves nothing behind.
// Two phases follow the content, and this file alone knows the steps of each and their order:
// Seal, once the content is whole, and Publish, which gives the file its name. A group of files
// is sealed without the flush, then published together (see PublishTogether).
class Replacement {
public:
    // Throws EFCreateError when no new file can be made beside the original (no write permission
    // to the file or its folder, a read-only file system, a full disk, ...).
    explicit Replacement(const NamedFile& original);
    Replacement(Replacement&&) noexcept = default;
    Replacement& operator=(Replacement&&) = delete;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement() = default;

    // Throws EWriteError with the cause (a full disk, a quota, an I/O error).
    void Write(const char* data, std::size_t size);

    // Whether Seal makes the new file durable itself, or leaves that to one flush for a group.
    enum class Flush { Now, WithGroup };
    // The content is whole: the new file gets the original's attributes and, unless it is one of
    // a group, is made durable. Throws EFCreateError naming what could not be kept, or
    // EWriteError. Returns the new file's status.
    struct stat Seal(Flush flush = Flush::Now);

    // Gives the sealed file the original's name, provided that the name still names the file that
    // was read and that it is unchanged; otherwise throws EFCreateError and leaves both files
    // alone. The check and the rename cannot be one step (Linux has no compare-and-swap rename):
    // a write that lands between them is lost. The window for that is a few microseconds.
    // With a backup wanted, the former file stays under its name followed by the suffix; when
    // either step fails, the file and an earlier backup are left as they were (EFReplaceError,
    // ECannotBackUp). Then the new name is made durable (EWriteError, the file replaced).
    void Publish(const BackupRule& backup = {});

private:
    class Publication;
    friend std::vector<std::exception_ptr> FlushTogether(std::span<Replacement* const> sealed);
    friend std::vector<std::exception_ptr> PublishTogether(std::span<Replacement* const> sealed,
                                                           const BackupRule& backup,
                                                           NamesGate* gate);

    void TakeName(const BackupRule& backup);

    const NamedFile* original_;
    NewFile file_;
    bool sealed_ = false;
    bool flushed_ = false;
};

// Makes replacements sealed without the flush durable, together, with one flush where the file
// system allows: the first step of PublishTogether, taken on its own so that a group's flush can
// wait on the disk while the group before takes its names. Returns each one's failure, where it
// failed (EWriteError); the others are left flushed, for PublishTogether to name.
std::vector<std::exception_ptr> FlushTogether(std::span<Replacement* const> sealed);

// Publishes replacements, in their order, sealed with or without the flush; those sealed without it
// are made durable first, together, with one flush where the file system allows. Each folder is
// flushed once for all of its new names. Returns each one's failure, where it failed (an Exception
// of one of the kinds Publish throws): one file's failure leaves the others to go on.
// With a `gate`, new files wait while the names are taken (see NamesGate).
std::vector<std::exception_ptr> PublishTogether(std::span<Replacement* const> sealed,
                                                const BackupRule& backup = {},
                                                NamesGate* gate = nullptr);

} // namespace kolvarin::textfile
