#pragma once

#include "engine/Text.h"

#include <QTreeWidget>

class QTreeWidgetItem;

// One row of the result list as it is being filled: a caption, then sub-items in column order.
class TListItem {
public:
    explicit TListItem(QTreeWidgetItem* item) : item_(item) {}
    void SetCaption(const kolvarin::Text& caption);
    void AddSubItem(const kolvarin::Text& text);

private:
    QTreeWidgetItem* item_;
    int subItems_ = 0;
};

// A list in report style: rows under a header of column headings, in the order they were added,
// one selected at a time. The first cell of the selected row can be edited in place by clicking
// it once more; nothing else is editable, and a click on a heading sorts nothing.
class TListView : public QTreeWidget {
    Q_OBJECT
    // Column widths in pixels, separated by blanks, as the window definition sets them.
    Q_PROPERTY(QString columnWidths READ columnWidths WRITE setColumnWidths)
public:
    explicit TListView(QWidget* parent = nullptr);

    TListItem AddRow();

    QString columnWidths() const;
    void setColumnWidths(const QString& widths);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;

private:
    void ApplyColumnWidths();
    QList<int> widths_;
};
