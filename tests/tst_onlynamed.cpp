// kolvarin-cli touches nothing but the files it was named, once each: links another user planted,
// names swapped while it works, a file reached twice, a backup name that is an input, a locked
// file, and a run cut short by a signal.

#include "CliProcess.h"
#include "TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using testfiles::Read;
using testfiles::Write;

namespace {

constexpr int kNobody = 65534;
const QByteArray kPage("<p>a  b</p>\n");
const QByteArray kStripped("<p>a b</p>");

bool Shell(const QString& command, const QString& folder) {
    QProcess shell;
    shell.setWorkingDirectory(folder);
    shell.start("sh", {"-ec", command});
    if (!shell.waitForFinished(60000) || shell.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(command), shell.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Whether process `pid` has `path` open.
bool HasOpen(qint64 pid, const QString& path) {
    const QDir fds(QString("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
        if (QFile::symLinkTarget(fds.filePath(fd)) == path) {
            return true;
        }
    }
    return false;
}

} // namespace

class TestOnlyNamed : public QObject {
    Q_OBJECT

private slots:
    void init() {
        MAKE_TEMPORARY_FOLDER(dir_);
        // Other users must reach the fixtures, as they would in a shared web root.
        QVERIFY(::chmod(QFile::encodeName(dir_->path()).constData(), 0755) == 0);
    }

    void linksOnTheWay_data();
    void linksOnTheWay();
    void namesSwappedDuringAWalk_data();
    void namesSwappedDuringAWalk();
    void eachFileOnce_data();
    void eachFileOnce();
    void interruptedRunKeepsItsRecord();

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestOnlyNamed::linksOnTheWay_data() {
    QTest::addColumn<QString>("setUp");   // in the fixture folder; "secret.htm" lies outside it
    QTest::addColumn<QString>("operand"); // relative to the fixture folder
    QTest::addColumn<bool>("followed");
    const QString untrusted =
        "Cannot open file: Not following a symbolic link owned by another user.";
    QTest::newRow("a link owned by another user")
        << "ln -s ../secret.htm page.htm; chown -h 65534 page.htm"
        << "page.htm" << false;
    QTest::newRow("a folder on the way that is another user's link")
        << "ln -s .. up; chown -h 65534 up"
        << "up/secret.htm" << false;
    QTest::newRow("a link of root's own") << "ln -s ../secret.htm page.htm"
                                          << "page.htm" << true;
    QTest::newRow("a link of root's own through another user's folder")
        << "mkdir own; chown 65534 own; ln -s ../../secret.htm own/page.htm; chown -h 0 "
           "own/page.htm"
        << "own/page.htm" << true;
}

// Root names a file in another user's folder: a link that user made is not followed, wherever it
// is on the way; one that root (or the caller) made is.
void TestOnlyNamed::linksOnTheWay() {
    QFETCH(QString, setUp);
    QFETCH(QString, operand);
    QFETCH(bool, followed);
    if (::geteuid() != 0) {
        QSKIP("needs root to give a link another owner (runs in CI)");
    }
    const QString secret = dir_->filePath("secret.htm");
    const QString folder = dir_->filePath("site");
    QVERIFY(Write(secret, kPage) && QDir().mkpath(folder));
    QVERIFY(Shell(setUp, folder));

    const testfiles::CliOutcome outcome = testfiles::RunCli({"-q", operand}, folder);
    if (followed) {
        QCOMPARE(QString::fromUtf8(outcome.err), QString());
        QCOMPARE(Read(secret), kStripped);
    } else {
        QCOMPARE(QString::fromUtf8(outcome.err),
                 "kolvarin-cli: " + operand +
                     ": Cannot open file: Not following a symbolic link owned by "
                     "another user.\n");
        QCOMPARE(outcome.exitCode, 1);
        QCOMPARE(Read(secret), kPage);
    }
}

void TestOnlyNamed::namesSwappedDuringAWalk_data() {
    QTest::addColumn<QString>("swap"); // run in the walked folder while the tool is stopped
    QTest::addColumn<QString>("message");
    QTest::newRow("a file swapped for a link")
        << "rm z.htm; ln -s ../secret.htm z.htm"
        << "site/z.htm: Cannot open file: The file was replaced by a symbolic link after it was "
           "listed.";
    QTest::newRow("a folder swapped for a link")
        << "mv sub sub.old; mkdir -p ../outside; cp ../secret.htm ../outside/z.htm; "
           "ln -s ../outside sub; rm ../outside/z.htm; ln -s ../secret.htm ../outside/z.htm"
        << "site/sub/z.htm: Cannot open file: A folder on its way is no longer the folder that "
           "was listed.";
    QTest::newRow("a file swapped for another file")
        << "rm z.htm; ln ../secret.htm z.htm 2>/dev/null || cp ../secret.htm z.htm"
        << "site/z.htm: Cannot open file: Another program put a different file in its place.";
}

// Another user who can write the walked folder swaps names once the walk has listed them, while
// the tool works on its first files (stopped there, so that the swap lands at that moment every
// time): whatever the swap points to stays as it was.
void TestOnlyNamed::namesSwappedDuringAWalk() {
    QFETCH(QString, swap);
    QFETCH(QString, message);
    const QString secret = dir_->filePath("secret.htm");
    const QString folder = dir_->filePath("site");
    QVERIFY(Write(secret, kPage) && QDir().mkpath(folder + "/sub"));
    // Big enough that the tool is still reading them when it is stopped; one for each core it
    // reads files ahead on (8 at most), so that none of them has reached the files named later.
    for (int i = 0; i < 8; ++i) {
        QVERIFY(Write(folder + QString("/a%1.htm").arg(i), kPage.repeated(2'000'000)));
    }
    QVERIFY(Write(folder + "/z.htm", kPage) && Write(folder + "/sub/z.htm", kPage));

    QProcess cli;
    cli.setWorkingDirectory(dir_->path());
    cli.start(testfiles::ReachableCli(), {"-q", "-r", "site"});
    QVERIFY(cli.waitForStarted());
    const qint64 pid = cli.processId();
    QElapsedTimer clock;
    clock.start();
    while (!HasOpen(pid, folder + "/a0.htm") && clock.elapsed() < 20000 &&
           cli.state() == QProcess::Running) {
        QThread::usleep(200);
    }
    QVERIFY2(::kill(static_cast<pid_t>(pid), SIGSTOP) == 0 && HasOpen(pid, folder + "/a0.htm"),
             "the tool was not caught at its first file");
    const bool swapped = Shell(swap, folder);
    ::kill(static_cast<pid_t>(pid), SIGCONT);
    QVERIFY(swapped);
    QVERIFY(cli.waitForFinished(120000));

    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()), "kolvarin-cli: " + message + "\n");
    QCOMPARE(cli.exitCode(), 1);
    QCOMPARE(Read(secret), kPage);
}

void TestOnlyNamed::eachFileOnce_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("expected"); // name=content after the run; content "old"/"new"
    QTest::newRow("a folder and its parent, with backups")
        << "mkdir sub; cp a.htm sub/p.htm" << QStringList{"-q", "--backup=.orig", "-r", "sub", "."}
        << "kolvarin-cli: ./sub/p.htm: Skipped: The same file as sub/p.htm, taken in this run.\n"
        << 0 << QStringList{"sub/p.htm=new", "sub/p.htm.orig=old", "a.htm=new", "a.htm.orig=old"};
    QTest::newRow("two hard links of one file")
        << "ln a.htm b.htm" << QStringList{"-q", "a.htm", "b.htm"}
        << "kolvarin-cli: b.htm: Skipped: The same file as a.htm, taken in this run.\n"
        << 0 << QStringList{"a.htm=new", "b.htm=old"};
    QTest::newRow("one name twice") << "" << QStringList{"-q", "a.htm", "./a.htm", "a.htm"}
                                    << "kolvarin-cli: ./a.htm: Skipped: The same file as a.htm, "
                                       "taken in this run.\nkolvarin-cli: a.htm: Skipped: Named "
                                       "twice, taken once in this run.\n"
                                    << 0 << QStringList{"a.htm=new"};
    QTest::newRow("a file and its own backup name")
        << "printf 'kept' > a.htm.bak" << QStringList{"-q", "--backup=.bak", "a.htm", "a.htm.bak"}
        << "kolvarin-cli: a.htm: Cannot create backup a.htm.bak: That name is a file this run "
           "rewrites too.\n"
        << 1 << QStringList{"a.htm=old", "a.htm.bak=kept", "a.htm.bak.bak=kept"};
    QTest::newRow("a backup name that is a folder")
        << "mkdir a.htm.bak" << QStringList{"-q", "--backup=.bak", "a.htm"}
        << "kolvarin-cli: a.htm: Cannot create backup a.htm.bak: Is a directory.\n"
        << 1 << QStringList{"a.htm=old"};
    QTest::newRow("an append-only file keeps its earlier backup")
        << "printf 'earlier' > a.htm.bak; chattr +a a.htm"
        << QStringList{"-q", "--backup=.bak", "a.htm"}
        << "kolvarin-cli: a.htm: Cannot create file: The file is marked append-only (chattr +a)\n"
        << 1 << QStringList{"a.htm=old", "a.htm.bak=earlier"};
}

// Every file is rewritten at most once however often it is reached, no backup lands on a file the
// run rewrites, and a file that cannot be replaced keeps its earlier backup.
void TestOnlyNamed::eachFileOnce() {
    QFETCH(QString, setUp);
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    QFETCH(int, exitCode);
    QFETCH(QStringList, expected);
    const QString folder = dir_->filePath("site");
    QVERIFY(QDir().mkpath(folder) && Write(folder + "/a.htm", kPage));
    if (setUp.contains("chattr") && ::geteuid() != 0) {
        QSKIP("needs root to mark a file append-only (runs in CI)");
    }
    if (!setUp.isEmpty() && !Shell(setUp, folder)) {
        QSKIP("the file system here cannot do what this case needs");
    }
    const testfiles::CliOutcome outcome = testfiles::RunCli(args, folder);
    Shell("chattr -a a.htm 2>/dev/null || true", folder);
    QCOMPARE(QString::fromUtf8(outcome.err), err);
    QCOMPARE(outcome.exitCode, exitCode);
    for (const QString& pair : expected) {
        const QString name = pair.section('=', 0, 0);
        const QString content = pair.section('=', 1);
        const QByteArray want = content == "old"   ? kPage
                                : content == "new" ? kStripped
                                                   : content.toUtf8();
        QVERIFY2(Read(folder + '/' + name) == want, qPrintable(pair));
    }
    QStringList names = testfiles::Names(folder);
    names.removeAll("sub");
    QCOMPARE(names.filter(".kolvarin-"), QStringList());
}

// SIGINT in the middle of a long run: the group in hand is dropped, every file is whole old or
// whole new, the rows of the files replaced are printed, and the run says where it stopped.
void TestOnlyNamed::interruptedRunKeepsItsRecord() {
    const QString folder = dir_->filePath("site");
    QVERIFY(QDir().mkpath(folder));
    constexpr int kFiles = 4000;
    for (int i = 0; i < kFiles; ++i) {
        QVERIFY(Write(folder + QString("/p%1.htm").arg(i, 4, 10, QChar('0')), kPage));
    }
    QProcess cli;
    cli.setWorkingDirectory(dir_->path());
    cli.start(testfiles::ReachableCli(), {"--tsv", "-r", "site"});
    QVERIFY(cli.waitForStarted());
    QVERIFY2(cli.waitForReadyRead(60000), "no row came");
    ::kill(static_cast<pid_t>(cli.processId()), SIGINT);
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    if (cli.exitCode() == 0) {
        QSKIP("the run ended before the signal came");
    }
    QCOMPARE(cli.exitCode(), 128 + SIGINT);

    const QStringList rows =
        QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    int replaced = 0;
    for (int i = 0; i < kFiles; ++i) {
        const QByteArray now = Read(folder + QString("/p%1.htm").arg(i, 4, 10, QChar('0')));
        QVERIFY(now == kPage || now == kStripped);
        replaced += now == kStripped ? 1 : 0;
    }
    QVERIFY(replaced > 0 && replaced < kFiles);
    QCOMPARE(rows.size(), replaced);
    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()),
             QString("kolvarin-cli: interrupted after %1 of %2 files\n").arg(replaced).arg(kFiles));
    QCOMPARE(testfiles::Names(folder).size(), kFiles);
}

QTEST_GUILESS_MAIN(TestOnlyNamed)
#include "tst_onlynamed.moc"
