#pragma once

#include "Descriptor.h"

#include <cstddef>
#include <memory>
#include <string>

namespace kolvarin::textfile {

class NamedFile;
class TemporaryNameGuard;

// A new file beside a named one, with no name of its own until it is given one: nobody else can
// reach it meanwhile, and dropping it leaves nothing in the folder. Where the file system has no
// unnamed files it has a short temporary name from the start, removed on the same terms.
class NewFile {
public:
    // Made with the permission bits of `beside`. Throws EFCreateError with the cause.
    explicit NewFile(const NamedFile& beside);
    NewFile(NewFile&&) noexcept;
    NewFile& operator=(NewFile&&) = delete;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();

    int Descriptor() const noexcept { return file_.Get(); }

    // Throws EWriteError, naming `beside`, with the cause (a full disk, a quota, an I/O error).
    void Write(const char* data, std::size_t size);
    // Makes content and attributes durable. Throws EWriteError.
    void Flush();
    // Gives the file `name` in the folder, replacing what has that name; returns 0 or the error
    // number.
    int GiveName(const std::string& name);
    // Gives the file a fresh temporary name in the folder, which `name` then holds and `guard`
    // removes should a signal end the process; returns 0 or the error number.
    int GiveTemporaryName(std::string& name, std::unique_ptr<TemporaryNameGuard>& guard);

private:
    void StartWriteBack();

    const NamedFile* beside_;
    textfile::Descriptor file_;
    // Set where the file system has no unnamed files and the file has a name from the start.
    std::string temporaryName_;
    std::unique_ptr<TemporaryNameGuard> guard_;
    bool named_ = false;
    std::size_t written_ = 0;     // bytes written so far
    std::size_t writtenBack_ = 0; // of them, bytes whose write-back has been started
};

} // namespace kolvarin::textfile
