/*
 * Drives `ChartWidget` through its public API and through synthetic mouse, wheel and key events
 * sent straight to its inner `QCustomPlot`. It checks series state, axis ranges, zoom and pan,
 * clicks on points, legend layout, cursor read-outs, envelopes, and the picture and PDF output.
 * Pixel positions come from the plot's current axis mapping, so tests replot after changing ranges
 * and before computing pixels. Each test gets a fresh 900x500 chart with 81 series, shown, with
 * its layout settled.
 */
#include "gui/ChartWidget.h"
#include "gui/ChartGraph.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <qcustomplot.h>

#include <gtest/gtest.h>

#include <vector>

using namespace zr90;

namespace {

// Point i has value i * scale. With one point per key, the value under a key is easy to compute
// for `pixelOf`.
std::vector<double> ramp(int n, double scale = 1.0) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i * scale);
    return v;
}

// One `seriesClicked` report: the series index, the nearest point index and the mouse button.
struct Click {
    int series;
    int point;
    Qt::MouseButton button;
};

class ChartWidgetTest : public ::testing::Test {
  protected:
    ChartWidget chart;

    // The chart is shown and events are processed so the plot has real geometry before any pixel
    // arithmetic.
    void SetUp() override {
        chart.resize(900, 500);
        chart.setSeriesCount(81);
        chart.show();
        QApplication::processEvents();
    }

