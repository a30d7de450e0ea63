#pragma once
// The chart of both windowed programs: line series (81 in the main program, 64 in the
// presenter) and one bar series on a bottom axis that counts points and shows each point's
// text label, with two vertical axes that always show the same range. It offers what the
// windows ask of their chart: titles, colours, active and inactive series, line widths, value
// marks, a legend at the left, zoom with the mouse, the visible index range of a series, a
// click on a series with its point, a 3D look, copying as a picture and printing.
//
// Series are numbered from 0. Colours are given as the records store them: 0x00BBGGRR.
// Changes are drawn at the next pass of the event loop (several changes, one redraw);
// replot() draws at once.
//
// Mouse: dragging a rectangle to the right and down zooms into it; dragging to the left or up
// undoes the zoom. The wheel zooms the time axis around the pointer, Shift+wheel the value
// axis; dragging with the right or middle button moves the view; a double click returns to the
// whole view. A click near a series reports the series and the nearest point. Keys, once the
// plot has the focus: "+"/"-" zoom the time axis (Shift: the value axis), the arrows move the
// view, Home or Escape return to the whole view.
//
// Cursors: moving over the plot shows the time under the pointer and the value of every shown
// series there; two clicks place cursors A and B, and the read-out adds their distance in time,
// its inverse and the differences of the values. A third click starts a new pair; a double
// click removes them.

#include "gui/ChartRange.h"

#include <QColor>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QCustomPlot;
class QCPBars;
class QCPLegend;
class QCPTextElement;
class QCPLayoutGrid;
class QCPAbstractPlottable;
class QCPAbstractLegendItem;
class QCPGraph;
class QCPItemStraightLine;
class QLabel;
class QKeyEvent;
class QMouseEvent;
class QPrinter;
class QRubberBand;

namespace zr90 {

class ChartGraph;
class IndexLabelTicker;
struct CursorValue;

// Point indices first..last of a series, both included; empty when last < first.
struct ChartIndexRange {
    int first = 0;
    int last = -1;
    int count() const { return last >= first ? last - first + 1 : 0; }
    bool operator==(const ChartIndexRange&) const = default;
};

// 0x00BBGGRR to a colour and back.
QColor colourFromBgr(std::uint32_t bgr);
std::uint32_t bgrFromColour(const QColor& colour);

class ChartWidget : public QWidget {
    Q_OBJECT

  public:
    using LabelFunction = std::function<QString(int index)>;
    using TimeFunction = std::function<std::optional<double>(int index)>;

    explicit ChartWidget(QWidget* parent = nullptr);
    ~ChartWidget() override;

    // Line series. setSeriesCount replaces every series by `count` empty, inactive ones with
    // empty titles, line width 1 and hidden marks.
    void setSeriesCount(int count);
    int seriesCount() const;
    void setSeriesTitle(int series, const QString& title);
    QString seriesTitle(int series) const;
    void setSeriesColour(int series, std::uint32_t bgr);
    std::uint32_t seriesColour(int series) const;
    void setSeriesActive(int series, bool active);
    bool isSeriesActive(int series) const;
    void setSeriesLineWidth(int series, int width);
    int seriesLineWidth(int series) const;
    void setMarksVisible(int series, bool visible);
    bool marksVisible(int series) const;

    // The points of a series: values at x = 0, 1, ... (replacing what it held).
    void setSeriesValues(int series, std::span<const double> values);
    // Points at increasing x positions.
    void setSeriesPoints(int series, std::span<const double> keys, std::span<const double> values);
    // One point after the last one (its key not below the last key), without copying the
    // series: live charts grow by one point per measurement.
    void appendSeriesPoint(int series, double key, double value);
    void clearSeries(int series);
    int pointCount(int series) const;
    double pointValue(int series, int index) const;
    // The largest and smallest value of a series, 0 for a series without points.
    double seriesMaximum(int series) const;
    double seriesMinimum(int series) const;

    // The bar series (reported in clicks as series number seriesCount()).
    void setBarActive(bool active);
    bool isBarActive() const;
    void setBarPoints(std::span<const double> keys, std::span<const double> values);
    void clearBar();
    void setBarColour(std::uint32_t bgr);
    int barPointCount() const;
    double barValue(int index) const; // 0 outside the bar series
    double barMaximum() const;
    double barMinimum() const;
    int barSeries() const { return seriesCount(); }

    // Texts of the bottom axis: the label of the point at each index. Without labels the
    // indices are shown.
    void setPointLabels(LabelFunction labels);
    void setPointLabels(const QStringList& labels);
    // The labels of the ticks drawn last (for tests).
    QStringList bottomTickLabels() const;
    // The time of the point at each index in seconds, for the distance between two cursors;
    // without it the distance is counted in points.
    void setPointTimes(TimeFunction seconds);
    // Shown after the series title in the cursor read-out (sensor name, unit).
    void setSeriesDescription(int series, const QString& text);

