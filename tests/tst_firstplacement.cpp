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
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("options");
    QTest::addColumn<QPoint>("frame");
    // The main window's frame is 696 x 480; the options window's 312 x 232.
    QTest::newRow("main, 1024 x 768") << QSize(1024, 768) << false << QPoint(164, 144);
    QTest::newRow("options, 1024 x 768") << QSize(1024, 768) << true << QPoint(356, 268);
    QTest::newRow("main, smaller than it") << QSize(640, 400) << false << QPoint(0, 0);
    QTest::newRow("options, 640 x 400") << QSize(640, 400) << true << QPoint(164, 84);
}

void TestFirstPlacement::framePosition() {
    QFETCH(QSize, screen);
    QFETCH(bool, options);
    QFETCH(QPoint, frame);
    if (QGuiApplication::primaryScreen()->size() != screen) {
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
