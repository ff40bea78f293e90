/*
 * Checks how text files are loaded, measured, saved and replaced, mostly by comparing the bytes on
 * disk and the message of the exception thrown. Tests write a file with Write(), run the code
 * under test and read the result back, so a refused or failed operation can be shown to have kept
 * the former content. Most share dir_ under file names of their own; those that list a whole
 * folder, change its mode or mount over it make a separate one. The last test takes several files
 * through opening, writing, sealing and publishing as a group.
 */
#include "TestFiles.h"

#include "engine/LineBreaks.h"
#include "engine/MeasureSize.h"
#include "errors/Exceptions.h"
#include "platform/TMemo.h"
#include "textfile/NamedFile.h"
#include "textfile/ReadBuffer.h"
#include "textfile/Replacement.h"
#include "textfile/TextFile.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <exception>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace kolvarin;
using testfiles::FailureOf;
using testfiles::Read;
using testfiles::Write;

namespace {

// The length is given because the text holds NUL bytes, at the first of which a plain literal
// would end: 2 bytes of byte order mark and 4 characters of 2 bytes make 10.
const QByteArray kUtf16("\xFF\xFE<\0p\0>\0\n\0", 10);

// Puts at `path` what a row of a table is about; false when that failed.
struct Make {
    // Null by default because a Qt metatype must be default-constructible; a row has to set it
    // before loadRefusals() calls it.
    bool (*at)(const QString& path) = nullptr;
};

bool MakeNothing(const QString&) { return true; }
bool MakeFolder(const QString& path) { return QDir().mkpath(path); }
bool MakeUtf16File(const QString& path) { return Write(path, kUtf16); }
#ifdef Q_OS_UNIX
// Opening a FIFO for reading normally waits for a writer. None ever comes here, so a load that did
// not refuse it would hang.
bool MakeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}
#endif

} // namespace

Q_DECLARE_METATYPE(Make)

class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests. The folder stays in use until the end, so a new test needs a
    // file name that no other uses.
    void initTestCase() { VERIFY_TEMPORARY_FOLDER(dir_); }
    void lineBreakRule_data();
    void lineBreakRule();
    void loadKeepsBytesAndMeasuresWithCrLf();
    void loadRefusals_data();
    void loadRefusals();
    void readsIntoKeptBufferEachFileAlone();
    void saveReplacesContent_data();
    void saveReplacesContent();
    void saveKeepsPermissions();
    void saveThroughSymbolicLink();
    void saveRefusesFileWithoutWritePermission();
    void saveRefusesUnwritableFolder();
    void saveOnFullDiskKeepsFormerContent();
    void holderRefusesUndecodableName();
    void publishTogetherFailsOnlyTheFileChangedMeanwhile_data();
    void publishTogetherFailsOnlyTheFileChangedMeanwhile();

private:
    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.filePath(name); }
};

void TestTextFile::lineBreakRule_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("CR LF stays") << QByteArray("a\r\nb") << QByteArray("a\r\nb");
    QTest::newRow("lone LF") << QByteArray("a\nb") << QByteArray("a\r\nb");
    QTest::newRow("lone CR") << QByteArray("a\rb") << QByteArray("a\r\nb");
    // Only CR followed by LF counts as a pair. Here each byte is a break of its own and becomes CR
    // LF, so 4 bytes come in and 6 go out.
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
    QTest::newRow("CR at the end") << QByteArray("a\r") << QByteArray("a\r\n");
    // The first CR stands alone and becomes CR LF; the second pairs with the LF and stays, giving
    // two breaks.
    QTest::newRow("CR CR LF") << QByteArray("\r\r\n") << QByteArray("\r\n\r\n");
    QTest::newRow("other bytes pass") << QByteArray("\t\f\xFF") << QByteArray("\t\f\xFF");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestTextFile::lineBreakRule() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(NormalizeLineBreaks(file.toStdString())), text);
}

void TestTextFile::loadKeepsBytesAndMeasuresWithCrLf() {
    const QString path = Path("lf.txt");
    QVERIFY(Write(path, "x\ny\nz\n"));
    // The bytes stay as they are; the measure counts them with their breaks made CR LF.
    const Text text = textfile::LoadRaw(path.toStdString());
    QCOMPARE(QByteArray::fromStdString(text), QByteArray("x\ny\nz\n"));
    // The file has 6 bytes, and turning its three LF into CR LF makes 9. The expected measure is
    // 10, one more than the length of the normalised text.
    QCOMPARE(MeasureSizeAfterLineBreaks(text), 10);
}

