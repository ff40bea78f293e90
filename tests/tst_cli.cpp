/*
 * Runs the command-line tool as a separate process and compares its exit code, standard output,
 * standard error and the files it leaves with expected text. QtTest calls init() before each test
 * row, so every row starts from the same small folder tree, which cleanup() empties again. Most
 * tests pass arguments through Run(), which decodes the output as UTF-8; names made of arbitrary
 * bytes and terminal behaviour are tested through shell command lines and script(1) instead. The
 * expected texts share a few sample contents whose figures are worked out beside them, and the
 * kinds of finding are read from the tool's own table, so a kind added there enters the expected
 * summaries by itself.
 */
#include "CliProcess.h"
#include "TestFiles.h"

#include "check/Finding.h"
#include "engine/FileTypes.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using testfiles::Read;
using testfiles::Write;

namespace {

// One finished run. Both streams are held as decoded text, where a byte that is not valid UTF-8
// would turn into U+FFFD, so tests about such bytes compare QByteArray values instead.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// The sizes behind the printed figures are larger than the byte counts. This text has 6 bytes and
// strips to the 3 of "a b", yet its percentage is 3 of 7, or 42 after rounding down; 3 of 6 would
// give 50. The expected figures throughout fit one extra unit per text, with a line feed that has
// no carriage return before it counted twice in the size before. In kComment that makes 9 bytes
// into 11.
const QByteArray kExample("a  b\r\n");   // 7 → 4: 0.01 KB, 0.00 KB, 0.00 KB, 42 %
const QByteArray kPlain(127, 'x');       // 128 → 128: 0.13 KB twice, 0.00 KB, 0 %
const QByteArray kComment("<!--x-->\n"); // 11 → 1
// The line break is the tenth byte, after the nine of "<p>C:\dir", which is why findings in this
// text are expected at 1:10. The backslash is there to exercise escaping in the excerpt.
const QByteArray kRunTogether("<p>C:\\dir\nb</p>");
// The excerpt as plain and TSV output print it: the backslash doubled and the line break written
// as a backslash and an n. JSON output escapes differently, so its row spells the excerpt out.
const QString kRunTogetherExcerpt("<p>C:\\\\dir\\nb</p> → <p>C:\\\\dirb</p>");

// The table holds string views, which need not end in a null byte, so the length is passed along
// with the pointer.
QString NameOf(const kolvarin::check::KindText& kind) {
    return QString::fromUtf8(kind.name.data(), qsizetype(kind.name.size()));
}

// What --check prints on standard error after the findings, for texts whose only findings are
// words run together: every kind the tool has, in its order.
QString CheckSummary(int words, int css, int found, int files) {
    // Every kind gets a line, including those with a count of zero, since the tool prints the full
    // table unless --kinds narrows it. Findings in markup (words) and in style sheets (css) are of
    // the same kind and are added into one number, right-aligned in ten columns.
    QString summary;
    for (const kolvarin::check::KindText& kind : kolvarin::check::kKinds) {
        const bool counted = kind.kind == kolvarin::check::FindingKind::WordsRunTogether;
        summary += QStringLiteral("%1  %2\n").arg(counted ? words + css : 0, 10).arg(NameOf(kind));
    }
    return summary + QStringLiteral("found in %1 of %2 files\n").arg(found).arg(files);
}

// The list that the usage error for an unknown kind prints, in table order. Taking it from the
// table keeps the expected message right when kinds are added or reordered.
QString KnownKinds() {
    QStringList names;
    for (const kolvarin::check::KindText& kind : kolvarin::check::kKinds) {
        names << NameOf(kind);
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

// Tests with a _data() partner run once per row of it, and each row gets a fresh folder. Within
// one test function, however, successive Run() calls see what the earlier ones wrote, so the order
// of runs matters there.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void runs_data();
    void runs();
    void tableLinesUp_data();
    void tableLinesUp();
    void speaksTheUsersLanguage_data();
    void speaksTheUsersLanguage();
    void filtersStandardInput();
    void refusesNulOnStandardInput_data();
    void refusesNulOnStandardInput();
    void helpAndVersion();
    void namesAndFolders_data();
    void namesAndFolders();
    void walkTakesTheChoosersTypes();
    void checks_data();
    void checks();
    void onATerminal_data();
    void onATerminal();
    void keepsMeaning();
    void saysWhenStrippingChangedMeaning();

private:
    // The defaults suit most tests: the C locale with UTF-8, which gives English messages and a
    // decimal point, nothing on standard input, and no LANGUAGE setting.
    Outcome Run(const QStringList& args, const QString& locale = "C.UTF-8",
                const QByteArray& input = {}, const QString& language = {});
    // Replaced by init() for each test row. It is also the working directory of the tool, so that
    // expected paths can be relative.
    std::unique_ptr<QTemporaryDir> dir_;
};

// The tree has one entry for each choice a walk has to make: an upper-case suffix, a style sheet,
// an unknown suffix, an XML file one level deeper, and a symbolic link. Adding a markup file or
// style sheet under sub changes the expected output of the -r rows in runs_data().
void TestCli::init() {
    MAKE_TEMPORARY_FOLDER(dir_);
    QVERIFY(Write(dir_->filePath("a.htm"), kExample));
    QVERIFY(Write(dir_->filePath("b.htm"), kPlain));
    QVERIFY(QDir(dir_->path()).mkpath("sub/deeper"));
    QVERIFY(Write(dir_->filePath("sub/B.HTM"), kComment));
    QVERIFY(Write(dir_->filePath("sub/a.css"), kExample));
    QVERIFY(Write(dir_->filePath("sub/notes.bin"), kExample));
    QVERIFY(Write(dir_->filePath("sub/deeper/c.xml"), kPlain));
    // The link leads out of sub to a.htm. If a walk followed it, a.htm would be stripped, and the
    // rows that walk sub would fail on their check that a.htm still holds kExample.
    QVERIFY(QFile::link(dir_->filePath("a.htm"), dir_->filePath("sub/link.htm")));
}

// Some tests name files with bytes that are not UTF-8.
void TestCli::cleanup() {
    // The folder may not exist if init() failed to make it, hence both checks before its contents
    // are removed.
    if (dir_ && dir_->isValid()) {
        testfiles::RemoveContents(dir_->path());
    }
}

// Runs the tool with the temporary folder as its working directory and turns both output streams
// from UTF-8 into text. The fourth setting is left at its default.
Outcome TestCli::Run(const QStringList& args, const QString& locale, const QByteArray& input,
                     const QString& language) {
    const testfiles::CliOutcome outcome =
        testfiles::RunCli(args, {dir_->path(), locale, input, {}, language});
    return {outcome.exitCode, QString::fromUtf8(outcome.out), QString::fromUtf8(outcome.err)};
}

void TestCli::runs_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // What a.htm must hold after the run: "a b" where the row strips it, and kExample where the
    // run fails, is a dry run or does not name the file. Each row thereby also checks that nothing
    // was written that should not have been.
    QTest::addColumn<QByteArray>("aAfter");

    // Columns are name, path, size before, size after, space freed and percentage. With sizes of 7
    // and 4, 7/1024 rounds to 0.01 while 4/1024 and 3/1024 both round to 0.00, so the freed space
    // can read as zero beside a percentage of 42.
    const QString rowA = "a.htm\ta.htm\t0.01 KB\t0.00 KB\t0.00 KB\t42 %\n";
    const QString rowB = "b.htm\tb.htm\t0.13 KB\t0.13 KB\t0.00 KB\t0 %\n";
    QTest::newRow("tsv, two files") << QStringList{"--tsv", "a.htm", "b.htm"} << "C.UTF-8" << 0
                                    << rowA + rowB << "" << QByteArray("a b");
    // TSV is meant for other programs, so its numbers must not follow the locale. The table in
    // tableLinesUp() does follow it and prints "0,01 KB" under the same locale.
    QTest::newRow("tsv keeps '.' under a comma locale")
        << QStringList{"--tsv", "a.htm"} << "pl_PL.UTF-8" << 0 << rowA << "" << QByteArray("a b");
    // The row is the same as for a real run, because the text is stripped and measured without
    // being written back. The note goes to standard error, which keeps the rows on standard output
    // clean for a reader of TSV.
    QTest::newRow("dry run writes nothing, and says so")
        << QStringList{"-n", "--tsv", "a.htm"} << "C.UTF-8" << 0 << rowA
        << "kolvarin-cli: dry run: nothing was written\n"
        << kExample;
    // The byte counts are the true ones, 6 and 3, while the cells repeat the text of the TSV
    // columns. That is why 42 % does not follow from the two byte counts in the same object.
    QTest::newRow("json: bytes and the six cells")
        << QStringList{"--json", "a.htm"} << "C.UTF-8" << 0
        << "{\"path\":\"a.htm\",\"bytes_before\":6,\"bytes_after\":3,\"cells\":[\"a.htm\","
           "\"a.htm\",\"0.01 KB\",\"0.00 KB\",\"0.00 KB\",\"42 %\"]}\n"
        << "" << QByteArray("a b");
    // A failure appears twice: as an object on standard output, so that a reader of the JSON sees
    // an entry for each file, and as a message on standard error.
    QTest::newRow("json: a failure")
        << QStringList{"--json", "none.htm"} << "C.UTF-8" << 1
        << "{\"path\":\"none.htm\",\"error\":\"Cannot open file: No such file or directory.\"}\n"
        << "kolvarin-cli: none.htm: Cannot open file: No such file or directory.\n"
        << kExample;
    QTest::newRow("quiet prints no rows")
        << QStringList{"-q", "a.htm", "b.htm"} << "C.UTF-8" << 0 << ""
        << "" << QByteArray("a b");
    // Exit code 1 stands even though the two files after the missing one succeed. One failure
    // decides the code but does not stop the run.
    QTest::newRow("a missing file is reported and the run goes on")
        << QStringList{"--tsv", "none.htm", "a.htm", "b.htm"} << "C.UTF-8" << 1 << rowA + rowB
        << "kolvarin-cli: none.htm: Cannot open file: No such file or directory.\n"
        << QByteArray("a b");
    QTest::newRow("a directory needs -r")
        << QStringList{"--tsv", "sub"} << "C.UTF-8" << 1 << ""
        << "kolvarin-cli: sub: Cannot open file: Is a folder (use -r)\n"
        << kExample;
    const QString rowXml = "c.xml\tsub/deeper/c.xml\t0.13 KB\t0.13 KB\t0.00 KB\t0 %\n";
    // The walk passes over link.htm, notes.bin and deeper/c.xml, since XML is not among the types
    // it takes by default. The order is by byte value, so "B.HTM" comes before "a.css".
    QTest::newRow("-r walks markup and style sheets, sorted, links not followed")
        << QStringList{"--tsv", "-r", "sub"} << "C.UTF-8" << 0
        << "B.HTM\tsub/B.HTM\t0.01 KB\t0.00 KB\t0.01 KB\t90 %\n"
           "a.css\tsub/a.css\t0.01 KB\t0.00 KB\t0.00 KB\t42 %\n"
        << "" << kExample;
    // The option may be repeated and takes its value after '=' or as the next word. Its masks
    // replace the default types instead of adding to them, so B.HTM and a.css are absent here.
    QTest::newRow("--include takes what it names instead")
        << QStringList{"--tsv", "-r", "--include=*.xml", "--include", "*.bin", "sub"} << "C.UTF-8"
        << 0 << rowXml + "notes.bin\tsub/notes.bin\t0.01 KB\t0.00 KB\t0.00 KB\t42 %\n"
        << "" << kExample;
    QTest::newRow("--exclude leaves out what it names")
        << QStringList{"--tsv", "-r", "--exclude=*.css", "sub"} << "C.UTF-8" << 0
        << "B.HTM\tsub/B.HTM\t0.01 KB\t0.00 KB\t0.01 KB\t90 %\n"
        << "" << kExample;
    // Type masks choose files during a walk. A path given as an argument is stripped even though a
    // walk would leave the same file out.
    QTest::newRow("a named file is taken whatever its type")
        << QStringList{"--tsv", "sub/deeper/c.xml"} << "C.UTF-8" << 0 << rowXml << "" << kExample;
    // Usage errors exit with 2, against 1 for a file that failed, and are found before any work is
    // done: a.htm is named in the command yet stays as it was.
    QTest::newRow("unknown option is a usage error")
        << QStringList{"--bogus", "a.htm"} << "C.UTF-8" << 2 << ""
        << "kolvarin-cli: Unknown option 'bogus'.\nTry 'kolvarin-cli --help' for more.\n"
        << kExample;
    QTest::newRow("a mistyped option gets the nearest")
        << QStringList{"--recursve", "a.htm"} << "C.UTF-8" << 2 << ""
        << "kolvarin-cli: Unknown option 'recursve'. Did you mean '--recursive'?\n"
           "Try 'kolvarin-cli --help' for more.\n"
        << kExample;
    QTest::newRow("--backup needs a suffix")
        << QStringList{"--backup=", "a.htm"} << "C.UTF-8" << 2 << ""
        << "kolvarin-cli: --backup=SUFFIX needs a SUFFIX that neither begins with '-' nor holds "
           "'/'\nTry 'kolvarin-cli --help' for more.\n"
        << kExample;
    QTest::newRow("--backup takes no folder")
        << QStringList{"--backup=x/y", "a.htm"} << "C.UTF-8" << 2 << ""
        << "kolvarin-cli: --backup=SUFFIX needs a SUFFIX that neither begins with '-' nor holds "
           "'/'\nTry 'kolvarin-cli --help' for more.\n"
        << kExample;
    QTest::newRow("--backup takes no suffix that looks like an option")
        << QStringList{"--backup=-r", "a.htm"} << "C.UTF-8" << 2 << ""
        << "kolvarin-cli: --backup=SUFFIX needs a SUFFIX that neither begins with '-' nor holds "
           "'/'\nTry 'kolvarin-cli --help' for more.\n"
        << kExample;
    // The suffix is taken when it is joined with '='. If a bare --backup swallowed the next word,
    // a.htm would become the suffix and stay unstripped, which the last column would show.
    QTest::newRow("--backup alone takes '~' and leaves the next word an operand")
        << QStringList{"-q", "--backup", "a.htm"} << "C.UTF-8" << 0 << ""
        << "" << QByteArray("a b");
    QTest::newRow("--kinds goes with --check")
        << QStringList{"--kinds=pre-flattened", "a.htm"} << "C.UTF-8" << 2 << ""
        << "kolvarin-cli: --kinds, --count and --files-with-findings go with --check\n"
           "Try 'kolvarin-cli --help' for more.\n"
        << kExample;
    QTest::newRow("--backup is not for a dry run")
        << QStringList{"-n", "--backup=.bak", "a.htm"} << "C.UTF-8" << 2 << ""
        << "kolvarin-cli: --backup is for files rewritten in place, not with --dry-run, --check "
           "or standard input\nTry 'kolvarin-cli --help' for more.\n"
        << kExample;
    QTest::newRow("'-' cannot be mixed with files")
        << QStringList{"-", "a.htm"} << "C.UTF-8" << 2 << ""
        << "kolvarin-cli: '-' (standard input) cannot be mixed with files\n"
           "Try 'kolvarin-cli --help' for more.\n"
        << kExample;
}

void TestCli::runs() {
    QFETCH(QStringList, args);
    QFETCH(QString, locale);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QByteArray, aAfter);
    const Outcome outcome = Run(args, locale);
    // QCOMPARE returns at the first mismatch, so standard error is compared first: when a run
    // fails unexpectedly, its message is what the test log then shows.
    QCOMPARE(outcome.err, err);
    QCOMPARE(outcome.out, out);
    QCOMPARE(outcome.exitCode, exitCode);
    QCOMPARE(Read(dir_->filePath("a.htm")), aAfter);
}

