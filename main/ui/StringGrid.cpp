/*
 * Builds a header-less QTableWidget whose cells are addressed as (column, row), the reverse of
 * Qt's (row, column). Row 0 and column 0 are made read-only and painted in the button colour, but
 * only at the moment their item is created. styleFixedCells creates those items after construction
 * and after every row-count change.
 */
#include "main/ui/StringGrid.h"

#include <QHeaderView>

namespace zr90 {

StringGrid::StringGrid(const char* name, int columns, int rows, QWidget* parent)
    : QTableWidget(rows, columns, parent) {
    setObjectName(name);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Each row is one font line plus six pixels high.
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
    // Writes outside the grid are dropped silently instead of creating items.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, column, it);
        // The fixed-cell look is set only when the item is created, so an item that already exists
        // in row 0 or column 0 keeps its flags.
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
    // At least one row is kept, so the title row always exists.
    setRowCount(rows < 1 ? 1 : rows);
    styleFixedCells();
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
