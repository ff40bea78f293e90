#include "TOpenDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// Takes typed names of files that do not exist yet as they are; the batch reports those when it
// comes to them. A typed folder still opens that folder.
class ChooserDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1 && QFileInfo(chosen.front()).isDir()) {
            QFileDialog::accept();
            return;
        }
        if (!chosen.isEmpty()) {
            QDialog::accept();
        }
    }
};

} // namespace

QStringList TOpenDialog::NameFilters() const {
    QStringList rows;
    const QStringList fields = filter_.split(u'|');
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        rows << QStringLiteral("%1 (%2)").arg(fields[i], QString(fields[i + 1]).replace(u';', u' '));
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
    for (const QString& path : dialog.selectedFiles()) {
        files_ << QDir::toNativeSeparators(path);
    }
    if (files_.isEmpty()) {
        return false;
    }
    filterIndex_ = static_cast<int>(rows.indexOf(dialog.selectedNameFilter())) + 1;
    fileName_ = files_.front();
    return true;
}
