/*
 * Drives the main window as a user would, by clicking, hovering and choosing files, and compares
 * what it shows with what is then on disk. One application and one window serve the whole run, so
 * a test that resizes the window or moves its bar has to put it back, while the five small files
 * are written again for each test. The chooser and the message boxes are modal: whatever answers
 * them is set up before the click or throw that brings them up. Failures are raised through
 * Guarded and read back from the recorded message.
 */
#include "ModalDriver.h"
#include "TestFiles.h"

#include "ProgramFixture.h"
#include "errors/Exceptions.h"
#include "platform/Guard.h"
#include "platform/ShowCommand.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <new>

using modal::ShownMessage;
using testfiles::Read;
using testfiles::Write;

namespace {

// topLevelItem gives null for a row that does not exist; the list then stays empty, and the
// comparison in the test fails instead of the program crashing.
QStringList RowCells(int row) {
    QStringList cells;
    const QTreeWidgetItem* item = Form1->ListView1->topLevelItem(row);
    for (int column = 0; item && column < 6; ++column) {
        cells << item->text(column);
    }
    return cells;
}

// The control as it paints itself, over nothing: what it leaves alone stays transparent.
QImage Drawn(QWidget* control) {
    QImage image(control->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds whatever was in its memory, so without this the corners could not be
    // tested for transparency.
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background that render would otherwise paint first,
    // and which would hide that the button has none.
    control->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// What a handler throws, for the failure display to turn into a message.
enum class Thrown { Ours, OutOfMemory, Foreign };

// Only Ours carries the message. Foreign leaves the switch for the throw at the end, so no path
// returns.
[[noreturn]] void Throw(Thrown thrown, const QString& message) {
    switch (thrown) {
    case Thrown::Ours:
        throw kolvarin::Exception(message.toStdString());
    case Thrown::OutOfMemory:
        throw std::bad_alloc();
    case Thrown::Foreign:
        break;
    }
    throw 42; // no exception class at all
}

QStringList AllRows() {
    QStringList rows;
    for (int row = 0; row < Form1->ListView1->topLevelItemCount(); ++row) {
        rows << RowCells(row).join(" | ");
    }
    return rows;
}

} // namespace

// Lets QVariant carry the enum through the test's data table. The macro specialises a Qt template
// and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Thrown)

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test runs the slots in the order of their declaration. This one has to stay ahead of the
    // batches, which leave rows in the list and the bar moved.
    void startUpState();
    void columns_data();
    void columns();
    void barsKeepHeightsWhenResized();
    void progressBarFillsInBlocks();
    void showCommand();
    void chooserOffersNineFilterRows();
    void hintComesAfterRestAndGoes();
    void hintStaysAwayUntilThePointerLeaves();
    void selectionMarksFirstCell_data();
    void selectionMarksFirstCell();
    void toolbarButtonLook();
    void noSizeLimits();
    void iconHasBothSizes();

    void batchRewritesEveryFileWithARow();
    void cancelLeavesEverythingAsItWas();
    void samePathTwiceIsProcessedTwice();
    void readOnlyThirdOfFiveStopsTheBatch();
    void missingFileIsReportedWithoutRow();
    void nulFileIsRefusedUntouched();
    void chooserRemembersLastChoice();
    void commaLocaleAfterLocaleChange();

    void failureDisplay_data();
    void failureDisplay();
    void silentFailureShowsNothing();

private:
    QString Path(const QString& name) const {
        return QDir::toNativeSeparators(dir_->filePath(name));
    }
    // Presses the browse button, answers the chooser with `names` and records any message.
    ShownMessage RunBatch(const QStringList& names);

    // Kept for the whole run, since the tests reach the window through the global Form1.
    std::unique_ptr<TApplication> application_;
    std::unique_ptr<QTemporaryDir> dir_;
};

// Form1 is usable only after StartProgram. The wait matters to the tests that hover and draw,
// which need the window on the screen.
void TestMainWindow::initTestCase() {
    application_ = StartProgram();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

// The sizes noted beside the files count a line end as two bytes and add one: 2.htm has 6 bytes
// with three LFs, so 6 + 3 + 1 = 10, and "xyz" gives 3 + 1 = 4.
void TestMainWindow::init() {
    MAKE_TEMPORARY_FOLDER(dir_);
    QVERIFY(Write(dir_->filePath("1.htm"), "<p>a  b</p>\r\n"));    // 14 → 11
    QVERIFY(Write(dir_->filePath("2.htm"), "x\ny\nz\n"));          // 10 → 4
    QVERIFY(Write(dir_->filePath("3.htm"), "<!-- only -->\n"));    // 16 → 1
    QVERIFY(Write(dir_->filePath("4.htm"), QByteArray(127, 'x'))); // 128 → 128
    QVERIFY(Write(dir_->filePath("5.htm"), ""));                   // 1 → 1
}

// Runs after a failed test too, so a handler still waiting for a dialog cannot answer one that
// belongs to the next test.
void TestMainWindow::cleanup() { modal::StopWaiting(); }

// An empty list of names stands for pressing Cancel. Messages are recorded, not checked, so that
// the caller can expect one or none.
ShownMessage TestMainWindow::RunBatch(const QStringList& names) {
    ShownMessage shown;
    const QString folder = dir_->path();
    // Has to be set up before the click, which returns only when the chooser is closed and the
    // batch is over.
    modal::WhenShown<QFileDialog>([folder, names, &shown](QFileDialog* dialog) {
        modal::RecordMessages(&shown);
        if (names.isEmpty()) {
            dialog->reject();
        } else {
            modal::ChooseFiles(dialog, folder, names);
        }
    });
    QTest::mouseClick(Form1->SpeedButton1, Qt::LeftButton);
    // The recorder holds a pointer to the local `shown`; it must stop before this function
    // returns.
    modal::StopWaiting();
    return shown;
}

// Compares the window as StartProgram leaves it, with fixed sizes in pixels and the Polish texts.
void TestMainWindow::startUpState() {
    QCOMPARE(Application->Title(), QString("Kolvarin"));
    QCOMPARE(Form1->windowTitle(), QString("Kolvarin   wer. 1.0"));
    QCOMPARE(Application->MainForm(), Form1);
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form1->size(), QSize(688, 453));
    QCOMPARE(Form1->CoolBar1->height(), 65);
    QCOMPARE(Form1->Bar2->height(), 10);
    // The list fills what the two bars leave: 453 - 65 - 10 = 378.
    QCOMPARE(Form1->ListView1->geometry(), QRect(0, 65, 688, 378));
    QCOMPARE(Form1->Bar2->minimum(), 0);
    QCOMPARE(Form1->Bar2->maximum(), 100);
    QCOMPARE(Form1->Bar2->value(), 0);
    QCOMPARE(Form1->ListView1->topLevelItemCount(), 0);

    const QList<std::tuple<TSpeedButton*, QString, QString, QRect, QSize>> buttons{
        {Form1->SpeedButton1, "Przeglądaj", "Dodaj pliki przeznaczone do kompresji",
         QRect(8, 1, 57, 56), QSize(27, 32)},
        {Form1->SpeedButton2, "Opcje", "Pokaż opcje kompresji", QRect(72, 1, 57, 56),
         QSize(28, 33)},
    };
    for (const auto& [button, caption, hint, place, glyph] : buttons) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(button->geometry(), place);
        QCOMPARE(button->glyph().size(), glyph);
        // The buttons take no focus, so a click on one leaves the keyboard with the list.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(button->autoRaise());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
    QCOMPARE(Form1->CoolBar1->bandPicture().size(), QSize(65, 65));
}

void TestMainWindow::columns_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("width");
    // The six widths add up to 670 and so fit the window's 688 without a horizontal scroll bar.
    QTest::newRow("1") << 0 << "Plik" << 150;
    QTest::newRow("2") << 1 << "Ścieżka" << 120;
    QTest::newRow("3") << 2 << "Rozmiar przed" << 90;
    QTest::newRow("4") << 3 << "Rozmiar po" << 90;
    QTest::newRow("5") << 4 << "Zwolnione miejsce" << 110;
    QTest::newRow("6") << 5 << "Procent kompresji" << 110;
}

