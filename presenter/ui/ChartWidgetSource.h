#pragma once
// The presenter's chart widget as the chart logic reads it (scaling, text export): the same code
// then serves a loaded file and the live chart.

#include "gui/ChartWidget.h"
#include "presenter/ChartSource.h"

namespace zr90 {

class ChartWidgetSource : public ChartSource {
public:
    explicit ChartWidgetSource(const ChartWidget& chart) : chart_(chart) {}

    bool active(int series) const override {
        return series == kBarSeries ? chart_.isBarActive() : chart_.isSeriesActive(series);
    }
    int pointCount(int series) const override {
        return series == kBarSeries ? chart_.barPointCount() : chart_.pointCount(series);
    }
    double y(int series, int index) const override {
        return series == kBarSeries ? chart_.barValue(index) : chart_.pointValue(series, index);
    }
    std::string_view label(int, int) const override { return {}; }
    int firstVisible(int series) const override {
        return series == kBarSeries ? 0 : chart_.visibleRange(series).first;
    }
    int lastVisible(int series) const override {
        return series == kBarSeries ? pointCount(series) - 1 : chart_.visibleRange(series).last;
    }

private:
    const ChartWidget& chart_;
};

} // namespace zr90
