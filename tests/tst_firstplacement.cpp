#include "ProgramFixture.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

// Where each window's frame is asked to stand the first time it is shown. ctest runs the program
// once for every screen of the screens folder and once with a scale factor (tests/CMakeLists.txt),
// each time on one offscreen screen; a row can only be checked on the screen it was worked out
// for.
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

namespace {

struct Placement {
    const char* name;
    QRect screen;
    bool options;
    QPoint frame;
    QSize client;
};

} // namespace

// Only the rows of the screen this run has: the others' figures hold on their own screen alone,
// and made here they would only be skipped, on every run, saying nothing.
void TestFirstPlacement::framePosition_data() {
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
    const Placement placements[] = {
        {"main, 1024 x 768", usual, false, QPoint(164, 144), main},
        {"options, 1024 x 768", usual, true, QPoint(356, 268), options},
        {"main, odd remainder dropped", odd, false, QPoint(163, 143), main},
        {"options, odd remainder dropped", odd, true, QPoint(355, 267), options},
        {"main, smaller than it", small, false, QPoint(0, 0), QSize(632, 373)},
        {"options, 640 x 400", small, true, QPoint(164, 84), options},
        {"main, screen not at the origin", right, false, QPoint(2084, 144), main},
        {"options, screen not at the origin", right, true, QPoint(2276, 268), options},
        {"main, scaled 1.5, narrower than it", scaled, false, QPoint(0, 16), QSize(675, 453)},
        {"options, scaled 1.5", scaled, true, QPoint(185, 140), options},
    };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    int rows = 0;
    for (const Placement& placement : placements) {
        if (placement.screen == screen) {
            QTest::newRow(placement.name)
                << placement.options << placement.frame << placement.client;
            ++rows;
        }
    }
    if (rows == 0) {
        QSKIP(qPrintable(QStringLiteral("no rows for a screen of %1 x %2 at %3, %4: run it "
                                        "through ctest, which gives it one of the screens folder")
                             .arg(screen.width())
                             .arg(screen.height())
                             .arg(screen.x())
                             .arg(screen.y())));
    }
}

void TestFirstPlacement::framePosition() {
    QFETCH(bool, options);
    QFETCH(QPoint, frame);
    QFETCH(QSize, client);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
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
