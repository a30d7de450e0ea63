#pragma once
// The presenter's chart widget as the chart logic reads it (scaling, text export): the same code
// then serves a loaded file and the live chart. The widget keeps no texts of its points; the
// window hands over where the label of a point comes from.

#include "gui/ChartWidget.h"
#include "presenter/ChartSource.h"

#include <functional>
#include <string>
#include <utility>

namespace zr90 {

class ChartWidgetSource : public ChartSource {
  public:
    using LabelFunction = std::function<std::string(int series, int index)>;

    explicit ChartWidgetSource(const ChartWidget& chart, LabelFunction labels = {})
        : chart_(chart), labels_(std::move(labels)) {}

    bool active(int series) const override {
        return series == kBarSeries ? chart_.isBarActive() : chart_.isSeriesActive(series);
    }
    int pointCount(int series) const override {
        return series == kBarSeries ? chart_.barPointCount() : chart_.pointCount(series);
    }
    double y(int series, int index) const override {
        return series == kBarSeries ? chart_.barValue(index) : chart_.pointValue(series, index);
    }
    // Valid until the next call.
    std::string_view label(int series, int index) const override {
        if (!labels_)
            return {};
        label_ = labels_(series, index);
        return label_;
    }
    int firstVisible(int series) const override {
        return series == kBarSeries ? 0 : chart_.visibleRange(series).first;
    }
    int lastVisible(int series) const override {
        return series == kBarSeries ? pointCount(series) - 1 : chart_.visibleRange(series).last;
    }

  private:
    const ChartWidget& chart_;
    LabelFunction labels_;
    mutable std::string label_;
};

} // namespace zr90