// The total row has five cells against six in the others, because its path cell is blank and
// merges into the gap around it when the line is split. Its percentage comes from the summed
// sizes, not from an average: 7 + 128 before and 4 + 128 after free 3 of 135, or 2 %.
void TestCli::tableLinesUp_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QStringList>("rowA");
    QTest::addColumn<QStringList>("total");
    QTest::newRow("C: English") << "C.UTF-8"
                                << QStringList{"File",       "Path",        "Size before",
                                               "Size after", "Space freed", "Compression"}
                                << QStringList{"a.htm",   "a.htm",   "0.01 KB",
                                               "0.00 KB", "0.00 KB", "42 %"}
                                << QStringList{"Total", "0.13 KB", "0.13 KB", "0.00 KB", "2 %"};
    QTest::newRow("Polish: the window's own words")
        << "pl_PL.UTF-8" << QStringList{"Plik",       "Ścieżka",           "Rozmiar przed",
                                        "Rozmiar po", "Zwolnione miejsce", "Procent kompresji"}
        << QStringList{"a.htm", "a.htm", "0,01 KB", "0,00 KB", "0,00 KB", "42 %"}
        << QStringList{"Razem", "0,13 KB", "0,13 KB", "0,00 KB", "2 %"};
}

void TestCli::speaksTheUsersLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language"); // LANGUAGE, or empty
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err"); // what standard error starts with
    // The message has two sources. The tool translates its own part, while the cause after the
    // colon is the system's text and stays in English here.
    const QString failedInPolish =
        "kolvarin-cli: none.htm: Nie można otworzyć pliku: No such file or directory.\n";
    QTest::newRow("a failure, in English")
        << "C.UTF-8"
        << "" << QStringList{"-n", "none.htm"}
        << "kolvarin-cli: none.htm: Cannot open file: No such file or directory.\n";
    QTest::newRow("a failure, in Polish (the system's cause as the system says it)")
        << "pl_PL.UTF-8"
        << "" << QStringList{"-n", "none.htm"} << failedInPolish;
    QTest::newRow("a usage error, in Polish")
        << "pl_PL.UTF-8"
        << "" << QStringList{"--backup=-x", "a.htm"}
        << "kolvarin-cli: --backup=PRZYROSTEK wymaga PRZYROSTKA, który nie zaczyna się od '-' ani "
           "nie zawiera '/'\nWięcej: 'kolvarin-cli --help'.\n";
    QTest::newRow("a note, in Polish")
        << "pl_PL.UTF-8"
        << "" << QStringList{"-n", "-q", "a.htm"} << "kolvarin-cli: próba: nic nie zapisano\n";
    // Under the C locale, Qt still takes the languages LANGUAGE names.
    QTest::newRow("LANGUAGE naming Polish under the C locale")
        << "C"
        << "pl_PL" << QStringList{"-n", "none.htm"} << failedInPolish;
}

