// The main window's batch under load and under failures the operating system makes: the run
// stops at the failing file with one message, keeps the rows and files done so far, leaves the
// rest untouched, and the window then runs a new batch as usual.

#include "ModalDriver.h"
#include "TestFiles.h"

#include "ProgramFixture.h"

#include <QTemporaryDir>
#include <QTest>

using modal::ShownMessage;
using testfiles::Read;
using testfiles::Write;

class TestBatchStress : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void twoThousandFilesStopAtTheFailingOne();
    void fullDiskStopsTheBatch();

private:
    ShownMessage RunBatch(const QString& folder, const QStringList& names);
    // Made once in initTestCase and kept for the whole class, so the second test runs on the
    // window the first one left, rows and bar included.
    std::unique_ptr<TApplication> application_;
};

void TestBatchStress::initTestCase() {
    application_ = StartProgram();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

// The handler for the file dialog is set before the click, because the click opens the dialog and
// the batch has ended when the function returns. The handler writes through a pointer to the local
// record, so waiting is stopped before that record goes out of scope.
ShownMessage TestBatchStress::RunBatch(const QString& folder, const QStringList& names) {
    ShownMessage shown;
    modal::WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        modal::RecordMessages(&shown);
        modal::ChooseFiles(dialog, folder, names);
    });
    QTest::mouseClick(Form1->SpeedButton1, Qt::LeftButton);
    modal::StopWaiting();
    return shown;
}

void TestBatchStress::twoThousandFilesStopAtTheFailingOne() {
    QTemporaryDir dir;
    VERIFY_TEMPORARY_FOLDER(dir);
    QStringList names;
    for (int i = 1; i <= 2000; ++i) {
        // Padding to four digits makes the order of the names the order of the numbers, so
        // 1000.htm is the thousandth file in either.
        names << QStringLiteral("%1.htm").arg(i, 4, 10, QChar('0'));
        QVERIFY(Write(dir.filePath(names.back()), "<p>a  b</p>\n<!-- note -->\n"));
    }
    const QString failing = dir.filePath("1000.htm");
    QVERIFY(QFile::setPermissions(failing, QFileDevice::ReadOwner));

    const ShownMessage shown = RunBatch(dir.path(), names);
    QCOMPARE(shown.count, 1);
    QCOMPARE(shown.text, "Cannot create file " + QDir::toNativeSeparators(failing) + ".");
    // The failing file already has its row, the thousandth, but the bar counts finished files and
    // stands at 999.
    QCOMPARE(Form1->ListView1->topLevelItemCount(), 1000);
    QCOMPARE(Form1->Bar2->value(), 999);
    QCOMPARE(Read(dir.filePath("0999.htm")), QByteArray("<p>a b</p>"));
    int untouched = 0;
    // Index 1000 is 1001.htm: the failing file is not counted here, and the 1000 files after it
    // are.
    for (int i = 1000; i < 2000; ++i) {
        untouched += Read(dir.filePath(names[i])) == "<p>a  b</p>\n<!-- note -->\n";
    }
    QCOMPARE(untouched, 1000);

    // Both names were left untouched by the stopped run, so their stripped text can come from this
    // second run alone.
    const QStringList again{"1001.htm", "2000.htm"};
    QCOMPARE(RunBatch(dir.path(), again).count, 0);
    QCOMPARE(Form1->ListView1->topLevelItemCount(), 2);
    QCOMPARE(Form1->Bar2->value(), 2);
    QCOMPARE(Read(dir.filePath("2000.htm")), QByteArray("<p>a b</p>"));
}

void TestBatchStress::fullDiskStopsTheBatch() {
    QTemporaryDir dir;
    VERIFY_TEMPORARY_FOLDER(dir);
    // Declared after the folder, so it is destroyed first: the file system is unmounted before the
    // folder is removed.
    const auto mounted = testfiles::MountGuard::Tmpfs(dir.path(), "size=96k");
    if (!mounted.Mounted()) {
        QSKIP("cannot mount a small tmpfs here (needs root)");
    }
    const QByteArray small("<p>a  b</p>\n");
    const QByteArray large = QByteArray("<p>x</p>").repeated(7000); // 56 KB, no room for a copy
    QVERIFY(Write(dir.filePath("a.htm"), small));
    QVERIFY(Write(dir.filePath("b.htm"), large));
    QVERIFY(Write(dir.filePath("c.htm"), small));

    const ShownMessage shown = RunBatch(dir.path(), {"a.htm", "b.htm", "c.htm"});
    QCOMPARE(shown.count, 1);
    QCOMPARE(shown.text, QString("Stream write error."));
    QCOMPARE(Read(dir.filePath("a.htm")), QByteArray("<p>a b</p>"));
    QCOMPARE(Read(dir.filePath("b.htm")), large);
    QCOMPARE(Read(dir.filePath("c.htm")), small);
    QCOMPARE(testfiles::Names(dir.path()), (QStringList{"a.htm", "b.htm", "c.htm"}));
    // One row for a.htm and one for b.htm, which failed; c.htm was not reached.
    QCOMPARE(Form1->ListView1->topLevelItemCount(), 2);
}

QTEST_MAIN(TestBatchStress)
#include "tst_batchstress.moc"