void TestTextFile::loadRefusals_data() {
    QTest::addColumn<Make>("make");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("kept"); // what the refused file still holds; null: no file
    const QString notOpened = "Cannot open file %1";
    QTest::newRow("missing") << Make{MakeNothing} << notOpened << QByteArray();
    // A folder gets the same message as a missing file, so callers cannot tell the two apart by
    // the text.
    QTest::newRow("directory") << Make{MakeFolder} << notOpened << QByteArray();
#ifdef Q_OS_UNIX
    QTest::newRow("FIFO") << Make{MakeFifo} << notOpened << QByteArray();
#endif
    QTest::newRow("UTF-16 text")
        << Make{MakeUtf16File}
        << "File %1 holds NUL bytes (UTF-16, UTF-32 or binary data) and was left unchanged"
        << kUtf16;
}

void TestTextFile::loadRefusals() {
    QFETCH(Make, make);
    QFETCH(QString, message);
    QFETCH(QByteArray, kept);
    // A new folder for each row, since the rows put different things under the same name.
    QTemporaryDir dir;
    VERIFY_TEMPORARY_FOLDER(dir);
    const QString path = dir.filePath("refused.htm");
    QVERIFY(make.at(path));
    QCOMPARE(FailureOf<Exception>([&] { textfile::LoadRaw(path.toStdString()); }),
             "caught: " + message.arg(path));
    // Null and empty differ here: null means there is no file content to compare, while an empty
    // array would demand an empty file.
    if (!kept.isNull()) {
        QCOMPARE(Read(path), kept);
    }
}

// One buffer for a run of files: a file after a larger one gets its own bytes and no more, and a
// file larger than the room set aside at first makes it grow.
void TestTextFile::readsIntoKeptBufferEachFileAlone() {
    QTemporaryDir dir;
    VERIFY_TEMPORARY_FOLDER(dir);
    // The order matters: the short and empty files follow the one of 17 MiB and 5 bytes, so bytes
    // left over from it would show. The last holds a NUL byte and needs its length spelled out.
    const std::vector<QByteArray> contents{"<p>first</p>", QByteArray(17 << 20, 'x') + "<end>",
                                           "<b>", "", QByteArray("a\0b", 3)};
    textfile::ReadBuffer buffer;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const QString path = dir.filePath(QString::number(i) + ".htm");
        QVERIFY(Write(path, contents[i]));
        textfile::NamedFile file = textfile::NamedFile::Open(path.toStdString());
        if (contents[i].contains('\0')) {
            // Text with a NUL byte is refused on this path too, as LoadRaw() does for the UTF-16
            // file.
            QVERIFY_THROWS_EXCEPTION(ENotTextError, file.ReadAllInto(buffer));
            continue;
        }
        const std::string_view text = file.ReadAllInto(buffer);
        QCOMPARE(QByteArray(text.data(), static_cast<qsizetype>(text.size())), contents[i]);
    }
    // Checked after the smaller files, so it also shows that the buffer keeps its room instead of
    // shrinking.
    QVERIFY(buffer.Capacity() > std::size_t{17} << 20);
}

void TestTextFile::saveReplacesContent_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("stripped text") << QByteArray("a b");
    QTest::newRow("empty text leaves an empty file") << QByteArray();
    // The byte A0 follows a complete two-byte sequence and so is not valid UTF-8; a save that
    // decoded and encoded the text again would alter it.
    QTest::newRow("bytes unchanged") << QByteArray("\xC5\x9B\xA0 x");
}

void TestTextFile::saveReplacesContent() {
    QFETCH(QByteArray, text);
    const QString path = Path("save.htm");
    // Longer than any of the new texts, so a save that failed to cut the file would leave a tail
    // behind.
    QVERIFY(Write(path, "former content, longer than the new one"));
    textfile::Save(path.toStdString(), text.toStdString());
    QCOMPARE(Read(path), text);
    // Other tests leave files in the shared folder, so only names containing save.htm are looked
    // at; a temporary file named after this one would show up.
    QCOMPARE(testfiles::Names(dir_.path()).filter("save.htm"), QStringList{"save.htm"});
}

