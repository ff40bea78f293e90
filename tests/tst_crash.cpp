// Kills kolvarin-cli with SIGKILL at moments spread over a whole rewrite of a large file (reading,
// stripping, writing, replacing) and checks after every kill that the file holds either all of
// its former bytes or all of the stripped text, and that nothing else was left beside it.
//   KOLVARIN_CRASH_KILLS=500 tst_crash     # the longer run (default 50 kills)

#include "CliProcess.h"
#include "TestFiles.h"

#include "engine/CompressText.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

namespace {

// About 200 MB shaped like hand-written pages, so every rule of the filter has work to do.
QByteArray LargePage() {
    const QByteArray pieces[] = {"<p>Lorem  ipsum   dolor</p>\r\n", "<!-- a comment -->\n",
                                 "\t<div class=\"x\">text</div>\n", "plain line with words\r"};
    QByteArray chunk;
    QRandomGenerator random(7);
    for (int i = 0; i < 4096; ++i) {
        chunk += pieces[random.bounded(4)];
    }
    return chunk.repeated(200'000'000 / chunk.size());
}

} // namespace

class TestCrash : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void killsNeverTearTheFile();

private:
    enum class State { Former, Stripped, Torn };
    State Inspect() const;
    bool Restore() const { return testfiles::Write(path_, former_); }

    QTemporaryDir dir_;
    QString path_;
    QByteArray former_;
    QByteArray stripped_;
    qint64 runMs_ = 0;
};

void TestCrash::initTestCase() {
    VERIFY_TEMPORARY_FOLDER(dir_);
    path_ = dir_.filePath("page.htm");
    former_ = LargePage();
    stripped_ = QByteArray::fromStdString(kolvarin::CompressText(former_.toStdString()));
    QVERIFY(Restore());

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(QProcess::execute(KOLVARIN_CLI, {"-q", path_}), 0);
    runMs_ = clock.elapsed();
    QCOMPARE(Inspect(), State::Stripped);
    QVERIFY(Restore());
    qInfo("one uninterrupted rewrite of %lld bytes takes %lld ms", qint64(former_.size()), runMs_);
}

TestCrash::State TestCrash::Inspect() const {
    const QByteArray now = testfiles::Read(path_);
    if (now == former_) {
        return State::Former;
    }
    return now == stripped_ ? State::Stripped : State::Torn;
}

void TestCrash::killsNeverTearTheFile() {
    const int kills = qEnvironmentVariableIsSet("KOLVARIN_CRASH_KILLS")
                          ? qEnvironmentVariableIntValue("KOLVARIN_CRASH_KILLS")
                          : 50;
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    const QString folder = QFileInfo(dir_.path()).canonicalFilePath();
    int former = 0, stripped = 0, torn = 0, leftovers = 0, finishedFirst = 0, midRewrite = 0;

    for (int k = 0; k < kills; ++k) {
        // One kill in each equal slice of the run and a margin past its end (a loaded machine
        // runs slower than the timed run did), at a random place within the slice.
        const double slice = 1.3 * double(runMs_) / kills;
        const auto delayUs = qint64((k + random.generateDouble()) * slice * 1000.0);
        QProcess cli;
        cli.start(KOLVARIN_CLI, {"-q", path_});
        QVERIFY(cli.waitForStarted());
        QThread::usleep(static_cast<unsigned long>(delayUs));
        bool writing = false;
        if (cli.state() == QProcess::Running) {
            writing = testfiles::WritingNewFile(cli.processId(), folder);
            ::kill(static_cast<pid_t>(cli.processId()), SIGKILL);
        } else {
            ++finishedFirst;
        }
        QVERIFY(cli.waitForFinished(60000));

        switch (Inspect()) {
        case State::Former:
            ++former;
            // Its new file existed before the kill and never got the file's name: the kill
            // landed inside the rewrite, the moment these checks are about. (A new file seen
            // only after the rename cannot count: the file then holds the stripped text.)
            midRewrite += writing;
            break;
        case State::Stripped:
            ++stripped;
            QVERIFY(Restore());
            break;
        case State::Torn:
            ++torn;
            qWarning("torn file after a kill at %lld us (seed %u)", delayUs, seed);
            QVERIFY(Restore());
            break;
        }
        leftovers += static_cast<int>(testfiles::Names(dir_.path()).size()) - 1;
    }
    qInfo("%d kills (seed %u): %d former content (%d of them while the new file was being "
          "written), %d stripped text, %d torn, %d files left beside it; %d runs ended before "
          "their kill",
          kills, seed, former, midRewrite, stripped, torn, leftovers, finishedFirst);
    QCOMPARE(torn, 0);
    QCOMPARE(leftovers, 0);
    // Without a kill between the new file's creation and its rename the run would prove nothing.
    QVERIFY2(midRewrite > 0, "no kill landed while the new file was being written");
}

QTEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"