void TestMainWindow::columns() {
    QFETCH(int, column);
    QFETCH(QString, heading);
    QFETCH(int, width);
    QCOMPARE(Form1->ListView1->columnCount(), 6);
    QCOMPARE(Form1->ListView1->headerItem()->text(column), heading);
    QCOMPARE(Form1->ListView1->columnWidth(column), width);
    QVERIFY(!Form1->ListView1->isSortingEnabled());
    QCOMPARE(Form1->ListView1->selectionMode(), QAbstractItemView::SingleSelection);
}

void TestMainWindow::barsKeepHeightsWhenResized() {
    const QSize before = Form1->size();
    Form1->resize(900, 700);
    // The layout may follow the resize only after events have run, hence the retry. The list gets
    // 625, which puts the lower bar at 65 + 625 = 690.
    QTRY_COMPARE(Form1->ListView1->height(), 700 - 65 - 10);
    QCOMPARE(Form1->CoolBar1->geometry(), QRect(0, 0, 900, 65));
    QCOMPARE(Form1->Bar2->geometry(), QRect(0, 690, 900, 10));
    QCOMPARE(Form1->ListView1->columnWidth(0), 150);
    // Later tests share this window and count on its first size.
    Form1->resize(before);
}

void TestMainWindow::progressBarFillsInBlocks() {
    TProgressBar* bar = Form1->Bar2;
    bar->setMaximum(4);
    // Two of four fills exactly the left half, the part scanned below.
    bar->SetPosition(2);
    // The picture is taken before the bar is put back to the 0 of 100 that other tests expect.
    const QImage drawn = bar->grab().toImage();
    bar->setMaximum(100);
    bar->SetPosition(0);
    // Along the middle row of the filled half: blocks of the highlight colour with gaps between.
    const QRgb block = bar->palette().color(QPalette::Highlight).rgb();
    int blocks = 0;
    bool inBlock = false;
    for (int x = 0; x < drawn.width() / 2; ++x) {
        const bool here = drawn.pixel(x, drawn.height() / 2) == block;
        // Counts only the first pixel of each block: a row of block, block, gap, block gives 2. A
        // solid bar would give 1.
        blocks += here && !inBlock ? 1 : 0;
        inBlock = here;
    }
    QVERIFY2(blocks >= 10, qPrintable(QString::number(blocks)));
}

