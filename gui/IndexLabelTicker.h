#pragma once
// The bottom axis of the charts counts points, not time: the x position of a point is its index
// in its series, and each tick shows the text of the point at that index (a time label such as
// "01:15.500", or the date and time of a logged line). Ticks fall on whole indices only.

#include <qcustomplot.h>

#include <functional>

namespace zr90 {

class IndexLabelTicker : public QCPAxisTicker {
  public:
    using LabelFunction = std::function<QString(int index)>;

    // The text of point `index`; without a function the index itself is shown.
    void setLabels(LabelFunction labels) { labels_ = std::move(labels); }
    QString label(int index) const { return labels_ ? labels_(index) : QString::number(index); }

  protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                         int precision) override;

  private:
    LabelFunction labels_;
};

} // namespace zr90