// Help, messages and notes follow the locale: Polish under a Polish one, English otherwise.
void TestCli::speaksTheUsersLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    const Outcome outcome = Run(args, locale, {}, language);
    // The expected text is compared as a beginning, since a run can say more afterwards, such as
    // the note that a dry run wrote nothing.
    QVERIFY2(outcome.err.startsWith(err), qPrintable(outcome.err));
    // A row counts as Polish through either its locale or LANGUAGE. The help is then run under the
    // same pair of settings, so both kinds of text are checked for each row.
    const bool polish = locale.startsWith("pl") || language.startsWith("pl");
    const Outcome help = Run({"--help"}, locale, {}, language);
    QCOMPARE(help.out.contains("Pokaż tę pomoc i zakończ."), polish);
    // The kinds' descriptions come from their table, not from a text of the help: a kind whose
    // description the translation lacks would show in English in the middle of Polish.
    for (const kolvarin::check::KindText& kind : kolvarin::check::kKinds) {
        const QString description =
            QString::fromUtf8(kind.description.data(), qsizetype(kind.description.size()));
        // The inequality covers both directions: in English the description must be in the help,
        // and in Polish it must be missing. Simplifying the text first undoes the line wrapping
        // and indentation, which would otherwise hide a description that spans two lines.
        QVERIFY2(help.out.simplified().contains(description) != polish, qPrintable(description));
    }
}

