#include "TextFile.h"

#include "engine/LineBreaks.h"
#include "errors/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>
#include <new>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kolvarin::textfile {

namespace {

std::string Utf8(const QString& s) { return s.toStdString(); }

Text AllocateText(qint64 size) {
    try {
        return Text(static_cast<std::size_t>(size), '\0');
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    } catch (const std::length_error&) {
        throw EOutOfMemory();
    }
}

// Opens the path for reading as a regular file and hands it to `file`.
void OpenRegularFile(const QString& path, QFile& file) {
#ifdef Q_OS_UNIX
    // O_NONBLOCK keeps a FIFO from stalling the open; fstat on the open descriptor then judges
    // the very file that will be read, not whatever the path names a moment later.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        throw EFOpenError(Utf8(path));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw EFOpenError(Utf8(path));
    }
#else
    file.setFileName(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        throw EFOpenError(Utf8(path));
    }
#endif
}

bool HasNoWritePermission(const QFileInfo& info) {
    // The mode bits alone decide: "User" permissions would say yes to root for any file.
    constexpr auto anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.exists() && !(info.permissions() & anyWrite);
}

// A symbolic link is saved through: its target is the file that gets the new content.
QString SaveTarget(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) {
        return path;
    }
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? info.symLinkTarget() : resolved;
}

void KeepOwner([[maybe_unused]] QSaveFile& file, [[maybe_unused]] const QString& target) {
#ifdef Q_OS_UNIX
    // Only root can give a file away; for anyone else the new file is theirs, as it must be.
    struct stat st {};
    if (::geteuid() == 0 && ::stat(QFile::encodeName(target).constData(), &st) == 0) {
        [[maybe_unused]] const int ignored = ::fchown(file.handle(), st.st_uid, st.st_gid);
    }
#endif
}

} // namespace

Text LoadRaw(const QString& path) {
    QFile file;
    OpenRegularFile(path, file);
    const qint64 size = file.size();
    Text text = AllocateText(size);
    if (size > 0 && file.read(text.data(), size) != size) {
        throw EReadError();
    }
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
        throw ENotTextError(Utf8(path));
    }
    return text;
}

Text Load(const QString& path) {
    const Text raw = LoadRaw(path);
    try {
        return NormalizeLineBreaks(raw);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
}

void Save(const QString& path, const Text& text) {
    const QString target = SaveTarget(path);
    if (HasNoWritePermission(QFileInfo(target))) {
        throw EFCreateError(Utf8(path));
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        throw EFCreateError(Utf8(path));
    }
    KeepOwner(file, target);
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size) {
        file.cancelWriting();
        throw EWriteError();
    }
    if (!file.commit()) {
        throw EWriteError();
    }
}

} // namespace kolvarin::textfile