void TestTextFile::saveKeepsPermissions() {
#ifdef Q_OS_UNIX
    const QString path = Path("perm.htm");
    QVERIFY(Write(path, "a  b"));
    const QByteArray name = QFile::encodeName(path);
    QCOMPARE(::chmod(name.constData(), 0640), 0);
    textfile::Save(path.toStdString(), "a b");
    struct stat st {};
    QCOMPARE(::stat(name.constData(), &st), 0);
    // The mask drops the file type bits that stat() puts in the same field but keeps setuid,
    // setgid and sticky.
    QCOMPARE(st.st_mode & 07777, 0640u);
#else
    QSKIP("Unix permission bits");
#endif
}

void TestTextFile::saveThroughSymbolicLink() {
#ifndef Q_OS_UNIX
    QSKIP("symbolic links are a Unix matter here");
#endif
    const QString target = Path("target.htm");
    const QString link = Path("link.htm");
    QVERIFY(Write(target, "a  b"));
    QVERIFY(QFile::link(target, link));
    textfile::Save(link.toStdString(), "a b");
    // Renaming a new file over the link's own name would turn the link into a regular file and
    // leave the target with its old text.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(Read(target), QByteArray("a b"));
}

void TestTextFile::saveRefusesFileWithoutWritePermission() {
    const QString path = Path("readonly.htm");
    QVERIFY(Write(path, "a  b"));
    // Replacing a file by renaming needs write permission on the folder only, so the file's own
    // mode has to be respected separately. The case is not skipped for root, for whom the refusal
    // is expected as well.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser |
                                            QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QCOMPARE(FailureOf<EFCreateError>([&] { textfile::Save(path.toStdString(), "a b"); }),
             "caught: Cannot create file " + path);
    QCOMPARE(Read(path), QByteArray("a  b"));
}

void TestTextFile::saveRefusesUnwritableFolder() {
#ifdef Q_OS_UNIX
    if (::geteuid() == 0) {
        QSKIP("root writes into any folder; the case needs an ordinary user");
    }
    QTemporaryDir folder;
    VERIFY_TEMPORARY_FOLDER(folder);
    const QString path = folder.filePath("a.htm");
    QVERIFY(Write(path, "a  b"));
    // Mode 0500 allows listing and entering the folder but not creating files in it, while the
    // file itself stays writable. The guard is declared after the folder and so is destroyed
    // before it.
    const testfiles::ModeGuard mode(folder.path());
    QVERIFY(mode.Set(0500));
    QCOMPARE(FailureOf<EFCreateError>([&] { textfile::Save(path.toStdString(), "a b"); }),
             "caught: Cannot create file " + path);
    QCOMPARE(Read(path), QByteArray("a  b"));
#else
    QSKIP("Unix permission bits");
#endif
}

void TestTextFile::saveOnFullDiskKeepsFormerContent() {
#ifdef Q_OS_LINUX
    QTemporaryDir mountPoint;
    VERIFY_TEMPORARY_FOLDER(mountPoint);
    // The former 8 KiB fit into 64 KiB and the new 200 KiB cannot, so the write runs out of space.
    // The guard needs a name: a temporary would be destroyed at the end of this statement.
    const auto mounted = testfiles::MountGuard::Tmpfs(mountPoint.path(), "size=64k");
    if (!mounted.Mounted()) {
        QSKIP("cannot mount a small tmpfs here (needs root); full-disk case not run");
    }
    const QString path = mountPoint.filePath("page.htm");
    const QByteArray former(8 * 1024, 'f');
    QVERIFY(Write(path, former));
    QCOMPARE(
        FailureOf<EWriteError>([&] { textfile::Save(path.toStdString(), Text(200 * 1024, 'x')); }),
        QStringLiteral("caught: Stream write error"));
    QCOMPARE(Read(path), former);
    // The partly written new file must not be left beside the old one.
    QCOMPARE(testfiles::Names(mountPoint.path()), QStringList{"page.htm"});
#else
    QSKIP("needs Linux tmpfs");
#endif
}