void TestCli::tableLinesUp() {
    QFETCH(QString, locale);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, rowA);
    QFETCH(QStringList, total);
    const Outcome outcome = Run({"a.htm", "b.htm"}, locale);
    QCOMPARE(outcome.exitCode, 0);
    const QStringList lines = outcome.out.split('\n', Qt::SkipEmptyParts);
    // Headings, one line for each of the two files, and the total.
    QCOMPARE(lines.size(), 4);
    // Cells are set apart by at least two spaces, so the single space within "Size before" or
    // "0.01 KB" does not split a cell.
    const QRegularExpression gap(" {2,}");
    QCOMPARE(lines[0].split(gap), headings);
    QCOMPARE(lines[1].split(gap), rowA);
    QCOMPARE(lines[3].split(gap), total);
    for (const QString& line : lines) {
        // Widths are compared in characters of the decoded text. Padding counted in bytes would
        // shift the Polish headings, where letters such as "Ś" take two bytes in UTF-8.
        QCOMPARE(line.size(), lines[0].size());
    }
}

void TestCli::filtersStandardInput() {
    // With no arguments at all the tool reads standard input, and '-' asks for the same by name.
    const Outcome outcome = Run({}, "C.UTF-8", "<p>a  b</p>\r\n<!-- c -->\n");
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.out, QString("<p>a b</p>"));
    QCOMPARE(outcome.err, QString());
    QCOMPARE(Run({"-"}, "C.UTF-8", "x\ty").out, QString("xy"));
}

void TestCli::refusesNulOnStandardInput_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("bytesOut");
    QTest::addColumn<QString>("said");
    // 307200 letters put the NUL byte well past the first 256 KiB. Its length has to be given,
    // because a QByteArray made from a plain C string stops at the first NUL.
    const QByteArray late = QByteArray(300 << 10, 'a') + QByteArray("\0", 1);
    QTest::newRow("strip, first block") << QStringList{} << QByteArray("a\0b", 3) << 1 << 0
                                        << "NUL bytes (UTF-16, UTF-32 or binary data): nothing";
    // The blocks before the one with the NUL byte were written already: it says so.
    QTest::newRow("strip, a later block") << QStringList{} << late << 1 << (256 << 10) - 3
                                          << "NUL bytes (UTF-16, UTF-32 or binary data): the "
                                             "output stops before";
    QTest::newRow("keep meaning") << QStringList{"--keep-meaning"} << QByteArray("a\0b", 3) << 1
                                  << 0 << "NUL bytes (UTF-16, UTF-32 or binary data): nothing";
    // Trouble exits with 2 under --check, because 1 already means that something was found.
    QTest::newRow("check") << QStringList{"--check"} << QByteArray("a\0b", 3) << 2 << 0
                           << "Standard input holds NUL bytes";
}

void TestCli::refusesNulOnStandardInput() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(int, bytesOut);
    QFETCH(QString, said);
    const Outcome outcome = Run(arguments, "C.UTF-8", input);
    QCOMPARE(outcome.exitCode, exitCode);
    // The byte count applies to the stripping rows, which fail with 1. A --check run ends with 2
    // and is judged by its message alone.
    if (exitCode == 1) {
        QCOMPARE(outcome.out.size(), bytesOut);
    }
    QVERIFY2(outcome.err.contains(said), qPrintable(outcome.err));
}

void TestCli::helpAndVersion() {
    const Outcome help = Run({"--help"});
    QCOMPARE(help.exitCode, 0);
    for (const char* option :
         {"--tsv", "--dry-run", "--quiet", "--recursive", "--check", "--version"}) {
        QVERIFY2(help.out.contains(option), option);
    }
    QCOMPARE(Run({"--version"}).out, QString("kolvarin-cli 1.0.0\n"));
    QVERIFY2(help.out.startsWith("Usage: kolvarin-cli [options]"), qPrintable(help.out));
    QCOMPARE(help.err, QString());
}

