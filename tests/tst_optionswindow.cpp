/*
 * Drives the options window of a Qt program with simulated mouse clicks, keys and window-system
 * requests, then checks its layout, starting state, focus and closing. Qt Test runs init() before
 * and cleanup() after each data row, so a row gets a newly started program, reached through the
 * globals Form1 and Form2. Tests that need the window on screen open it through PressOptions();
 * those that read only widget properties inspect Form2 without showing it. A function ending in
 * _data fills the table for the test of the same name.
 */
#include "ProgramFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// Travels as a column of test data. The switch in closingHidesAndKeepsState() has no default, so a
// new value needs a case there as well as a row; without the case nothing would close the window.
enum class CloseBy { OkClick, Enter, KeypadEnter, SystemClose };

// Compared whole and in order with the combo box: ones up to 10, then fives up to 30, 14 entries
// in all.
const QStringList kThresholds{"1 %", "2 %", "3 %",  "4 %",  "5 %",  "6 %",  "7 %",
                              "8 %", "9 %", "10 %", "15 %", "20 %", "25 %", "30 %"};

// Searches the application's top-level widgets instead of looking at Form2 alone, so a second
// options window made by a repeated press would be found too.
QList<TForm2*> VisibleOptionWindows() {
    QList<TForm2*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* options = qobject_cast<TForm2*>(window); options && options->isVisible()) {
            shown << options;
        }
    }
    return shown;
}

} // namespace

// Lets QTest::addColumn and QFETCH store the enum. The macro specialises a Qt template and so has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(CloseBy)

// Every test starts as the program does: the application object makes both windows, the main
// window is shown and active, the options window has never been shown.
class TestOptionsWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void frame();
    void optionButtons_data();
    void optionButtons();
    void thresholdList();
    void tabOrder();
    void pressingTwiceKeepsOneActiveWindow();
    void pressingBringsBackAMinimisedWindow();
    void okShowsThatEnterPressesIt();
    void reopensWhereTheUserLeftIt();
    void closingHidesAndKeepsState_data();
    void closingHidesAndKeepsState();
    void keysThatLeaveItOpen_data();
    void keysThatLeaveItOpen();
    void focusStaysOnOk_data();
    void focusStaysOnOk();

private:
    // Presses the options button with the mouse, as the user does.
    [[nodiscard]] static bool PressOptions();

    std::unique_ptr<TApplication> application_;
};

void TestOptionsWindow::init() {
    application_ = StartProgram();
    // Later focus and activation checks rely on the main window being active; a failure here keeps
    // the test body from running.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestOptionsWindow::cleanup() {
    // The application goes first and the globals are cleared after it, so the next row cannot
    // reach a window of this one.
    application_.reset();
    Form1 = nullptr;
    Form2 = nullptr;
}

// Returns the result instead of using QVERIFY, which expands to a bare return and fits only void
// functions. Callers must check it: false means the options window did not become active before
// the wait timed out.
bool TestOptionsWindow::PressOptions() {
    QTest::mouseClick(Form1->SpeedButton2, Qt::LeftButton);
    return QTest::qWaitForWindowActive(Form2);
}

