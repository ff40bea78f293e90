/*
 * Runs CompressText over a table of small inputs and compares each result byte for byte with a
 * literal. strips_data fills the columns input and expected, and QtTest then calls strips once for
 * each row. Rows share no state, so one can be added or moved without touching the others.
 */
#include "engine/CompressText.h"

#include <QTest>

using kolvarin::CompressText;

class TestCompressText : public QObject {
    Q_OBJECT
private slots:
    void strips_data();
    void strips();
};

void TestCompressText::strips_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("nothing to strip") << QByteArray("<p>a b</p>") << QByteArray("<p>a b</p>");
    // Comments.
    QTest::newRow("comment") << QByteArray("a<!-- c -->b") << QByteArray("ab");
    // The closer may share dashes with the opener: both dashes here, none in the next row, one in
    // the row after it.
    QTest::newRow("empty comment <!-->") << QByteArray("<!-->x") << QByteArray("x");
    QTest::newRow("<!---->") << QByteArray("<!---->x") << QByteArray("x");
    QTest::newRow("<!--->") << QByteArray("<!--->x") << QByteArray("x");
    QTest::newRow("stray -->") << QByteArray("a-->b") << QByteArray("ab");
    QTest::newRow("comment then stray") << QByteArray("x<!--a-->y-->z") << QByteArray("xyz");
    // The closer is the last three bytes, so the first dash is text and stays.
    QTest::newRow("--->") << QByteArray("--->") << QByteArray("-");
    // Comments do not nest: the first closer ends the comment, or the c would be lost.
    QTest::newRow("nested opener") << QByteArray("<!-- a <!-- b -->c") << QByteArray("c");
    QTest::newRow("never closed") << QByteArray("ab<!-- never closed") << QByteArray("ab");
    // Three bytes of the opener are still text, while the whole opener in the row above drops
    // everything after it.
    QTest::newRow("opener cut short") << QByteArray("ab<!-") << QByteArray("ab<!-");
    QTest::newRow("closer cut short") << QByteArray("ab--") << QByteArray("ab--");
    QTest::newRow("< before comment") << QByteArray("<<!--a-->") << QByteArray("<");
    QTest::newRow("comment holds line breaks") << QByteArray("a<!--\r\n\t-->b") << QByteArray("ab");
    // Spaces.
    QTest::newRow("one space") << QByteArray("a b") << QByteArray("a b");
    QTest::newRow("two spaces") << QByteArray("a  b") << QByteArray("a b");
    QTest::newRow("three spaces") << QByteArray("a   b") << QByteArray("a b");
    QTest::newRow("seven spaces") << QByteArray("a       b") << QByteArray("a b");
    QTest::newRow("trailing spaces") << QByteArray("ab  ") << QByteArray("ab ");
    QTest::newRow("only spaces") << QByteArray("   ") << QByteArray(" ");
    // Runs are judged before the tab is removed: one space on each side makes two runs, so both
    // spaces stay.
    QTest::newRow("space tab space") << QByteArray(" \t ") << QByteArray("  ");
    QTest::newRow("a space tab space b") << QByteArray("a \t b") << QByteArray("a  b");
    QTest::newRow("tab space") << QByteArray("\t ") << QByteArray(" ");
    QTest::newRow("spaces around comment") << QByteArray("a <!-- c --> b") << QByteArray("a  b");
    // Line breaks and tabs.
    QTest::newRow("CR LF") << QByteArray("foo\r\nbar") << QByteArray("foobar");
    QTest::newRow("spaces around LF") << QByteArray("a \n b") << QByteArray("a  b");
    QTest::newRow("whitespace only") << QByteArray("\r\n\t") << QByteArray();
    QTest::newRow("worked example") << QByteArray("a  b\r\n") << QByteArray("a b");
    // Everything else passes.
    QTest::newRow("FF, VT, NBSP, high bytes")
        << QByteArray("\f\v\xA0\xC5\x9B\xFF") << QByteArray("\f\v\xA0\xC5\x9B\xFF");
    // The lengths are given because QByteArray would otherwise stop at the NUL.
    QTest::newRow("NUL is an ordinary byte") << QByteArray("a\0  b", 5) << QByteArray("a\0 b", 4);
}

void TestCompressText::strips() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const std::string result = CompressText(input.toStdString());
    QCOMPARE(QByteArray::fromStdString(result), expected);
}

QTEST_APPLESS_MAIN(TestCompressText)
#include "tst_compresstext.moc"