// Shell command lines, so that names can be any bytes: $CLI is the program, $AS runs it as an
// ordinary user (nobody) where the test runs as root.
void TestCli::namesAndFolders_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<QString>("check"); // must succeed afterwards

    // Two names that a careless conversion would confuse. The first holds the single byte B1,
    // which is not valid UTF-8; the second holds the bytes EF BF BD, the replacement character
    // that decoding would put in place of B1. A tool that passed names through decoded text would
    // open the second file when given the first.
    const QString latin2 = "printf 'L  2\\n' >\"$(printf 'n/x\\261.htm')\"; "
                           "printf 'O  X\\n' >\"$(printf 'n/x\\357\\277\\275.htm')\"";
    // Checks both files, but stops just before the content expected of the second, which each row
    // adds together with the closing bracket: 'O  X' where it must be untouched, 'O X' where the
    // walk strips it too.
    const QString both = "[ \"$(cat \"$(printf 'n/x\\261.htm')\")\" = 'L 2' ] && "
                         "[ \"$(cat \"$(printf 'n/x\\357\\277\\275.htm')\")\" = ";
    // These files end in a bare line feed and have 5 bytes, yet the percentage is that of
    // kExample: the line feed counts twice, which gives 7 → 4 again.
    const QByteArray figures = "\t0.01 KB\t0.00 KB\t0.00 KB\t42 %\n";
    QTest::newRow("a name that is not UTF-8 names that file, not its namesake")
        << "mkdir n; " + latin2 << "\"$CLI\" --tsv \"$(printf 'n/x\\261.htm')\"" << 0
        << "x\\xB1.htm\tn/x\\xB1.htm" + figures << QByteArray() << both + "'O  X' ]";
    QTest::newRow("-r takes names that are not UTF-8")
        << "mkdir n; " + latin2 << "\"$CLI\" --tsv -r n" << 0
        << "x\\xB1.htm\tn/x\\xB1.htm" + figures + "x\uFFFD.htm\tn/x\uFFFD.htm" + figures
        << QByteArray() << both + "'O X' ]";
    // 251 letters and ".htm" make 255 bytes, the longest name that common Linux file systems take.
    // Any helper file named by adding to this name could not be created, so rewriting must manage
    // without one.
    const QString longest = QString(251, 'y') + ".htm";
    QTest::newRow("a name of 255 bytes")
        << "printf 'a  b' >" + longest << "\"$CLI\" -q " + longest << 0 << QByteArray()
        << QByteArray() << "[ \"$(cat " + longest + ")\" = 'a b' ]";
    // A tab or line break in a name would add a column or a row, so both are written as escapes,
    // and the backslash is doubled to keep the escapes unambiguous. The content has no line break:
    // its 4 bytes count as 5 and become 4, hence 20 %.
    QTest::newRow("TSV escapes what would break a row")
        << "printf 'a  b' >\"$(printf 'a\\tb\\\\c\\nd.htm')\""
        << "\"$CLI\" --tsv \"$(printf 'a\\tb\\\\c\\nd.htm')\"" << 0
        << QByteArray("a\\tb\\\\c\\nd.htm\ta\\tb\\\\c\\nd.htm\t0.00 KB\t0.00 KB\t0.00 KB\t20 %\n")
        << QByteArray() << "true";
    // The single quotes make the name contain a real backslash and an n, not a line break. Left as
    // it is, it would look like the escape for one, so it must come out with two backslashes.
    QTest::newRow("--check escapes a backslash in a name, so no name reads as an escape")
        << "printf '<p>a\\nb</p>' >'a\\nb.htm'"
        << "\"$CLI\" --check 'a\\nb.htm' 2>/dev/null" << 1
        << QByteArray("a\\\\nb.htm:1:5: words-run-together: <p>a\\nb</p> → <p>ab</p>\n")
        << QByteArray() << "true";
    // Long enough that each byte to escape is found among sixteen looked at together.
    const QString oddName = "\"$(printf 'aaaaaaaaaaaaaaaaaaaa\\001b\\177c\\\\d\\261e\\303\\251f"
                            "zzzzzzzzzzzzzzzzzzzz.htm')\"";
    // The valid two-byte letter (C3 A9) passes through unchanged while the lone byte B1 is
    // escaped, so the check has to look at sequences and not at single high bytes. The expected
    // literal is split after \xA9 because the f that follows would be read as another hexadecimal
    // digit.
    QTest::newRow("--check escapes each odd byte of a long name, wherever it falls")
        << "printf '<p>a\\nb</p>' >" + oddName << "\"$CLI\" --check -l " + oddName + " 2>/dev/null"
        << 1
        << QByteArray("aaaaaaaaaaaaaaaaaaaa\\x01b\\x7Fc\\\\d\\xB1e\xC3\xA9"
                      "fzzzzzzzzzzzzzzzzzzzz.htm\n")
        << QByteArray() << "true";
    // Messages follow LC_ALL, LC_MESSAGES and LANG, the first one set, as Qt reads them.
    QTest::newRow("LC_MESSAGES naming Polish under LANG=C")
        << QString() << "LC_ALL= LANG=C LC_MESSAGES=pl_PL.UTF-8 \"$CLI\" none.htm" << 1
        << QByteArray()
        << QByteArray("kolvarin-cli: none.htm: Nie można otworzyć pliku: No such file or "
                      "directory.\n")
        << "true";
    QTest::newRow("a glob's '?' is one character of the locale, not one byte")
        << "mkdir g; printf 'a  b\\n' >\"$(printf 'g/\\303\\251.htm')\""
        << "\"$CLI\" --tsv -r --include='?.htm' g" << 0 << "\xC3\xA9.htm\tg/\xC3\xA9.htm" + figures
        << QByteArray() << "true";
    const QString hidden = "mkdir -p h/.git; for f in h/.git/x.htm h/.y.htm h/z.htm; do "
                           "printf 'a  b\\n' >$f; done";
    QTest::newRow("-r leaves hidden names out")
        << hidden << "\"$CLI\" --tsv -r h" << 0 << "z.htm\th/z.htm" + figures << QByteArray()
        << "[ \"$(cat h/.y.htm)\" = 'a  b' ]";
    QTest::newRow("--hidden takes them in")
        << hidden << "\"$CLI\" --tsv -r --hidden h" << 0
        << "x.htm\th/.git/x.htm" + figures + ".y.htm\th/.y.htm" + figures + "z.htm\th/z.htm" +
               figures
        << QByteArray() << "[ \"$(cat h/.y.htm)\" = 'a b' ]";
    // Root can read a folder whatever its mode, so this command goes through $AS. The other user
    // must also be able to replace z.htm, hence the wide modes on u and on the file.
    QTest::newRow("a folder -r cannot read is a failure")
        << "mkdir -p u/locked; printf 'a  b\\n' >u/z.htm; chmod 777 u; chmod 666 u/z.htm; "
           "chmod 000 u/locked"
        << "$AS \"$CLI\" --tsv -r u" << 1 << "z.htm\tu/z.htm" + figures
        << QByteArray("kolvarin-cli: u/locked: Cannot read folder: Permission denied.\n")
        << "[ \"$(cat u/z.htm)\" = 'a b' ]";
    // Writes to /dev/full fail with "No space left on device". The stripping itself still takes
    // place, as the final check shows, but the lost report makes the run a failure.
    QTest::newRow("a report that cannot be written is a failure")
        << QString() << "\"$CLI\" --tsv a.htm >/dev/full" << 1 << QByteArray()
        << QByteArray(
               "kolvarin-cli: standard output: Stream write error: No space left on device.\n")
        << "[ \"$(cat a.htm)\" = 'a b' ]";
    // The command saves the tool's exit status before head runs and returns it at the end. It
    // passes on just the first line of standard error, so that the test does not depend on what
    // follows the write error.
    QTest::newRow("findings that cannot be written are a failure")
        << "printf '<p>a\\nb</p>' >f.htm"
        << "\"$CLI\" --check f.htm >/dev/full 2>e; s=$?; head -1 e >&2; exit $s" << 2
        << QByteArray()
        << QByteArray(
               "kolvarin-cli: standard output: Stream write error: No space left on device.\n")
        << "true";
}

