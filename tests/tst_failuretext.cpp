/*
 * Checks when a message gets a closing period. Each row pairs a raw message with the text expected
 * back, and one test function passes it through FailureText as UTF-8 and compares. The period is
 * added unless the message is empty or already ends in one of a few characters.
 */
#include "errors/FailureText.h"

#include <QTest>

class TestFailureText : public QObject {
    Q_OBJECT
private slots:
    void periodRule_data();
    void periodRule();
};

void TestFailureText::periodRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("path gets a period") << "Cannot open file /tmp/a.htm"
                                        << "Cannot open file /tmp/a.htm.";
    QTest::newRow("period stays single") << "Done."
                                         << "Done.";
    QTest::newRow("empty stays empty") << ""
                                       << "";
    QTest::newRow("!") << "Stop!"
                       << "Stop!";
    QTest::newRow(")") << "(x)"
                       << "(x)";
    QTest::newRow(",") << "a,"
                       << "a,";
    QTest::newRow("-") << "a-"
                       << "a-";
    QTest::newRow("line break") << "a\n"
                                << "a\n";
    QTest::newRow("blank") << "a "
                           << "a ";
    // Unlike an exclamation mark, a question mark does not count as an ending, so a period still
    // follows it.
    QTest::newRow("?") << "Why?"
                       << "Why?.";
    QTest::newRow(":") << "Note:"
                       << "Note:.";
    QTest::newRow("/") << "/tmp/"
                       << "/tmp/.";
    QTest::newRow("digit") << "Error 5"
                           << "Error 5.";
    // The last letter is two bytes in UTF-8, C5 BC, and neither may be mistaken for an ending
    // character.
    QTest::newRow("national letter") << "Błąd pliku ż"
                                     << "Błąd pliku ż.";
}

void TestFailureText::periodRule() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(kolvarin::FailureText(message.toStdString())), shown);
}

QTEST_APPLESS_MAIN(TestFailureText)
#include "tst_failuretext.moc"
