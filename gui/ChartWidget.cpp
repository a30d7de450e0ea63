/*
 * Wraps a QCustomPlot in a widget that shows numbered series as ChartGraph lines with optional
 * envelope graphs, one bar plottable, an optional title and legend, a pointer line and two click
 * cursors with a text readout. Most setters only change state and queue a replot. prepareReplot
 * runs before every replot: it rebuilds the legend when it is marked dirty, refits the time axis
 * to the data unless the view is zoomed, and sets the 3D depth. zoomTo, setView and the mouse,
 * wheel and key handlers set zoomed_, and undoZoom clears it and restores valueRange_. The bottom
 * axis counts points, so cursors and the pointer snap to whole keys.
 */
#include "gui/ChartWidget.h"

#include "gui/ChartGraph.h"
#include "gui/CursorReadout.h"
#include "gui/IndexLabelTicker.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QRubberBand>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace zr90 {

namespace {

// Manhattan distance in pixels that a press must move before it counts as a drag rather than a
// click; it applies to the rubber band and to panning.
constexpr int kDragThreshold = 4;
constexpr double kDepthShare = 0.03; // 3D depth: 3 % of the plot area
// Bar width in key units; dataKeyRange pads the bar's key range by the same amount, so the end
// bars are shown whole.
constexpr double kBarWidth = 0.6;
// The time axis never narrows below a few points: zooming in ends at single samples.
constexpr double kMinimumKeySpan = 4.0;
// Envelope graphs live on this layer, which the constructor adds below "main", so they are drawn
// under the series lines.
const char* const kEnvelopeLayer = "envelope";

QPen seriesPen(const QColor& colour, int width) {
    QPen pen(colour);
    // A width of zero or less still gives a one-pixel pen.
    pen.setWidth(std::max(width, 1));
    return pen;
}

} // namespace

// Colours come packed with red in the low byte and blue in the third: 0x0000FF is red and 0xFF0000
// is blue.
QColor colourFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// Inverse of colourFromBgr; alpha is dropped.
std::uint32_t bgrFromColour(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) |
           (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    plot_ = new QCustomPlot(this);
    layout->addWidget(plot_);
    // The window colour fills the 3-pixel margin around the plot, and setBorderColour changes it
    // through the palette.
    setAutoFillBackground(true);
    setBorderColour(Qt::white);

    plot_->setCursor(Qt::CrossCursor);
    plot_->setAutoAddPlottableToLegend(false);
    // Thin lines without antialiasing keep a redraw of four 20000-point series at a few
    // milliseconds.
    plot_->setNotAntialiasedElements(QCP::aePlottables);

    ticker_ = QSharedPointer<IndexLabelTicker>::create();
    ticker_->setTickCount(6);
    // The ticker turns point indices into the labels given to setPointLabels, and updateReadout
    // takes its cursor time texts from the same ticker.
    plot_->xAxis->setTicker(ticker_);
    plot_->yAxis2->setVisible(true);
    plot_->yAxis2->setTickLabels(true);
    // Every range change of the left value axis is copied to the right one, so both always show
    // the same span.
    connect(plot_->yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), plot_->yAxis2,
            qOverload<const QCPRange&>(&QCPAxis::setRange));
    // valueRange_ is the value span that undoZoom returns to; setValueRange replaces it.
    plot_->yAxis->setRange(valueRange_.lower, valueRange_.upper);

    // The axis rect sits in a grid of its own, with the legend column to its left when shown,
    // and the title row above it.
    QCPAxisRect* rect = plot_->axisRect();
    // The legend and the axis rect are taken out of their default places, so placeLayoutElements
    // can set title, legend and plot in the grids it manages.
    rect->insetLayout()->take(plot_->legend);
    plot_->plotLayout()->take(rect);
    plot_->plotLayout()->simplify();
    body_ = new QCPLayoutGrid;
    plot_->plotLayout()->addElement(0, 0, body_);
    body_->addElement(0, 0, rect);
    // The first time label is centred on the left edge of the plot: keep room for its left half,
    // which the legend column (or the window's edge) would otherwise cut.
    const int halfLabel =
        QFontMetrics(plot_->xAxis->tickLabelFont()).horizontalAdvance("00:00:00.000") / 2 + 4;
    QMargins margins = rect->minimumMargins();
    margins.setLeft(std::max(margins.left(), halfLabel));
    rect->setMinimumMargins(margins);
    title_ = new QCPTextElement(plot_, QString(), QFont(font().family(), 11, QFont::Bold));
    plot_->legend->setVisible(false);
    title_->setVisible(false);
    placeLayoutElements();

    // The bar plottable exists from the start and is only shown or hidden; its clicks are reported
    // as barSeries().
    bar_ = new QCPBars(plot_->xAxis, plot_->yAxis);
    bar_->setWidth(kBarWidth);
    bar_->setVisible(false);

    // Settings changed by setters take effect in prepareReplot, which runs just before each
    // replot.
    connect(plot_, &QCustomPlot::beforeReplot, this, &ChartWidget::prepareReplot);
    connect(plot_, &QCustomPlot::plottableClick, this, &ChartWidget::onPlottableClick);
    connect(plot_, &QCustomPlot::legendClick, this, &ChartWidget::onLegendClick);

    rubberBand_ = new QRubberBand(QRubberBand::Rectangle, plot_);
    // The filter receives the plot's wheel, key and mouse events; mouse tracking lets the pointer
    // line follow the mouse without a button held.
    plot_->installEventFilter(this);
    plot_->setMouseTracking(true);
    plot_->setFocusPolicy(Qt::StrongFocus);

    plot_->addLayer(kEnvelopeLayer, plot_->layer("main"), QCustomPlot::limBelow);
    // The three lines are created once, hidden and on the overlay layer, and placeCursorLine shows
    // or moves them.
    pointerLine_ = newCursorLine(QColor(90, 90, 90), Qt::DotLine);
    cursorLineA_ = newCursorLine(QColor(170, 0, 0), Qt::DashLine);
    cursorLineB_ = newCursorLine(QColor(0, 0, 170), Qt::DashLine);
    readout_ = new QLabel(plot_);
    readout_->setObjectName("ChartReadout");
    // The readout lets mouse events through, so clicks and drags under it still reach the plot.
    readout_->setAttribute(Qt::WA_TransparentForMouseEvents);
    readout_->setStyleSheet("QLabel { background: rgba(255, 255, 255, 225); color: black;"
                            " border: 1px solid #a0a0a0; padding: 2px 4px; }");
    readout_->hide();
}

