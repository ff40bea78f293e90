// Failures made by the real operating system while kolvarin-cli rewrites a file: each one must
// leave the file byte for byte as it was, leave nothing beside it, and say what went wrong.

#include "CliProcess.h"
#include "TestFiles.h"

#include "errors/Exceptions.h"
#include "textfile/TextFile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using testfiles::Read;
using testfiles::Write;

namespace {

constexpr uid_t kNobody = 65534;

const QByteArray kFormer = QByteArray("<p>a  b</p>\n").repeated(4000); // 48 KB

struct Outcome {
    int exitCode = -1;
    QString err;
};

Outcome RunCli(const QString& path, const std::function<void()>& inChild = {}) {
    QProcess cli;
    if (inChild) {
        cli.setChildProcessModifier(inChild);
    }
    cli.start(testfiles::ReachableCli(), {"-q", path});
    if (!cli.waitForFinished(60000)) {
        return {};
    }
    return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardError())};
}

bool IsRoot() { return ::geteuid() == 0; }

} // namespace

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cliLeavesFileAsItWas_data();
    void cliLeavesFileAsItWas();
    void permissionsChangeBetweenLoadAndSave();
    void largeFileInConstantMemory();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray mounted_;
};

void TestFaults::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // Others must reach the folder for the case that runs the tool as another user.
    QVERIFY(::chmod(QFile::encodeName(dir_->path()).constData(), 0755) == 0);
}

void TestFaults::cleanup() {
    if (!mounted_.isEmpty()) {
        ::umount(mounted_.constData());
        mounted_.clear();
    }
}

void TestFaults::cliLeavesFileAsItWas_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    const QStringList rows[] = {
        {"full disk", "%1: Stream write error: No space left on device."},
        {"file size limit", "%1: Stream write error: File too large."},
        {"vanished", "%1: Cannot open file: No such file or directory."},
        {"directory", "%1: Cannot open file: Not a regular file."},
        {"folder", "%1: Cannot create file: Permission denied."},
        {"long name", "%1: Cannot open file: File name too long."},
        {"long path", "%1: Cannot open file: File name too long."},
    };
    for (const QStringList& row : rows) {
        QTest::newRow(qPrintable(row[0])) << row[0] << row[1];
    }
}

void TestFaults::cliLeavesFileAsItWas() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QString folder = dir_->filePath("site");
    QVERIFY(QDir().mkpath(folder));
    QString path = folder + "/page.htm";
    std::function<void()> inChild;

    if (fault == "full disk") {
        mounted_ = QFile::encodeName(folder);
        if (::mount("tmpfs", mounted_.constData(), "tmpfs", 0, "size=80k") != 0) {
            mounted_.clear();
            QSKIP("cannot mount a small tmpfs here (needs root)");
        }
    } else if (fault == "file size limit") {
        inChild = [] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        };
    } else if (fault == "folder") {
        if (IsRoot()) {
            // Root writes into any folder; the case is about an ordinary user.
            QVERIFY(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) == 0);
            inChild = [] {
                [[maybe_unused]] const int g = ::setgid(kNobody);
                [[maybe_unused]] const int u = ::setuid(kNobody);
            };
        }
    } else if (fault == "long name") {
        path = folder + '/' + QString(300, 'n') + ".htm";
    } else if (fault == "long path") {
        path = folder + QString("/deeper").repeated(700) + "/page.htm";
    }

    const bool created = fault != "long name" && fault != "long path";
    const QByteArray former = kFormer;
    if (created) {
        Write(path, former);
    }
    if (fault == "vanished") {
        QVERIFY(QFile::remove(path));
    } else if (fault == "directory") {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
    } else if (fault == "folder") {
        if (IsRoot()) {
            QVERIFY(::chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0);
        }
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    }
    const QStringList before = testfiles::Names(folder);

    const Outcome outcome = RunCli(path, inChild);
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    QCOMPARE(outcome.err, "kolvarin-cli: " + message.arg(path) + "\n");
    QCOMPARE(outcome.exitCode, 1);
    if (created && fault != "vanished" && fault != "directory") {
        QVERIFY(Read(path) == former);
    }
    QCOMPARE(testfiles::Names(folder), before);
}

void TestFaults::permissionsChangeBetweenLoadAndSave() {
    const QString path = dir_->filePath("page.htm");
    Write(path, kFormer);
    const kolvarin::Text text = kolvarin::textfile::Load(path.toStdString());
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    QCOMPARE(testfiles::FailureOf<kolvarin::EFCreateError>(
                 [&] { kolvarin::textfile::Save(path.toStdString(), text); }),
             "caught: Cannot create file " + path);
    QCOMPARE(Read(path), kFormer);
    QCOMPARE(testfiles::Names(dir_->path()), QStringList{"page.htm"});
}

// A file larger than the address space the tool may use is streamed through a small buffer.
void TestFaults::largeFileInConstantMemory() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves more address space than the limit allows");
#endif
    const QString path = dir_->filePath("page.htm");
    Write(path, kFormer.repeated(6000)); // 288 MB
    const Outcome outcome = RunCli(path, [] {
        const rlimit limit{256 << 20, 256 << 20};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY(Read(path) == QByteArray("<p>a b</p>").repeated(4000 * 6000));
}

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
