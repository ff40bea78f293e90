#include "ModalDriver.h"
#include "TestFiles.h"

#include "ProgramFixture.h"
#include "platform/QtTranslations.h"

#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include <cstdio>

using modal::ShownMessage;

// The file chooser as a person meets it: in their language, accepting a typed name whether or
// not the file exists, narrowing its listing to a typed wildcard, at a fixed size, and leaving no
// settings file behind.
namespace {

QPushButton* AcceptButton(QFileDialog* dialog) {
    return dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open);
}

QLineEdit* NameBox(QFileDialog* dialog) { return dialog->findChild<QLineEdit*>("fileNameEdit"); }

// The names the chooser lists in its current folder, once the folder has been read.
QStringList Listed(QFileDialog* dialog) {
    const auto* view = dialog->findChild<QListView*>("listView");
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    }
    names.sort();
    return names;
}

} // namespace

class TestChooser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { modal::StopWaiting(); }

    void speaksThePersonsLanguage_data();
    void speaksThePersonsLanguage();
    void acceptsATypedMissingName();
    void typedWildcardNarrowsTheListing();
    void keepsItsSize();
    void detailColumnsShowWhole();
    void nameThatIsNotUtf8IsLeftOut();
    void writesNoSettings();

private:
    // Presses the browse button and hands the open chooser to `act`.
    void WithChooser(const std::function<void(QFileDialog*)>& act);

    QTemporaryDir config_;
    std::unique_ptr<TApplication> application_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestChooser::initTestCase() {
    // Where Qt's dialogs would keep their settings on this desktop; nothing may appear there.
    VERIFY_TEMPORARY_FOLDER(config_);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    application_ = StartProgram();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestChooser::init() {
    MAKE_TEMPORARY_FOLDER(dir_);
    for (const char* name : {"a.htm", "b.css", "c.css", "d.txt"}) {
        testfiles::Write(dir_->filePath(name), "<p>a  b</p>\n");
    }
}

void TestChooser::WithChooser(const std::function<void(QFileDialog*)>& act) {
    const QString folder = dir_->path();
    modal::WhenShown<QFileDialog>([folder, act](QFileDialog* dialog) {
        dialog->setDirectory(folder);
        act(dialog);
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    QTest::mouseClick(Form1->SpeedButton1, Qt::LeftButton);
    modal::StopWaiting();
}

void TestChooser::speaksThePersonsLanguage_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("polish");
    QTest::newRow("accept button") << "accept"
                                   << "Otwórz";
    QTest::newRow("folder caption") << "lookInLabel"
                                    << "Szukaj w:";
    QTest::newRow("file type caption") << "fileTypeLabel"
                                       << "Pliki rodzaju:";
}

void TestChooser::speaksThePersonsLanguage() {
    QFETCH(QString, part);
    QFETCH(QString, polish);
    QTranslator* polishTexts = InstallQtTranslations(QLocale(QLocale::Polish, QLocale::Poland));
    if (!polishTexts) {
        QSKIP("Qt's Polish translation is not installed (qt6-translations-l10n)");
    }
    QString shown;
    WithChooser([&](QFileDialog* dialog) {
        shown = part == "accept" ? AcceptButton(dialog)->text()
                                 : dialog->findChild<QLabel*>(part)->text();
    });
    QCoreApplication::removeTranslator(polishTexts);
    delete polishTexts;
    QCOMPARE(shown, polish);
    // The program's own texts are Polish in every language and never pass through Qt's.
    QCOMPARE(Form1->SpeedButton1->text(), QString("Przeglądaj"));
}

void TestChooser::acceptsATypedMissingName() {
    bool enabledWhileTyped = false;
    bool enabledAfterFolderRead = false;
    ShownMessage shown;
    WithChooser([&](QFileDialog* dialog) {
        QTest::keyClicks(NameBox(dialog), "gone.htm");
        enabledWhileTyped = AcceptButton(dialog)->isEnabled();
        QTest::qWait(100);
        enabledAfterFolderRead = AcceptButton(dialog)->isEnabled();
        QTest::keyClick(NameBox(dialog), Qt::Key_Backspace);
        QTest::keyClicks(NameBox(dialog), "m");
        modal::RecordMessages(&shown);
        QTest::mouseClick(AcceptButton(dialog), Qt::LeftButton);
    });
    QVERIFY(enabledWhileTyped);
    QVERIFY(enabledAfterFolderRead);
    // Confirmed with the mouse, the name goes to the batch, which reports the missing file.
    QTRY_COMPARE(shown.count, 1);
    QCOMPARE(shown.text,
             "Cannot open file " + QDir::toNativeSeparators(dir_->filePath("gone.htm")) + ".");
}

void TestChooser::typedWildcardNarrowsTheListing() {
    QStringList before;
    QStringList after;
    bool stillOpen = false;
    QStringList rows;
    QString selectedRow;
    ShownMessage shown;
    modal::RecordMessages(&shown);
    WithChooser([&](QFileDialog* dialog) {
        dialog->selectNameFilter(dialog->nameFilters().at(8));
        QTRY_COMPARE(Listed(dialog).size(), 4);
        before = Listed(dialog);
        QTest::keyClicks(NameBox(dialog), "*.css");
        QTest::keyClick(NameBox(dialog), Qt::Key_Return);
        stillOpen = dialog->isVisible();
        QTRY_COMPARE(Listed(dialog).size(), 2);
        after = Listed(dialog);
        rows = dialog->nameFilters();
        selectedRow = dialog->selectedNameFilter();
    });
    QCOMPARE(before, (QStringList{"a.htm", "b.css", "c.css", "d.txt"}));
    QVERIFY(stillOpen);
    QCOMPARE(after, (QStringList{"b.css", "c.css"}));
    QCOMPARE(rows, Form1->OpenDialog1.NameFilters());
    QVERIFY(selectedRow.startsWith("Wszystkie znane typy"));
    QCOMPARE(shown.count, 0);
    QCOMPARE(Form1->ListView1->topLevelItemCount(), 0);
}

void TestChooser::keepsItsSize() {
    QSize size;
    QSize minimum;
    QSize maximum;
    bool grip = true;
    WithChooser([&](QFileDialog* dialog) {
        size = dialog->size();
        minimum = dialog->minimumSize();
        maximum = dialog->maximumSize();
        grip = dialog->isSizeGripEnabled();
    });
    QVERIFY(!size.isEmpty());
    QCOMPARE(minimum, size);
    QCOMPARE(maximum, size);
    QVERIFY(!grip);
}

void TestChooser::detailColumnsShowWhole() {
    // A size with a fraction, as in "93,8 KiB".
    testfiles::Write(dir_->filePath("large.htm"), QByteArray(96'000, 'x'));
    QStringList cut;
    int total = 0;
    int room = 0;
    WithChooser([&](QFileDialog* dialog) {
        dialog->setViewMode(QFileDialog::Detail);
        QTRY_COMPARE(Listed(dialog).size(), 2);
        const auto* tree = dialog->findChild<QTreeView*>("treeView");
        const QHeaderView* header = tree->header();
        const QAbstractItemView* view = tree;
        // The sizes, types and dates are filled in as the folder is read.
        QTest::qWait(200);
        for (int column = 0; column < header->count(); ++column) {
            const int needed =
                qMax(view->sizeHintForColumn(column), header->sectionSizeHint(column));
            if (header->sectionSize(column) < needed) {
                cut << QStringLiteral("%1: %2 < %3")
                           .arg(view->model()->headerData(column, Qt::Horizontal).toString())
                           .arg(header->sectionSize(column))
                           .arg(needed);
            }
        }
        total = header->length();
        room = view->viewport()->width();
    });
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
    QVERIFY2(total <= room, qPrintable(QStringLiteral("%1 > %2").arg(total).arg(room)));
}

// Qt 6 leaves such names out of every listing; the README and kolvarin(1) tell the user so and
// point to kolvarin-cli. Should Qt come to list them, this fails and the two need rewriting.
void TestChooser::nameThatIsNotUtf8IsLeftOut() {
    // "zabójczy.htm" in Latin-2, as an old archive unpacks it.
    const QByteArray name = QFile::encodeName(dir_->path()) + "/zab\xF3jczy.htm";
    std::FILE* file = std::fopen(name.constData(), "w");
    QVERIFY(file);
    std::fputs("<p>a</p>\n", file);
    std::fclose(file);
    // Qt cannot see it to remove it with its folder.
    const auto removeIt = qScopeGuard([&name] { std::remove(name.constData()); });
    QStringList listed;
    WithChooser([&](QFileDialog* dialog) {
        dialog->selectNameFilter(dialog->nameFilters().at(8));
        QTRY_COMPARE(Listed(dialog).size(), 4);
        QTest::qWait(200);
        listed = Listed(dialog);
    });
    QCOMPARE(listed, (QStringList{"a.htm", "b.css", "c.css", "d.txt"}));
}

void TestChooser::writesNoSettings() {
    WithChooser([&](QFileDialog* dialog) {
        NameBox(dialog)->setText("\"a.htm\" \"b.css\"");
        static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(Form1->ListView1->topLevelItemCount(), 2);
    WithChooser([](QFileDialog* dialog) { dialog->reject(); });
    const QStringList left =
        QDir(config_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
}

QTEST_MAIN(TestChooser)
#include "tst_chooser.moc"
