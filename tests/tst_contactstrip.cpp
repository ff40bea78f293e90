/*
 * Starts the program and checks the controls on the tool bar of its main window: their places, the
 * addresses they open when clicked, the contrast of their texts and the decoding of the logo.
 * initTestCase routes the web and mail schemes to a UrlCatcher before the program starts, so
 * clicks end in a list and not on the desktop. The tests of the tool bar share one window, so
 * those that resize it or hide a control put it back. The rejected streams are tried on a separate
 * image.
 */
#include "ProgramFixture.h"
#include "platform/TJPEGImage.h"

#include <QDesktopServices>
#include <QFile>
#include <QTest>
#include <QUrl>

#include <cmath>

namespace wcag {

// The relative luminance of an sRGB colour.
double Luminance(const QColor& colour) {
    // Undoes the sRGB gamma for a channel between 0 and 1: a short straight piece near black, a
    // power curve above it. 0 stays 0 and 1 stays 1.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1, black 0 and pure blue only 0.0722.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The order of the colours does not matter. The result runs from 1 for equal colours to 21 for
// black on white, 1.05 / 0.05; the added 0.05 also keeps the divisor above zero.
double Contrast(const QColor& one, const QColor& other) {
    const double a = Luminance(one);
    const double b = Luminance(other);
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}

} // namespace wcag

// Stands in for the browser and the mail program: Qt hands it every address the desktop would
// have opened.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Kept in order of arrival with duplicates, so that a test can tell one opening from two.
    QList<QUrl> opened;
public slots:
    // Qt calls this by its name through the meta-object, so it must stay a slot named open that
    // takes a QUrl.
    void open(const QUrl& url) { opened << url; }
};

class TestContactStrip : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // QtTest runs this before each data row too, so a row sees only the addresses it opened
    // itself.
    void init() { catcher_.opened.clear(); }
    void cleanupTestCase();

    void layout_data();
    void layout();
    void linksOpenTheirTargets_data();
    void linksOpenTheirTargets();
    void inertControlsOpenNothing();
    void textsReadOnTheBand_data();
    void textsReadOnTheBand();
    void logoIsDecodedOnceOnFirstPaint();
    void rejectedStreamLeavesImageEmpty_data();
    void rejectedStreamLeavesImageEmpty();

private:
    QWidget* Control(const QString& name) const {
        return Form1->CoolBar1->findChild<QWidget*>(name);
    }
    // Keeps the program alive for the whole run. Members are destroyed in reverse order, so
    // catcher_ goes first; by then cleanupTestCase has removed the handlers that point to it.
    std::unique_ptr<TApplication> application_;
    UrlCatcher catcher_;
};

void TestContactStrip::initTestCase() {
    for (const char* scheme : {"http", "https", "mailto"}) {
        QDesktopServices::setUrlHandler(scheme, &catcher_, "open");
    }
    application_ = StartProgram();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestContactStrip::cleanupTestCase() {
    for (const char* scheme : {"http", "https", "mailto"}) {
        QDesktopServices::unsetUrlHandler(scheme);
    }
}

void TestContactStrip::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("hand");
    QTest::addColumn<QColor>("colour");

    // Only the logo and the web address carry this hint. The e-mail address can be clicked too,
    // but its tool tip must be empty.
    const QString hint = "Zapraszamy na naszą stronę";
    const QColor black(0, 0, 0), blue(0, 0, 255), silver(192, 192, 192);
    QTest::newRow("logo") << "Image1" << QPoint(136, 0) << hint << true << QColor();
    QTest::newRow("web caption") << "Label3" << QPoint(272, 0) << "" << false << black;
    QTest::newRow("web address") << "Label1" << QPoint(360, 0) << hint << true << blue;
    QTest::newRow("e-mail caption") << "Label4" << QPoint(272, 16) << "" << false << black;
    QTest::newRow("e-mail address") << "Label2" << QPoint(360, 16) << "" << true << blue;
    QTest::newRow("phone caption") << "Label5" << QPoint(272, 32) << "" << false << black;
    QTest::newRow("phone number") << "Label6" << QPoint(360, 32) << "" << false << black;
    QTest::newRow("rights notice") << "Label8" << QPoint(168, 48) << "" << false << silver;
}