// Uses windows of its own, so the shared main window never changes its state.
void TestMainWindow::showCommand() {
    QWidget window;
    ShowWindowAs(&window, ShowCommand::Maximized);
    QVERIFY(window.windowState() & Qt::WindowMaximized);
    QWidget other;
    ShowWindowAs(&other, ShowCommand::Minimized);
    QVERIFY(other.windowState() & Qt::WindowMinimized);
}

void TestMainWindow::chooserOffersNineFilterRows() {
    // The last row repeats the patterns of the eight before it, so an extension added to one of
    // them has to be added there too.
    QCOMPARE(Form1->OpenDialog1.NameFilters(),
             (QStringList{
                 "pliki html (*.htm *.html *.jhtml *.jhtm)",
                 "pliki php (*.php *.php3 *.php4 *.phtm *.pht)",
                 "pliki style css (*.css)",
                 "pliki txt (*.txt)",
                 "SSI (*.shtml *.shtm *.sht)",
                 "Active Pages (*.asp)",
                 "ColdFussion (*.cfml *.cfm)",
                 "XML (*.xml)",
                 "Wszystkie znane typy (*.htm *.html *.jhtml *.jhtm *.php *.php3 *.php4 *.phtm "
                 "*.pht *.css *.txt *.shtml *.shtm *.sht *.asp *.cfml *.cfm *.xml)",
             }));
}

