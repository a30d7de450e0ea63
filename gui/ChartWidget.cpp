#include "gui/ChartWidget.h"

#include "gui/ChartGraph.h"
#include "gui/IndexLabelTicker.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QRubberBand>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <cmath>

namespace zr90 {

namespace {

constexpr int kDragThreshold = 4;
constexpr double kDepthShare = 0.03; // 3D depth: 3 % of the plot area
constexpr double kBarWidth = 0.6;

QPen seriesPen(const QColor& colour, int width) {
    QPen pen(colour);
    pen.setWidth(std::max(width, 1));
    return pen;
}

} // namespace

QColor colourFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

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
    setAutoFillBackground(true);
    setBorderColour(Qt::white);

    plot_->setCursor(Qt::CrossCursor);
    plot_->setAutoAddPlottableToLegend(false);
    // Thin lines without antialiasing keep a redraw of four 20000-point series at a few
    // milliseconds.
    plot_->setNotAntialiasedElements(QCP::aePlottables);

    ticker_ = QSharedPointer<IndexLabelTicker>::create();
    ticker_->setTickCount(6);
    plot_->xAxis->setTicker(ticker_);
    plot_->yAxis2->setVisible(true);
    plot_->yAxis2->setTickLabels(true);
    connect(plot_->yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), plot_->yAxis2,
            qOverload<const QCPRange&>(&QCPAxis::setRange));
    plot_->yAxis->setRange(valueRange_.lower, valueRange_.upper);

    // The axis rect sits in a grid of its own, with the legend column to its left when shown,
    // and the title row above it.
    QCPAxisRect* rect = plot_->axisRect();
    rect->insetLayout()->take(plot_->legend);
    plot_->plotLayout()->take(rect);
    plot_->plotLayout()->simplify();
    body_ = new QCPLayoutGrid;
    plot_->plotLayout()->addElement(0, 0, body_);
    body_->addElement(0, 0, rect);
    title_ = new QCPTextElement(plot_, QString(), QFont(font().family(), 11, QFont::Bold));
    plot_->legend->setVisible(false);
    title_->setVisible(false);
    placeLayoutElements();

    bar_ = new QCPBars(plot_->xAxis, plot_->yAxis);
    bar_->setWidth(kBarWidth);
    bar_->setVisible(false);

    connect(plot_, &QCustomPlot::beforeReplot, this, &ChartWidget::prepareReplot);
    connect(plot_, &QCustomPlot::plottableClick, this, &ChartWidget::onPlottableClick);
    connect(plot_, &QCustomPlot::legendClick, this, &ChartWidget::onLegendClick);

    rubberBand_ = new QRubberBand(QRubberBand::Rectangle, plot_);
    plot_->installEventFilter(this);
}

ChartWidget::~ChartWidget() {
    // Elements taken out of the layout are not deleted with the plot.
    if (!legendVisible_)
        delete plot_->legend;
    if (!titleVisible_)
        delete title_;
}

ChartGraph* ChartWidget::graph(int series) const {
    if (series < 0 || series >= static_cast<int>(graphs_.size()))
        return nullptr;
    return graphs_[static_cast<std::size_t>(series)];
}

void ChartWidget::scheduleReplot() {
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartWidget::replot() {
    plot_->replot(QCustomPlot::rpImmediateRefresh);
}

void ChartWidget::prepareReplot() {
    if (legendDirty_)
        updateLegend();
    if (!zoomed_)
        updateKeyRange();
    applyDepth();
}

void ChartWidget::setSeriesCount(int count) {
    for (ChartGraph* g : graphs_)
        plot_->removePlottable(g);
    graphs_.clear();
    for (int s = 0; s < count; ++s) {
        auto* g = new ChartGraph(plot_->xAxis, plot_->yAxis, s);
        g->setPen(seriesPen(Qt::black, 1));
        g->setVisible(false);
        g->setAdaptiveSampling(true);
        graphs_.push_back(g);
    }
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
        g->setPen(seriesPen(colourFromBgr(bgr), g->pen().width()));
        scheduleReplot();
    }
}