void TestContactStrip::layout() {
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QString, hint);
    QFETCH(bool, hand);
    QFETCH(QColor, colour);
    QWidget* control = Control(name);
    QVERIFY(control);
    QCOMPARE(control->pos(), place);
    QCOMPARE(control->toolTip(), hint);
    // The attribute tells a cursor set on the control itself from one inherited from its parent,
    // which cursor() would return just the same.
    QCOMPARE(control->testAttribute(Qt::WA_SetCursor), hand);
    if (hand) {
        QCOMPARE(control->cursor().shape(), Qt::PointingHandCursor);
    }
    QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        // Blue marks the two addresses, so the colour column also decides which labels must be
        // underlined.
        QCOMPARE(label->font().underline(), colour == QColor(0, 0, 255));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // The label is exactly as wide as its text: nothing is cut off, and no blank part beside
        // an address takes clicks.
        QCOMPARE(label->width(), label->sizeHint().width());
    }

    // Every text is whole inside the window at its first size, the maker's own texts included.
    QVERIFY2(control->geometry().right() < Form1->CoolBar1->width(),
             qPrintable(QStringLiteral("ends at %1").arg(control->geometry().right())));

    // The strip is anchored: a wider window moves none of it.
    const QSize before = Form1->size();
    // The old size is restored below because later rows and tests measure the same window.
    Form1->resize(before.width() + 200, before.height() + 100);
    QCOMPARE(control->pos(), place);
    Form1->resize(before);
}

// QtTest calls this after initTestCase, so Form1 exists and the expected addresses can be built
// from the texts the labels really show.
void TestContactStrip::linksOpenTheirTargets_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("logo") << "Image1"
                          << "http://" + Form1->Label1->text();
    QTest::newRow("web address") << "Label1"
                                 << "http://" + Form1->Label1->text();
    QTest::newRow("e-mail address") << "Label2"
                                    << "mailto:" + Form1->Label2->text();
}

void TestContactStrip::linksOpenTheirTargets() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QWidget* control = Control(name);
    QTest::mouseClick(control, Qt::LeftButton);
    // Comparing the whole list checks the address and also that it was opened just once.
    QCOMPARE(catcher_.opened, QList<QUrl>{QUrl(expected)});
    // A right click is no click.
    QTest::mouseClick(control, Qt::RightButton);
    QCOMPARE(catcher_.opened.size(), 1);
    // A double click as the window system delivers it (press, release, double-click press,
    // release) opens the target once.
    catcher_.opened.clear();
    // Sent to the window and not to the control, so the position has to be mapped into Form1's
    // coordinates.
    QTest::mouseDClick(Form1->windowHandle(), Qt::LeftButton, {},
                       control->mapTo(Form1, control->rect().center()));
    QCOMPARE(catcher_.opened, QList<QUrl>{QUrl(expected)});
}

void TestContactStrip::inertControlsOpenNothing() {
    for (const char* name : {"Label3", "Label4", "Label5", "Label6", "Label8"}) {
        QTest::mouseClick(Control(name), Qt::LeftButton);
    }
    // One check after all five clicks is enough, as nothing empties the list between them.
    QVERIFY(catcher_.opened.isEmpty());
    QVERIFY(Form1->isVisible());
}

void TestContactStrip::textsReadOnTheBand_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("ink");
    const QColor black(0, 0, 0), blue(0, 0, 255), silver(192, 192, 192);
    QTest::newRow("rights notice") << "Label8" << silver;
    QTest::newRow("web caption") << "Label3" << black;
    QTest::newRow("web address") << "Label1" << blue;
    QTest::newRow("e-mail caption") << "Label4" << black;
    QTest::newRow("e-mail address") << "Label2" << blue;
    QTest::newRow("phone caption") << "Label5" << black;
    QTest::newRow("phone number") << "Label6" << black;
    // The button captions are held against the running window's own text colour, so the expected
    // ink follows the palette in use.
    const QColor windowText = Form1->palette().color(QPalette::WindowText);
    QTest::newRow("browse caption") << "SpeedButton1" << windowText;
    QTest::newRow("options caption") << "SpeedButton2" << windowText;
}