void TestMainWindow::hintComesAfterRestAndGoes() {
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    // Qt shows hints only on the active window.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // The pointer has to start off the button; otherwise the move below would not enter it, and no
    // hint would be due.
    QTest::mouseMove(Form1->ListView1->viewport());
    QTRY_VERIFY(!Form1->SpeedButton1->underMouse());
    QTest::mouseMove(Form1->SpeedButton1);
    QElapsedTimer rest;
    // Started right after the pointer arrives, so the first measure is the delay before the hint
    // and the second how long it stayed.
    rest.start();
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
    const qint64 shownAfter = rest.elapsed();
    QCOMPARE(QToolTip::text(), QString("Dodaj pliki przeznaczone do kompresji"));
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 6000);
    const qint64 goneAfter = rest.elapsed() - shownAfter;
    // Moves away before the checks, since a failed one ends the test and would leave the pointer
    // on the button.
    QTest::mouseMove(Form1->ListView1->viewport());
    // Qt's timers may fire up to 5 % early, and the polling above sees a hint up to 50 ms
    // late; a busy machine makes timers late, never early. Qt's own hints stay ten seconds.
    QVERIFY2(shownAfter >= 460, qPrintable(QString::number(shownAfter)));
    QVERIFY2(goneAfter >= 2300 && goneAfter < 4500, qPrintable(QString::number(goneAfter)));
}

void TestMainWindow::hintStaysAwayUntilThePointerLeaves() {
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    TSpeedButton* button = Form1->SpeedButton1;
    QTest::mouseMove(Form1->ListView1->viewport());
    QTRY_VERIFY(!button->underMouse());
    QTest::mouseMove(button);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
    // The hint has to go by itself while the pointer stays; only then does the next step test that
    // it is not shown again.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 6000);
    // A pixel further on the same control, and a rest longer than the hint's delay.
    QTest::mouseMove(button, button->rect().center() + QPoint(1, 1));
    // Twice the 500 ms delay, so a hint that was going to come would be there by now.
    QTest::qWait(1000);
    QVERIFY(!QToolTip::isVisible());
    // Away and back: the hint shows again.
    QTest::mouseMove(Form1->ListView1->viewport());
    QTRY_VERIFY(!button->underMouse());
    QTest::mouseMove(button);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
    QTest::mouseMove(Form1->ListView1->viewport());
}

void TestMainWindow::selectionMarksFirstCell_data() {
    QTest::addColumn<int>("column");
    for (int column = 0; column < 6; ++column) {
        QTest::newRow(qPrintable(QString("column %1").arg(column + 1))) << column;
    }
}

// Clicks the middle of three rows in each column in turn; whichever cell is hit, the first cell of
// that row must be the only one selected and the current one.
void TestMainWindow::selectionMarksFirstCell() {
    QFETCH(int, column);
    TListView* list = Form1->ListView1;
    list->clear();
    for (const char* name : {"/a/1.htm", "/a/2.htm", "/a/3.htm"}) {
        // Adds a row directly from a text and a path, so no chooser and no files on disk are
        // needed.
        Form1->CompressAndReport("x", name);
    }
    const QModelIndex clicked = list->model()->index(1, column);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(clicked).center());
    const QModelIndex first = list->model()->index(1, 0);
    QCOMPARE(list->selectionModel()->selectedIndexes(), QModelIndexList{first});
    QCOMPARE(list->currentIndex(), first);
    list->clear();
}

