// Failures made by the real operating system while kolvarin-cli rewrites a file: each one must
// leave the file byte for byte as it was, leave nothing beside it, and say what went wrong.

#include "CliProcess.h"
#include "TestFiles.h"

#include "platform/TMemo.h"

#include "errors/Exceptions.h"
#include "textfile/TextFile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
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
    const testfiles::CliOutcome outcome =
        testfiles::RunCli({"-q", path}, {{}, {}, {}, inChild, {}});
    return {outcome.exitCode, QString::fromUtf8(outcome.err)};
}

bool IsRoot() { return ::geteuid() == 0; }

// What a row prepares in its folder: the file the tool is pointed at, the bytes it must still hold
// afterwards, how the tool's process is limited, and the guards that undo the rest.
struct Prepared {
    QString path;
    QByteArray kept; // null: the tool finds no file it could change
    std::function<void()> inChild;
    QString skip; // why the row cannot run here
    testfiles::MountGuard mount;
    std::unique_ptr<testfiles::ModeGuard> mode;
};

// Each prepares one fault in `folder`; false when preparing it failed.
struct SetUp {
    bool (*in)(const QString& folder, Prepared& row) = nullptr;
};

bool WriteFormer(Prepared& row, const QString& path, const QByteArray& former = kFormer) {
    row.path = path;
    row.kept = former;
    return Write(path, former);
}

bool FullDisk(const QString& folder, Prepared& row) {
    row.mount = testfiles::MountGuard::Tmpfs(folder, "size=80k");
    if (!row.mount.Mounted()) {
        row.skip = "cannot mount a small tmpfs here (needs root)";
        return true;
    }
    return WriteFormer(row, folder + "/page.htm");
}

bool FileSizeLimit(const QString& folder, Prepared& row) {
    row.inChild = [] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    return WriteFormer(row, folder + "/page.htm");
}

bool Vanished(const QString& folder, Prepared& row) {
    row.path = folder + "/page.htm";
    return Write(row.path, kFormer) && QFile::remove(row.path);
}

bool Directory(const QString& folder, Prepared& row) {
    row.path = folder + "/page.htm";
    return QDir().mkdir(row.path);
}

// A folder the user may read but not write. Root writes into any folder, so as root the tool runs
// as an ordinary user who owns the file and the folder.
bool ReadOnlyFolder(const QString& folder, Prepared& row) {
    if (!WriteFormer(row, folder + "/page.htm")) {
        return false;
    }
    if (IsRoot()) {
        if (::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) != 0 ||
            ::chown(QFile::encodeName(row.path).constData(), kNobody, kNobody) != 0) {
            return false;
        }
        row.inChild = [] {
            [[maybe_unused]] const int g = ::setgid(kNobody);
            [[maybe_unused]] const int u = ::setuid(kNobody);
        };
    }
    row.mode = std::make_unique<testfiles::ModeGuard>(folder);
    return row.mode->Set(0555);
}

bool LongName(const QString& folder, Prepared& row) {
    row.path = folder + '/' + QString(300, 'n') + ".htm";
    return true;
}

bool LongPath(const QString& folder, Prepared& row) {
    row.path = folder + QString("/deeper").repeated(700) + "/page.htm";
    return true;
}

} // namespace

Q_DECLARE_METATYPE(SetUp)

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cliLeavesFileAsItWas_data();
    void cliLeavesFileAsItWas();
    void permissionsChangeBetweenLoadAndSave();
    void largeFileInConstantMemory();

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestFaults::init() {
    MAKE_TEMPORARY_FOLDER(dir_);
    // Others must reach the folder for the case that runs the tool as another user.
    QVERIFY(::chmod(QFile::encodeName(dir_->path()).constData(), 0755) == 0);
}

void TestFaults::cliLeavesFileAsItWas_data() {
    QTest::addColumn<SetUp>("setUp");
    QTest::addColumn<QString>("message");
    QTest::newRow("full disk") << SetUp{FullDisk}
                               << "%1: Stream write error: No space left on device.";
    QTest::newRow("file size limit")
        << SetUp{FileSizeLimit} << "%1: Stream write error: File too large.";
    QTest::newRow("vanished") << SetUp{Vanished}
                              << "%1: Cannot open file: No such file or directory.";
    QTest::newRow("directory") << SetUp{Directory} << "%1: Cannot open file: Is a folder (use -r)";
    QTest::newRow("folder") << SetUp{ReadOnlyFolder}
                            << "%1: Cannot create file: Permission denied.";
    QTest::newRow("long name") << SetUp{LongName} << "%1: Cannot open file: File name too long.";
    QTest::newRow("long path") << SetUp{LongPath} << "%1: Cannot open file: File name too long.";
}

void TestFaults::cliLeavesFileAsItWas() {
    QFETCH(SetUp, setUp);
    QFETCH(QString, message);
    const QString folder = dir_->filePath("site");
    QVERIFY(QDir().mkpath(folder));
    Prepared row;
    QVERIFY2(setUp.in(folder, row), "the fault could not be prepared");
    if (!row.skip.isEmpty()) {
        QSKIP(qPrintable(row.skip));
    }
    const QStringList before = testfiles::Names(folder);

    const Outcome outcome = RunCli(row.path, row.inChild);
    row.mode.reset();

    QCOMPARE(outcome.err, "kolvarin-cli: " + message.arg(row.path) + "\n");
    QCOMPARE(outcome.exitCode, 1);
    if (!row.kept.isNull()) {
        QVERIFY(Read(row.path) == row.kept);
    }
    QCOMPARE(testfiles::Names(folder), before);
}

// The window's text holder keeps the file it read from load to save: a file whose permissions
// changed meanwhile (even for root, whom the new mode would not stop) is not replaced.
void TestFaults::permissionsChangeBetweenLoadAndSave() {
    const QString path = dir_->filePath("page.htm");
    QVERIFY(Write(path, kFormer));
    TMemo memo;
    memo.LoadFromFile(path);
    memo.SetText(memo.TakeText() + "changed");
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    QCOMPARE(testfiles::FailureOf<kolvarin::EFCreateError>([&] { memo.SaveToFile(path); }),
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
    QVERIFY(Write(path, kFormer.repeated(6000))); // 288 MB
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
