#include "TOpenDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// The chooser as the batch needs it: the names stand in the order they were typed or picked,
// duplicates included, and a typed name of a file that does not exist is taken as it is (the
// batch reports it when it comes to it). A single typed folder still opens that folder.
class ChooserDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    QStringList ChosenPaths() const {
        const auto* nameEdit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!nameEdit) {
            return selectedFiles();
        }
        const QString typed = nameEdit->text().trimmed();
        QStringList names;
        static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
        for (auto match = quoted.globalMatch(typed); match.hasNext();) {
            names << match.next().captured(1);
        }
        if (names.isEmpty() && !typed.isEmpty()) {
            names << typed;
        }
        QStringList paths;
        for (const QString& name : names) {
            paths << QDir::cleanPath(directory().absoluteFilePath(name));
        }
        return paths;
    }

    void accept() override {
        const QStringList chosen = ChosenPaths();
        if (chosen.size() == 1 && QFileInfo(chosen.front()).isDir()) {
            QFileDialog::accept();
        } else if (!chosen.isEmpty()) {
            QDialog::accept();
        }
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
