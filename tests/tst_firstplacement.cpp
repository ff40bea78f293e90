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
    QTest::addColumn<QSize>("client");
    // The main window's frame is 696 x 480 around a client of 688 x 453; the options window's
    // 312 x 232 around 306 x 207. A frame larger than the screen is made to fit it.
    const QRect usual(0, 0, 1024, 768);
    const QRect odd(0, 0, 1023, 767);
    const QRect small(0, 0, 640, 400);
    const QRect right(1920, 0, 1024, 768);
    // 1024 x 768 at a scale factor of 1.5, in the pixels the windows count.
    const QRect scaled(0, 0, 683, 512);
    const QSize main(688, 453);
    const QSize options(306, 207);
    QTest::newRow("main, 1024 x 768") << usual << false << QPoint(164, 144) << main;
    QTest::newRow("options, 1024 x 768") << usual << true << QPoint(356, 268) << options;
    QTest::newRow("main, odd remainder dropped") << odd << false << QPoint(163, 143) << main;
    QTest::newRow("options, odd remainder dropped") << odd << true << QPoint(355, 267) << options;
    QTest::newRow("main, smaller than it") << small << false << QPoint(0, 0) << QSize(632, 373);
    QTest::newRow("options, 640 x 400") << small << true << QPoint(164, 84) << options;
    QTest::newRow("main, screen not at the origin") << right << false << QPoint(2084, 144) << main;
    QTest::newRow("options, screen not at the origin")
        << right << true << QPoint(2276, 268) << options;
    QTest::newRow("main, scaled 1.5, narrower than it")
        << scaled << false << QPoint(0, 16) << QSize(675, 453);
    QTest::newRow("options, scaled 1.5") << scaled << true << QPoint(185, 140) << options;
}

void TestFirstPlacement::framePosition() {
    QFETCH(QRect, screen);
    QFETCH(bool, options);
    QFETCH(QPoint, frame);
    QFETCH(QSize, client);
    if (QGuiApplication::primaryScreen()->geometry() != screen) {
        QSKIP(qPrintable(QStringLiteral("a row for another screen than %1 x %2")
                             .arg(QGuiApplication::primaryScreen()->geometry().width())
                             .arg(QGuiApplication::primaryScreen()->geometry().height())));
    }
    QWidget* window = Form1;
    if (options) {
        QTest::mouseClick(Form1->SpeedButton2, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        window = Form2;
    }
    QCOMPARE(window->windowHandle()->framePosition(), frame);
    QCOMPARE(window->frameGeometry().topLeft(), frame);
    QCOMPARE(window->size(), client);
    QVERIFY2(screen.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("frame %1 x %2")
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())));
    // The client area lies inside the frame, not where the frame was asked to be.
    const QMargins margins = window->windowHandle()->frameMargins();
    QVERIFY(!margins.isNull());
    QCOMPARE(window->geometry().topLeft(), frame + QPoint(margins.left(), margins.top()));
}

QTEST_MAIN(TestFirstPlacement)
#include "tst_firstplacement.moc"
