/*
 * Checks the arithmetic behind the size figures and the cutting of a file name from its path. Most
 * tests feed one function with rows of input and expected output. The row test instead chains
 * them: it measures a text before and after CompressText and turns the two measures into the cells
 * a user reads. A wrong cell there with the single tests passing points at the stripping or at how
 * the cells are put together.
 */
#include "engine/CompressText.h"
#include "engine/Figures.h"
#include "engine/FileNamePart.h"
#include "engine/MeasureSize.h"

#include <QTest>

using namespace kolvarin;

class TestFigures : public QObject {
    Q_OBJECT
private slots:
    void measure_data();
    void measure();
    void kilobytes_data();
    void kilobytes();
    void percent_data();
    void percent();
    void rowOfText_data();
    void rowOfText();
    void fileNamePart_data();
    void fileNamePart();
};

// The measure is the number of bytes before the first NUL, plus one.
void TestFigures::measure_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("expected");
    // Even an empty text measures 1, so the percentage of a measured text never divides by zero.
    QTest::newRow("empty") << QByteArray() << qint64(1);
    QTest::newRow("2047 characters") << QByteArray(2047, 'x') << qint64(2048);
    // One letter, but two bytes in UTF-8: 2 + 1 = 3.
    QTest::newRow("high bytes count once each") << QByteArray("\xC5\x9B") << qint64(3);
    // The explicit length keeps the bytes after the NUL in the input; without it the array would
    // end at the NUL and the row would prove nothing.
    QTest::newRow("stops at the first NUL") << QByteArray("ab\0cd", 5) << qint64(3);
}

void TestFigures::measure() {
    QFETCH(QByteArray, text);
    QFETCH(qint64, expected);
    QCOMPARE(MeasureSize(text.toStdString()), expected);
}

void TestFigures::kilobytes_data() {
    QTest::addColumn<qint64>("measure");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    // 128 / 1024 is exactly 0.125, a tie that must go away from zero. Rounding ties to even, as
    // printf commonly does, would give 0.12.
    QTest::newRow("0.125 rounds up") << qint64(128) << "."
                                     << "0.13";
    QTest::newRow("0.625 rounds up") << qint64(640) << "."
                                     << "0.63";
    // 5 / 1024 = 0.00488 falls below half a hundredth and 6 / 1024 = 0.00586 above it, so these
    // two rows pin the threshold.
    QTest::newRow("size 5 is 0.00") << qint64(5) << "."
                                    << "0.00";
    QTest::newRow("size 6 is 0.01") << qint64(6) << "."
                                    << "0.01";
    QTest::newRow("2048 is 2.00") << qint64(2048) << "."
                                  << "2.00";
    QTest::newRow("no grouping") << qint64(1048576) << "."
                                 << "1024.00";
    QTest::newRow("comma") << qint64(128) << ","
                           << "0,13";
    QTest::newRow("comma, large") << qint64(1048576) << ","
                                  << "1024,00";
    QTest::newRow("negative") << qint64(-128) << "."
                              << "-0.13";
    // -5 / 1024 rounds to zero, and the sign must go with it: never "-0.00".
    QTest::newRow("negative rounding to zero has no sign") << qint64(-5) << "."
                                                           << "0.00";
    // The first factor is 64 bits wide, so the whole product is computed without overflowing an
    // int.
    QTest::newRow("beyond 32 bits") << qint64(5) * 1024 * 1024 * 1024 << "."
                                    << "5242880.00";
}

void TestFigures::kilobytes() {
    QFETCH(qint64, measure);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(FormatKilobytes(measure, separator.toStdString())), expected);
}

