#include "NewFile.h"

#include "NamedFile.h"
#include "TemporaryNames.h"

#include "errors/Exceptions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kolvarin::textfile {

namespace {

bool NoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

} // namespace

NewFile::NewFile(const NamedFile& beside) : beside_(&beside) {
#ifdef O_TMPFILE
    // An unnamed file nobody else can reach: made with the original's permission bits already,
    // which mostly spares changing them afterwards.
    file_ = textfile::Descriptor(::openat(beside.Folder(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC,
                                          beside.Identity().st_mode & 0777));
    if (file_.Valid()) {
        return;
    }
    if (!NoUnnamedFiles(errno)) {
        throw EFCreateError(beside.Path(), errno);
    }
#endif
    for (int tries = 0; tries < kTemporaryNameTries && !file_.Valid(); ++tries) {
        temporaryName_ = NewTemporaryName();
        guard_ = std::make_unique<TemporaryNameGuard>(beside.Folder(), temporaryName_);
        file_ = textfile::Descriptor(::openat(beside.Folder(), temporaryName_.c_str(),
                                              O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC,
                                              S_IRUSR | S_IWUSR));
        if (!file_.Valid() && errno != EEXIST) {
            break;
        }
    }
    if (!file_.Valid()) {
        const int cause = errno;
        guard_.reset();
        temporaryName_.clear();
        throw EFCreateError(beside.Path(), cause);
    }
}

NewFile::NewFile(NewFile&& other) noexcept
    : beside_(other.beside_), file_(std::move(other.file_)),
      temporaryName_(std::move(other.temporaryName_)), guard_(std::move(other.guard_)),
      named_(other.named_), written_(other.written_), writtenBack_(other.writtenBack_) {
    other.temporaryName_.clear();
    other.named_ = true;
}

NewFile::~NewFile() {
    if (!named_ && !temporaryName_.empty()) {
        ::unlinkat(beside_->Folder(), temporaryName_.c_str(), 0);
    }
}

void NewFile::Write(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(file_.Get(), data, size);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            throw EWriteError(beside_->Path(), done < 0 ? errno : ENOSPC);
        }
        data += done;
        size -= static_cast<std::size_t>(done);
        written_ += static_cast<std::size_t>(done);
    }
    StartWriteBack();
}

// A large file goes to the disk while the rest of it is still being made, so that the flush at the
// end has little left to wait for: the kernel itself starts only when a tenth of the memory is
// dirty, which a file of a gigabyte never reaches on this kind of machine.
void NewFile::StartWriteBack() {
#ifdef SYNC_FILE_RANGE_WRITE
    constexpr std::size_t kStretch = std::size_t{8} << 20;
    if (written_ - writtenBack_ >= kStretch) {
        ::sync_file_range(file_.Get(), static_cast<off_t>(writtenBack_),
                          static_cast<off_t>(written_ - writtenBack_), SYNC_FILE_RANGE_WRITE);
        writtenBack_ = written_;
    }
#endif
}

void NewFile::Flush() {
    if (::fsync(file_.Get()) != 0) {
        throw EWriteError(beside_->Path(), errno);
    }
}

int NewFile::GiveName(const std::string& name) {
    const int folder = beside_->Folder();
    if (temporaryName_.empty()) {
        const int cause = LinkUnderName(file_.Get(), folder, name);
        named_ = cause == 0;
        return cause;
    }
    if (::renameat(folder, temporaryName_.c_str(), folder, name.c_str()) != 0) {
        return errno;
    }
    named_ = true;
    guard_.reset();
    return 0;
}

int NewFile::GiveTemporaryName(std::string& name, std::unique_ptr<TemporaryNameGuard>& guard) {
    if (temporaryName_.empty()) {
        return LinkUnderTemporaryName(file_.Get(), beside_->Folder(), name, guard);
    }
    name = std::exchange(temporaryName_, {});
    guard = std::move(guard_);
    named_ = true;
    return 0;
}

} // namespace kolvarin::textfile