QCPItemStraightLine* ChartWidget::newCursorLine(const QColor& colour, Qt::PenStyle style) {
    auto* line = new QCPItemStraightLine(plot_);
    line->setLayer("overlay");
    line->setPen(QPen(colour, 1, style));
    line->setSelectable(false);
    line->setVisible(false);
    return line;
}

ChartWidget::~ChartWidget() {
    // Elements taken out of the layout are not deleted with the plot.
    if (!plot_->legend->layout())
        delete plot_->legend;
    if (!title_->layout())
        delete title_;
}

// Returns null for a series outside 0..seriesCount()-1. Every per-series setter and getter goes
// through it, so such calls do nothing or return a zero value.
ChartGraph* ChartWidget::graph(int series) const {
    if (series < 0 || series >= static_cast<int>(graphs_.size()))
        return nullptr;
    return graphs_[static_cast<std::size_t>(series)];
}

void ChartWidget::scheduleReplot() {
    // A queued replot happens once in the next event-loop pass, so a run of setter calls costs a
    // single redraw.
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartWidget::replot() {
    plot_->replot(QCustomPlot::rpImmediateRefresh);
}

void ChartWidget::prepareReplot() {
    if (legendDirty_) {
        updateLegend();
        placeLayoutElements();
    }
    // While zoomed, the user's key range is kept; otherwise the axis follows the data.
    if (!zoomed_)
        updateKeyRange();
    applyDepth();
    // New points under a cursor: its values follow.
    if (pointerKey_ || cursorA_)
        updateReadout();
}

void ChartWidget::setSeriesCount(int count) {
    // removePlottable deletes the graphs, so ChartGraph pointers taken before this call become
    // invalid.
    for (ChartGraph* g : graphs_)
        plot_->removePlottable(g);
    graphs_.clear();
    for (int s = 0; s < count; ++s) {
        auto* g = new ChartGraph(plot_->xAxis, plot_->yAxis, s);
        g->setPen(seriesPen(Qt::black, 1));
        // New series start hidden with a black one-pixel pen; setSeriesActive shows them.
        g->setVisible(false);
        g->setAdaptiveSampling(true);
        graphs_.push_back(g);
    }
    for (QCPGraph* e : envelopes_)
        if (e)
            plot_->removePlottable(e);
    // Envelopes start as null for each series and are created on demand by setSeriesEnvelope.
    envelopes_.assign(static_cast<std::size_t>(count), nullptr);
    descriptions_.assign(static_cast<std::size_t>(count), QString());
    legendDirty_ = true;
    scheduleReplot();
}

int ChartWidget::seriesCount() const {
    return static_cast<int>(graphs_.size());
}

void ChartWidget::setSeriesTitle(int series, const QString& title) {
    if (ChartGraph* g = graph(series)) {
        g->setName(title);
        legendDirty_ = true;
        scheduleReplot();
    }
}

QString ChartWidget::seriesTitle(int series) const {
    const ChartGraph* g = graph(series);
    return g ? g->name() : QString();
}

void ChartWidget::setSeriesColour(int series, std::uint32_t bgr) {
    if (ChartGraph* g = graph(series)) {
        // The line width is kept, and an existing envelope takes the same colour.
        g->setPen(seriesPen(colourFromBgr(bgr), g->pen().width()));
        if (QCPGraph* e = envelopes_[static_cast<std::size_t>(series)])
            e->setPen(QPen(colourFromBgr(bgr)));
        scheduleReplot();
    }
}

std::uint32_t ChartWidget::seriesColour(int series) const {
    const ChartGraph* g = graph(series);
    return g ? bgrFromColour(g->pen().color()) : 0;
}

void ChartWidget::setSeriesActive(int series, bool active) {
    if (ChartGraph* g = graph(series)) {
        // The legend is rebuilt only when visibility really changes, but the envelope follows and
        // a replot is queued on every call.
        if (g->visible() != active) {
            g->setVisible(active);
            legendDirty_ = true;
        }
        if (QCPGraph* e = envelopes_[static_cast<std::size_t>(series)])
            e->setVisible(active);
        scheduleReplot();
    }
}

bool ChartWidget::isSeriesActive(int series) const {
    const ChartGraph* g = graph(series);
    return g && g->visible();
}

void ChartWidget::setSeriesLineWidth(int series, int width) {
    if (ChartGraph* g = graph(series)) {
        g->setPen(seriesPen(g->pen().color(), width));
        scheduleReplot();
    }
}

int ChartWidget::seriesLineWidth(int series) const {
    const ChartGraph* g = graph(series);
    return g ? std::max(g->pen().width(), 1) : 0;
}

void ChartWidget::setMarksVisible(int series, bool visible) {
    if (ChartGraph* g = graph(series)) {
        g->setMarksVisible(visible);
        scheduleReplot();
    }
}

bool ChartWidget::marksVisible(int series) const {
    const ChartGraph* g = graph(series);
    return g && g->marksVisible();
}

void ChartWidget::setSeriesValues(int series, std::span<const double> values) {
    ChartGraph* g = graph(series);
    if (!g)
        return;
    // Keys are the indices 0..n-1, so the data is handed over as already sorted.
    QVector<QCPGraphData> points(static_cast<qsizetype>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        points[static_cast<qsizetype>(i)] = QCPGraphData(static_cast<double>(i), values[i]);
    g->data()->set(points, true);
    scheduleReplot();
}

void ChartWidget::setSeriesPoints(int series, std::span<const double> keys,
                                  std::span<const double> values) {
    ChartGraph* g = graph(series);
    if (!g)
        return;
    // Elements beyond the shorter span are ignored.
    const std::size_t n = std::min(keys.size(), values.size());
    QVector<QCPGraphData> points(static_cast<qsizetype>(n));
    bool sorted = true;
    for (std::size_t i = 0; i < n; ++i) {
        points[static_cast<qsizetype>(i)] = QCPGraphData(keys[i], values[i]);
        // A key lower than the one before marks the data unsorted, so QCustomPlot sorts it itself.
        if (i > 0 && keys[i] < keys[i - 1])
            sorted = false;
    }
    g->data()->set(points, sorted);
    scheduleReplot();
}

void ChartWidget::appendSeriesPoint(int series, double key, double value) {
    if (ChartGraph* g = graph(series)) {
        g->addData(key, value);
        scheduleReplot();
    }
}

void ChartWidget::clearSeries(int series) {
    if (ChartGraph* g = graph(series)) {
        g->data()->clear();
        scheduleReplot();
    }
}

int ChartWidget::pointCount(int series) const {
    const ChartGraph* g = graph(series);
    return g ? g->dataCount() : 0;
}

double ChartWidget::pointValue(int series, int index) const {
    const ChartGraph* g = graph(series);
    if (!g || index < 0 || index >= g->dataCount())
        return 0.0;
    return g->data()->at(index)->value;
}

double ChartWidget::seriesMaximum(int series) const {
    const ChartGraph* g = graph(series);
    bool found = false;
    // An empty or unknown series gives 0.0, the same as a real value of 0.
    const QCPRange r = g ? g->data()->valueRange(found) : QCPRange();
    return found ? r.upper : 0.0;
}

double ChartWidget::seriesMinimum(int series) const {
    const ChartGraph* g = graph(series);
    bool found = false;
    const QCPRange r = g ? g->data()->valueRange(found) : QCPRange();
    return found ? r.lower : 0.0;
}

void ChartWidget::setBarActive(bool active) {
    bar_->setVisible(active);
    scheduleReplot();
}

bool ChartWidget::isBarActive() const {
    return bar_->visible();
}

void ChartWidget::setBarPoints(std::span<const double> keys, std::span<const double> values) {
    const std::size_t n = std::min(keys.size(), values.size());
    // Only the first n keys and values are copied.
    QVector<double> k(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(n));
    QVector<double> v(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
    bar_->setData(k, v);
    scheduleReplot();
}

void ChartWidget::clearBar() {
    bar_->data()->clear();
    scheduleReplot();
}

void ChartWidget::setBarColour(std::uint32_t bgr) {
    const QColor colour = colourFromBgr(bgr);
    bar_->setPen(QPen(colour.darker(130)));
    bar_->setBrush(colour);
    scheduleReplot();
}

int ChartWidget::barPointCount() const {
    return bar_->dataCount();
}

double ChartWidget::barValue(int index) const {
    if (index < 0 || index >= bar_->dataCount())
        return 0.0;
    // The index counts positions in the key-sorted container, not keys.
    return (bar_->data()->constBegin() + index)->value;
}

double ChartWidget::barMaximum() const {
    bool found = false;
    const QCPRange r = bar_->data()->valueRange(found);
    return found ? r.upper : 0.0;
}

double ChartWidget::barMinimum() const {
    bool found = false;
    const QCPRange r = bar_->data()->valueRange(found);
    return found ? r.lower : 0.0;
}

void ChartWidget::setPointLabels(LabelFunction labels) {
    // A function replaces any list set before, so the stored list is dropped.
    labelList_.clear();
    ticker_->setLabels(std::move(labels));
    scheduleReplot();
}

void ChartWidget::setPointLabels(const QStringList& labels) {
    labelList_ = labels;
    // The list is copied into labelList_ and the lambda reads it through this, so the labels stay
    // valid after the caller's list is gone; indices outside it get an empty label.
    ticker_->setLabels([this](int index) {
        return index >= 0 && index < labelList_.size() ? labelList_.at(index) : QString();
    });
    scheduleReplot();
}

QStringList ChartWidget::bottomTickLabels() const {
    QStringList labels;
    for (const QString& label : plot_->xAxis->tickVectorLabels())
        labels << label;
    return labels;
}

void ChartWidget::setValueRange(double lower, double upper) {
    // A non-finite bound is refused, and the range stays as it was.
    if (!std::isfinite(lower) || !std::isfinite(upper))
        return;
    // (5, 2) becomes 2..5, and a flat (3, 3) becomes 2..4.
    if (upper < lower)
        std::swap(lower, upper);
    if (upper == lower) {
        // A constant signal: keep it in the middle instead of refusing the range.
        lower -= 1.0;
        upper += 1.0;
    }
    valueRange_ = {lower, upper};
    plot_->yAxis->setRange(lower, upper);
    scheduleReplot();
}

ChartRange ChartWidget::leftAxisRange() const {
    const QCPRange r = plot_->yAxis->range();
    return {r.lower, r.upper};
}

ChartRange ChartWidget::rightAxisRange() const {
    const QCPRange r = plot_->yAxis2->range();
    return {r.lower, r.upper};
}

ChartRange ChartWidget::bottomAxisRange() const {
    // The axis is refitted first when not zoomed, so the answer matches what the next replot
    // shows.
    if (!zoomed_)
        const_cast<ChartWidget*>(this)->updateKeyRange();
    const QCPRange r = plot_->xAxis->range();
    return {r.lower, r.upper};
}

void ChartWidget::setLeftAxisLabelsVisible(bool visible) {
    plot_->yAxis->setTickLabels(visible);
    scheduleReplot();
}

void ChartWidget::setRightAxisLabelsVisible(bool visible) {
    plot_->yAxis2->setTickLabels(visible);
    scheduleReplot();
}

void ChartWidget::setLeftAxisTitle(const QString& title) {
    plot_->yAxis->setLabel(title);
    scheduleReplot();
}

void ChartWidget::setRightAxisTitle(const QString& title) {
    plot_->yAxis2->setLabel(title);
    scheduleReplot();
}

void ChartWidget::setBottomAxisTitle(const QString& title) {
    plot_->xAxis->setLabel(title);
    scheduleReplot();
}

void ChartWidget::setTitle(const QString& title) {
    title_->setText(title);
    scheduleReplot();
}

void ChartWidget::setTitleVisible(bool visible) {
    // An unchanged flag returns early, so the grids are not rebuilt.
    if (visible == titleVisible_)
        return;
    titleVisible_ = visible;
    placeLayoutElements();
    scheduleReplot();
}

void ChartWidget::setLegendVisible(bool visible) {
    if (visible == legendVisible_)
        return;
    legendVisible_ = visible;
    placeLayoutElements();
    scheduleReplot();
}

void ChartWidget::placeLayoutElements() {
    QCPLayoutGrid* main = plot_->plotLayout();
    QCPLegend* legend = plot_->legend;
    // Title and legend are taken out of the grid that holds them and added again as needed, so
    // repeated calls never stack rows or columns.
    if (title_->layout() == main)
        main->take(title_);
    if (legend->layout() == body_)
        body_->take(legend);
    // simplify removes the rows and columns the taken elements left empty.
    main->simplify();
    body_->simplify();
    if (titleVisible_) {
        main->insertRow(0);
        main->addElement(0, 0, title_);
        // A tiny stretch factor keeps the title row at its minimum height and leaves the rest to
        // the plot.
        main->setRowStretchFactor(0, 0.001);
    }
    title_->setVisible(titleVisible_);
    // A legend without entries keeps no column: an empty legend squeezed the plot area.
    const bool legendShown = legendVisible_ && legend->itemCount() > 0;
    if (legendShown) {
        body_->insertColumn(0);
        body_->addElement(0, 0, legend);
        // The legend column gets its minimum width and the axis rect in column 1 takes the rest.
        body_->setColumnStretchFactor(0, 0.001);
        body_->setColumnStretchFactor(1, 1);
    }
    legend->setVisible(legendShown);
}

void ChartWidget::updateLegend() {
    QCPLegend* legend = plot_->legend;
    // The legend is cleared and rebuilt from the graphs that are visible.
    legend->clearItems();
    // Series without a name have nothing to tell apart: they get no blank entry.
    for (ChartGraph* g : graphs_)
        if (g->visible() && !g->name().trimmed().isEmpty())
            g->addToLegend(legend);
    legendDirty_ = false;
}

void ChartWidget::updateKeyRange() {
    const ChartRange keys = dataKeyRange();
    plot_->xAxis->setRange(keys.lower, keys.upper);
}

// Unites the key ranges of the visible, non-empty graphs and of the visible bar padded by
// kBarWidth. Example: graph keys 0..99 and bar keys 0..9 give the bar -0.6..9.6 and the union
// -0.6..99.
ChartRange ChartWidget::dataKeyRange() const {
    bool any = false;
    QCPRange keys;
    auto widen = [&](const QCPRange& r, double pad) {
        const QCPRange padded(r.lower - pad, r.upper + pad);
        if (!any) {
            keys = padded;
            any = true;
        } else {
            keys.expand(padded);
        }
    };
    for (ChartGraph* g : graphs_) {
        if (!g->visible() || g->data()->isEmpty())
            continue;
        bool found = false;
        const QCPRange r = g->data()->keyRange(found);
        if (found)
            widen(r, 0.0);
    }
    if (bar_->visible() && !bar_->data()->isEmpty()) {
        bool found = false;
        const QCPRange r = bar_->data()->keyRange(found);
        if (found)
            widen(r, kBarWidth);
    }
    // With nothing to show, the axis spans 0..1.
    if (!any)
        keys = QCPRange(0.0, 1.0);
    // A single point at key 5 gives 4.5..5.5, so the axis never gets a zero width.
    if (keys.upper - keys.lower < 1e-9) {
        keys.lower -= 0.5;
        keys.upper += 0.5;
    }
    return {keys.lower, keys.upper};
}

ChartRange ChartWidget::keyBounds() const {
    // Wheel, key and drag zooms are kept inside this range; an extent given to setKeyExtent
    // replaces the data's own range.
    return keyExtent_ ? *keyExtent_ : dataKeyRange();
}

void ChartWidget::setKeyExtent(std::optional<ChartRange> extent) {
    keyExtent_ = extent;
}

void ChartWidget::set3D(bool on) {
    view3D_ = on;
    scheduleReplot();
}

void ChartWidget::applyDepth() {
    QPoint depth;
    if (view3D_) {
        const QRect area = plot_->axisRect()->rect();
        // The depth is 3 % of the shorter side of the plot area, at least 3 pixels: a 400 × 300
        // area gives 9.
        const int d = std::max(
            3, static_cast<int>(std::lround(kDepthShare * std::min(area.width(), area.height()))));
        // A negative y moves the copy up, because widget y grows downwards; with 3D off the offset
        // stays null and no copy is drawn.
        depth = QPoint(d, -d);
    }
    for (ChartGraph* g : graphs_)
        g->setDepth(depth);
}

void ChartWidget::setBorderColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

QColor ChartWidget::borderColour() const {
    return palette().color(QPalette::Window);
}

void ChartWidget::zoomTo(ChartRange keys, ChartRange values) {
    // A zero-width or inverted range is refused, leaving the view and the zoom state unchanged.
    if (keys.upper <= keys.lower || values.upper <= values.lower)
        return;
    zoomed_ = true;
    plot_->xAxis->setRange(keys.lower, keys.upper);
    plot_->yAxis->setRange(values.lower, values.upper);
    // zoomChanged(true) is sent even when the view was already zoomed.
    emit zoomChanged(true);
    emit viewChanged();
    scheduleReplot();
}

void ChartWidget::undoZoom() {
    // zoomChanged(false) is sent only when leaving a zoom; viewChanged is always sent.
    const bool was = zoomed_;
    zoomed_ = false;
    updateKeyRange();
    plot_->yAxis->setRange(valueRange_.lower, valueRange_.upper);
    if (was)
        emit zoomChanged(false);
    emit viewChanged();
    // The readout's decimals follow the value span, which has just changed.
    updateReadout();
    scheduleReplot();
}

// A view chosen with the wheel or by dragging: a zoom like the rubber band's.
void ChartWidget::setView(ChartRange keys, ChartRange values) {
    // Unlike zoomTo, this sends zoomChanged only on entering the zoomed state, and it accepts any
    // range without checks.
    const bool was = zoomed_;
    zoomed_ = true;
    plot_->xAxis->setRange(keys.lower, keys.upper);
    plot_->yAxis->setRange(values.lower, values.upper);
    if (!was)
        emit zoomChanged(true);
    emit viewChanged();
    updateReadout();
    scheduleReplot();
}

bool ChartWidget::handleWheel(QEvent* event) {
    auto* e = static_cast<QWheelEvent*>(event);
    // Some platforms turn Shift+wheel into a horizontal turn.
    const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    // A zero turn is not consumed, so the plot still receives the event.
    if (delta == 0)
        return false;
    const double factor = wheelZoomFactor(delta);
    const QPointF at = e->position();
    QCPAxis* x = plot_->xAxis;
    QCPAxis* y = plot_->yAxis;
    const QCPRange keys = x->range();
    const QCPRange values = y->range();
    // With Shift the value axis zooms around the value under the pointer, and the time axis stays
    // as it is.
    if (e->modifiers() & Qt::ShiftModifier) {
        const ChartRange v =
            zoomAround({values.lower, values.upper}, y->pixelToCoord(at.y()), factor);
        // A value span that would shrink below about 1e-12 of its magnitude is refused, but the
        // event is still consumed.
        if (!(v.width() > 1e-12 * std::max(1.0, std::fabs(v.lower))))
            return true;
        setView({keys.lower, keys.upper}, v);
        return true;
    }
    // At the narrowest span the point under the pointer stays put instead of drifting.
    const double narrowest = kMinimumKeySpan / std::max(keys.size(), kMinimumKeySpan);
    // narrowest is the factor that takes the current span to exactly kMinimumKeySpan: from a
    // 100-point span it is 0.04, so zooming in ends at 4 points around the pointer. At 4 points it
    // is 1, so the span stays unchanged.
    const ChartRange k = keepWithin(zoomAround({keys.lower, keys.upper}, x->pixelToCoord(at.x()),
                                               std::max(factor, narrowest)),
                                    keyBounds(), kMinimumKeySpan);
    setView(k, {values.lower, values.upper});
    return true;
}

// The keyboard does what the mouse does, around the middle of the view: "+" and "-" zoom the
// time axis (with Shift the value axis), the arrows move the view by a tenth, Home or Escape
// returns to the whole view and removes the cursors.
bool ChartWidget::handleKey(QKeyEvent* e) {
    const QCPRange keys = plot_->xAxis->range();
    const QCPRange values = plot_->yAxis->range();
    const bool onValues = e->modifiers() & Qt::ShiftModifier;
    double factor = 0.0;
    // Plus and minus only set a factor for the zoom below the switch; every other key acts and
    // returns at once.
    switch (e->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        // One wheel notch: 0.8 in, 1.25 out.
        factor = wheelZoomFactor(120);
        break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        factor = wheelZoomFactor(-120);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const double step = (e->key() == Qt::Key_Left ? -0.1 : 0.1) * keys.size();
        // The time pan is clamped to keyBounds without a minimum width; the value pan below is not
        // bounded.
        setView(keepWithin(panBy({keys.lower, keys.upper}, step), keyBounds(), 0.0),
                {values.lower, values.upper});
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const double step = (e->key() == Qt::Key_Down ? -0.1 : 0.1) * values.size();
        setView({keys.lower, keys.upper}, panBy({values.lower, values.upper}, step));
        return true;
    }
    case Qt::Key_Home:
    case Qt::Key_Escape:
        // The cursors are cleared before undoZoom, so the readout it refreshes shows neither of
        // them.
        clearCursors();
        undoZoom();
        return true;
    default:
        return false;
    }
    // With Shift the value axis zooms around its centre, with no lower limit on its span.
    if (onValues) {
        setView({keys.lower, keys.upper},
                zoomAround({values.lower, values.upper}, values.center(), factor));
        return true;
    }
    const double narrowest = kMinimumKeySpan / std::max(keys.size(), kMinimumKeySpan);
    setView(keepWithin(zoomAround({keys.lower, keys.upper}, keys.center(),
                                  std::max(factor, narrowest)),
                       keyBounds(), kMinimumKeySpan),
            {values.lower, values.upper});
    return true;
}

void ChartWidget::setSeriesEnvelope(int series, std::span<const double> keys,
                                    std::span<const double> values) {
    ChartGraph* g = graph(series);
    if (!g)
        return;
    // A reference into envelopes_, so an envelope created here is kept for the series.
    QCPGraph*& e = envelopes_[static_cast<std::size_t>(series)];
    if (!e) {
        e = new QCPGraph(plot_->xAxis, plot_->yAxis);
        e->setLayer(kEnvelopeLayer);
        e->setPen(QPen(g->pen().color()));
        e->setSelectable(QCP::stNone);
        // Adaptive sampling is off, so every envelope point is drawn as given.
        e->setAdaptiveSampling(false);
    }
    // The envelope is shown or hidden with its series.
    e->setVisible(g->visible());
    const std::size_t n = std::min(keys.size(), values.size());
    QVector<QCPGraphData> points(static_cast<qsizetype>(n));
    for (std::size_t i = 0; i < n; ++i)
        points[static_cast<qsizetype>(i)] = QCPGraphData(keys[i], values[i]);
    // The points are handed over as sorted, so the keys must come in ascending order.
    e->data()->set(points, true);
    scheduleReplot();
}

void ChartWidget::clearEnvelopes() {
    for (QCPGraph* e : envelopes_)
        if (e)
            e->data()->clear();
    scheduleReplot();
}

int ChartWidget::envelopePointCount(int series) const {
    if (series < 0 || series >= static_cast<int>(envelopes_.size()))
        return 0;
    const QCPGraph* e = envelopes_[static_cast<std::size_t>(series)];
    return e ? e->dataCount() : 0;
}

int ChartWidget::plotAreaWidth() const {
    // Never below 1.
    return std::max(1, plot_->axisRect()->width());
}

// ---- Cursors ----

void ChartWidget::setPointTimes(TimeFunction seconds) {
    pointTimes_ = std::move(seconds);
    updateReadout();
}

void ChartWidget::setSeriesDescription(int series, const QString& text) {
    if (series >= 0 && series < static_cast<int>(descriptions_.size()))
        descriptions_[static_cast<std::size_t>(series)] = text;
}

std::optional<double> ChartWidget::cursorKey(int which) const {
    // 0 selects cursor A, and any other number selects cursor B.
    return which == 0 ? cursorA_ : cursorB_;
}

void ChartWidget::clearCursors() {
    cursorA_.reset();
    cursorB_.reset();
    updateReadout();
    scheduleReplot();
}

QString ChartWidget::readoutText() const {
    return readout_->isHidden() ? QString() : readout_->text();
}

// Cursors stand on whole points: the bottom axis counts points.
void ChartWidget::placeCursor(double pixelX) {
    const double key = std::round(plot_->xAxis->pixelToCoord(pixelX));
    // With no A, or with both set, a click starts again at A and drops B; with only A set it
    // places B. So clicks place A, then B, then A again with B cleared.
    if (!cursorA_ || cursorB_) {
        cursorA_ = key;
        cursorB_.reset();
    } else {
        cursorB_ = key;
    }
    updateReadout();
    scheduleReplot();
}

void ChartWidget::updatePointer(std::optional<double> pixelX) {
    std::optional<double> key;
    if (pixelX)
        key = std::round(plot_->xAxis->pixelToCoord(*pixelX));
    // An unchanged key returns early, so mouse moves within one point cause no replot.
    if (key == pointerKey_)
        return;
    pointerKey_ = key;
    updateReadout();
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

std::optional<double> ChartWidget::nearestValue(const ChartGraph* g, double key) const {
    const auto data = g->data();
    if (data->isEmpty())
        return std::nullopt;
    // Compares the first point at or after key with the one before it and takes the closer one.
    auto it = data->findBegin(key, false);
    if (it == data->constEnd())
        --it;
    if (it != data->constBegin()) {
        auto before = it - 1;
        if (std::fabs(before->key - key) < std::fabs(it->key - key))
            it = before;
    }
    // A point more than half a key away yields nothing: with data at 0..4, key 5 finds 4, one key
    // away, and returns no value.
    if (std::fabs(it->key - key) > 0.5)
        return std::nullopt;
    return it->value;
}

// Beyond a series' points its envelope answers: a single record where it is drawn record by
// record, else the extremes of the stroke nearest the key.
void ChartWidget::envelopeAt(int series, double key, CursorValue& out) const {
    const QCPGraph* e = envelopes_[static_cast<std::size_t>(series)];
    if (!e || e->data()->isEmpty())
        return;
    const auto data = e->data();
    // The pointer is as exact as a pixel: a stroke drawn under it answers even when a pixel
    // spans several records.
    const double reach = std::max(
        0.5, std::fabs(plot_->xAxis->pixelToCoord(1) - plot_->xAxis->pixelToCoord(0)));
    // A key farther than the reach outside the envelope's first or last key gets no answer.
    if (key < data->constBegin()->key - reach || key > (data->constEnd() - 1)->key + reach)
        return;
    auto it = data->findBegin(key, false);
    if (it == data->constEnd())
        --it;
    if (it != data->constBegin() && std::fabs((it - 1)->key - key) < std::fabs(it->key - key))
        --it;
    const double nearest = it->key;
    auto first = it;
    // All points that share the nearest key are gathered, and their minimum and maximum are taken.
    while (first != data->constBegin() && (first - 1)->key == nearest)
        --first;
    double low = first->value;
    double high = first->value;
    int count = 0;
    for (auto p = first; p != data->constEnd() && p->key == nearest; ++p, ++count) {
        low = std::min(low, p->value);
        high = std::max(high, p->value);
    }
    // One point, or equal extremes, counts as a single value only within half a key of key;
    // farther away it is given as a low/high pair.
    if (count == 1 || low == high) {
        if (std::fabs(nearest - key) <= 0.5)
            out.value = low;
        else {
            out.low = low;
            out.high = high;
        }
        return;
    }
    out.low = low;
    out.high = high;
}

void ChartWidget::placeCursorLine(QCPItemStraightLine* line, std::optional<double> key) {
    // Two points at the same key give an infinite vertical line at that key.
    line->setVisible(key.has_value());
    if (key) {
        line->point1->setCoords(*key, 0.0);
        line->point2->setCoords(*key, 1.0);
    }
}

void ChartWidget::updateReadout() {
    placeCursorLine(pointerLine_, pointerKey_);
    placeCursorLine(cursorLineA_, cursorA_);
    placeCursorLine(cursorLineB_, cursorB_);
    auto sample = [this](std::optional<double> key) -> std::optional<CursorSample> {
        if (!key)
            return std::nullopt;
        // The key is clamped before the int conversion, so a far-off key cannot overflow it.
        const int index = static_cast<int>(std::clamp(*key, -2e9, 2e9));
        CursorSample s;
        s.index = index;
        s.time = ticker_->label(index).toStdString();
        if (pointTimes_)
            s.seconds = pointTimes_(index);
        for (const ChartGraph* g : graphs_) {
            if (!g->visible())
                continue;
            CursorValue v;
            // An unnamed series is shown as k with its 1-based number: series 0 becomes "k1".
            v.name = g->name().trimmed().isEmpty() ? QString("k%1").arg(g->series() + 1).toStdString()
                                                   : g->name().toStdString();
            v.description = descriptions_[static_cast<std::size_t>(g->series())].toStdString();
            v.value = nearestValue(g, *key);
            // The envelope is asked only when no point lies within half a key.
            if (!v.value)
                envelopeAt(g->series(), *key, v);
            s.values.push_back(std::move(v));
        }
        return s;
    };
    const QCPRange values = plot_->yAxis->range();
    const std::vector<std::string> lines = readoutLines(
        sample(pointerKey_), sample(cursorA_), sample(cursorB_), readoutDecimals(values.size()));
    // When readoutLines gives nothing, the label is hidden and emptied.
    if (lines.empty()) {
        readout_->hide();
        readout_->clear();
        return;
    }
    QStringList text;
    for (const auto& line : lines)
        text << QString::fromStdString(line);
    readout_->setText(text.join('\n'));
    readout_->adjustSize();
    // The readout sits 6 pixels inside the top-left corner of the plot area.
    readout_->move(plot_->axisRect()->topLeft() + QPoint(6, 6));
    readout_->show();
    readout_->raise();
}

ChartIndexRange ChartWidget::visibleRange(int series) const {
    const ChartGraph* g = graph(series);
    if (!g || g->data()->isEmpty())
        return {};
    const int n = g->dataCount();
    // Unzoomed, the whole series is visible; zoomed, the points within the key range are. When no
    // point lies in that range, the last index is one below the first.
    if (!zoomed_)
        return {0, n - 1};
    const QCPRange r = plot_->xAxis->range();
    const auto data = g->data();
    const auto begin = data->findBegin(r.lower, false);
    const auto end = data->findEnd(r.upper, false);
    return {static_cast<int>(begin - data->constBegin()),
            static_cast<int>(end - data->constBegin()) - 1};
}

QPixmap ChartWidget::picture() {
    // prepareReplot runs first, so the legend, key range and depth are current even if no replot
    // has run yet.
    prepareReplot();
    return plot_->toPixmap();
}

void ChartWidget::copyToClipboard() {
    QGuiApplication::clipboard()->setPixmap(picture());
}

bool ChartWidget::print(QPrinter& printer) {
    prepareReplot();
    QCPPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The chart fills 94 % of the page height from 4 % down: a page 1000 pixels high gets 40..980.
    const QRectF target(0, page.height() * 0.04, page.width(), page.height() * 0.94);
    // A widget under 100 pixels wide or high, for example one never shown, is rendered at 1000 ×
    // 600.
    const int width = plot_->width() >= 100 ? plot_->width() : 1000;
    const int height = plot_->height() >= 100 ? plot_->height() : 600;
    // Both modes are switched on together: vectorized drawing and no pixmap caching.
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    painter.translate(target.topLeft());
    // Scales the plot's width × height drawing to fill the target rectangle.
    painter.scale(target.width() / width, target.height() / height);
    plot_->toPainter(&painter, width, height);
    return painter.end();
}

bool ChartWidget::printWithDialog() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return print(printer);
}

bool ChartWidget::renderToPdf(const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return print(printer);
}

void ChartWidget::onPlottableClick(QCPAbstractPlottable* plottable, int dataIndex,
                                   QMouseEvent* event) {
    // Without an event, the click counts as a left click.
    const Qt::MouseButton button = event ? event->button() : Qt::LeftButton;
    if (auto* g = dynamic_cast<ChartGraph*>(plottable))
        emit seriesClicked(g->series(), dataIndex, button);
    else if (plottable == bar_)
        emit seriesClicked(barSeries(), dataIndex, button);
}

void ChartWidget::onLegendClick(QCPLegend*, QCPAbstractLegendItem* item, QMouseEvent*) {
    if (auto* entry = qobject_cast<QCPPlottableLegendItem*>(item))
        if (auto* g = dynamic_cast<ChartGraph*>(entry->plottable()))
            emit legendClicked(g->series());
}

bool ChartWidget::eventFilter(QObject* watched, QEvent* event) {
    // Only the plot's events are handled here; any other watched object goes to the base class.
    if (watched != plot_)
        return QWidget::eventFilter(watched, event);
    // Only consumed wheel and key events return true; every other event reaches the plot after
    // this.
    switch (event->type()) {
    case QEvent::Wheel:
        return handleWheel(event);
    case QEvent::KeyPress:
        return handleKey(static_cast<QKeyEvent*>(event));
    case QEvent::Resize:
        // A resize changes the pixels per key, so viewChanged is sent.
        emit viewChanged();
        break;
    case QEvent::Leave:
        updatePointer(std::nullopt);
        break;
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            // The double click cancels the pending press, so its release places no cursor.
            pressed_ = false;
            clearCursors();
            undoZoom();
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            pressed_ = true;
            pressPos_ = e->position().toPoint();
        } else if (e->button() == Qt::RightButton || e->button() == Qt::MiddleButton) {
            // Right or middle press records the start point and both ranges, which every later
            // move measures the pan from.
            panButton_ = e->button();
            panning_ = false;
            panStart_ = e->position().toPoint();
            panKeys_ = {plot_->xAxis->range().lower, plot_->xAxis->range().upper};
            panValues_ = {plot_->yAxis->range().lower, plot_->yAxis->range().upper};
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint pos = e->position().toPoint();
        // The pointer line follows only inside the plot area and vanishes outside it.
        if (plot_->axisRect()->rect().contains(pos))
            updatePointer(e->position().x());
        else
            updatePointer(std::nullopt);
        // A pan starts once the drag passes the threshold with the pan button held, and from then
        // on it follows every move.
        if (panButton_ != Qt::NoButton && (e->buttons() & panButton_) &&
            (panning_ || (pos - panStart_).manhattanLength() > kDragThreshold)) {
            panning_ = true;
            QCPAxis* x = plot_->xAxis;
            QCPAxis* y = plot_->yAxis;
            // The point grabbed stays under the pointer: the axes move by the drag's length.
            x->setRange(panKeys_.lower, panKeys_.upper);
            y->setRange(panValues_.lower, panValues_.upper);
            // The ranges are reset to those at the press first, so pixelToCoord measures the whole
            // drag from its start and not step by step.
            const double dk = x->pixelToCoord(panStart_.x()) - x->pixelToCoord(pos.x());
            const double dv = y->pixelToCoord(panStart_.y()) - y->pixelToCoord(pos.y());
            // The time pan is clamped to keyBounds; the value pan is free.
            setView(keepWithin(panBy(panKeys_, dk), keyBounds(), 0.0), panBy(panValues_, dv));
            break;
        }
        if (pressed_ && (pos - pressPos_).manhattanLength() > kDragThreshold) {
            // The rubber band appears only after the threshold, so a click shows none.
            rubberBand_->setGeometry(QRect(pressPos_, e->position().toPoint()).normalized());
            rubberBand_->show();
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Releasing the pan button ends the pan and places no cursor and makes no zoom.
        if (e->button() == panButton_) {
            panButton_ = Qt::NoButton;
            panning_ = false;
            break;
        }
        if (e->button() != Qt::LeftButton || !pressed_)
            break;
        pressed_ = false;
        const QPoint end = e->position().toPoint();
        // A release within the threshold is a click: it places a cursor when it lands inside the
        // plot area.
        if ((end - pressPos_).manhattanLength() <= kDragThreshold) {
            if (plot_->axisRect()->rect().contains(end))
                placeCursor(end.x());
            break;
        }
        rubberBand_->hide();
        // A drag right and down zooms to the rectangle, with the lower pixel giving the lower
        // value; a drag in any other direction undoes the zoom.
        if (end.x() > pressPos_.x() && end.y() > pressPos_.y()) {
            QCPAxis* x = plot_->xAxis;
            QCPAxis* y = plot_->yAxis;
            zoomTo({x->pixelToCoord(pressPos_.x()), x->pixelToCoord(end.x())},
                   {y->pixelToCoord(end.y()), y->pixelToCoord(pressPos_.y())});
        } else {
            undoZoom();
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace zr90