// All three pictures are taken and the mouse released before the first check, so a failure cannot
// leave the button held down.
void TestMainWindow::toolbarButtonLook() {
    TSpeedButton* button = Form1->SpeedButton2;
    QTest::mouseMove(Form1->ListView1->viewport());
    QTRY_VERIFY(!button->underMouse());
    const QImage away = Drawn(button);
    QTest::mouseMove(button);
    QTRY_VERIFY(button->underMouse());
    const QImage over = Drawn(button);
    QTest::mousePress(button, Qt::LeftButton);
    const QImage pressed = Drawn(button);
    QTest::mouseRelease(button, Qt::LeftButton);
    QTest::mouseMove(Form1->ListView1->viewport());

    const QPoint topLeft(0, 0);
    const QPoint bottomRight(button->width() - 1, button->height() - 1);
    const QColor light = button->palette().color(QPalette::Light);
    const QColor dark = button->palette().color(QPalette::Dark);
    // No panel of its own: the band shows through the corners.
    QCOMPARE(away.pixelColor(topLeft).alpha(), 0);
    QCOMPARE(away.pixelColor(bottomRight).alpha(), 0);
    // Raised under the mouse, sunken while pressed.
    QCOMPARE(over.pixelColor(topLeft).rgb(), light.rgb());
    // Light at the top left and dark at the bottom right look raised; the pressed button swaps the
    // two.
    QCOMPARE(over.pixelColor(bottomRight).rgb(), dark.rgb());
    QCOMPARE(pressed.pixelColor(topLeft).rgb(), dark.rgb());
    QCOMPARE(pressed.pixelColor(bottomRight).rgb(), light.rgb());
    // Pressed, glyph and caption stand one pixel right and down of where they stood.
    const QSize inside = button->size() - QSize(4, 4);
    // The areas are 4 pixels smaller than the button each way, so that both, starting at (1, 1)
    // and (2, 2), stay inside the edge.
    QCOMPARE(pressed.copy(QRect(QPoint(2, 2), inside)), over.copy(QRect(QPoint(1, 1), inside)));
    // Makes the comparison above mean something: on an evenly coloured face any shift would look
    // the same.
    QVERIFY(over.copy(QRect(QPoint(1, 1), inside)) != over.copy(QRect(QPoint(2, 2), inside)));
}

