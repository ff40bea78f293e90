#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The modal file-open chooser. Several files can be chosen at once, and a typed name is taken
// without testing that the file exists. While the program runs the chooser remembers the filter
// row and the first path of the last confirmed choice and opens on them next time.
class TOpenDialog {
public:
    // "label|masks|label|masks...", masks separated by ";".
    void SetFilter(const QString& filter) { filter_ = filter; }
    int FilterIndex() const { return filterIndex_; } // counted from 1
    void SetFilterIndex(int index) { filterIndex_ = index; }
    const QString& FileName() const { return fileName_; }

    // Runs the chooser; true with the chosen paths in Files() when the person confirms a choice.
    bool Execute(QWidget* parent);
    const QStringList& Files() const { return files_; }

    // The filter rows in the form the chooser lists them: "label (mask mask ...)".
    QStringList NameFilters() const;

private:
    QString filter_;
    int filterIndex_ = 1;
    QString fileName_;
    QStringList files_;
};
