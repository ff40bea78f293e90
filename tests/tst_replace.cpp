// What kolvarin-cli keeps of a file it rewrites, and what it leaves to other programs: the file
// keeps everything but its content; a change another program makes while the file is rewritten
// wins; and where the file system has no unnamed files, nothing is left beside the file.

#include "CliProcess.h"
#include "TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using testfiles::Read;
using testfiles::Write;

namespace {

constexpr int kNobody = 65534;

struct Outcome {
    int exitCode = -1;
    QString err;
};

// Runs a shell script with F set to `file` and D to its folder; true when it succeeded.
bool Shell(const QString& script, const QString& file) {
    QProcess shell;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("F", file);
    env.insert("D", QFileInfo(file).path());
    shell.setProcessEnvironment(env);
    shell.start("/bin/sh", {"-ec", script});
    return shell.waitForFinished(30000) && shell.exitStatus() == QProcess::NormalExit &&
           shell.exitCode() == 0;
}

// Everything a rewrite must keep but the content: mode with its special bits, owner, group, and
// every extended attribute with its value (the access control list among them).
// Mode, owner and every extended attribute (the ACL among them). When getfattr cannot run or
// fails, that is said in the result, so that two failed dumps never compare equal as if nothing
// had been lost.
QString Attributes(const QString& file) {
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0) {
        return "missing";
    }
    QProcess dump;
    dump.start("getfattr", {"--absolute-names", "-d", "-m", "-", "-e", "hex", file});
    if (!dump.waitForFinished(30000) || dump.exitStatus() != QProcess::NormalExit ||
        dump.exitCode() != 0) {
        return "getfattr failed on " + file + ": " + QString::fromUtf8(dump.readAllStandardError());
    }
    return QString("mode %1 owner %2:%3\n")
               .arg(st.st_mode & 07777, 4, 8, QChar('0'))
               .arg(st.st_uid)
               .arg(st.st_gid) +
           QString::fromUtf8(dump.readAllStandardOutput())
               .remove(QRegularExpression("^# file: [^\n]*\n"));
}

// Starts the tool on `file`, stops it once its new file exists, runs `meanwhile`, lets it go on.
// Returns an exit code of -1 when the tool finished before it could be caught.
Outcome InterruptedRun(const QString& file, const std::function<void(qint64)>& meanwhile) {
    QProcess cli;
    cli.start(testfiles::ReachableCli(), {"-q", file});
    if (!cli.waitForStarted()) {
        return {};
    }
    const QString folder = QFileInfo(QFileInfo(file).canonicalFilePath()).path();
    bool caught = false;
    while (cli.state() == QProcess::Running && !caught) {
        caught = testfiles::WritingNewFile(cli.processId(), folder) &&
                 ::kill(cli.processId(), SIGSTOP) == 0;
    }
    if (caught) {
        meanwhile(cli.processId());
        ::kill(cli.processId(), SIGCONT);
    }
    cli.waitForFinished(60000);
    return {caught ? cli.exitCode() : -1, QString::fromUtf8(cli.readAllStandardError())};
}

// Large enough that writing the new file takes a while, so that the tool is caught doing it.
const QByteArray kLarge = QByteArray("<p>a  b</p>\n").repeated(6'000'000); // 72 MB
const QByteArray kLargeStripped = QByteArray("<p>a b</p>").repeated(6'000'000);

} // namespace

class TestReplace : public QObject {
    Q_OBJECT
private slots:
    void init();
    void keepsEverythingButContent_data();
    void keepsEverythingButContent();
    void anotherProgramsChangeWins_data();
    void anotherProgramsChangeWins();
    void withoutUnnamedFiles_data();
    void withoutUnnamedFiles();
    void keepsBackup_data();
    void keepsBackup();

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestReplace::init() {
    MAKE_TEMPORARY_FOLDER(dir_);
    QVERIFY(::chmod(QFile::encodeName(dir_->path()).constData(), 0755) == 0);
}

void TestReplace::keepsEverythingButContent_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<bool>("needsRoot");
    QTest::addColumn<QString>("groups"); // run as nobody with these groups; empty: as we are
    QTest::newRow("access control list") << "setfacl -m u:65534:r \"$F\"" << false << "";
    QTest::newRow("user attribute") << "setfattr -n user.origin -v 42 \"$F\"" << false << "";
    QTest::newRow("setuid, setgid and sticky bits") << "chmod 7644 \"$F\"" << false << "";
    QTest::newRow("trusted and security attributes")
        << "setfattr -n trusted.k -v 1 \"$F\"; setfattr -n security.k -v 2 \"$F\"" << true << "";
    QTest::newRow("owner and group") << "chown 1234:5678 \"$F\"" << true << "";
    QTest::newRow("all at once, as root")
        << "chown 1234:5678 \"$F\"; setfacl -m u:65534:rw,g:4242:r \"$F\"; "
           "setfattr -n user.a -v 1 \"$F\"; setfattr -n trusted.b -v 2 \"$F\"; chmod 6664 \"$F\""
        << true << "";
    QTest::newRow("group, as an ordinary user who belongs to it")
        << "chown 65534 \"$D\"; chown 65534:4242 \"$F\"; chmod 2664 \"$F\"; "
           "setfacl -m g:4242:rw \"$F\"; setfattr -n user.a -v 1 \"$F\""
        << true << "4242";
}