// The chooser decodes names as UTF-8 with U+FFFD for bytes that are not; such a name is also the
// valid name of another file, which must be neither read nor written.
void TestTextFile::holderRefusesUndecodableName() {
    const QString namesake = Path(QString("x") + QChar::ReplacementCharacter + ".htm");
    // The file really exists under this name, so the refusals below cannot come from a missing
    // file.
    QVERIFY(Write(namesake, "O  X"));
    TMemo memo;
    QCOMPARE(FailureOf<EFOpenError>([&] { memo.LoadFromFile(namesake); }),
             "caught: Cannot open file " + namesake);
    // Saving is expected to fail with the open error, not with the EFCreateError that a refused
    // textfile::Save() throws.
    QCOMPARE(FailureOf<EFOpenError>([&] { memo.SaveToFile(namesake); }),
             "caught: Cannot open file " + namesake);
    QCOMPARE(Read(namesake), QByteArray("O  X"));
}

void TestTextFile::publishTogetherFailsOnlyTheFileChangedMeanwhile_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("without backups") << QString() << QStringList{"a.htm", "b.htm", "c.htm"};
    // There is no b.htm.bak: a file that fails to be published gets no backup either.
    QTest::newRow("with backups") << QStringLiteral(".bak")
                                  << QStringList{"a.htm", "a.htm.bak", "b.htm", "c.htm",
                                                 "c.htm.bak"};
}

// A group is sealed first and published later: a file that another program replaced in between
// fails alone and keeps what that program put there, while the others of the group, before and
// after it, take their new content and their backups.
void TestTextFile::publishTogetherFailsOnlyTheFileChangedMeanwhile() {
    QFETCH(QString, suffix);
    QFETCH(QStringList, left);
    QTemporaryDir folder;
    const QStringList names{"a.htm", "b.htm", "c.htm"};
    std::vector<textfile::NamedFile> originals;
    std::vector<textfile::Replacement> replacements;
    // With the room reserved, neither vector moves its elements while the loop runs, so an
    // original keeps the address it had when its Replacement was built from it.
    originals.reserve(names.size());
    replacements.reserve(names.size());
    for (const QString& name : names) {
        QVERIFY(Write(folder.filePath(name), "former " + name.toUtf8()));
        originals.push_back(textfile::NamedFile::Open(folder.filePath(name).toStdString()));
        replacements.emplace_back(originals.back());
        replacements.back().Write("new", 3);
        replacements.back().Seal(textfile::Replacement::Flush::WithGroup);
    }
    const QString changed = folder.filePath("b.htm");
    QVERIFY(Write(folder.filePath("other"), "another program's"));
    // The rename puts a different file under the name b.htm after its replacement was sealed. It
    // also removes the name "other", which is why that is absent from the expected list.
    QCOMPARE(std::rename(QFile::encodeName(folder.filePath("other")).constData(),
                         QFile::encodeName(changed).constData()),
             0);

    // Pointers are taken only after the loop, when the vector no longer grows.
    std::vector<textfile::Replacement*> sealed;
    for (textfile::Replacement& replacement : replacements) {
        sealed.push_back(&replacement);
    }
    const std::vector<std::exception_ptr> failures =
        textfile::PublishTogether(sealed, {suffix.toStdString()});

    QCOMPARE(failures.size(), std::size_t{3});
    // There is one entry per replacement, in the order given; a null one means that file was
    // published.
    QVERIFY2(!failures[0] && !failures[2], "the files around the changed one are replaced");
    QVERIFY(failures[1]);
    QCOMPARE(FailureOf<EFCreateError>([&] { std::rethrow_exception(failures[1]); }),
             "caught: Cannot create file " + changed);
    QCOMPARE(Read(folder.filePath("a.htm")), QByteArray("new"));
    QCOMPARE(Read(changed), QByteArray("another program's"));
    QCOMPARE(Read(folder.filePath("c.htm")), QByteArray("new"));
    QCOMPARE(testfiles::Names(folder.path()), left);
    if (!suffix.isEmpty()) {
        // The backup holds the text from before the group was published, "former a.htm", while
        // a.htm itself now reads "new".
        QCOMPARE(Read(folder.filePath("a.htm" + suffix)), QByteArray("former a.htm"));
    }
}

// Creates a QCoreApplication only, so the tests run without a display and nothing here may create
// a widget; the TMemo above is constructed under the same condition.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