void TestMainWindow::noSizeLimits() {
    QCOMPARE(Form1->minimumSize(), QSize(0, 0));
    QCOMPARE(Form1->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const QSize before = Form1->size();
    // 40 pixels is less than the upper bar's own height of 65, so a minimum imposed by the layout
    // would show here.
    Form1->resize(60, 40);
    QTRY_COMPARE(Form1->size(), QSize(60, 40));
    Form1->resize(before);
    QTRY_COMPARE(Form1->size(), before);
}

void TestMainWindow::iconHasBothSizes() {
    const QIcon icon = Form1->windowIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    for (const int size : {16, 32}) {
        // Comparing two images also compares their formats, so both sides are converted to the
        // same one.
        const QImage drawn = QImage(QString(":/res/kolvarin-%1.png").arg(size))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(
            icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
            drawn);
    }
}

void TestMainWindow::batchRewritesEveryFileWithARow() {
    QList<int> positions;
    // valueChanged reports changes only. The bar stands at 0 when this test begins, so the list
    // starts with 1 and gets one entry per file.
    connect(Form1->Bar2, &QProgressBar::valueChanged, this, [&](int v) { positions << v; });
    const ShownMessage shown = RunBatch({"1.htm", "2.htm", "3.htm", "4.htm", "5.htm"});
    // The connection would outlive the local list it writes to, and the next batch would use it
    // after it is gone.
    disconnect(Form1->Bar2, nullptr, this, nullptr);

    QCOMPARE(shown.count, 0);
    // The figures come from the sizes noted in init: for 3.htm 16 / 1024 gives 0.02, 15 / 1024
    // gives 0.01, and 15 of 16 is 93.75 %, cut to 93. For 4.htm 128 / 1024 = 0.125 is rounded up
    // to 0.13.
    QCOMPARE(AllRows(), (QStringList{
                            "1.htm | " + Path("1.htm") + " | 0.01 KB | 0.01 KB | 0.00 KB | 21 %",
                            "2.htm | " + Path("2.htm") + " | 0.01 KB | 0.00 KB | 0.01 KB | 60 %",
                            "3.htm | " + Path("3.htm") + " | 0.02 KB | 0.00 KB | 0.01 KB | 93 %",
                            "4.htm | " + Path("4.htm") + " | 0.13 KB | 0.13 KB | 0.00 KB | 0 %",
                            "5.htm | " + Path("5.htm") + " | 0.00 KB | 0.00 KB | 0.00 KB | 0 %",
                        }));
    QCOMPARE(Read(dir_->filePath("1.htm")), QByteArray("<p>a b</p>"));
    QCOMPARE(Read(dir_->filePath("2.htm")), QByteArray("xyz"));
    QCOMPARE(Read(dir_->filePath("3.htm")), QByteArray());
    QCOMPARE(Read(dir_->filePath("4.htm")), QByteArray(127, 'x'));
    QCOMPARE(Read(dir_->filePath("5.htm")), QByteArray());
    QCOMPARE(positions, (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(Form1->Bar2->maximum(), 5);
    QCOMPARE(Form1->Bar2->value(), 5);
}

void TestMainWindow::cancelLeavesEverythingAsItWas() {
    // A batch of one file first, so that there is a row and a bar position for the cancelled
    // chooser to act on.
    RunBatch({"4.htm"});
    QCOMPARE(Form1->Bar2->value(), 1);
    const ShownMessage shown = RunBatch({});
    QCOMPARE(shown.count, 0);
    // The row of the earlier batch is gone even though the chooser was cancelled; the bar and the
    // files are what stays.
    QCOMPARE(Form1->ListView1->topLevelItemCount(), 0);
    QCOMPARE(Form1->Bar2->value(), 1);
    QCOMPARE(Read(dir_->filePath("1.htm")), QByteArray("<p>a  b</p>\r\n"));
}

// The second pass reads what the first has written, so it starts from 11 and ends at 11: nothing
// saved, 0 %.
void TestMainWindow::samePathTwiceIsProcessedTwice() {
    RunBatch({"1.htm", "1.htm"});
    QCOMPARE(AllRows(), (QStringList{
                            "1.htm | " + Path("1.htm") + " | 0.01 KB | 0.01 KB | 0.00 KB | 21 %",
                            "1.htm | " + Path("1.htm") + " | 0.01 KB | 0.01 KB | 0.00 KB | 0 %",
                        }));
}

void TestMainWindow::readOnlyThirdOfFiveStopsTheBatch() {
    // The file can still be read, so the failure comes only when it is to be written.
    QVERIFY(QFile::setPermissions(dir_->filePath("3.htm"), QFileDevice::ReadOwner));
    const ShownMessage shown = RunBatch({"1.htm", "2.htm", "3.htm", "4.htm", "5.htm"});

    QCOMPARE(shown.count, 1);
    QCOMPARE(shown.caption, QString("Kolvarin"));
    QCOMPARE(shown.text, "Cannot create file " + Path("3.htm") + ".");
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.buttons, 1);
    QCOMPARE(AllRows().size(), 3);
    // The row is added before the file is written, so it shows the sizes that would have resulted
    // while the file keeps its old bytes.
    QCOMPARE(RowCells(2),
             (QStringList{"3.htm", Path("3.htm"), "0.02 KB", "0.00 KB", "0.01 KB", "93 %"}));
    QCOMPARE(Read(dir_->filePath("1.htm")), QByteArray("<p>a b</p>"));
    QCOMPARE(Read(dir_->filePath("3.htm")), QByteArray("<!-- only -->\n"));
    QCOMPARE(Read(dir_->filePath("4.htm")), QByteArray(127, 'x'));
    // The bar moves on only after a file is written, so it stops at the two that were finished.
    QCOMPARE(Form1->Bar2->value(), 2);
    QCOMPARE(Form1->Bar2->maximum(), 5);

    // The window goes on working: the next batch runs normally.
    QCOMPARE(RunBatch({"4.htm"}).count, 0);
    QCOMPARE(AllRows().size(), 1);
    QCOMPARE(Form1->Bar2->value(), 1);
}

void TestMainWindow::missingFileIsReportedWithoutRow() {
    const ShownMessage shown = RunBatch({"1.htm", "gone.htm", "2.htm"});
    // Opening fails before any size is known, so this file gets no row, and 2.htm behind it is not
    // reached.
    QCOMPARE(shown.text, "Cannot open file " + Path("gone.htm") + ".");
    QCOMPARE(AllRows().size(), 1);
    QCOMPARE(Read(dir_->filePath("2.htm")), QByteArray("x\ny\nz\n"));
}

void TestMainWindow::nulFileIsRefusedUntouched() {
    // The length is needed because the text contains zero bytes; without it the array would end
    // after the first character.
    const QByteArray utf16("<\0p\0>\0", 6);
    QVERIFY(Write(dir_->filePath("utf16.htm"), utf16));
    const ShownMessage shown = RunBatch({"utf16.htm"});
    QVERIFY2(shown.text.contains(Path("utf16.htm")), qPrintable(shown.text));
    QCOMPARE(AllRows().size(), 0);
    QCOMPARE(Read(dir_->filePath("utf16.htm")), utf16);
}

void TestMainWindow::chooserRemembersLastChoice() {
    const QString folder = dir_->path();
    modal::WhenShown<QFileDialog>([folder](QFileDialog* dialog) {
        // The list counts from 0 and FilterIndex from 1, so entry 8 is reported as 9.
        dialog->selectNameFilter(dialog->nameFilters().at(8));
        modal::ChooseFiles(dialog, folder, {"2.htm", "1.htm"});
    });
    QTest::mouseClick(Form1->SpeedButton1, Qt::LeftButton);
    QCOMPARE(Form1->OpenDialog1.FilterIndex(), 9);

    QString filterOnReopen;
    QString nameOnReopen;
    modal::WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        filterOnReopen = dialog->selectedNameFilter();
        // This is the name Qt gives the input line of its own file dialog; the platform's native
        // dialog would have no such child.
        nameOnReopen = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        dialog->reject();
    });
    QTest::mouseClick(Form1->SpeedButton1, Qt::LeftButton);
    QVERIFY(filterOnReopen.startsWith("Wszystkie znane typy"));
    QCOMPARE(nameOnReopen, QString("2.htm"));
    // Of the two files chosen the first is remembered, and closing the second chooser without a
    // choice does not change it.
    QCOMPARE(Form1->OpenDialog1.FileName(), Path("2.htm"));
    QCOMPARE(Form1->OpenDialog1.FilterIndex(), 9);
}

