#pragma once

// Runs kolvarin-cli as a separate process from a copy that every user can reach: the clone may lie
// in a folder that only its owner can enter, and some cases run the program as another user.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

namespace testfiles {

inline QString ReachableCli() {
    static QTemporaryDir folder;
    static const QString program = [] {
        const QString copy = folder.filePath("kolvarin-cli");
        ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
        if (!folder.isValid() || !QFile::copy(KOLVARIN_CLI, copy)) {
            qFatal("Cannot copy kolvarin-cli into a temporary folder (%s)",
                   qPrintable(folder.errorString()));
        }
        return copy;
    }();
    return program;
}

struct CliOutcome {
    int exitCode = -1; // -1: it did not finish within two minutes
    QByteArray out;
    QByteArray err;
};

// How a run is started: where, in which language, with what on standard input, and what the
// child does before the program starts (limits, another user, ...).
struct CliRun {
    QString folder;
    QString locale; // LC_ALL; empty: as the tests run
    QByteArray input;
    std::function<void()> inChild;
    QString language; // LANGUAGE, which Qt reads under any locale; empty: as the tests run
};

// Runs the tool and waits for it.
inline CliOutcome RunCli(const QStringList& args, const CliRun& how) {
    QProcess cli;
    cli.setWorkingDirectory(how.folder);
    if (!how.locale.isEmpty() || !how.language.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!how.locale.isEmpty()) {
            env.insert("LC_ALL", how.locale);
        }
        if (!how.language.isEmpty()) {
            env.insert("LANGUAGE", how.language);
        }
        cli.setProcessEnvironment(env);
    }
    if (how.inChild) {
        cli.setChildProcessModifier(how.inChild);
    }
    cli.start(ReachableCli(), args);
    cli.write(how.input);
    cli.closeWriteChannel();
    if (!cli.waitForFinished(120000)) {
        return {};
    }
    return {cli.exitCode(), cli.readAllStandardOutput(), cli.readAllStandardError()};
}

inline CliOutcome RunCli(const QStringList& args, const QString& folder) {
    return RunCli(args, CliRun{folder, {}, {}, {}, {}});
}

// Whether setpriv can run a program as another user here (it needs root).
inline bool CanRunAsOtherUser() { return ::geteuid() == 0 && QFile::exists("/usr/bin/setpriv"); }

// The arguments that run the program as user and group `id` (with `groups` as its supplementary
// groups) through setpriv; no account needs to exist.
inline QStringList AsUser(int id, const QString& groups, const QStringList& arguments) {
    return QStringList{"--reuid=" + QString::number(id), "--regid=" + QString::number(id),
                       groups.isEmpty() ? QString("--clear-groups") : "--groups=" + groups,
                       ReachableCli()} +
           arguments;
}

// Whether `pid` holds a file under `folder` that has no name yet (or only a temporary one): the
// rewrite has begun its new file and not yet given it the file's name.
inline bool WritingNewFile(qint64 pid, const QString& folder) {
    const QDir fds(QString("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(folder) &&
            (target.endsWith("(deleted)") || target.contains("/.kolvarin-"))) {
            return true;
        }
    }
    return false;
}

} // namespace testfiles
