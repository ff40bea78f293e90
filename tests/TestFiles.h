#pragma once

// Small helpers shared by the tests that work on real files in temporary folders.
//
// A QVERIFY inside a helper would return from the helper only and let the test go on with a
// half-made fixture, so the helpers that prepare something return whether it worked, say why not,
// and are called inside QVERIFY. What a test changes outside its files (permission bits, mounted
// file systems) is put back by a guard, so that a failed check neither leaves a folder that the
// temporary-folder clean-up cannot enter nor a file system mounted over it.

#include "TemporaryFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <exception>
#include <functional>
#include <utility>

#ifdef Q_OS_UNIX
#include <ftw.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdio>
#endif

namespace testfiles {

// Not [[nodiscard]]: some older tests still call it as a statement.
inline bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        qWarning("cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

inline QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The names in a folder, to show that a failed save left no temporary file behind.
inline QStringList Names(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

#ifdef Q_OS_UNIX
// Empties `folder` by the bytes of its names: QDir cannot remove a name that is not valid in the
// locale's encoding (a Latin-1 byte under UTF-8), so a temporary folder holding one would stay.
inline void RemoveContents(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    ::nftw(
        path.constData(),
        [](const char* name, const struct stat*, int, FTW* at) {
            return at->level > 0 ? std::remove(name) : 0;
        },
        16, FTW_DEPTH | FTW_PHYS);
}
#endif

// What `action` threw, as "<kind>: <message>", or "no failure".
template <typename Kind> QString FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Kind& e) {
        return QStringLiteral("caught: ") + QString::fromStdString(e.Message());
    } catch (const std::exception& e) {
        return QStringLiteral("other failure: ") + QString::fromUtf8(e.what());
    }
    return QStringLiteral("no failure");
}

#ifdef Q_OS_UNIX

// Gives a file or folder its permission bits back when the scope ends.
class ModeGuard {
public:
    explicit ModeGuard(const QString& path) : path_(QFile::encodeName(path)) {
        struct stat st {};
        recorded_ = ::stat(path_.constData(), &st) == 0;
        mode_ = st.st_mode & 07777;
    }
    ~ModeGuard() {
        if (recorded_) {
            ::chmod(path_.constData(), mode_);
        }
    }
    ModeGuard(const ModeGuard&) = delete;
    ModeGuard& operator=(const ModeGuard&) = delete;

    [[nodiscard]] bool Set(mode_t mode) const {
        return recorded_ && ::chmod(path_.constData(), mode) == 0;
    }

private:
    QByteArray path_;
    mode_t mode_ = 0;
    bool recorded_ = false;
};

// Unmounts a file system when the scope ends; innermost guards are declared last.
class MountGuard {
public:
    MountGuard() = default;
    // A tmpfs with `options` (such as "size=64k") over `where`; Mounted() says whether it worked
    // (it needs root).
    static MountGuard Tmpfs(const QString& where, const char* options) {
        MountGuard guard;
        const QByteArray path = QFile::encodeName(where);
        if (::mount("tmpfs", path.constData(), "tmpfs", 0, options) == 0) {
            guard.where_ = path;
        }
        return guard;
    }
    // A file system that another program mounted over `where`.
    static MountGuard Adopt(const QString& where) {
        MountGuard guard;
        guard.where_ = QFile::encodeName(where);
        return guard;
    }
    MountGuard(MountGuard&& other) noexcept : where_(std::exchange(other.where_, {})) {}
    MountGuard& operator=(MountGuard&& other) noexcept {
        std::swap(where_, other.where_);
        return *this;
    }
    MountGuard(const MountGuard&) = delete;
    MountGuard& operator=(const MountGuard&) = delete;
    // A file system still busy (a FUSE daemon that has not yet let go of what it served) is
    // detached at once and goes when its last user does, so that no test leaves a mount behind.
    ~MountGuard() {
        if (!where_.isEmpty() && ::umount(where_.constData()) != 0) {
            ::umount2(where_.constData(), MNT_DETACH);
        }
    }

    [[nodiscard]] bool Mounted() const { return !where_.isEmpty(); }

private:
    QByteArray where_;
};

#endif

} // namespace testfiles