    // Held buttons are empty on release, because the button has just come up. A move carries no
    // changing button of its own. The event is sent synchronously to the plot widget.
    void send(QEvent::Type type, QPoint pos, Qt::MouseButton button) {
        QCustomPlot* plot = chart.plotWidget();
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent event(type, QPointF(pos), QPointF(plot->mapToGlobal(pos)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(plot, &event);
    }

    void click(QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
        send(QEvent::MouseButtonPress, pos, button);
        send(QEvent::MouseButtonRelease, pos, button);
    }

    void drag(QPoint from, QPoint to) {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // The drag passes through the midpoint so the plot sees real motion between press and
        // release.
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton);
    }

    void wheel(QPoint pos, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QCustomPlot* plot = chart.plotWidget();
        // A vertical angle delta of 120 per notch; a positive count means notches away from the
        // user, which zooms in.
        QWheelEvent event(QPointF(pos), QPointF(plot->mapToGlobal(pos)), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(plot, &event);
    }

    void move(QPoint pos, Qt::MouseButtons held = Qt::NoButton) {
        QCustomPlot* plot = chart.plotWidget();
        QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(plot->mapToGlobal(pos)),
                          Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(plot, &event);
    }

    // Qt's order for a double click: press, release, double-click event, release.
    void doubleClick(QPoint pos) {
        click(pos);
        send(QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, pos, Qt::LeftButton);
    }

    double keyAtPixel(int x) const { return chart.plotWidget()->xAxis->pixelToCoord(x); }

    void recordClicks() {
        QObject::connect(&chart, &ChartWidget::seriesClicked,
                         [this](int s, int p, Qt::MouseButton b) {
                             clicks_.push_back({s, p, b});
                         });
    }

    std::vector<Click> clicks_;

    // Rounds to whole pixels through the axes' current mapping, so it is only right after the last
    // replot.
    QPoint pixelOf(double key, double value) const {
        QCustomPlot* plot = chart.plotWidget();
        return QPoint(qRound(plot->xAxis->coordToPixel(key)),
                      qRound(plot->yAxis->coordToPixel(value)));
    }
};

TEST_F(ChartWidgetTest, seriesKeepTheirTitlesColoursStatesAndWidths) {
    EXPECT_EQ(chart.seriesCount(), 81);
    chart.setSeriesTitle(4, "k5");
    // Colours are stored as 0x00BBGGRR: 0x008000FF gives red FF, green 00 and blue 80, which is
    // RGB(255, 0, 128).
    chart.setSeriesColour(1, 0x008000FF); // RGB(255, 0, 128)
    chart.setSeriesActive(1, true);
    chart.setSeriesLineWidth(1, 3);
    chart.setMarksVisible(1, true);
    EXPECT_EQ(chart.seriesTitle(4), "k5");
    EXPECT_EQ(chart.seriesColour(1), 0x008000FFu);
    EXPECT_EQ(colourFromBgr(0x008000FF), QColor(255, 0, 128));
    EXPECT_TRUE(chart.isSeriesActive(1));
    EXPECT_FALSE(chart.isSeriesActive(0));
    EXPECT_EQ(chart.seriesLineWidth(1), 3);
    // A series whose width was never set draws at width 1.
    EXPECT_EQ(chart.seriesLineWidth(0), 1);
    EXPECT_TRUE(chart.marksVisible(1));
    EXPECT_EQ(chart.seriesColour(1), 0x008000FFu); // the width kept the colour

    // Changing the series count resets every series, so series 1 is no longer active and titles
    // are cleared. An index past the count reads as an empty title.
    chart.setSeriesCount(64);
    EXPECT_EQ(chart.seriesCount(), 64);
    EXPECT_FALSE(chart.isSeriesActive(1));
    EXPECT_EQ(chart.seriesTitle(4), "");
    EXPECT_EQ(chart.seriesTitle(99), "");
}

TEST_F(ChartWidgetTest, pointsAreReplacedAndReportedByIndexWithTheirExtremes) {
    chart.setSeriesValues(0, std::vector<double>{3, -2, 8});
    EXPECT_EQ(chart.pointCount(0), 3);
    EXPECT_EQ(chart.pointValue(0, 1), -2);
    EXPECT_EQ(chart.seriesMaximum(0), 8);
    EXPECT_EQ(chart.seriesMinimum(0), -2);
    chart.setSeriesValues(0, std::vector<double>{5});
    EXPECT_EQ(chart.pointCount(0), 1);
    // Setting values replaces all earlier points, and reading past the last point gives 0.
    EXPECT_EQ(chart.pointValue(0, 1), 0);
    chart.clearSeries(0);
    // A cleared series reports 0 as both extremes.
    EXPECT_EQ(chart.seriesMaximum(0), 0);
    EXPECT_EQ(chart.seriesMinimum(0), 0);
}

TEST_F(ChartWidgetTest, appendedPointsFollowTheExistingOnes) {
    chart.setSeriesValues(2, std::vector<double>{1, 4});
    // The arguments are series, key and value. The appended points follow the existing two and
    // update the minimum.
    chart.appendSeriesPoint(2, 2.0, -7);
    chart.appendSeriesPoint(2, 3.0, 9);
    // An index past the series count is ignored.
    chart.appendSeriesPoint(99, 0.0, 1); // no such series
    ASSERT_EQ(chart.pointCount(2), 4);
    EXPECT_EQ(chart.pointValue(2, 2), -7);
    EXPECT_EQ(chart.pointValue(2, 3), 9);
    EXPECT_EQ(chart.seriesMinimum(2), -7);
}

TEST_F(ChartWidgetTest, bothVerticalAxesAlwaysShowTheSameRange) {
    chart.setValueRange(-2.2, 8.2);
    EXPECT_EQ(chart.leftAxisRange(), (ChartRange{-2.2, 8.2}));
    EXPECT_EQ(chart.rightAxisRange(), (ChartRange{-2.2, 8.2}));

    // `zoomTo` takes the key range and then the value range; `undoZoom` brings back the value
    // range set earlier.
    chart.zoomTo({10, 20}, {0, 1});
    EXPECT_EQ(chart.rightAxisRange(), (ChartRange{0, 1}));
    chart.undoZoom();
    EXPECT_EQ(chart.leftAxisRange(), (ChartRange{-2.2, 8.2}));
    EXPECT_EQ(chart.rightAxisRange(), (ChartRange{-2.2, 8.2}));

    // Equal bounds are widened by 1 on each side, so 5..5 becomes 4..6 and a flat line stays
    // visible.
    chart.setValueRange(5, 5); // a constant signal stays in view
    EXPECT_EQ(chart.rightAxisRange(), (ChartRange{4, 6}));
}

TEST_F(ChartWidgetTest, bottomAxisShowsThePointLabelsAtWholeIndices) {
    chart.setSeriesActive(0, true);
    chart.setSeriesValues(0, ramp(500));
    // Labels come from a function of the point index, and ticks fall only on whole indices, each
    // label reading "L" and a whole number.
    chart.setPointLabels([](int i) { return QString("L%1").arg(i); });
    chart.replot();
    const QStringList labels = chart.bottomTickLabels();
    ASSERT_GE(labels.size(), 3);
    for (const QString& label : labels) {
        ASSERT_TRUE(label.startsWith('L')) << label.toStdString();
        bool whole = false;
        label.mid(1).toInt(&whole);
        EXPECT_TRUE(whole) << label.toStdString();
    }
    // 500 points span keys 0 to 499.
    EXPECT_EQ(chart.bottomAxisRange(), (ChartRange{0, 499}));

    // A fixed list labels exactly the three points of a three-point series.
    chart.setPointLabels(QStringList{"a", "b", "c"});
    chart.setSeriesValues(0, ramp(3));
    chart.replot();
    EXPECT_EQ(chart.bottomTickLabels(), (QStringList{"a", "b", "c"}));
}

TEST_F(ChartWidgetTest, visibleRangeIsAllPointsUnzoomedAndTheIndicesInsideTheZoom) {
    chart.setSeriesActive(0, true);
    chart.setSeriesValues(0, ramp(300));
    chart.setSeriesValues(1, ramp(150));
    EXPECT_EQ(chart.visibleRange(0), (ChartIndexRange{0, 299}));
    // Series 2 has no points, so its range is empty.
    EXPECT_EQ(chart.visibleRange(2), (ChartIndexRange{}));

    chart.zoomTo({100, 199}, {0, 300});
    EXPECT_EQ(chart.visibleRange(0), (ChartIndexRange{100, 199}));
    // Series 1 is cut to its own 150 points: 100..149.
    EXPECT_EQ(chart.visibleRange(1), (ChartIndexRange{100, 149}));
    // Only whole indices inside 99.5..200.5 count, which gives 100..200.
    chart.zoomTo({99.5, 200.5}, {0, 300});
    EXPECT_EQ(chart.visibleRange(0), (ChartIndexRange{100, 200}));
    chart.setSeriesValues(0, ramp(50)); // new data keeps the zoom
    // New data keeps the zoom, and 50 points have none inside 99.5..200.5.
    EXPECT_EQ(chart.visibleRange(0).count(), 0);
    chart.undoZoom();
    EXPECT_EQ(chart.visibleRange(0), (ChartIndexRange{0, 49}));
}

TEST_F(ChartWidgetTest, draggingDownRightZoomsAndDraggingBackUndoesIt) {
    chart.setSeriesActive(0, true);
    chart.setSeriesValues(0, ramp(1000));
    chart.setValueRange(0, 1000);
    chart.replot();
    std::vector<bool> zoomed;
    QObject::connect(&chart, &ChartWidget::zoomChanged, [&](bool z) { zoomed.push_back(z); });

    // Dragging down and right from (200, 800) to (400, 100) zooms to that rectangle: keys 200..400
    // and values 100..800, with a few units of slack for pixel rounding.
    drag(pixelOf(200, 800), pixelOf(400, 100));
    ASSERT_TRUE(chart.isZoomed());
    const ChartIndexRange visible = chart.visibleRange(0);
    EXPECT_NEAR(visible.first, 200, 3);
    EXPECT_NEAR(visible.last, 400, 3);
    EXPECT_NEAR(chart.leftAxisRange().lower, 100, 5);
    EXPECT_NEAR(chart.rightAxisRange().upper, 800, 5);

    chart.replot();
    // A drag up and to the left, whatever its size, returns to the whole view.
    drag(pixelOf(350, 500), pixelOf(250, 600));
    EXPECT_FALSE(chart.isZoomed());
    EXPECT_EQ(chart.visibleRange(0), (ChartIndexRange{0, 999}));
    EXPECT_EQ(chart.leftAxisRange(), (ChartRange{0, 1000}));
    // `zoomChanged` fired once on entering the zoom and once on leaving it.
    EXPECT_EQ(zoomed, (std::vector<bool>{true, false}));
}

TEST_F(ChartWidgetTest, aClickOnASeriesReportsItAndTheNearestPoint) {
    chart.setSeriesActive(3, true);
    chart.setSeriesValues(3, ramp(100, 2.0));
    chart.setSeriesActive(7, true);
    chart.setSeriesValues(7, std::vector<double>(100, 150.0));
    chart.setValueRange(0, 200);
    chart.replot();
    recordClicks();

    // Series 3 has value 2 * key, so key 40 with value 80 lies on it at point 40.
    click(pixelOf(40, 80));
    // Series 7 is constant at 150, so a right click there reports point 61 with the right button.
    click(pixelOf(61, 150), Qt::RightButton);
    // At key 20 series 3 is at 40 and series 7 at 150, so value 100 touches neither.
    click(pixelOf(20, 100)); // nothing there
    ASSERT_EQ(clicks_.size(), 2u);
    EXPECT_EQ(clicks_[0].series, 3);
    EXPECT_EQ(clicks_[0].point, 40);
    EXPECT_EQ(clicks_[0].button, Qt::LeftButton);
    EXPECT_EQ(clicks_[1].series, 7);
    EXPECT_EQ(clicks_[1].point, 61);
    EXPECT_EQ(clicks_[1].button, Qt::RightButton);
}

TEST_F(ChartWidgetTest, inactiveSeriesAreNeitherDrawnNorClickable) {
    // Series 2 gets data but is never made active.
    chart.setSeriesValues(2, ramp(100, 2.0));
    chart.setValueRange(0, 200);
    chart.replot();
    recordClicks();
    click(pixelOf(40, 80));
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(ChartWidgetTest, barSeriesIsReportedAfterTheLineSeries) {
    chart.setBarActive(true);
    chart.setBarPoints(std::vector<double>{1, 2, 3}, std::vector<double>{10, 40, 20});
    chart.setValueRange(0, 50);
    chart.replot();
    EXPECT_EQ(chart.barPointCount(), 3);
    EXPECT_EQ(chart.barMaximum(), 40);
    // The bar keys run from 1 to 3, and the axis adds 0.6 on each side: 0.4..3.6.
    EXPECT_EQ(chart.bottomAxisRange(), (ChartRange{1 - 0.6, 3 + 0.6}));
    recordClicks();
    // Value 20 lies inside the 40-high bar at key 2, which is point 1. The bar series index comes
    // after all line series.
    click(pixelOf(2, 20));
    ASSERT_EQ(clicks_.size(), 1u);
    EXPECT_EQ(clicks_[0].series, chart.barSeries());
    EXPECT_EQ(clicks_[0].point, 1);
}

TEST_F(ChartWidgetTest, legendAtTheLeftListsTheActiveSeriesInOrder) {
    // The series are activated in the order 5, 0, 2, but the legend lists them by index: k1, k3,
    // k6.
    for (int s : {5, 0, 2}) {
        chart.setSeriesTitle(s, QString("k%1").arg(s + 1));
        chart.setSeriesActive(s, true);
        chart.setSeriesValues(s, ramp(10));
    }
    chart.replot();
    const int plotLeftWithout = chart.plotWidget()->axisRect()->left();
    chart.setLegendVisible(true);
    chart.replot();
    QCPLegend* legend = chart.plotWidget()->legend;
    ASSERT_EQ(legend->itemCount(), 3);
    QStringList names;
    for (int i = 0; i < legend->itemCount(); ++i)
        names << static_cast<QCPPlottableLegendItem*>(legend->item(i))->plottable()->name();
    EXPECT_EQ(names, (QStringList{"k1", "k3", "k6"}));
    // The legend sits left of the plot area and pushes the plot area to the right.
    EXPECT_LT(legend->outerRect().right(), chart.plotWidget()->axisRect()->left());
    EXPECT_GT(chart.plotWidget()->axisRect()->left(), plotLeftWithout);

    std::vector<int> legendClicks;
    QObject::connect(&chart, &ChartWidget::legendClicked,
                     [&](int s) { legendClicks.push_back(s); });
    // The second legend item is series 2 (k3).
    click(legend->item(1)->rect().center());
    EXPECT_EQ(legendClicks, std::vector<int>{2});

    chart.setLegendVisible(false);
    chart.replot();
    // Hiding the legend gives back its room.
    EXPECT_EQ(chart.plotWidget()->axisRect()->left(), plotLeftWithout);
}

TEST_F(ChartWidgetTest, titleRowAndAxisTitlesTakeTheirPlace) {
    chart.replot();
    const int top = chart.plotWidget()->axisRect()->top();
    chart.setTitle("Chart");
    chart.setTitleVisible(true);
    chart.setLeftAxisTitle("U [V]");
    chart.setRightAxisTitle("I [A]");
    chart.replot();
    // The visible title row pushes the plot area down; hiding it restores the earlier top.
    EXPECT_GT(chart.plotWidget()->axisRect()->top(), top);
    EXPECT_EQ(chart.plotWidget()->yAxis->label(), "U [V]");
    EXPECT_EQ(chart.plotWidget()->yAxis2->label(), "I [A]");
    chart.setTitleVisible(false);
    chart.replot();
    EXPECT_EQ(chart.plotWidget()->axisRect()->top(), top);
}

TEST_F(ChartWidgetTest, depthViewAndMarksChangeThePicture) {
    chart.setSeriesActive(0, true);
    chart.setSeriesColour(0, 0x00FF0000);
    chart.setSeriesValues(0, std::vector<double>{1, 5, 2, 8, 3});
    chart.setValueRange(0, 10);
    // `picture()` renders the chart as it stands. The depth view must change it, and turning the
    // depth view off must give the identical image back.
    const QImage flat = chart.picture().toImage();
    chart.set3D(true);
    const QImage deep = chart.picture().toImage();
    EXPECT_NE(flat, deep);
    chart.set3D(false);
    EXPECT_EQ(chart.picture().toImage(), flat);
    chart.setMarksVisible(0, true);
    // Value marks on the series also change the image.
    EXPECT_NE(chart.picture().toImage(), flat);
}

TEST(ChartMarks, valuesWithAtMostThreeDecimals) {
    // Values are rounded to three decimals with trailing zeros dropped: 3.0 prints as "3" and
    // -0.12345 as "-0.123".
    EXPECT_EQ(ChartGraph::markText(2.5), "2.5");
    EXPECT_EQ(ChartGraph::markText(3.0), "3");
    EXPECT_EQ(ChartGraph::markText(-0.12345), "-0.123");
    EXPECT_EQ(ChartGraph::markText(120), "120");
}

TEST_F(ChartWidgetTest, copiedPictureIsTheChartAsShown) {
    chart.setSeriesActive(0, true);
    chart.setSeriesValues(0, ramp(10));
    chart.copyToClipboard();
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // The clipboard image has the size of the plot widget.
    EXPECT_EQ(copied.size(), chart.plotWidget()->size());
}

TEST_F(ChartWidgetTest, printsToAPdfFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    chart.setSeriesActive(0, true);
    chart.setSeriesValues(0, ramp(1000));
    const QString path = dir.filePath("chart.pdf");
    ASSERT_TRUE(chart.renderToPdf(path));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The file must start with the PDF signature and hold more than a thousand bytes.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_GT(pdf.size(), 1000);
}

TEST_F(ChartWidgetTest, borderColourFollowsTheMode) {
    // The border starts white until set.
    EXPECT_EQ(chart.borderColour(), QColor(Qt::white));
    chart.setBorderColour(Qt::cyan);
    EXPECT_EQ(chart.borderColour(), QColor(Qt::cyan));
}

} // namespace

namespace {

// Series k1 of 1000 points with value equal to key, and values shown 0..1000, so any key and value
// pair maps to a known pixel.
class ChartInteractionTest : public ChartWidgetTest {
  protected:
    void SetUp() override {
        ChartWidgetTest::SetUp();
        chart.setSeriesTitle(0, "k1");
        chart.setSeriesActive(0, true);
        chart.setSeriesValues(0, ramp(1000));
        chart.setValueRange(0, 1000);
        chart.replot();
    }
};

TEST_F(ChartInteractionTest, wheelZoomsTheTimeAxisAroundThePointer) {
    const QPoint at = pixelOf(300, 500);
    const double under = keyAtPixel(at.x());
    // One notch at key 300 scales the 999-wide key span by 0.8 to 799.2, and the key under the
    // pointer stays put.
    wheel(at, 1);
    EXPECT_TRUE(chart.isZoomed());
    ChartRange keys = chart.bottomAxisRange();
    EXPECT_NEAR(keys.width(), 999 * 0.8, 1e-6);
    EXPECT_NEAR(keyAtPixel(at.x()), under, 1e-6); // the point under the pointer stays there
    EXPECT_EQ(chart.leftAxisRange(), (ChartRange{0, 1000})); // values untouched

    // Further in ends at a few points: single samples, never an empty axis.
    for (int i = 0; i < 60; ++i)
        wheel(at, 1);
    keys = chart.bottomAxisRange();
    // 0.8^61 of 999 is far below 4, so zooming stops at the minimum width of 4 keys.
    EXPECT_NEAR(keys.width(), 4.0, 1e-9);
    EXPECT_NEAR(keyAtPixel(at.x()), under, 1e-6);

    // Out again ends at every point, not beyond.
    for (int i = 0; i < 60; ++i)
        wheel(at, -1);
    // Zooming out stops at the full data, 0..999.
    EXPECT_EQ(chart.bottomAxisRange(), (ChartRange{0, 999}));
    EXPECT_EQ(chart.visibleRange(0), (ChartIndexRange{0, 999}));
}

TEST_F(ChartInteractionTest, shiftWheelZoomsTheValueAxisAroundThePointer) {
    const QPoint at = pixelOf(500, 250);
    const double under = chart.plotWidget()->yAxis->pixelToCoord(at.y());
    // Shift moves the zoom to the value axis: two notches give 1000 * 0.64 = 640, while the time
    // axis stays whole.
    wheel(at, 2, Qt::ShiftModifier);
    EXPECT_NEAR(chart.leftAxisRange().upper - chart.leftAxisRange().lower, 1000 * 0.64, 1e-6);
    EXPECT_NEAR(chart.plotWidget()->yAxis->pixelToCoord(at.y()), under, 1e-6);
    EXPECT_EQ(chart.rightAxisRange(), chart.leftAxisRange());
    EXPECT_EQ(chart.bottomAxisRange(), (ChartRange{0, 999})); // time untouched
}

TEST_F(ChartInteractionTest, rightDragMovesTheViewWithinTheData) {
    // From the view 200..300, dragging 20 keys to the left and 100 values down moves the view to
    // 220..320 and the values up by about 100.
    chart.zoomTo({200, 300}, {0, 1000});
    chart.replot();
    const QPoint from = pixelOf(250, 500);
    const QPoint to = pixelOf(230, 400);
    send(QEvent::MouseButtonPress, from, Qt::RightButton);
    move((from + to) / 2, Qt::RightButton);
    move(to, Qt::RightButton);
    send(QEvent::MouseButtonRelease, to, Qt::RightButton);
    const ChartRange keys = chart.bottomAxisRange();
    EXPECT_NEAR(keys.lower, 220, 0.5);
    EXPECT_NEAR(keys.upper, 320, 0.5);
    EXPECT_NEAR(chart.leftAxisRange().lower, 100, 3.0);

    // Dragged far past the end, the view stops at the last point.
    chart.replot();
    // The middle button pans too. Dragged far past the end, the view stops with its upper edge at
    // 999 and keeps its width of 100.
    send(QEvent::MouseButtonPress, pixelOf(300, 500), Qt::MiddleButton);
    move(pixelOf(-2000, 500), Qt::MiddleButton);
    send(QEvent::MouseButtonRelease, pixelOf(-2000, 500), Qt::MiddleButton);
    EXPECT_NEAR(chart.bottomAxisRange().upper, 999, 1e-6);
    EXPECT_NEAR(chart.bottomAxisRange().width(), 100, 1e-6);
}

TEST_F(ChartInteractionTest, rightClickWithoutDragStillReportsTheSeries) {
    recordClicks();
    // A right click with no motion is a click on the ramp, not a pan, so it is reported and leaves
    // the zoom unchanged.
    click(pixelOf(400, 400), Qt::RightButton);
    ASSERT_EQ(clicks_.size(), 1u);
    EXPECT_EQ(clicks_[0].button, Qt::RightButton);
    EXPECT_FALSE(chart.isZoomed());
}

TEST_F(ChartInteractionTest, wheelOutReachesTheKeyExtentBeyondThePoints) {
    // The key extent lets zooming out reach beyond the points: 1.25^30 is far more than needed, so
    // the view stops at -5000..20000 while the visible points stay 0..999.
    chart.setKeyExtent(ChartRange{-5000, 20000});
    for (int i = 0; i < 30; ++i)
        wheel(pixelOf(500, 500), -1);
    EXPECT_EQ(chart.bottomAxisRange(), (ChartRange{-5000, 20000}));
    EXPECT_EQ(chart.visibleRange(0), (ChartIndexRange{0, 999}));
}

TEST_F(ChartInteractionTest, doubleClickReturnsToTheWholeViewAndRemovesTheCursors) {
    wheel(pixelOf(500, 500), 3);
    wheel(pixelOf(500, 500), 1, Qt::ShiftModifier);
    chart.replot();
    // A double click resets both axes and clears both cursors.
    doubleClick(pixelOf(500, 500));
    EXPECT_FALSE(chart.isZoomed());
    EXPECT_EQ(chart.bottomAxisRange(), (ChartRange{0, 999}));
    EXPECT_EQ(chart.leftAxisRange(), (ChartRange{0, 1000}));
    EXPECT_FALSE(chart.cursorKey(0));
    EXPECT_FALSE(chart.cursorKey(1));
}

TEST_F(ChartInteractionTest, pointerAndTwoCursorsReadTheSeries) {
    chart.setPointLabels([](int i) { return QString("t%1").arg(i); });
    // Points are 0.01 s apart, so cursors at 50 and 75 are 0.25 s apart, which gives 1/Δt = 4 Hz.
    chart.setPointTimes([](int i) { return std::optional<double>(i * 0.01); }); // 100 Hz
    chart.setSeriesDescription(0, "Siła [kN]");
    chart.setSeriesTitle(1, "k2");
    chart.setSeriesActive(1, true);
    // k2 has 100 points, so at key 250 it has no value and reads "---".
    chart.setSeriesValues(1, std::vector<double>(100, 7.0)); // ends at point 99
    chart.zoomTo({0, 400}, {0, 1000}); // two pixels a point: clicks land on whole points
    chart.replot();

    move(pixelOf(250, 100));
    // The read-out gives the point's label, then each active series with its title, description
    // and value to one decimal.
    EXPECT_EQ(chart.readoutText(), "t250\nk1 Siła [kN]: 250.0\nk2: ---");

    click(pixelOf(50, 100));
    click(pixelOf(75, 100));
    EXPECT_EQ(chart.cursorKey(0), 50.0);
    EXPECT_EQ(chart.cursorKey(1), 75.0);
    // With cursors A and B set, the read-out adds the difference in time, its inverse, and each
    // series' change: k1 goes 50 to 75 for 25.0, and the constant k2 gives 0.0.
    EXPECT_TRUE(chart.readoutText().endsWith(
        "A: t50   B: t75\n\u0394t = 0.250000 s\n1/\u0394t = 4.000 Hz\n"
        "\u0394 k1 Siła [kN]: 25.0\n\u0394 k2: 0.0"))
        << chart.readoutText().toStdString();

    // A third click starts a new pair.
    click(pixelOf(300, 100));
    // A third click starts a new pair, so only cursor A is set.
    EXPECT_EQ(chart.cursorKey(0), 300.0);
    EXPECT_FALSE(chart.cursorKey(1));

    // Leaving the plot hides the pointer's part; the cursor stays.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart.plotWidget(), &leave);
    // After the pointer leaves, only the cursor line remains.
    EXPECT_EQ(chart.readoutText(), "A: t300");
}

TEST_F(ChartInteractionTest, keysZoomMoveAndReturnLikeTheMouse) {
    auto key = [this](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(chart.plotWidget(), &e);
    };
    key(Qt::Key_Plus);
    // Plus zooms the keys by 0.8 about the middle: the width becomes 799.2 around centre 499.5, so
    // lower = 499.5 - 399.6 = 99.9.
    EXPECT_NEAR(chart.bottomAxisRange().width(), 999 * 0.8, 1e-6);
    EXPECT_NEAR(chart.bottomAxisRange().lower, 99.9, 1e-6); // around the middle
    key(Qt::Key_Right);
    // The arrow moves the view by a tenth of its width, 79.92.
    EXPECT_NEAR(chart.bottomAxisRange().lower, 99.9 + 79.92, 1e-6);
    for (int i = 0; i < 20; ++i)
        key(Qt::Key_Right);
    // The moves stop once the view reaches the last point.
    EXPECT_NEAR(chart.bottomAxisRange().upper, 999, 1e-9); // stops at the last point
    key(Qt::Key_Minus, Qt::ShiftModifier);
    // Shift with Minus zooms the values out by 1.25, giving 1250.
    EXPECT_NEAR(chart.leftAxisRange().upper - chart.leftAxisRange().lower, 1250, 1e-6);
    key(Qt::Key_Escape);
    EXPECT_FALSE(chart.isZoomed());
    EXPECT_EQ(chart.bottomAxisRange(), (ChartRange{0, 999}));
    EXPECT_EQ(chart.leftAxisRange(), (ChartRange{0, 1000}));
}

TEST_F(ChartInteractionTest, envelopeIsDrawnBesideTheSeriesWithoutBeingPartOfIt) {
    // The envelope is held apart from the series: it adds no points, and its -5 does not lower the
    // series minimum of 0.
    chart.setSeriesEnvelope(0, std::vector<double>{2000, 2000, 2001, 2001},
                            std::vector<double>{-5, 900, 10, 20});
    EXPECT_EQ(chart.envelopePointCount(0), 4);
    EXPECT_EQ(chart.pointCount(0), 1000);
    EXPECT_EQ(chart.seriesMinimum(0), 0);
    chart.clearEnvelopes();
    EXPECT_EQ(chart.envelopePointCount(0), 0);
    // The extent reaches 3000 so the envelope at keys 2000 to 2100 can be brought into view.
    chart.setKeyExtent(ChartRange{0, 3000});
    chart.zoomTo({0, 3000}, {-10, 1000});
    const QImage without = chart.picture().toImage();
    chart.setSeriesEnvelope(0, std::vector<double>{2000, 2000, 2100},
                            std::vector<double>{-5, 900, 7});
    EXPECT_NE(chart.picture().toImage(), without);
    // The read-out beyond the points: the stroke's extremes, or the single record.
    chart.replot();
    move(pixelOf(2000, 500));
    // At a key with two envelope values, the read-out shows their extremes, -5.0 .. 900.0.
    EXPECT_TRUE(chart.readoutText().contains("k1: -5.0 .. 900.0")) << chart.readoutText().toStdString();
    chart.zoomTo({2090, 2110}, {-10, 1000});
    chart.replot();
    move(pixelOf(2100, 500));
    // At key 2100 there is a single value, 7.0.
    EXPECT_TRUE(chart.readoutText().contains("k1: 7.0")) << chart.readoutText().toStdString();
}

TEST_F(ChartWidgetTest, legendListsOnlyNamedSeriesAndAnEmptyOneTakesNoRoom) {
    chart.setSeriesActive(0, true);
    chart.setSeriesValues(0, ramp(10));
    chart.setSeriesTitle(0, "");
    chart.setSeriesActive(1, true);
    chart.setSeriesValues(1, ramp(10));
    // Empty titles and titles of only spaces are left out of the legend.
    chart.setSeriesTitle(1, "  ");
    chart.replot();
    const int widthWithout = chart.plotWidget()->axisRect()->width();
    chart.setLegendVisible(true);
    chart.replot();
    EXPECT_EQ(chart.plotWidget()->legend->itemCount(), 0);
    // A legend with no items takes no width.
    EXPECT_EQ(chart.plotWidget()->axisRect()->width(), widthWithout);

    // Series 2 has a title but no values, and it is still listed.
    chart.setSeriesTitle(2, "Siła");
    chart.setSeriesActive(2, true);
    chart.replot();
    ASSERT_EQ(chart.plotWidget()->legend->itemCount(), 1);
    // One item narrows the plot area, but by less than half.
    EXPECT_GT(chart.plotWidget()->axisRect()->width(), widthWithout / 2);
    EXPECT_LT(chart.plotWidget()->axisRect()->width(), widthWithout);
}

} // namespace
