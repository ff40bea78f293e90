#include "TListView.h"

#include <QHeaderView>
#include <QStringList>

void TListItem::SetCaption(const kolvarin::Text& caption) {
    item_->setText(0, QString::fromStdString(caption));
}

void TListItem::AddSubItem(const kolvarin::Text& text) {
    item_->setText(++subItems_, QString::fromStdString(text));
}

TListView::TListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::SelectedClicked);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    // The definition may set the widths before it adds the columns they belong to.
    connect(header(), &QHeaderView::sectionCountChanged, this, [this] { ApplyColumnWidths(); });

    // The selection shows only while the list has the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Inactive, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Inactive, QPalette::Text));
    setPalette(colours);
}

TListItem TListView::AddRow() {
    auto* item = new QTreeWidgetItem(this);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return TListItem(item);
}

QString TListView::columnWidths() const {
    QStringList widths;
    for (int column = 0; column < columnCount(); ++column) {
        widths << QString::number(columnWidth(column));
    }
    return widths.join(u' ');
}

void TListView::setColumnWidths(const QString& widths) {
    widths_.clear();
    for (const QString& width : widths.split(u' ', Qt::SkipEmptyParts)) {
        widths_ << width.toInt();
    }
    ApplyColumnWidths();
}

void TListView::ApplyColumnWidths() {
    const auto columns = std::min<qsizetype>(widths_.size(), columnCount());
    for (int column = 0; column < columns; ++column) {
        setColumnWidth(column, widths_[column]);
    }
}

bool TListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    return index.column() == 0 && QTreeWidget::edit(index, trigger, event);
}

void TListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // A click anywhere in a row selects the row, which is shown on its first cell alone.
    if (current.isValid() && current.column() != 0) {
        setCurrentIndex(current.siblingAtColumn(0));
        return;
    }
    QTreeWidget::currentChanged(current, previous);
}

void TListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    // One row at a time: the mouse marks the first cell of the row under it, whichever column
    // it is over.
    const QModelIndex under = indexAt(rect.bottomRight());
    if (!under.isValid()) {
        QTreeWidget::setSelection(rect, command);
        return;
    }
    selectionModel()->select(under.siblingAtColumn(0), command);
}
