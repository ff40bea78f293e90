/*
 * Connects the main window's controls to the batch and the contact links. The constructor fills
 * the labels and the chooser's filter, then binds the clicks. A batch takes each chosen file
 * through Memo1 and CompressAndReport and saves it under the same path before the next is loaded.
 * Form2 must point to the options window before its button is clicked.
 */
#include "Unit1.h"

#include "Unit2.h"

#include "engine/CompressText.h"
#include "engine/Figures.h"
#include "engine/FileNamePart.h"
#include "engine/FileTypes.h"
#include "engine/MeasureSize.h"
#include "platform/FormatSettings.h"
#include "platform/Guard.h"
#include "platform/ShellExecute.h"

#include "MakerDetails.h"

TForm1* Form1 = nullptr;

namespace {

QString ChooserFilter() {
    // Builds label|masks|label|masks in the order of kFileTypes; a '|' inside either would shift
    // the fields after it.
    QStringList fields;
    for (const kolvarin::FileType& type : kolvarin::kFileTypes) {
        fields << QString::fromUtf8(type.label.data(), static_cast<qsizetype>(type.label.size()))
               << QString::fromUtf8(type.masks.data(), static_cast<qsizetype>(type.masks.size()));
    }
    return fields.join(u'|');
}

} // namespace

TForm1::TForm1(QWidget* parent) : TForm(kOuterSize, parent) {
    setupUi(this);
    QIcon icon;
    for (const int size : {16, 32}) {
        icon.addFile(QStringLiteral(":/res/kolvarin-%1.png").arg(size), QSize(size, size));
    }
    setWindowIcon(icon);
    OpenDialog1.SetFilter(ChooserFilter());
    OpenDialog1.SetFilterIndex(1);
    Label1->setText(QString::fromUtf8(maker::kWebAddress));
    Label2->setText(QString::fromUtf8(maker::kEmailAddress));
    Label6->setText(QString::fromUtf8(maker::kTelephone));
    Label8->setText(QString::fromUtf8(maker::kRightsNotice));

    BindHandler(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    BindHandler(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    BindHandler(Image1, &TImage::clicked, this, &TForm1::Image1Click);
    BindHandler(Label1, &TLabel::clicked, this, &TForm1::Label1Click);
    BindHandler(Label2, &TLabel::clicked, this, &TForm1::Label2Click);
}

void TForm1::SpeedButton1Click(QObject*) {
    // Cleared before the chooser opens, so cancelling also leaves the list empty.
    ListView1->clear();
    if (!OpenDialog1.Execute(this)) {
        return;
    }
    Bar2->setMaximum(static_cast<int>(OpenDialog1.Files().size()));
    Bar2->SetPosition(0);
    for (qsizetype i = 0; i < OpenDialog1.Files().size(); ++i) {
        const QString path = OpenDialog1.Files()[i];
        // The position counts finished files: with three files it is set to 0, 1 and 2, and to 3
        // after the loop.
        Bar2->SetPosition(static_cast<int>(i));
        Memo1.Clear();
        Memo1.LoadFromFile(path);
        Memo1.SetText(CompressAndReport(Memo1.TakeText(), path));
        // An exception from any step leaves the loop: files already saved stay rewritten, and the
        // later ones are not touched.
        Memo1.SaveToFile(path);
    }
    Bar2->SetPosition(Bar2->maximum());
}

void TForm1::SpeedButton2Click(QObject*) { Form2->Show(); }

void TForm1::Image1Click(QObject*) {
#ifdef _WIN32
    shell::ShellExecuteA(this, "open", maker::kWebAddress, nullptr, nullptr, shell::kShowDefault);
#else
    shell::OpenWithDesktop(maker::kWebAddress);
#endif
}

void TForm1::Label1Click(QObject* sender) { Image1Click(sender); }

void TForm1::Label2Click(QObject*) {
    // Kept in a named string because the pointer from c_str() must stay valid during the call.
    const std::string target = std::string("mailto:") + maker::kEmailAddress;
#ifdef _WIN32
    shell::ShellExecuteA(this, "open", target.c_str(), "", "", shell::kHide);
#else
    shell::OpenWithDesktop(target.c_str());
#endif
}

kolvarin::Text TForm1::CompressAndReport(kolvarin::Text text, QString path) {
    using namespace kolvarin;
    // Cells are added in column order: name, path, size before, size after, saving, percentage.
    // Sizes of 2048 and 1536 give a saving of 512.
    TListItem row = ListView1->AddRow();
    const Text pathText = path.toStdString();
    row.SetCaption(FileNamePart(pathText));
    row.AddSubItem(pathText);
    // The holder passes a file's bytes as read: the size before counts them with their line breaks
    // made CR LF, which for a text already written that way is its plain measure.
    const std::int64_t before = MeasureSizeAfterLineBreaks(text);
    row.AddSubItem(KilobytesCell(before, CachedDecimalSeparator()));
    text = CompressText(std::move(text));
    const std::int64_t after = MeasureSize(text);
    row.AddSubItem(KilobytesCell(after, CachedDecimalSeparator()));
    row.AddSubItem(KilobytesCell(before - after, CachedDecimalSeparator()));
    row.AddSubItem(PercentCell(before, after));
    return text;
}
