// The icon exists once, as res/kolvarin.svg; the PNG sizes and the Windows icon kept beside it are
// renderings of it. Rendering it again must give the pictures that are kept, so that a drawing
// changed without running the tool, or a size edited by hand, shows up here.

#include "TemporaryFolder.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kRes = QStringLiteral(KOLVARIN_RES);

QImage Pixels(const QString& path) { return QImage(path).convertToFormat(QImage::Format_ARGB32); }

} // namespace

class TestIcons : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void keptSizesAreRenderingsOfTheDrawing_data();
    void keptSizesAreRenderingsOfTheDrawing();
    void windowsIconHoldsTheWindowImages();

private:
    QTemporaryDir dir_;
};

void TestIcons::initTestCase() {
    VERIFY_TEMPORARY_FOLDER(dir_);
    QVERIFY(QFile::copy(kRes + "/kolvarin.svg", dir_.filePath("kolvarin.svg")));
    QProcess tool;
    tool.start(KOLVARIN_DRAW_PICTURES, {dir_.path()});
    QVERIFY(tool.waitForFinished(60000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
}

void TestIcons::keptSizesAreRenderingsOfTheDrawing_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("palette");
    // 16 and 32 are also the window's images and those of the Windows icon: 256 colours.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QTest::addRow("%d px", size) << size << (size == 16 || size == 32);
    }
}

void TestIcons::keptSizesAreRenderingsOfTheDrawing() {
    QFETCH(int, size);
    QFETCH(bool, palette);
    const QString name = QStringLiteral("kolvarin-%1.png").arg(size);
    const QImage kept(kRes + "/" + name);
    QCOMPARE(kept.size(), QSize(size, size));
    QCOMPARE(kept.format() == QImage::Format_Indexed8, palette);
    QVERIFY(kept.hasAlphaChannel());
    QCOMPARE(qAlpha(kept.pixel(size / 2, 0)), 0); // above the page: see-through
    QVERIFY(Pixels(kRes + "/" + name) == Pixels(dir_.filePath(name)));
}

void TestIcons::windowsIconHoldsTheWindowImages() {
    QFile kept(kRes + "/kolvarin.ico");
    QFile rendered(dir_.filePath("kolvarin.ico"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QVERIFY(rendered.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), rendered.readAll());
}

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
