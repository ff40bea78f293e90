#include "TOpenDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>

namespace {

bool IsPattern(const QString& name) { return name.contains(u'*') || name.contains(u'?'); }

// Qt greys the accept button whenever the typed name is not an existing file, and decides again
// on every edit, every selection and every folder loaded. A typed name is accepted as it is, so
// the button comes back on after each of those decisions while the name box holds a name.
class AcceptButtonKeeper : public QObject {
public:
    AcceptButtonKeeper(QAbstractButton* button, const QLineEdit* nameEdit)
        : QObject(button), button_(button), nameEdit_(nameEdit) {
        button->installEventFilter(this);
        connect(nameEdit, &QLineEdit::textChanged, this, [this] { Keep(); });
        Keep();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == button_ && event->type() == QEvent::EnabledChange) {
            Keep();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Keep() {
        if (!button_->isEnabled() && !nameEdit_->text().trimmed().isEmpty()) {
            button_->setEnabled(true);
        }
    }

    QAbstractButton* button_;
    const QLineEdit* nameEdit_;
};

// The chooser as the batch needs it: the names stand in the order they were typed or picked,
// duplicates included, and a typed name of a file that does not exist is taken as it is (the
// batch reports it when it comes to it). A single typed folder still opens that folder, and a
// typed wildcard such as "*.css" narrows the listing, as on Windows, leaving the type list alone.
// The chooser keeps the size it opens with, wide enough for its detail columns to show whole.
class ChooserDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void Prepare() {
        setSizeGripEnabled(false);
        FitColumns();
        auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        const auto* nameEdit = NameEdit();
        if (QAbstractButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
            open && nameEdit) {
            new AcceptButtonKeeper(open, nameEdit);
        }
    }

    QStringList ChosenPaths() const {
        const auto* nameEdit = NameEdit();
        if (!nameEdit) {
            return selectedFiles();
        }
        QStringList paths;
        for (const QString& name : TypedNames(nameEdit->text())) {
            paths << QDir::cleanPath(directory().absoluteFilePath(name));
        }
        return paths;
    }

    void accept() override {
        const QStringList typed = NameEdit() ? TypedNames(NameEdit()->text()) : QStringList();
        if (typed.size() == 1 && IsPattern(typed.front())) {
            ShowOnly(typed.front());
            return;
        }
        const QStringList chosen = ChosenPaths();
        if (chosen.size() == 1 && QFileInfo(chosen.front()).isDir()) {
            QFileDialog::accept();
        } else if (!chosen.isEmpty()) {
            QDialog::accept();
        }
    }

protected:
    void showEvent(QShowEvent* event) override {
        if (const QScreen* screen = this->screen()) {
            // Room for the name beside whole sizes, types and dates, where the screen has it.
            resize(kWideSize.boundedTo(screen->availableGeometry().size() * 9 / 10));
        }
        setFixedSize(size());
        QFileDialog::showEvent(event);
    }

private:
    static constexpr QSize kWideSize{800, 480};

    // Qt sizes the size, type and date columns for English texts of its own, so a localised
    // size, file type or date (with its year) is cut short; each now takes the width of what it
    // shows, and the name takes what is left.
    void FitColumns() {
        auto* view = findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!view) {
            return;
        }
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column) {
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }

    QLineEdit* NameEdit() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    static QStringList TypedNames(const QString& text) {
        const QString typed = text.trimmed();
        QStringList names;
        static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
        for (auto match = quoted.globalMatch(typed); match.hasNext();) {
            names << match.next().captured(1);
        }
        if (names.isEmpty() && !typed.isEmpty()) {
            names << typed;
        }
        return names;
    }

    // "*.css", "*.htm;*.css" or "sub/*.css": goes to the folder named, if any, and lists only
    // what the masks match until another file type is picked.
    void ShowOnly(const QString& pattern) {
        const QFileInfo typed(pattern);
        const QString masks = typed.fileName();
        if (typed.path() != QStringLiteral(".")) {
            const QString folder = directory().absoluteFilePath(typed.path());
            if (!QFileInfo(folder).isDir()) {
                return;
            }
            setDirectory(folder);
        }
        if (auto* listing = findChild<QFileSystemModel*>()) {
            listing->setNameFilters(masks.split(u';', Qt::SkipEmptyParts));
        }
        NameEdit()->setText(masks);
    }
};

} // namespace

QStringList TOpenDialog::NameFilters() const {
    QStringList rows;
    const QStringList fields = filter_.split(u'|');
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        rows << QStringLiteral("%1 (%2)").arg(fields[i],
                                              QString(fields[i + 1]).replace(u';', u' '));
    }
    return rows;
}

bool TOpenDialog::Execute(QWidget* parent) {
    files_.clear();
    ChooserDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.Prepare();
    const QStringList rows = NameFilters();
    dialog.setNameFilters(rows);
    if (filterIndex_ >= 1 && filterIndex_ <= rows.size()) {
        dialog.selectNameFilter(rows[filterIndex_ - 1]);
    }
    if (!fileName_.isEmpty()) {
        dialog.selectFile(fileName_);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    for (const QString& path : dialog.ChosenPaths()) {
        files_ << QDir::toNativeSeparators(path);
    }
    if (files_.isEmpty()) {
        return false;
    }
    // With the details hidden the chooser may name the row by its label alone.
    const QString selected = dialog.selectedNameFilter();
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (rows[row] == selected || rows[row].startsWith(selected + QStringLiteral(" ("))) {
            filterIndex_ = static_cast<int>(row) + 1;
        }
    }
    fileName_ = files_.front();
    return true;
}