std::uint32_t ChartWidget::seriesColour(int series) const {
    const ChartGraph* g = graph(series);
    return g ? bgrFromColour(g->pen().color()) : 0;
}

void ChartWidget::setSeriesActive(int series, bool active) {
    if (ChartGraph* g = graph(series)) {
        if (g->visible() != active) {
            g->setVisible(active);
            legendDirty_ = true;
        }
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
    const std::size_t n = std::min(keys.size(), values.size());
    QVector<QCPGraphData> points(static_cast<qsizetype>(n));
    bool sorted = true;
    for (std::size_t i = 0; i < n; ++i) {
        points[static_cast<qsizetype>(i)] = QCPGraphData(keys[i], values[i]);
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
    labelList_.clear();
    ticker_->setLabels(std::move(labels));
    scheduleReplot();
}

void ChartWidget::setPointLabels(const QStringList& labels) {
    labelList_ = labels;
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
    if (!std::isfinite(lower) || !std::isfinite(upper))
        return;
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
    if (title_->layout() == main)
        main->take(title_);
    if (legend->layout() == body_)
        body_->take(legend);
    main->simplify();
    body_->simplify();
    if (titleVisible_) {
        main->insertRow(0);
        main->addElement(0, 0, title_);
        main->setRowStretchFactor(0, 0.001);
    }
    title_->setVisible(titleVisible_);
    if (legendVisible_) {
        body_->insertColumn(0);
        body_->addElement(0, 0, legend);
        body_->setColumnStretchFactor(0, 0.001);
        body_->setColumnStretchFactor(1, 1);
    }
    legend->setVisible(legendVisible_);
}

void ChartWidget::updateLegend() {
    QCPLegend* legend = plot_->legend;
    legend->clearItems();
    for (ChartGraph* g : graphs_)
        if (g->visible())
            g->addToLegend(legend);
    legendDirty_ = false;
}

void ChartWidget::updateKeyRange() {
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
    if (!any)
        keys = QCPRange(0.0, 1.0);
    if (keys.upper - keys.lower < 1e-9) {
        keys.lower -= 0.5;
        keys.upper += 0.5;
    }
    plot_->xAxis->setRange(keys);
}

void ChartWidget::set3D(bool on) {
    view3D_ = on;
    scheduleReplot();
}

void ChartWidget::applyDepth() {
    QPoint depth;
    if (view3D_) {
        const QRect area = plot_->axisRect()->rect();
        const int d = std::max(
            3, static_cast<int>(std::lround(kDepthShare * std::min(area.width(), area.height()))));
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
    if (keys.upper <= keys.lower || values.upper <= values.lower)
        return;
    zoomed_ = true;
    plot_->xAxis->setRange(keys.lower, keys.upper);
    plot_->yAxis->setRange(values.lower, values.upper);
    emit zoomChanged(true);
    scheduleReplot();
}

void ChartWidget::undoZoom() {
    const bool was = zoomed_;
    zoomed_ = false;
    updateKeyRange();
    plot_->yAxis->setRange(valueRange_.lower, valueRange_.upper);
    if (was)
        emit zoomChanged(false);
    scheduleReplot();
}

ChartIndexRange ChartWidget::visibleRange(int series) const {
    const ChartGraph* g = graph(series);
    if (!g || g->data()->isEmpty())
        return {};
    const int n = g->dataCount();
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
    const QRectF target(0, page.height() * 0.04, page.width(), page.height() * 0.94);
    const int width = plot_->width() >= 100 ? plot_->width() : 1000;
    const int height = plot_->height() >= 100 ? plot_->height() : 600;
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    painter.translate(target.topLeft());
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
    if (watched != plot_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            pressed_ = true;
            pressPos_ = e->position().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (pressed_ && (e->position().toPoint() - pressPos_).manhattanLength() > kDragThreshold) {
            rubberBand_->setGeometry(QRect(pressPos_, e->position().toPoint()).normalized());
            rubberBand_->show();
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || !pressed_)
            break;
        pressed_ = false;
        const QPoint end = e->position().toPoint();
        if ((end - pressPos_).manhattanLength() <= kDragThreshold)
            break;
        rubberBand_->hide();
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
