// kolvarin-cli replaces the files of a batch a group at a time. Every file must still come out
// as it would alone: replaced whole, or failed and left as it was, with its row or its message in
// the order of the files, whatever fails beside it, and whenever the tool is killed.

#include "CliProcess.h"
#include "TestFiles.h"

#include "engine/CompressText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using testfiles::Read;
using testfiles::Write;

namespace {

QByteArray Page(int i) { return QByteArray("<p>page  ") + QByteArray::number(i) + "</p>\n"; }

QByteArray Stripped(const QByteArray& page) {
    return QByteArray::fromStdString(kolvarin::CompressText(page.toStdString()));
}

using Outcome = testfiles::CliOutcome;

Outcome Run(const QStringList& args, const QString& folder) {
    return testfiles::RunCli(args, folder);
}

} // namespace

class TestBatch : public QObject {
    Q_OBJECT
private slots:
    void init() { MAKE_TEMPORARY_FOLDER(dir_); }
    void cleanup();
    void failuresInAGroupAreTheirsAlone();
    void fullDiskInTheMiddleOfAGroup_data();
    void fullDiskInTheMiddleOfAGroup();
    void killsInTheMiddleOfAGroup_data();
    void killsInTheMiddleOfAGroup();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray mounted_;
};

void TestBatch::cleanup() {
    if (!mounted_.isEmpty()) {
        if (::umount(mounted_.constData()) != 0) {
            ::umount2(mounted_.constData(), MNT_DETACH);
        }
        mounted_.clear();
    }
}

// Good files around every kind of failure, more than one group of them: each good file has its
// row in order and is replaced; each bad one has its message in order and is left as it was.
void TestBatch::failuresInAGroupAreTheirsAlone() {
    const QString folder = dir_->path();
    QStringList args{"--tsv"};
    QByteArray rows;
    QByteArray messages;
    QHash<QString, QByteArray> expected;
    for (int i = 0; i < 1500; ++i) {
        const QString name = QString("p%1.htm").arg(i, 3, 10, QChar('0'));
        args << name;
        const QString path = dir_->filePath(name);
        const QByteArray page = Page(i);
        if (i % 97 == 5) {
            Write(path, page + QByteArray(1, '\0'));
            messages +=
                "kolvarin-cli: " + name.toUtf8() +
                ": Holds NUL bytes (UTF-16, UTF-32 or binary data) and was left unchanged.\n";
            expected[path] = page + QByteArray(1, '\0');
        } else if (i % 97 == 40) {
            Write(path, page);
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
            messages += "kolvarin-cli: " + name.toUtf8() +
                        ": Cannot create file: The file has no write permission.\n";
            expected[path] = page;
        } else if (i % 97 == 70) {
            messages += "kolvarin-cli: " + name.toUtf8() +
                        ": Cannot open file: No such file or directory.\n";
        } else {
            Write(path, page);
            rows += name.toUtf8() + '\t' + name.toUtf8() + '\t';
            expected[path] = Stripped(page);
        }
    }
    const Outcome outcome = Run(args, folder);
    QCOMPARE(outcome.err, messages);
    QCOMPARE(outcome.exitCode, 1);
    QByteArray rowStarts;
    for (const QByteArray& line : outcome.out.split('\n')) {
        if (!line.isEmpty()) {
            rowStarts += line.left(line.indexOf('\t', line.indexOf('\t') + 1) + 1);
        }
    }
    QCOMPARE(rowStarts, rows);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QVERIFY2(Read(it.key()) == it.value(), qPrintable(it.key()));
    }
    QCOMPARE(testfiles::Names(folder).size(), expected.size());
}

void TestBatch::fullDiskInTheMiddleOfAGroup_data() {
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("pageLines");
    QTest::addColumn<int>("bigLines");
    QTest::addColumn<bool>("bigFirst");
    QTest::addColumn<QString>("disk");
    // 324 KB that never fits; 30 pages of 120 KB, each stripped to 100 KB.
    QTest::newRow("a few large pages") << 30 << 10000 << 27000 << true << "size=4m";
    // 300 pages of 12 KB (three 4 KB pages of the disk each, stripped or not) with room for 114
    // new ones: the disk fills with the first group flushed and the next one being gathered.
    QTest::newRow("many small pages, two groups in hand")
        << 300 << 1000 << 170000 << false << QString("size=%1k").arg((900 + 499 + 342) * 4);
}

// New files that do not all fit while the groups in hand hold their originals: each that meets a
// full disk is tried again alone once those have released what they replaced, so every page is
// replaced; a file that does not fit even alone fails with the cause, and nothing is left beside.
void TestBatch::fullDiskInTheMiddleOfAGroup() {
    QFETCH(int, pages);
    QFETCH(int, pageLines);
    QFETCH(int, bigLines);
    QFETCH(bool, bigFirst);
    QFETCH(QString, disk);
    if (::geteuid() != 0) {
        QSKIP("needs root to mount a small tmpfs (runs in CI)");
    }
    const QString folder = dir_->filePath("small");
    QVERIFY(QDir().mkpath(folder));
    mounted_ = QFile::encodeName(folder);
    if (::mount("tmpfs", mounted_.constData(), "tmpfs", 0, disk.toLatin1().constData()) != 0) {
        mounted_.clear();
        QSKIP("cannot mount a small tmpfs here");
    }
    const QByteArray big = QByteArray("<p>a  b</p>\n").repeated(bigLines);
    const QByteArray page = QByteArray("<p>a  b</p>\n").repeated(pageLines);
    QVERIFY(Write(folder + "/big.htm", big));
    QStringList names;
    for (int i = 0; i < pages; ++i) {
        names << QString("p%1.htm").arg(i, 3, 10, QChar('0'));
        QVERIFY(Write(folder + '/' + names.back(), page));
    }
    QStringList args{"-q"};
    args << (bigFirst ? QStringList{"big.htm"} + names : names + QStringList{"big.htm"});
    const Outcome outcome = Run(args, folder);
    QCOMPARE(outcome.err, "kolvarin-cli: big.htm: Stream write error: No space left on device.\n");
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY(Read(folder + "/big.htm") == big);
    for (const QString& name : names) {
        QVERIFY2(Read(folder + '/' + name) == Stripped(page), qPrintable(name));
    }
    QCOMPARE(testfiles::Names(folder).size(), pages + 1);
}

