#include "main/ui/StringGrid.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace zr90 {

StringGrid::StringGrid(const char* name, int columns, int rows, QWidget* parent)
    : QTableWidget(rows, columns, parent) {
    setObjectName(name);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    styleFixedCells();
}

QString StringGrid::cell(int column, int row) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void StringGrid::setCell(int column, int row, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, column, it);
        if (row == 0 || column == 0) {
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            it->setBackground(palette().button());
        }
    }
    it->setText(text);
}

QStringList StringGrid::column(int column) const {
    QStringList cells;
    for (int r = 0; r < rowCount(); ++r)
        cells << cell(column, r);
    return cells;
}

void StringGrid::setColumn(int column, const QStringList& cells) {
    for (int r = 0; r < cells.size() && r < rowCount(); ++r)
        setCell(column, r, cells[r]);
}

void StringGrid::setRows(int rows) {
    setRowCount(rows < 1 ? 1 : rows);
    styleFixedCells();
}

void StringGrid::moveRow(int from, int to) {
    if (from < 1 || to < 1 || from >= rowCount() || to >= rowCount() || from == to)
        return;
    QList<QTableWidgetItem*> items;
    for (int c = 0; c < columnCount(); ++c)
        items << takeItem(from, c);
    removeRow(from);
    insertRow(to);
    for (int c = 0; c < columnCount(); ++c)
        if (items[c])
            setItem(to, c, items[c]);
    emit rowMoved(from, to);
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    dragRow_ = rowsMovable_ && at.isValid() && at.column() == 0 && at.row() >= 1 ? at.row() : -1;
    QTableWidget::mousePressEvent(event);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    const int from = dragRow_;
    dragRow_ = -1;
    QTableWidget::mouseReleaseEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (from >= 1 && at.isValid())
        moveRow(from, at.row());
}

void StringGrid::styleFixedCells() {
    for (int c = 0; c < columnCount(); ++c)
        if (!item(0, c))
            setCell(c, 0, QString());
    for (int r = 0; r < rowCount(); ++r)
        if (!item(r, 0))
            setCell(0, r, QString());
}

} // namespace zr90