void TestMainWindow::commaLocaleAfterLocaleChange() {
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    QEvent change(QEvent::LocaleChange);
    // Changing the default locale tells no existing window, so the event is sent by hand.
    QCoreApplication::sendEvent(Form1, &change);
    RunBatch({"4.htm"});
    // Put back before the comparison, which would leave the test on failure and the Polish locale
    // in force for those after it.
    QLocale::setDefault(QLocale::c());
    QCoreApplication::sendEvent(Form1, &change);
    QCOMPARE(RowCells(0).mid(2), (QStringList{"0,13 KB", "0,13 KB", "0,00 KB", "0 %"}));
}

// A period is added unless the message ends in '.' or '!'. An empty message stays empty rather
// than becoming a lone period.
void TestMainWindow::failureDisplay_data() {
    QTest::addColumn<Thrown>("thrown");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("path gets a period") << Thrown::Ours << "Cannot open file /a/b.htm"
                                        << "Cannot open file /a/b.htm.";
    QTest::newRow("period stays single") << Thrown::Ours << "Stream write error."
                                         << "Stream write error.";
    QTest::newRow("'!' gets none") << Thrown::Ours << "Stop!"
                                   << "Stop!";
    QTest::newRow("'?' gets one") << Thrown::Ours << "Why?"
                                  << "Why?.";
    QTest::newRow("empty message, empty box") << Thrown::Ours << ""
                                              << "";
    QTest::newRow("out of memory") << Thrown::OutOfMemory << ""
                                   << "Out of memory.";
    // Even something that is no exception class brings up a box, only with no text in it.
    QTest::newRow("not one of ours") << Thrown::Foreign << ""
                                     << "";
}

void TestMainWindow::failureDisplay() {
    QFETCH(Thrown, thrown);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    ShownMessage seen;
    modal::RecordMessages(&seen);
    // The recorder must already be waiting: the box is modal, and Guarded would not return until
    // somebody closed it.
    Guarded([&] { Throw(thrown, message); });
    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.caption, QString("Kolvarin"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, shown);
}

// EAbort is the one exception here that ends an action without a message.
void TestMainWindow::silentFailureShowsNothing() {
    ShownMessage seen;
    modal::RecordMessages(&seen);
    // A message box is modal: had one come up, it would have been answered before this returns.
    Guarded([] { throw kolvarin::EAbort(); });
    QCOMPARE(seen.count, 0);
}

// The tests show real widgets, so they need a main function with a full QApplication.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