// Every text of the tool bar against the band's pixels right behind it, by the contrast ratio of
// the accessibility guidelines (WCAG 2): at least 4.5 : 1 for text this small.
void TestContactStrip::textsReadOnTheBand() {
    QFETCH(QString, name);
    QFETCH(QColor, ink);
    QWidget* control = Control(name);
    QVERIFY(control);
    // The tool bar is grabbed with the control and again without it. Pixels that differ are the
    // ones the control paints, and the second picture shows what lies behind them.
    const QImage with = Form1->CoolBar1->grab().toImage();
    control->hide();
    const QImage without = Form1->CoolBar1->grab().toImage();
    control->show();
    QRect text = control->geometry();
    if (qobject_cast<TSpeedButton*>(control)) {
        // The caption at the foot of the button, below its glyph, down to its baseline: the
        // descenders dip into the notice's dark line, as the notice's letters begin above where
        // the captions' descenders end, and no band can serve both in those rows.
        const QFontMetrics metrics = control->fontMetrics();
        // setTop leaves the bottom edge alone and setHeight then moves it, so the order matters.
        // With a bottom of 59, a font height of 16, a spacing of 4 and an ascent of 12, the top
        // becomes 60 - 16 - 4 = 40 and the rows checked are 40 to 51.
        text.setTop(text.bottom() + 1 - metrics.height() - TSpeedButton::kGlyphSpacing);
        text.setHeight(metrics.ascent());
    }
    // Above the highest possible ratio of 21, so the first painted pixel replaces it.
    double lowest = 100;
    int pixels = 0;
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ++pixels;
                // The nominal ink is measured, not the painted pixel: smoothed glyph edges are
                // blends with the background and would give a falsely low ratio.
                lowest = qMin(lowest, wcag::Contrast(ink, without.pixelColor(x, y)));
            }
        }
    }
    // Without this a control that paints nothing would pass, with lowest still at 100.
    QVERIFY(pixels > 20);
    QVERIFY2(lowest >= 4.5, qPrintable(QStringLiteral("%1 : 1").arg(lowest, 0, 'f', 2)));
}

void TestContactStrip::logoIsDecodedOnceOnFirstPaint() {
    TJPEGImage& logo = Form1->Image1->Picture();
    // Runs the event loop until the picture reports itself decoded, or fails after a time limit.
    QTRY_VERIFY(logo.Decoded());
    const QImage& bitmap = logo.Bitmap();
    QCOMPARE(bitmap.size(), QSize(133, 45));
    QCOMPARE(bitmap.format(), QImage::Format_RGB888);
    // Known places of the picture: the dark blue left edge and the orange disc.
    const auto near = [](QColor actual, QColor wanted) {
        // Each channel may be off by up to 23, which leaves room for lossy JPEG values: a wanted
        // red of 24 accepts 1 to 47.
        return qAbs(actual.red() - wanted.red()) < 24 &&
               qAbs(actual.green() - wanted.green()) < 24 &&
               qAbs(actual.blue() - wanted.blue()) < 24;
    };
    QVERIFY(near(bitmap.pixelColor(2, 2), QColor(24, 60, 120)));
    QVERIFY(near(bitmap.pixelColor(19, 22), QColor(230, 150, 30)));
    // Later paints reuse the same bitmap.
    const qint64 key = bitmap.cacheKey();
    // repaint() paints before it returns, so the key is read after the second paint. A newly
    // decoded bitmap would have another key.
    Form1->Image1->repaint();
    QCOMPARE(logo.Bitmap().cacheKey(), key);
}

void TestContactStrip::rejectedStreamLeavesImageEmpty_data() {
    QFile file(":/res/logo.jpg");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray logo = file.readAll();
    QTest::addColumn<QByteArray>("stream");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a JPEG") << QByteArray("GIF89a this is not a JPEG stream");
    QTest::newRow("start marker only") << QByteArray("\xFF\xD8\xFF\xD9");
    // Begins with the real logo's bytes, so unlike the text row it starts as a true JPEG and then
    // breaks off.
    QTest::newRow("cut inside the header") << logo.left(40);
}

void TestContactStrip::rejectedStreamLeavesImageEmpty() {
    QFETCH(QByteArray, stream);
    // An image of its own, so the logo in Form1 keeps its picture.
    TImage image;
    image.resize(133, 45);
    image.Picture().LoadFromData(stream);
    image.show();
    QVERIFY(QTest::qWaitForWindowExposed(&image));
    // Decoded() turns true after a failed attempt as well; only the null bitmap tells that the
    // stream was rejected.
    QTRY_VERIFY(image.Picture().Decoded());
    QVERIFY(image.Picture().Bitmap().isNull());
}

QTEST_MAIN(TestContactStrip)
#include "tst_contactstrip.moc"