// Each row is up to three shell scripts in the same folder: one that prepares files, the command
// under test, and a check of what it left, which passes by exiting with 0. The streams are
// compared as raw bytes, so that names which are not UTF-8 can be told apart.
void TestCli::namesAndFolders() {
    QFETCH(QString, setUp);
    QFETCH(QString, command);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(QString, check);
    // QTemporaryDir creates its folder for the owner alone. Without this, the other user that $AS
    // switches to could not enter it.
    QVERIFY(::chmod(QFile::encodeName(dir_->path()).constData(), 0755) == 0);
    QProcess shell;
    shell.setWorkingDirectory(dir_->path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("CLI", testfiles::ReachableCli());
    // The value is empty where no switch of user is possible or needed. The commands use $AS
    // without quotes, so it then vanishes from the line, and otherwise splits into setpriv and its
    // options.
    env.insert("AS", testfiles::CanRunAsOtherUser()
                         ? "setpriv --reuid=65534 --regid=65534 --clear-groups"
                         : "");
    shell.setProcessEnvironment(env);
    // Gives false if the shell does not finish within a minute. The exit code is left to the
    // caller, since a command under test may rightly fail.
    const auto run = [&](const QString& script) {
        shell.start("/bin/sh", {"-c", script});
        return shell.waitForFinished(60000);
    };
    QVERIFY(setUp.isEmpty() || (run(setUp) && shell.exitCode() == 0));
    QVERIFY(run(command));
    QCOMPARE(shell.readAllStandardError(), err);
    QCOMPARE(shell.readAllStandardOutput(), out);
    QCOMPARE(shell.exitCode(), exitCode);
    QVERIFY2(run(check) && shell.exitCode() == 0, qPrintable(check));
}

namespace {

QStringList Masks(std::string_view masks) {
    // One row of the chooser holds several masks separated by semicolons.
    return QString::fromUtf8(masks.data(), qsizetype(masks.size())).split(';');
}

} // namespace

// The chooser's "all known types" row is its other rows together, and a walk takes by default
// each of those types but plain text and XML, in any letter case, and nothing else.
void TestCli::walkTakesTheChoosersTypes() {
    QStringList rows;
    // The last row is left out, since it is the one being compared with the others. The comparison
    // below also covers order and repeated masks, so a type added to a row must be put in the
    // matching place of the last row too.
    for (std::size_t i = 0; i + 1 < kolvarin::kFileTypes.size(); ++i) {
        rows << Masks(kolvarin::kFileTypes[i].masks);
    }
    QStringList allKnown = Masks(kolvarin::kFileTypes.back().masks);
    QVERIFY(kolvarin::kFileTypes.back().label == "Wszystkie znane typy");
    QCOMPARE(allKnown, rows);

    QVERIFY(QDir(dir_->path()).mkdir("types"));
    QStringList expected;
    for (qsizetype i = 0; i < allKnown.size(); ++i) {
        // Dropping the '*' turns a mask such as "*.htm" into a suffix, and the index makes the
        // name unique: the first mask gives t0.htm and, in capitals, T0.HTM. Both letter cases are
        // written, but plain text and XML are not expected back.
        const QString lower = QString("t%1%2").arg(i).arg(allKnown[i].mid(1));
        for (const QString& name : {lower, lower.toUpper()}) {
            QVERIFY(Write(dir_->filePath("types/" + name), kExample));
            if (allKnown[i] != "*.txt" && allKnown[i] != "*.xml") {
                expected << "types/" + name;
            }
        }
    }
    // Two names that must not be taken: an unlisted type, and a listed suffix that is not at the
    // end, as a backup made with --backup=.orig would have.
    QVERIFY(Write(dir_->filePath("types/t.js"), kExample));
    QVERIFY(Write(dir_->filePath("types/t.html.orig"), kExample));

    const Outcome walk = Run({"--tsv", "-n", "-r", "types"});
    QCOMPARE(walk.exitCode, 0);
    QStringList walked;
    for (const QString& row : walk.out.split('\n', Qt::SkipEmptyParts)) {
        // The second column is the path relative to the working directory, the form in which
        // expected holds its names. Both lists are sorted afterwards, so this test does not depend
        // on the order of the walk.
        walked << row.section('\t', 1, 1);
    }
    walked.sort();
    expected.sort();
    QCOMPARE(walked, expected);
}

void TestCli::checks_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString found = "w.htm:1:10: words-run-together: " + kRunTogetherExcerpt + "\n";
    // Exit codes under --check: 0 when nothing is found, 1 when something is, and 2 for trouble,
    // even if findings were printed as well.
    QTest::newRow("nothing found") << QStringList{"--check", "a.htm", "b.htm"} << QByteArray() << 0
                                   << "" << CheckSummary(0, 0, 0, 2);
    QTest::newRow("found") << QStringList{"--check", "a.htm", "w.htm"} << QByteArray() << 1 << found
                           << CheckSummary(1, 0, 1, 2);
    // The column is 11 because "p{margin:0" takes ten bytes before the line break. Removing that
    // break would join 0 and auto into one word.
    QTest::newRow("tsv, and a style sheet read as one")
        << QStringList{"--check", "--tsv", "w.htm", "w.css"} << QByteArray() << 1
        << "w.htm\t1\t10\twords-run-together\t" + kRunTogetherExcerpt +
               "\nw.css\t1\t11\twords-run-together\tp{margin:0\\nauto} → p{margin:0auto}\n"
        << CheckSummary(1, 1, 2, 2);
    QTest::newRow("quiet") << QStringList{"--check", "-q", "w.htm"} << QByteArray() << 1 << ""
                           << CheckSummary(1, 0, 1, 1);
    // The missing file is left out of the total, so the summary says 1 of 1 although two files
    // were named. The finding in the other file is still printed.
    QTest::newRow("a file that cannot be read")
        << QStringList{"--check", "none.htm", "w.htm"} << QByteArray() << 2 << found
        << "kolvarin-cli: none.htm: Cannot open file: No such file or directory.\n" +
               CheckSummary(1, 0, 1, 1);
    // The file does have a finding, but of a kind that was not picked. It therefore counts neither
    // towards the exit code nor in the last line, and the summary has lines for the picked kinds
    // alone.
    QTest::newRow("--kinds picks the kinds counted and printed")
        << QStringList{"--check", "--kinds=pre-flattened,markup-removed", "w.htm"} << QByteArray()
        << 0 << ""
        << "         0  pre-flattened\n         0  markup-removed\nfound in 0 of 1 files\n";
    QTest::newRow("an unknown kind is a usage error")
        << QStringList{"--check", "--kinds=words", "w.htm"} << QByteArray() << 2 << ""
        << "kolvarin-cli: --kinds: unknown kind 'words' (known: " + KnownKinds() +
               ")\nTry 'kolvarin-cli --help' for more.\n";
    QTest::newRow("-c counts each kind per file")
        << QStringList{"--check", "-c", "--kinds=words-run-together,pre-flattened", "w.htm",
                       "a.htm"}
        << QByteArray() << 1
        << "w.htm: words-run-together=1 pre-flattened=0\na.htm: words-run-together=0 "
           "pre-flattened=0\n"
        << "         1  words-run-together\n         0  pre-flattened\nfound in 1 of 2 files\n";
    QTest::newRow("-l names the files with findings")
        << QStringList{"--check", "-l", "w.htm", "a.htm", "w.css"} << QByteArray() << 1
        << "w.htm\nw.css\n"
        << CheckSummary(1, 1, 2, 3);
    QTest::newRow("json: one object a finding")
        << QStringList{"--check", "--json", "w.htm"} << QByteArray() << 1
        << "{\"path\":\"w.htm\",\"line\":1,\"column\":10,\"kind\":\"words-run-together\","
           "\"excerpt\":\"<p>C:\\\\dir\\u000ab</p> → <p>C:\\\\dirb</p>\"}\n"
        << CheckSummary(1, 0, 1, 1);
    // More files than are read ahead of the one printed, and one that fails among them: the rows
    // and the failure come in the order the files were named.
    QStringList many{"--check", "-l"};
    QString manyOut;
    // Twenty rounds of three names make 60, of which one is missing, leaving 59 files. Findings
    // come from 19 copies of w.htm and 20 of w.css, 39 in all, and a.htm has none.
    for (int i = 0; i < 20; ++i) {
        many << (i == 10 ? "none.htm" : "w.htm") << "a.htm"
             << "w.css";
        manyOut += i == 10 ? "w.css\n" : "w.htm\nw.css\n";
    }
    QTest::newRow("many files, in their order")
        << many << QByteArray() << 2 << manyOut
        << "kolvarin-cli: none.htm: Cannot open file: No such file or directory.\n" +
               CheckSummary(19, 20, 39, 59);
    QTest::newRow("standard input")
        << QStringList{"--check"} << kRunTogether << 1
        << "(standard input):1:10: words-run-together: " + kRunTogetherExcerpt + "\n"
        << CheckSummary(1, 0, 1, 1);
}

