/*
 * Starts the program, opens its second window and works out from font metrics where each caption
 * ends, then compares that with the geometry of the control, of its overlapping siblings or of the
 * list's column. The data functions walk the live windows to make one row per caption or heading,
 * so a new control is covered without a change here. They read Form1 and Form2, which initTestCase
 * must have set up first. The check of the font matters to the others, since their widths hold for
 * the face in use.
 */
#include "ProgramFixture.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

// Every caption of both windows must end inside its control and before any control beside it
// that overlaps the control, in whatever face stands in for the windows' font. A wider face, or
// a caption made longer, shows up here as a cut caption.
namespace {

// Where the caption ends, in the coordinates of the control's parent.
int CaptionEnd(const QWidget* control) {
    const QFontMetrics metrics = control->fontMetrics();
    if (const auto* box = qobject_cast<const QAbstractButton*>(control);
        box && (qobject_cast<const QCheckBox*>(box) || qobject_cast<const QRadioButton*>(box))) {
        // The caption of a check box or radio button starts after its indicator, and the style
        // alone knows where. The option must carry the control's rectangle and state, which
        // initFrom copies, for the answer to fit this control.
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const bool check = qobject_cast<const QCheckBox*>(box) != nullptr;
        const QRect contents = box->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, box);
        return control->x() + contents.left() + metrics.horizontalAdvance(box->text());
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return control->x() + label->contentsRect().left() +
               metrics.horizontalAdvance(label->text());
    }
    // Push buttons and tool-bar buttons centre their caption; a push button keeps a margin
    // for its bevel, a tool-bar button its one-pixel border.
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    // The margin is counted on the right side alone, as the caption's end is compared with the
    // right edge.
    const int margin =
        qobject_cast<const QPushButton*>(control)
            ? control->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control) / 2 + 2
            : 1;
    const int width = metrics.horizontalAdvance(button->text());
    // A centred caption ends at half the sum of both widths. A tool-bar button at x 10, 75 wide,
    // with a caption of 35 gives 10 + 55 + 1 = 66.
    return control->x() + (control->width() + width) / 2 + margin;
}

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void standInFaceIsPinned();
    void captionFits_data();
    void captionFits();
    void headingFits_data();
    void headingFits();

private:
    std::unique_ptr<TApplication> application_;
};

void TestCaptions::initTestCase() {
    application_ = StartProgram();
    // Form2 is opened the way a user opens it, and must be exposed before its controls are
    // measured.
    QTest::mouseClick(Form1->SpeedButton2, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
}

void TestCaptions::standInFaceIsPinned() {
    for (const QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2)}) {
        QCOMPARE(window->font().family(), QStringLiteral("MS Sans Serif"));
        // The window's font names the family that was asked for; QFontInfo names the one really
        // used to draw and measure.
        QVERIFY2(QFontInfo(window->font()).family().startsWith(QString::fromUtf8(kStandInFace)),
                 qPrintable(QFontInfo(window->font()).family()));
    }
}

void TestCaptions::captionFits_data() {
    QTest::addColumn<QWidget*>("control");
    for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2)}) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const auto* button = qobject_cast<QAbstractButton*>(control);
            const auto* label = qobject_cast<QLabel*>(control);
            // Controls that are neither button nor label, or have no text, get an empty caption
            // here and no row.
            const QString caption = button ? button->text() : label ? label->text() : QString();
            if (!caption.isEmpty()) {
                QTest::newRow(qPrintable(control->objectName())) << control;
            }
        }
    }
}

void TestCaptions::captionFits() {
    QFETCH(QWidget*, control);
    const int end = CaptionEnd(control);
    // In Qt, right() is x + width - 1, so the limit is one more: a control at 10 that is 75 wide
    // has right() 84, and a caption may end at 85.
    QVERIFY2(end <= control->geometry().right() + 1,
             qPrintable(QStringLiteral("ends at %1, the control at %2")
                            .arg(end)
                            .arg(control->geometry().right() + 1)));
    for (const QWidget* sibling :
         control->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Direct children of one parent share its coordinates, so the positions compare as they
        // are. Siblings that start at or left of the control are passed over, as are hidden ones.
        if (sibling != control && sibling->isVisibleTo(control->window()) &&
            sibling->geometry().intersects(control->geometry()) && sibling->x() > control->x()) {
            QVERIFY2(end <= sibling->x(), qPrintable(QStringLiteral("ends at %1, %2 starts at %3")
                                                         .arg(end)
                                                         .arg(sibling->objectName())
                                                         .arg(sibling->x())));
        }
    }
}

void TestCaptions::headingFits_data() {
    QTest::addColumn<int>("column");
    for (int column = 0; column < Form1->ListView1->columnCount(); ++column) {
        QTest::newRow(qPrintable(Form1->ListView1->headerItem()->text(column))) << column;
    }
}

void TestCaptions::headingFits() {
    QFETCH(int, column);
    const QHeaderView* header = Form1->ListView1->header();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int width =
        header->fontMetrics().horizontalAdvance(Form1->ListView1->headerItem()->text(column));
    // The heading needs the style's margin on both sides of its text within the column's present
    // width.
    QVERIFY2(margin + width + margin <= header->sectionSize(column),
             qPrintable(QStringLiteral("needs %1 of %2")
                            .arg(margin + width + margin)
                            .arg(header->sectionSize(column))));
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
