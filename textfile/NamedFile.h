#pragma once

#include "Descriptor.h"
#include "ReadBuffer.h"
#include "TrustedPath.h"

#include "engine/Text.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kolvarin::textfile {

// A file named for rewriting, as it was when it was opened. A symbolic link is resolved once,
// here, and only where the caller may trust it (see LocateTrusted); the folder that holds the file
// stays open and the file's identity is kept, so that the replace can make sure that the name still
// names this very file, unchanged, and can work in that folder whatever happens to the path
// meanwhile. Paths are bytes, exactly as the system names the file: a name need not be UTF-8.
class NamedFile {
public:
    // Throws EFOpenError when the file cannot be opened or is not a regular file.
    static NamedFile Open(const std::string& path);
    // The file a walk found at `place`, named `path` in reports: opened through the walked folder,
    // following no link, and only if it is still the file the walk saw. Throws EFOpenError.
    static NamedFile Open(const std::string& path, const WalkedPlace& place);

    const std::string& Path() const noexcept { return path_; }
    std::int64_t Size() const noexcept { return identity_.st_size; }
    const struct stat& Identity() const noexcept { return identity_; }
    int Folder() const noexcept { return folder_->Get(); }
    // The file's own name in Folder(), after the link was resolved.
    const std::string& Name() const noexcept { return name_; }
    // The folder as it was opened, so that files of one folder can share its flush.
    const std::string& FolderPath() const noexcept { return folderPath_; }
    int Content() const noexcept { return file_.Get(); }
    // Whether the file is marked immutable or append-only (chattr +i, +a), as its status said
    // when it was opened; nullopt where the file system does not say so there.
    std::optional<bool> Immutable() const noexcept;
    std::optional<bool> AppendOnly() const noexcept;
    // Whether the file carries any extended attribute (an access control list is one). Asked
    // once; a list that cannot be read counts as one, so that the libraries that copy them say
    // why.
    bool HasExtendedAttributes() const;

    // Reads the whole file as it is. Throws EReadError when fewer bytes arrive than the file
    // held, ENotTextError for a file with a NUL byte, EOutOfMemory.
    Text ReadAll();
    // The same into `buffer`, whose storage is kept from one file to the next. Returns the file's
    // bytes, the start of `buffer`, valid until its next use.
    std::string_view ReadAllInto(ReadBuffer& buffer);
    // Reads up to `capacity` bytes at the current position; 0 at the end. Throws EReadError.
    std::size_t ReadSome(char* buffer, std::size_t capacity);
    // Reads exactly `size` bytes at the current position. Throws EReadError, also when the file
    // ends before them: another program made it shorter since it was measured.
    void ReadFully(char* buffer, std::size_t size);

    // Whether the name still names the file that was opened, unchanged since. Fills `why` when not.
    bool StillNamesSameFile(std::string& why) const;

private:
    NamedFile() = default;
    bool OpenIn(std::shared_ptr<const Descriptor> folder, std::string name);
    void TakeIdentity();
    // Throws ENotTextError for a NUL byte.
    void RefuseNul(std::string_view text) const;
    std::optional<bool> Flag(std::uint64_t flag) const noexcept;

    std::string path_;
    std::string name_;
    std::string folderPath_;
    std::shared_ptr<const Descriptor> folder_; // shared by the files of a walk's first folder
    Descriptor file_;
    struct stat identity_ {};
    std::uint64_t attributes_ = 0;
    std::uint64_t attributesKnown_ = 0;
    mutable std::optional<bool> extendedAttributes_;
};

} // namespace kolvarin::textfile