void TestReplace::keepsEverythingButContent() {
    QFETCH(QString, setUp);
    QFETCH(bool, needsRoot);
    QFETCH(QString, groups);
    if (needsRoot && !testfiles::CanRunAsOtherUser()) {
        QSKIP("needs root (runs in CI)");
    }
    const QString folder = dir_->filePath("site");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    const QString path = folder + "/page.htm";
    QVERIFY(Write(path, "a  b\n"));
    if (!Shell(setUp, path)) {
        QSKIP("this file system takes no ACLs or extended attributes here");
    }
    const QString before = Attributes(path);

    QProcess cli;
    if (groups.isEmpty()) {
        cli.start(testfiles::ReachableCli(), {"-q", path});
    } else {
        cli.start("setpriv", testfiles::AsUser(kNobody, groups, {"-q", path}));
    }
    QVERIFY(cli.waitForFinished(60000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());

    QCOMPARE(Read(path), QByteArray("a b"));
    QCOMPARE(Attributes(path), before);
    QCOMPARE(testfiles::Names(folder), QStringList{"page.htm"});
}

void TestReplace::anotherProgramsChangeWins_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message"); // empty: the rewrite goes through
    QTest::newRow("file replaced") << "echo other > \"$D/new\"; mv \"$D/new\" \"$F\""
                                   << "Another program put a different file in its place.";
    QTest::newRow("file appended to")
        << "echo more >> \"$F\""
        << "Another program changed the file while it was being rewritten.";
    QTest::newRow("file removed") << "rm \"$F\""
                                  << "The file was removed or renamed by another program.";
    // The file that was read is rewritten; the file the link now points at is not touched.
    QTest::newRow("link re-pointed") << "ln -sfn other.htm \"$D/link.htm\""
                                     << "";
}

void TestReplace::anotherProgramsChangeWins() {
    QFETCH(QString, change);
    QFETCH(QString, message);
    const QString path = dir_->filePath("page.htm");
    const QString link = dir_->filePath("link.htm");
    const QString other = dir_->filePath("other.htm");
    QVERIFY(Write(path, kLarge));
    QVERIFY(Write(other, "other  page\n"));
    QVERIFY(QFile::link("page.htm", link));
    const bool throughLink = message.isEmpty();
    const QString named = throughLink ? link : path;
    const QByteArray former = Read(path);
    bool changed = false;
    const Outcome outcome = InterruptedRun(named, [&](qint64) { changed = Shell(change, path); });
    QVERIFY2(outcome.exitCode != -1, "the tool finished before its new file was seen");
    QVERIFY(changed);

    if (throughLink) {
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(Read(path) == kLargeStripped);
        QCOMPARE(Read(other), QByteArray("other  page\n"));
        QCOMPARE(QFile::symLinkTarget(link), other);
        return;
    }
    QCOMPARE(outcome.err, "kolvarin-cli: " + path + ": Cannot create file: " + message + "\n");
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY(!QFileInfo::exists(dir_->filePath("new")));
    if (change.startsWith("echo more")) {
        QVERIFY(Read(path) == former + "more\n");
    } else if (change.startsWith("echo other")) {
        QCOMPARE(Read(path), QByteArray("other\n"));
    } else {
        QVERIFY(!QFileInfo::exists(path));
    }
    // Dangling links count too.
    QStringList names =
        QDir(dir_->path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll("page.htm");
    QCOMPARE(names, (QStringList{"link.htm", "other.htm"}));
}

void TestReplace::withoutUnnamedFiles_data() {
    QTest::addColumn<QByteArray>("former");
    QTest::addColumn<int>("signal"); // sent once the new file exists; 0: none
    QTest::addColumn<QString>("message");
    QTest::newRow("rewrite") << QByteArray("a  b\n").repeated(1'000'000) << 0 << "";
    QTest::newRow("terminated while writing")
        << QByteArray("a  b\n").repeated(1'000'000) << int(SIGTERM) << "";
    QTest::newRow("disk full") << QByteArray(10'000'000, 'x') << 0
                               << "Stream write error: No space left on device.";
}

// A FUSE file system (bindfs) has no unnamed files, so the new file has a temporary name from
// the start. It sits on a 16 MB tmpfs, so that a large enough file fills it.
void TestReplace::withoutUnnamedFiles() {
    QFETCH(QByteArray, former);
    QFETCH(int, signal);
    QFETCH(QString, message);
    if (::geteuid() != 0) {
        QSKIP("needs root to mount file systems (runs in CI)");
    }
    const QString below = dir_->filePath("below");
    const QString folder = dir_->filePath("fuse");
    QVERIFY(QDir().mkpath(below) && QDir().mkpath(folder));
    const auto tmpfs = testfiles::MountGuard::Tmpfs(below, "size=16m");
    if (!tmpfs.Mounted()) {
        QSKIP("cannot mount a tmpfs here");
    }
    if (!Shell("bindfs \"$D/below\" \"$D/fuse\"", below)) {
        QSKIP("cannot mount bindfs (FUSE) here");
    }
    const auto fuse = testfiles::MountGuard::Adopt(folder);
    const QString path = folder + "/page.htm";
    QVERIFY(Write(path, former));

    Outcome outcome;
    if (signal == 0) {
        QProcess cli;
        cli.start(testfiles::ReachableCli(), {"-q", path});
        QVERIFY(cli.waitForFinished(60000));
        outcome = {cli.exitCode(), QString::fromUtf8(cli.readAllStandardError())};
    } else {
        outcome = InterruptedRun(path, [&](qint64 pid) { ::kill(pid, signal); });
        QVERIFY2(outcome.exitCode != -1, "the tool finished before its new file was seen");
    }

    // libfuse keeps a file removed while open under a hidden name until it is closed, which it
    // learns of a moment after the tool ends.
    QTRY_COMPARE(testfiles::Names(below).join(", "), QString("page.htm"));
    if (signal != 0) {
        QVERIFY(Read(path) == former);
    } else if (message.isEmpty()) {
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(Read(path) == QByteArray("a b").repeated(1'000'000));
    } else {
        QCOMPARE(outcome.err, "kolvarin-cli: " + path + ": " + message + "\n");
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY(Read(path) == former);
    }
}

enum class BackupAs { HardLink, Copy, Nothing };

void TestReplace::keepsBackup_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<BackupAs>("backup");
    QTest::addColumn<QString>("message"); // empty: the file is rewritten
    QTest::newRow("a hard link, with every attribute")
        << "chmod 640 \"$F\"; setfattr -n user.origin -v 42 \"$F\" || true"
        << ".bak" << BackupAs::HardLink << "";
    QTest::newRow("an earlier backup is replaced") << "echo earlier >\"$F.orig\""
                                                   << ".orig" << BackupAs::HardLink << "";
    // The kernel lets nobody hard-link a setuid file it does not own (protected_hardlinks).
    QTest::newRow("a copy where no hard link may be made") << "chmod 777 \"$D\"; chmod 4666 \"$F\""
                                                           << "~" << BackupAs::Copy << "";
    QTest::newRow("a backup name too long: nothing is rewritten")
        << "" << QString(250, 'x') << BackupAs::Nothing
        << "Cannot create backup $F" + QString(250, 'x') + ": File name too long.";
}