void TestCli::checks() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Written for every row, whether it uses them or not. After the run w.htm and a.htm are read
    // again, since --check must leave files as they are.
    Write(dir_->filePath("w.htm"), kRunTogether);
    Write(dir_->filePath("w.css"), "p{margin:0\nauto}");
    const Outcome outcome = Run(args, "C.UTF-8", input);
    QCOMPARE(outcome.out, out);
    QCOMPARE(outcome.err, err);
    QCOMPARE(outcome.exitCode, exitCode);
    QCOMPARE(Read(dir_->filePath("w.htm")), kRunTogether);
    QCOMPARE(Read(dir_->filePath("a.htm")), kExample);
}

void TestCli::onATerminal_data() {
    QTest::addColumn<QString>("command"); // run by script(1) on a pseudo-terminal
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QString colour = "\033[1;35mwords-run-together\033[0m";
    // Standard output and standard error share one terminal here, so a progress counter such as
    // "1/2", or the sequence that erases its line, would land among the findings.
    QTest::newRow("--check: the kind coloured, no counter among the findings")
        << "\"$CLI\" --check w.htm a.htm" << QStringList{"w.htm:1:10: " + colour + ": "}
        << QStringList{"/2", "\r\033[K"};
    QTest::newRow("NO_COLOR turns colour off")
        << "NO_COLOR=1 \"$CLI\" --check w.htm" << QStringList{"w.htm:1:10: words-run-together: "}
        << QStringList{"\033[1;35m"};
    QTest::newRow("a long run: files, rate, time left and the file, then nothing left behind")
        << "\"$CLI\" -q -r many" << QStringList{"/30000 files  ", "/s  ", " left  many/p"}
        << QStringList{};
}

