#include "ProgramFixture.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

// Where each window's frame is asked to stand the first time it is shown. The test runs once for
// every screen it has rows for (see the screens folder); on any other screen its rows skip.
class TestFirstPlacement : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void framePosition_data();
    void framePosition();

private:
    std::unique_ptr<TApplication> application_;
};

void TestFirstPlacement::init() {
    application_ = StartProgram();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestFirstPlacement::cleanup() {
    application_.reset();
    Form1 = nullptr;
    Form2 = nullptr;
}

void TestFirstPlacement::framePosition_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<bool>("options");
    QTest::addColumn<QPoint>("frame");
    // The main window's frame is 696 x 480; the options window's 312 x 232.
    const QRect usual(0, 0, 1024, 768);
    const QRect odd(0, 0, 1023, 767);
    const QRect small(0, 0, 640, 400);
    const QRect right(1920, 0, 1024, 768);
    QTest::newRow("main, 1024 x 768") << usual << false << QPoint(164, 144);
    QTest::newRow("options, 1024 x 768") << usual << true << QPoint(356, 268);
    QTest::newRow("main, odd remainder dropped") << odd << false << QPoint(163, 143);
    QTest::newRow("options, odd remainder dropped") << odd << true << QPoint(355, 267);
    QTest::newRow("main, smaller than it") << small << false << QPoint(0, 0);
    QTest::newRow("options, 640 x 400") << small << true << QPoint(164, 84);
    QTest::newRow("main, screen not at the origin") << right << false << QPoint(2084, 144);
    QTest::newRow("options, screen not at the origin") << right << true << QPoint(2276, 268);
}

void TestFirstPlacement::framePosition() {
    QFETCH(QRect, screen);
    QFETCH(bool, options);
    QFETCH(QPoint, frame);
    if (QGuiApplication::primaryScreen()->geometry() != screen) {
        QSKIP("a row for another screen");
    }
    QWidget* window = Form1;
    if (options) {
        QTest::mouseClick(Form1->SpeedButton2, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        window = Form2;
    }
    QCOMPARE(window->windowHandle()->framePosition(), frame);
    QCOMPARE(window->frameGeometry().topLeft(), frame);
    // The client area lies inside the frame, not where the frame was asked to be.
    const QMargins margins = window->windowHandle()->frameMargins();
    QVERIFY(!margins.isNull());
    QCOMPARE(window->geometry().topLeft(), frame + QPoint(margins.left(), margins.top()));
}

QTEST_MAIN(TestFirstPlacement)
#include "tst_firstplacement.moc"