void TestOptionsWindow::frame() {
    QVERIFY(PressOptions());
    QCOMPARE(Form2->windowTitle(), QStringLiteral("Opcje"));
    QCOMPARE(Form2->size(), QSize(306, 207));
    // Minimum, maximum and current size being equal is what makes the window impossible to resize.
    QCOMPARE(Form2->minimumSize(), Form2->size());
    QCOMPARE(Form2->maximumSize(), Form2->size());
    QCOMPARE(Form2->windowType(), Qt::Dialog);
    const Qt::WindowFlags flags = Form2->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // testAnyFlags() is true when at least one of the given flags is set, so the negation demands
    // that none of them is.
    QVERIFY(!flags.testAnyFlags(Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));
    QCOMPARE(Form2->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(Form2->font().pointSize(), 8);
    // Owned by the application: a window tied to the main window would stay above it.
    QCOMPARE(Form2->parentWidget(), nullptr);
    // windowHandle() is null until the native window exists, which is why the window has to be
    // opened first.
    QCOMPARE(Form2->windowHandle()->transientParent(), nullptr);
    QCOMPARE(Form2->GroupBox1->geometry(), QRect(8, 8, 289, 161));
    QCOMPARE(Form2->GroupBox1->title(), QString());
}

// Positions are relative to the parent named in the same row: with the group at (8, 8), CheckBox1
// at (8, 16) lies at (16, 24) in the coordinates of the group's parent.
void TestOptionsWindow::optionButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    const QString group = QStringLiteral("GroupBox1");
    QTest::newRow("new lines") << "CheckBox1" << group << QRect(8, 16, 161, 17)
                               << "usuń kody nowego wiersza" << true << false;
    QTest::newRow("returns") << "CheckBox2" << group << QRect(8, 32, 161, 17) << "usuń kody powrotu"
                             << true << false;
    QTest::newRow("tabs") << "CheckBox3" << group << QRect(8, 48, 161, 17) << "usuń kody tabulacji"
                          << true << false;
    QTest::newRow("spaces") << "CheckBox4" << group << QRect(8, 64, 161, 17) << "usuń zbędne spacje"
                            << true << false;
    QTest::newRow("comments") << "CheckBox5" << group << QRect(8, 80, 161, 17) << "usuń komentarze"
                              << true << false;
    QTest::newRow("always save") << "RadioButton1" << group << QRect(8, 104, 113, 17)
                                 << "Zawsze zapisuj" << true << false;
    QTest::newRow("threshold, two blanks")
        << "RadioButton2" << group << QRect(8, 120, 225, 17)
        << "Zapisuj tylko gdy  kompresja większa niż:" << false << false;
    QTest::newRow("ok") << "Button1"
                        << "TForm2" << QRect(219, 176, 75, 25) << "ok" << false << true;
}

void TestOptionsWindow::optionButtons() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    // QAbstractButton is the common base of check boxes, radio buttons and push buttons, so one
    // test serves all rows. The search goes through nested children, hence the separate check of
    // the parent.
    const auto* button = Form2->findChild<QAbstractButton*>(name);
    QVERIFY(button);
    QCOMPARE(button->parentWidget()->objectName(), parent);
    QCOMPARE(button->geometry(), geometry);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->isChecked(), checked);
    QCOMPARE(button->isEnabled(), enabled);
    if (const auto* box = qobject_cast<const QCheckBox*>(button)) {
        QVERIFY(!box->isTristate());
    }
}

void TestOptionsWindow::thresholdList() {
    const QComboBox* list = Form2->ComboBox1;
    QStringList items;
    for (int i = 0; i < list->count(); ++i) {
        items << list->itemText(i);
    }
    QCOMPARE(items, kThresholds);
    // Indexes count from 0, so 4 is the fifth entry.
    QCOMPARE(list->currentIndex(), 4);
    QCOMPARE(list->currentText(), QStringLiteral("5 %"));
    QVERIFY(!list->isEditable());
    QVERIFY(!list->isEnabled());
    QCOMPARE(list->parentWidget(), Form2->GroupBox1);
    QCOMPARE(list->geometry(), QRect(224, 120, 57, 21));
}

