#pragma once
// A grid of text cells addressed (column, row) with a fixed first row and first column, as
// the channel grids use them: row 0 holds the column titles, column 0 the channel labels.

#include <QStringList>
#include <QTableWidget>

namespace zr90 {

class StringGrid : public QTableWidget {
    Q_OBJECT
  public:
    StringGrid(const char* name, int columns, int rows, QWidget* parent = nullptr);

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    // Every row of one column, row 0 first.
    QStringList column(int column) const;
    // Fills a column from row 0 on, as far as the grid has rows.
    void setColumn(int column, const QStringList& cells);

    // Changes the row count; the fixed row and column keep their look.
    void setRows(int rows);

  private:
    void styleFixedCells();
};

} // namespace zr90