void TestReplace::keepsBackup() {
    QFETCH(QString, setUp);
    QFETCH(QString, suffix);
    QFETCH(BackupAs, backup);
    QFETCH(QString, message);
    const bool asNobody = backup == BackupAs::Copy;
    if (asNobody && !testfiles::CanRunAsOtherUser()) {
        QSKIP("needs root to run the tool as another user (runs in CI)");
    }
    const QString folder = dir_->filePath("site");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/page.htm";
    const QByteArray former("<p>a  b</p>\n");
    QVERIFY(Write(path, former));
    QVERIFY(setUp.isEmpty() || Shell(setUp, path));
    const QString attributes = Attributes(path);
    struct stat before {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &before) == 0);

    QProcess cli;
    const QStringList args{"-q", "--backup=" + suffix, path};
    if (asNobody) {
        cli.start("setpriv", testfiles::AsUser(kNobody, "", args));
    } else {
        cli.start(testfiles::ReachableCli(), args);
    }
    QVERIFY(cli.waitForFinished(60000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    const QString backupPath = path + suffix;

    if (backup == BackupAs::Nothing) {
        QCOMPARE(err, "kolvarin-cli: " + path + ": " + QString(message).replace("$F", path) + "\n");
        QCOMPARE(cli.exitCode(), 1);
        QCOMPARE(Read(path), former);
        QCOMPARE(testfiles::Names(folder), QStringList{"page.htm"});
        return;
    }
    QCOMPARE(err, QString());
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(Read(path), QByteArray("<p>a b</p>"));
    QCOMPARE(Read(backupPath), former);
    struct stat kept {};
    QVERIFY(::stat(QFile::encodeName(backupPath).constData(), &kept) == 0);
    QCOMPARE(kept.st_ino == before.st_ino, backup == BackupAs::HardLink);
    if (backup == BackupAs::HardLink) {
        QCOMPARE(Attributes(backupPath), attributes);
    } else {
        QCOMPARE(kept.st_mode & 07777, before.st_mode & 07777);
    }
    QCOMPARE(testfiles::Names(folder), (QStringList{"page.htm", "page.htm" + suffix}));
}

QTEST_GUILESS_MAIN(TestReplace)
#include "tst_replace.moc"