void TestOptionsWindow::tabOrder() {
    const QStringList expected{"Button1",      "ComboBox1", "RadioButton2",
                               "RadioButton1", "CheckBox5", "CheckBox4",
                               "CheckBox3",    "CheckBox2", "CheckBox1"};
    QStringList order;
    QWidget* widget = Form2->Button1;
    // The focus chain is a ring that also holds disabled widgets and ones not listed here, such as
    // containers, which the filter drops. The loop tests at the end because it starts and stops at
    // the same button.
    do {
        if (expected.contains(widget->objectName())) {
            order << widget->objectName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != Form2->Button1);
    QCOMPARE(order, expected);
}

void TestOptionsWindow::pressingTwiceKeepsOneActiveWindow() {
    QVERIFY(PressOptions());
    // Focus has to leave the options window first; otherwise the second wait for it to be active
    // would succeed whatever the press did.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QVERIFY(PressOptions());
    QCOMPARE(VisibleOptionWindows(), QList<TForm2*>{Form2});
    QCOMPARE(QApplication::activeWindow(), Form2);
}

void TestOptionsWindow::pressingBringsBackAMinimisedWindow() {
    QVERIFY(PressOptions());
    // Kept for the last check: bringing the window back must not change its flags.
    const Qt::WindowFlags asked = Form2->windowFlags();
    // What a window manager that offers minimise anyway does when the user takes it.
    Form2->setWindowState(Form2->windowState() | Qt::WindowMinimized);
    QTRY_VERIFY(Form2->isMinimized());
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QVERIFY(PressOptions());
    QVERIFY(!Form2->isMinimized());
    QCOMPARE(VisibleOptionWindows(), QList<TForm2*>{Form2});
    QCOMPARE(Form2->windowFlags(), asked);
}

void TestOptionsWindow::okShowsThatEnterPressesIt() {
    QVERIFY(PressOptions());
    QPushButton* ok = Form2->Button1;
    QVERIFY(ok->isDefault());
    // Draws the same button with and without its default mark and compares the pixels, so a style
    // that shows no difference fails even though isDefault() is true.
    const QImage cued = ok->grab().toImage();
    ok->setDefault(false);
    const QImage plain = ok->grab().toImage();
    ok->setDefault(true);
    QVERIFY2(cued != plain, "the style draws no default-button cue");
}

void TestOptionsWindow::reopensWhereTheUserLeftIt() {
    QVERIFY(PressOptions());
    const QPoint moved = Form2->pos() + QPoint(-90, 40);
    Form2->move(moved);
    // A window system may carry out a move later than the call, so the test waits for the new
    // position before closing.
    QVERIFY(QTest::qWaitFor([&] { return Form2->pos() == moved; }));
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QVERIFY(!Form2->isVisible());
    QVERIFY(PressOptions());
    QCOMPARE(Form2->pos(), moved);
}

void TestOptionsWindow::closingHidesAndKeepsState_data() {
    QTest::addColumn<CloseBy>("how");
    QTest::newRow("ok clicked") << CloseBy::OkClick;
    QTest::newRow("Enter") << CloseBy::Enter;
    QTest::newRow("keypad Enter") << CloseBy::KeypadEnter;
    QTest::newRow("close box or Alt+F4") << CloseBy::SystemClose;
}

void TestOptionsWindow::closingHidesAndKeepsState() {
    QFETCH(CloseBy, how);
    QVERIFY(PressOptions());
    // A QPointer turns null when its object is destroyed, which tells a hidden window from a
    // deleted one.
    const QPointer<TForm2> window = Form2;
    switch (how) {
    case CloseBy::OkClick:
        QTest::mouseClick(Form2->Button1, Qt::LeftButton);
        break;
    case CloseBy::Enter:
        // Sent to whichever widget has the focus, as a real key press would be. The main key is
        // Key_Return and the keypad one Key_Enter, so both need a row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
    case CloseBy::KeypadEnter:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case CloseBy::SystemClose:
        // What the window system delivers for the close box and for Alt+F4.
        QVERIFY(Form2->windowHandle()->close());
        break;
    }
    QVERIFY(!Form2->isVisible());
    // deleteLater() only queues the deletion. Delivering the queued deletions now makes a window
    // that deletes itself on closing vanish before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window);

    QVERIFY(PressOptions());
    QCOMPARE(Form2->ComboBox1->currentText(), QStringLiteral("5 %"));
    const QList<QCheckBox*> boxes = Form2->GroupBox1->findChildren<QCheckBox*>();
    // Without this count an empty list would let the loop below pass unnoticed.
    QCOMPARE(boxes.size(), 5);
    for (const QCheckBox* box : boxes) {
        QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
    }
    QVERIFY(Form2->RadioButton1->isChecked());
}

void TestOptionsWindow::keysThatLeaveItOpen_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return)
                                << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier);
}

void TestOptionsWindow::keysThatLeaveItOpen() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QVERIFY(PressOptions());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QVERIFY(Form2->isVisible());
    // An ignored key must leave the focus alone too, not just the window open.
    QCOMPARE(QApplication::focusWidget(), Form2->Button1);
}

void TestOptionsWindow::focusStaysOnOk_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Tab") << Qt::KeyboardModifiers();
    QTest::newRow("Shift+Tab") << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

// The other controls start disabled, as optionButtons() and thresholdList() check, so moving
// forwards or backwards through the focus chain has to end at the button it left.
void TestOptionsWindow::focusStaysOnOk() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QVERIFY(PressOptions());
    QCOMPARE(QApplication::focusWidget(), Form2->Button1);
    QTest::keyClick(Form2->Button1, Qt::Key_Tab, modifiers);
    QCOMPARE(QApplication::focusWidget(), Form2->Button1);
}

// Supplies the QApplication that widgets need. The moc include after it is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestOptionsWindow)
#include "tst_optionswindow.moc"