void TestBatch::killsInTheMiddleOfAGroup_data() {
    QTest::addColumn<bool>("backup");
    QTest::newRow("in place") << false;
    QTest::newRow("with backups") << true;
}

// SIGKILL at moments spread over a batch of many files: every file holds its former bytes or its
// whole stripped text, a backup where made holds the former bytes whole (and is made before its
// file is replaced), and some kill lands with the batch half done.
void TestBatch::killsInTheMiddleOfAGroup() {
    QFETCH(bool, backup);
    constexpr int kFiles = 1500; // 72 MB: more than one group
    const QString folder = dir_->path();
    const QByteArray page = QByteArray("<p>a  b</p>\n").repeated(4000); // 48 KB
    const auto restore = [&] {
        for (int i = 0; i < kFiles; ++i) {
            QFile::remove(folder + QString("/p%1.htm.bak").arg(i));
            if (!Write(folder + QString("/p%1.htm").arg(i), page)) {
                return false;
            }
        }
        return true;
    };
    QStringList args{"-q", "-r", "."};
    if (backup) {
        args << "--backup=.bak";
    }
    QVERIFY(restore());
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(Run(args, folder).exitCode, 0);
    const qint64 runMs = std::max<qint64>(clock.elapsed(), 1);
    QVERIFY(restore());

    // Kills the batch once `wait` returns, then checks every file; returns how many were stripped.
    int linkedOnly = 0;
    const auto killWhen = [&](const std::function<void()>& wait) {
        QProcess cli;
        cli.setWorkingDirectory(folder);
        cli.start(testfiles::ReachableCli(), args);
        if (!cli.waitForStarted()) {
            return -1;
        }
        wait();
        ::kill(static_cast<pid_t>(cli.processId()), SIGKILL);
        cli.waitForFinished(60000);
        int stripped = 0;
        for (int i = 0; i < kFiles; ++i) {
            const QString path = folder + QString("/p%1.htm").arg(i);
            const QByteArray now = Read(path);
            if (now != page && now != Stripped(page)) {
                qWarning("%s holds neither its former nor its stripped text", qPrintable(path));
                return -1;
            }
            stripped += now == page ? 0 : 1;
            if (backup && (now != page || QFileInfo::exists(path + ".bak")) &&
                Read(path + ".bak") != page) {
                qWarning("%s.bak does not hold the former text", qPrintable(path));
                return -1;
            }
        }
        // A kill between the link to the temporary name and the rename that follows it leaves
        // that one name, a second name of a new file, whole; with backups, a kill while a file's
        // backup has its name and the file not yet its new content leaves the former content
        // under a second temporary name. There are never more.
        QStringList names = testfiles::Names(folder);
        names.removeIf([](const QString& name) { return name.startsWith('p'); });
        if (names.size() > (backup ? 2 : 1)) {
            qWarning("left behind: %s", qPrintable(names.join(", ")));
            return -1;
        }
        for (const QString& name : names) {
            const QByteArray held = Read(folder + '/' + name);
            if (name.size() != 16 || !name.startsWith(".kolvarin-") ||
                (held != Stripped(page) && !(backup && held == page)) ||
                !QFile::remove(folder + '/' + name)) {
                qWarning("left behind: %s", qPrintable(name));
                return -1;
            }
            ++linkedOnly;
        }
        return restore() ? stripped : -1;
    };

    QRandomGenerator random(QRandomGenerator::global()->generate());
    int halfDone = 0;
    for (int k = 0; k < 20; ++k) {
        const int stripped = killWhen([&] {
            QThread::usleep(static_cast<unsigned long>((k + random.generateDouble()) * runMs * 50));
        });
        QVERIFY(stripped >= 0);
        halfDone += stripped > 0 && stripped < kFiles ? 1 : 0;
    }
    // One kill aimed just after the first names are taken (they change the folder's time), so that
    // one lands with the batch half done however fast or loaded the machine is: the last group
    // takes its names after a flush of its own.
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &before), 0);
    const int stripped = killWhen([&] {
        struct stat now = before;
        while (::stat(QFile::encodeName(folder).constData(), &now) == 0 &&
               now.st_mtim.tv_sec == before.st_mtim.tv_sec &&
               now.st_mtim.tv_nsec == before.st_mtim.tv_nsec) {
            QThread::usleep(100);
        }
        QThread::usleep(5000);
    });
    QVERIFY(stripped >= 0);
    halfDone += stripped > 0 && stripped < kFiles ? 1 : 0;
    qInfo("21 kills: %d with the batch half done (the aimed one with %d of %d files stripped), %d "
          "between a link and its rename",
          halfDone, stripped, kFiles, linkedOnly);
    QVERIFY2(halfDone > 0, "no kill landed while the batch was half done");
}

QTEST_GUILESS_MAIN(TestBatch)
#include "tst_batch.moc"
