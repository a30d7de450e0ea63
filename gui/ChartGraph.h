#pragma once
// A line series of the chart widget: a QCustomPlot graph that can also write its values beside
// its points ("marks") and draw a lighter copy of itself shifted back and up, which gives the
// chart its depth in the 3D view.

#include <qcustomplot.h>

namespace zr90 {

class ChartGraph : public QCPGraph {
  public:
    ChartGraph(QCPAxis* keyAxis, QCPAxis* valueAxis, int series);

    int series() const { return series_; }

    void setMarksVisible(bool visible) { marksVisible_ = visible; }
    bool marksVisible() const { return marksVisible_; }

    // Offset of the depth copy in pixels; 0 draws none.
    void setDepth(QPoint offset) { depth_ = offset; }

    // The text of a mark: the value with at most three decimals.
    static QString markText(double value);

  protected:
    void draw(QCPPainter* painter) override;

  private:
    void drawMarks(QCPPainter* painter);

    int series_;
    bool marksVisible_ = false;
    QPoint depth_;
};

} // namespace zr90