// What a person at a terminal sees: script(1) gives the tool a pseudo-terminal for both streams.
void TestCli::onATerminal() {
    QFETCH(QString, command);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    Write(dir_->filePath("w.htm"), kRunTogether);
    // Creates 30000 small files, for the row whose command walks the folder "many", to make the
    // run long enough for the rate and the time left to show. The match is on the text of the
    // command, so renaming the folder there means changing it here and below.
    if (command.contains("many")) {
        QVERIFY(QDir(dir_->path()).mkpath("many"));
        for (int i = 0; i < 30000; ++i) {
            QVERIFY(Write(dir_->filePath(QString("many/p%1.htm").arg(i)), kExample));
        }
    }
    QProcess script;
    script.setWorkingDirectory(dir_->path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CLI", KOLVARIN_CLI);
    env.insert("TERM", "xterm");
    // The variable may be set where the tests run, and would then turn off the colour that the
    // first row expects. The row that needs it sets it within its own command.
    env.remove("NO_COLOR");
    script.setProcessEnvironment(env);
    // With -e, script returns the exit code of the command it ran, and its record of the session
    // is discarded into /dev/null. What is examined is the copy it prints to standard output.
    script.start("script", {"-qec", command, "/dev/null"});
    QVERIFY(script.waitForFinished(120000));
    const QString seen = QString::fromUtf8(script.readAllStandardOutput());
    // 1 is accepted because the --check rows do find something; anything higher means the tool or
    // script itself failed.
    QVERIFY2(script.exitCode() <= 1, qPrintable(seen));
    for (const QString& text : present) {
        QVERIFY2(seen.contains(text), qPrintable(text + " not in: " + seen.left(400)));
    }
    for (const QString& text : absent) {
        QVERIFY2(!seen.contains(text), qPrintable(text + " in: " + seen.left(400)));
    }
    if (command.contains("many")) {
        // The last output must be a return to the start of the line and an erase to its end, which
        // leaves an empty line for the shell's prompt.
        QVERIFY2(seen.endsWith("\r\033[K"), "the status line was left behind");
    }
}

// --keep-meaning through every way in: files, a walk, standard input, a dry run, a backup.
void TestCli::keepsMeaning() {
    const QByteArray page = "<p>used\n  to</p>\n<pre> a  b </pre>\n";
    // Between words the line break and the indent shrink to one line break instead of vanishing,
    // which would join "used" and "to". Spaces inside pre are kept, and the breaks between the
    // blocks go.
    const QByteArray pageAfter = "<p>used\nto</p><pre> a  b </pre>";
    const QByteArray sheet = "a {\n  color : red ;\n}\n";
    const QByteArray text = "a  b\n\n<!-- c -->";
    QVERIFY(QDir(dir_->path()).mkpath("k"));
    QVERIFY(Write(dir_->filePath("k/page.html"), page));
    QVERIFY(Write(dir_->filePath("k/style.css"), sheet));
    QVERIFY(Write(dir_->filePath("k/notes.txt"), text));

    // The dry run comes first because the walk below rewrites the page. Its figures fit 39 → 32:
    // 35 bytes with three line feeds counted twice and one added, then 31 bytes and one. The 7
    // freed are 17 % of 39.
    Outcome dry = Run({"--keep-meaning", "-n", "--tsv", "k/page.html"});
    QCOMPARE(dry.exitCode, 0);
    QCOMPARE(dry.out, QString("page.html\tk/page.html\t0.04 KB\t0.03 KB\t0.01 KB\t17 %\n"));
    QCOMPARE(dry.err, QString("kolvarin-cli: dry run: nothing was written\n"));
    QCOMPARE(Read(dir_->filePath("k/page.html")), page);

    // The walk covers the page and the style sheet. The text file is not of a default type, so it
    // must keep its double space and its comment.
    Outcome walk = Run({"--keep-meaning", "--backup=.orig", "-q", "-r", "k"});
    QCOMPARE(walk.exitCode, 0);
    QCOMPARE(walk.err, QString());
    QCOMPARE(Read(dir_->filePath("k/page.html")), pageAfter);
    QCOMPARE(Read(dir_->filePath("k/page.html.orig")), page);
    QCOMPARE(Read(dir_->filePath("k/style.css")), QByteArray("a{color : red;}"));
    QCOMPARE(Read(dir_->filePath("k/notes.txt")), text);

    Outcome filter = Run({"--keep-meaning"}, "C.UTF-8", page);
    QCOMPARE(filter.exitCode, 0);
    QCOMPARE(filter.out.toUtf8(), pageAfter);

    QCOMPARE(Run({"--keep-meaning", "--check", "k"}).exitCode, 2);
}

// After the desktop program's stripping, one line says how many files it changed the meaning of.
void TestCli::saysWhenStrippingChangedMeaning() {
    QVERIFY(Write(dir_->filePath("together.htm"), kRunTogether));
    // One pattern for both tenses: "would change" for a dry run and "changed" once files have been
    // written. The count is 1 of 2 because stripping a.htm joins no words.
    const QString says = "kolvarin-cli: stripping %1 what a browser shows in 1 of 2 files "
                         "(--check lists where; --keep-meaning strips without that)\n";
    QCOMPARE(Run({"-n", "--tsv", "together.htm", "a.htm"}).err,
             says.arg("would change") + "kolvarin-cli: dry run: nothing was written\n");
    QCOMPARE(Run({"-q", "together.htm", "a.htm"}).err, QString());
    // The quiet run above did strip the file, and with its line break gone there would be nothing
    // left to report, so the original text is put back first.
    QVERIFY(Write(dir_->filePath("together.htm"), kRunTogether));
    QCOMPARE(Run({"together.htm", "a.htm"}).err, says.arg("changed"));
    QCOMPARE(Run({"--keep-meaning", "together.htm"}).err, QString());
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