    // Both vertical axes get this range; a range without width is widened by 1 each way.
    void setValueRange(double lower, double upper);
    ChartRange leftAxisRange() const;
    ChartRange rightAxisRange() const;
    ChartRange bottomAxisRange() const;
    void setLeftAxisLabelsVisible(bool visible);
    void setRightAxisLabelsVisible(bool visible);
    void setLeftAxisTitle(const QString& title);
    void setRightAxisTitle(const QString& title);
    void setBottomAxisTitle(const QString& title);
    void setTitle(const QString& title);
    void setTitleVisible(bool visible);
    bool isTitleVisible() const { return titleVisible_; }

    // The legend lists the active series at the left of the chart.
    void setLegendVisible(bool visible);
    bool isLegendVisible() const { return legendVisible_; }

    void set3D(bool on);
    bool is3D() const { return view3D_; }

    void setBorderColour(const QColor& colour);
    QColor borderColour() const;

    // Zoom. Without zoom the bottom axis spans all points of the active series.
    void zoomTo(ChartRange keys, ChartRange values);
    // The keys the wheel and dragging may reach; without an extent, the points of the active
    // series. A recording shown in part sets the whole recording here.
    void setKeyExtent(std::optional<ChartRange> extent);
    // A min/max envelope drawn in the series' colour behind it, for keys beyond its points
    // (or between them): pairs of points at one key draw a vertical stroke. Not part of the
    // series: not counted, not clickable, not in the legend.
    void setSeriesEnvelope(int series, std::span<const double> keys,
                           std::span<const double> values);
    void clearEnvelopes();
    int envelopePointCount(int series) const;
    // Width of the plot area in pixels: the resolution an envelope needs.
    int plotAreaWidth() const;
    void undoZoom();
    bool isZoomed() const { return zoomed_; }
    // The points of a series inside the bottom axis range; all points when not zoomed.
    ChartIndexRange visibleRange(int series) const;

    // Cursors: key of cursor A (0) or B (1); the read-out as shown.
    std::optional<double> cursorKey(int which) const;
    void clearCursors();
    QString readoutText() const;

    // Output.
    QPixmap picture();
    void copyToClipboard();
    // Prints on the whole page, stretched, with margins of 4 % at the top and 2 % at the bottom.
    bool print(QPrinter& printer);
    // Asks with the print dialog first; false when it was cancelled or printing failed.
    bool printWithDialog();
    bool renderToPdf(const QString& path);

    void replot();

    // The plot inside, for tests that click on it.
    QCustomPlot* plotWidget() const { return plot_; }

  signals:
    void seriesClicked(int series, int pointIndex, Qt::MouseButton button);
    void legendClicked(int series);
    void zoomChanged(bool zoomed);
    // The visible keys or the plot's width changed (zoom, wheel, drag, resize).
    void viewChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ChartGraph* graph(int series) const;
    void scheduleReplot();
    void prepareReplot();
    void updateKeyRange();
    ChartRange dataKeyRange() const;
    ChartRange keyBounds() const;
    void setView(ChartRange keys, ChartRange values);
    bool handleWheel(QEvent* event);
    bool handleKey(QKeyEvent* event);
    void placeCursor(double pixelX);
    void updatePointer(std::optional<double> pixelX);
    void updateReadout();
    void placeCursorLine(QCPItemStraightLine* line, std::optional<double> key);
    QCPItemStraightLine* newCursorLine(const QColor& colour, Qt::PenStyle style);
    std::optional<double> nearestValue(const ChartGraph* g, double key) const;
    void envelopeAt(int series, double key, CursorValue& out) const;
    void updateLegend();
    void placeLayoutElements();
    void applyDepth();
    void onPlottableClick(QCPAbstractPlottable* plottable, int dataIndex, QMouseEvent* event);
    void onLegendClick(QCPLegend* legend, QCPAbstractLegendItem* item, QMouseEvent* event);

    QCustomPlot* plot_ = nullptr;
    QCPLayoutGrid* body_ = nullptr;
    QCPTextElement* title_ = nullptr;
    QCPBars* bar_ = nullptr;
    std::vector<ChartGraph*> graphs_;
    QSharedPointer<IndexLabelTicker> ticker_;
    QStringList labelList_;
    ChartRange valueRange_{-1.0, 1.0};
    bool zoomed_ = false;
    bool view3D_ = false;
    bool legendVisible_ = false;
    bool titleVisible_ = false;
    bool legendDirty_ = true;
    QRubberBand* rubberBand_ = nullptr;
    QPoint pressPos_;
    bool pressed_ = false;

    // Dragging the view with the right or middle button.
    Qt::MouseButton panButton_ = Qt::NoButton;
    bool panning_ = false;
    QPoint panStart_;
    ChartRange panKeys_;
    ChartRange panValues_;
    std::optional<ChartRange> keyExtent_;
    std::vector<QCPGraph*> envelopes_; // per series, made when first used

    // Cursors.
    TimeFunction pointTimes_;
    std::vector<QString> descriptions_;
    std::optional<double> pointerKey_;
    std::optional<double> cursorA_;
    std::optional<double> cursorB_;
    QCPItemStraightLine* pointerLine_ = nullptr;
    QCPItemStraightLine* cursorLineA_ = nullptr;
    QCPItemStraightLine* cursorLineB_ = nullptr;
    QLabel* readout_ = nullptr;
};

} // namespace zr90