// The percentage is (before - after) * 100 / before with the fraction cut off, not rounded: 3 *
// 100 / 7 = 42.857 gives 42.
void TestFigures::percent_data() {
    QTest::addColumn<qint64>("before");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<int>("expected");
    QTest::newRow("nothing dropped") << qint64(10) << qint64(10) << 0;
    QTest::newRow("worked example 42.857") << qint64(7) << qint64(4) << 42;
    QTest::newRow("999 line feeds: 99.9") << qint64(1000) << qint64(1) << 99;
    QTest::newRow("single LF") << qint64(2) << qint64(1) << 50;
    QTest::newRow("a LF") << qint64(3) << qint64(2) << 33;
    QTest::newRow("whitespace only") << qint64(4) << qint64(1) << 75;
    QTest::newRow("under one per cent") << qint64(1000) << qint64(995) << 0;
    // -100 / 3 = -33.33 gives -33; rounding down would give -34.
    QTest::newRow("grown, truncated toward zero") << qint64(3) << qint64(4) << -33;
}

void TestFigures::percent() {
    QFETCH(qint64, before);
    QFETCH(qint64, after);
    QFETCH(int, expected);
    QCOMPARE(CompressionPercent(before, after), expected);
}

// The four figure cells of a text, as the result list and the command-line tool show them.
void TestFigures::rowOfText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("cells");
    // Six bytes measure 7 and the stripped three measure 4. The freed 3 / 1024 shows as 0.00,
    // although the two size cells differ by 0.01: it comes from the exact sizes, not from the
    // rounded cells.
    QTest::newRow("worked example")
        << QByteArray("a  b\r\n") << QStringList{"0.01 KB", "0.00 KB", "0.00 KB", "42 %"};
    QTest::newRow("empty") << QByteArray() << QStringList{"0.00 KB", "0.00 KB", "0.00 KB", "0 %"};
    QTest::newRow("whitespace only")
        << QByteArray("\r\n\t") << QStringList{"0.00 KB", "0.00 KB", "0.00 KB", "75 %"};
    QTest::newRow("127 characters")
        << QByteArray(127, 'x') << QStringList{"0.13 KB", "0.13 KB", "0.00 KB", "0 %"};
    // The measure falls from 1000 to 1, so 99.9 per cent is freed; it shows as 99, since 100 would
    // claim that nothing is left.
    QTest::newRow("999 line feeds")
        << QByteArray(999, '\n') << QStringList{"0.98 KB", "0.00 KB", "0.98 KB", "99 %"};
    QTest::newRow("1048575 characters")
        << QByteArray(1048575, 'x') << QStringList{"1024.00 KB", "1024.00 KB", "0.00 KB", "0 %"};
}

void TestFigures::rowOfText() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, cells);
    const std::string before = text.toStdString();
    const std::int64_t sizeBefore = MeasureSize(before);
    const std::int64_t sizeAfter = MeasureSize(CompressText(before));
    const FigureCells figures = MakeFigureCells(sizeBefore, sizeAfter, ".");
    const QStringList actual{
        QString::fromStdString(figures.sizeBefore), QString::fromStdString(figures.sizeAfter),
        QString::fromStdString(figures.spaceFreed), QString::fromStdString(figures.percent)};
    QCOMPARE(actual, cells);
}

void TestFigures::fileNamePart_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "/srv/www/index.html"
                           << "index.html";
    QTest::newRow("no separator") << "index.html"
                                  << "index.html";
    QTest::newRow("ends in separator") << "/srv/www/"
                                       << "";
    QTest::newRow("non-ASCII name") << "/dom/źródło.htm"
                                    << "źródło.htm";
#ifdef _WIN32
    // On Windows a backslash and a drive's colon also end the folder part; elsewhere both are
    // ordinary characters of a name, so the expected results differ by platform.
    QTest::newRow("backslash") << "C:\\www\\a.htm"
                               << "a.htm";
    QTest::newRow("drive only") << "C:a.htm"
                                << "a.htm";
#else
    QTest::newRow("backslash is a name character") << "/www/a\\b.htm"
                                                   << "a\\b.htm";
    QTest::newRow("colon is a name character") << "/www/c:d.htm"
                                               << "c:d.htm";
#endif
}

void TestFigures::fileNamePart() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(FileNamePart(path.toStdString())), expected);
}

QTEST_APPLESS_MAIN(TestFigures)
#include "tst_figures.moc"
