/*
 * Tests the presenter's chart helpers: automatic axis limits with margins, typed fixed limits,
 * line-width and coefficient edits, the series-option modes whose marks live in a MonitoringLoop,
 * export of the visible points as text and the directories the file dialogs start in. chartWith
 * builds a ViewerChart from plain columns, one series per column, and Zoomed narrows the visible
 * point range so the text export can be checked on part of a series. The series-option tests pass
 * the same loop to each call, so each mark set by one click stays for the next.
 */
#include "presenter/ChartEditValues.h"
#include "presenter/ChartScaling.h"
#include "presenter/ChartText.h"
#include "presenter/SeriesOptions.h"
#include "presenter/ViewerChart.h"
#include "presenter/ViewerFiles.h"

#include "PresenterTestData.h"
#include "support/ScratchDir.h"

#include <cmath>

using namespace zr90;
using namespace zr90::test;

namespace {

// A chart built point by point, with a visible range per series.
ViewerChart chartWith(const std::vector<std::vector<double>>& columns) {
    ViewerChart c;
    // One label per row of the longest column, counting seconds from 1.
    std::size_t lines = 0;
    for (const auto& col : columns)
        lines = std::max(lines, col.size());
    for (std::size_t i = 0; i < lines; ++i)
        c.labels.push_back(" 00:00:0" + std::to_string(i + 1) + ".000");
    for (std::size_t s = 0; s < columns.size(); ++s) {
        ViewerSeries& series = c.series[s];
        // A series given no points starts hidden, as a channel without data would.
        series.active = !columns[s].empty();
        for (std::size_t i = 0; i < columns[s].size(); ++i) {
            series.y.push_back(columns[s][i]);
            // Each point's line entry is its own index.
            series.line.push_back(static_cast<std::int32_t>(i));
        }
    }
    c.columns = static_cast<int>(columns.size());
    return c;
}

class Zoomed : public ViewerChart {
  public:
    int first = 0;
    int last = -1;
    // first and last stand in for a zoomed view; last clamps to the series' final point, and its
    // default of -1 leaves nothing visible until set.
    int firstVisible(int) const override { return first; }
    int lastVisible(int s) const override { return std::min(last, pointCount(s) - 1); }
};

TEST(ChartScaling, rangeOfTheShownSeriesWithTwoPercentMargins) {
    auto o = freshOptions();
    ViewerChart c = chartWith({{0, 50}, {100, 20}, {-1000}});
    c.series[2].active = false; // a hidden series does not count
    // Series 0 and 1 span 0 to 100; 2 percent of that span is 2, so the limits are -2 and 102.
    std::optional<AxisLimits> l = scaledLimits(c, *o, false, false);
    ASSERT_TRUE(l);
    EXPECT_DOUBLE_EQ(l->minimum, -2.0);
    EXPECT_DOUBLE_EQ(l->maximum, 102.0);

    // While monitoring runs the active channels count, shown or not.
    o->channelActive[2] = 1;
    // Only channelActive[2] is set, so only the hidden third series counts: its single point -1000
    // gives -1001 to -999.
    l = scaledLimits(c, *o, true, false);
    ASSERT_TRUE(l);
    EXPECT_EQ(*l, (AxisLimits{-1001.0, -999.0})) << "one point: the value ± 1";
}

TEST(ChartScaling, withoutPointsTheAxesStayAndAFlatLineGetsRoom) {
    auto o = freshOptions();
    // No series, empty series, or only hidden series give no limits, so the axes keep what they
    // had.
    EXPECT_FALSE(scaledLimits(chartWith({}), *o, false, false));
    EXPECT_FALSE(scaledLimits(chartWith({{}, {}}), *o, true, false));
    ViewerChart hidden = chartWith({{5, 6}});
    hidden.series[0].active = false;
    EXPECT_FALSE(scaledLimits(hidden, *o, false, false));

    // A flat line of 7 gets the same ±1 room as a single point.
    std::optional<AxisLimits> flat = scaledLimits(chartWith({{7, 7, 7}}), *o, false, false);
    ASSERT_TRUE(flat);
    EXPECT_EQ(*flat, (AxisLimits{6.0, 8.0}));

    // NaN and infinity are skipped: the finite points 1 and 3 span 2, and 2 percent of that is
    // 0.04.
    ViewerChart odd = chartWith({{NAN, 1, INFINITY, 3}});
    std::optional<AxisLimits> finite = scaledLimits(odd, *o, false, false);
    ASSERT_TRUE(finite);
    EXPECT_DOUBLE_EQ(finite->minimum, 0.96);
    EXPECT_DOUBLE_EQ(finite->maximum, 3.04);
}

TEST(ChartScaling, barViewCountsTheBars) {
    auto o = freshOptions();
    ViewerChart c = chartWith({{1, 2}, {3, 400}});
    // In bar view the first points of each series are the bars, here 1 and 3, giving 0.96 to 3.04.
    c.showBarView();
    std::optional<AxisLimits> l = scaledLimits(c, *o, false, true);
    ASSERT_TRUE(l);
    EXPECT_DOUBLE_EQ(l->minimum, 0.96) << "bars 1 and 3 of the first line";
    EXPECT_DOUBLE_EQ(l->maximum, 3.04);
}

TEST(FixedChartLimits, numbersAreTakenAndAnythingElseRefused) {
    struct Case {
        const char* lower;
        const char* upper;
        std::optional<AxisLimits> limits;
        const char* refusal;
    } cases[] = {
        {"-100", "100", AxisLimits{-100, 100}, nullptr},
        {" -0.5", "2e3", AxisLimits{-0.5, 2000}, nullptr},
        {"-100", "1,5", std::nullopt, "'1,5' is not a valid floating point value"},
        {"abc", "x", std::nullopt, "'x' is not a valid floating point value"},
        {"", "10", std::nullopt, "'' is not a valid floating point value"},
        {"10", "10", std::nullopt, kLimitOrderText},
        {"20", "10", std::nullopt, kLimitOrderText},
    };
    for (const Case& c : cases) {
        PresenterLimits f = presenterLimits(c.lower, c.upper);
        // When both texts are bad, the expected refusal quotes the upper one.
        EXPECT_EQ(f.limits, c.limits) << c.lower << " " << c.upper;
        if (c.refusal) {
            ASSERT_TRUE(f.refusal);
            EXPECT_EQ(f.refusal->text, c.refusal);
            EXPECT_EQ(f.refusal->caption, "TarsilVizor");
        } else {
            EXPECT_FALSE(f.refusal);
        }
    }
}

TEST(ChartEditValues, lineWidthAndCoefficientRefuseWhatIsNotAWholeNumber) {
    EXPECT_EQ(lineWidthFromText("3").value, 3);
    // Zero is raised to 1 and 5000 capped at 100; a fraction gives no value and a refusal.
    EXPECT_EQ(lineWidthFromText("0").value, 1);
    EXPECT_EQ(lineWidthFromText("5000").value, 100);
    EditValue bad = lineWidthFromText("2.5");
    EXPECT_FALSE(bad.value);
    ASSERT_TRUE(bad.refusal);
    EXPECT_EQ(bad.refusal->text, "'2.5' is not a valid integer value");

    // Surrounding spaces are accepted, an empty text is refused.
    EXPECT_EQ(chartCoefficientFromText(" 10 ").value, 10);
    EditValue none = chartCoefficientFromText("");
    EXPECT_FALSE(none.value);
    EXPECT_EQ(none.refusal->text, "'' is not a valid integer value");
}

class SeriesClicks : public ::testing::Test {
  protected:
    SeriesOptions options;
    MonitoringLoop loop;
    SeriesClick on(int series, MouseButton button, int width = 1) {
        // Every click carries the value 12.34567 and label "U [V]"; width is the series' current
        // line width.
        return SeriesClick{series, 12.34567, "U [V]", width, button};
    }
};

TEST_F(SeriesClicks, modesAreExclusiveAndTheCheckedOneUnchecks) {
    options.choose(SeriesOptionMode::YValue, loop.seriesMarks());
    EXPECT_EQ(options.mode(), SeriesOptionMode::YValue);
    options.choose(SeriesOptionMode::ThickLine, loop.seriesMarks());
    EXPECT_EQ(options.mode(), SeriesOptionMode::ThickLine);
    // Choosing the checked mode again turns it off, and a click with no mode changes nothing.
    options.choose(SeriesOptionMode::ThickLine, loop.seriesMarks());
    EXPECT_EQ(options.mode(), SeriesOptionMode::None);
    EXPECT_TRUE(options.click(on(0, MouseButton::Left), loop, false).changes.empty());

    options.choose(SeriesOptionMode::DeleteSeries, loop.seriesMarks());
    // Starting monitoring turns off DeleteSeries but leaves Marked checked.
    options.monitoringStarted();
    EXPECT_EQ(options.mode(), SeriesOptionMode::None);
    options.choose(SeriesOptionMode::Marked, loop.seriesMarks());
    options.monitoringStarted();
    EXPECT_EQ(options.mode(), SeriesOptionMode::Marked);
}

TEST_F(SeriesClicks, yValueShowsThePointInLabel33) {
    options.choose(SeriesOptionMode::YValue, loop.seriesMarks());
    SeriesOptionsResult r = options.click(on(3, MouseButton::Right), loop, false);
    // The right button also reports the point, with Y rounded to four decimals after the padded
    // label.
    EXPECT_EQ(r.label33, "                U [V]  Y=12.3457");
    EXPECT_TRUE(r.changes.empty());
}

TEST_F(SeriesClicks, thickLineAndDeleteSetTheMarksTheMeasurementsUse) {
    options.choose(SeriesOptionMode::ThickLine, loop.seriesMarks());
    // A left click widens the line from 2 to 3 and marks the series thick; a right click sets
    // width 1 and clears the mark.
    SeriesOptionsResult r = options.click(on(5, MouseButton::Left, 2), loop, false);
    ASSERT_EQ(r.changes.size(), 1u);
    EXPECT_EQ(r.changes[0].series, 5);
    EXPECT_EQ(r.changes[0].lineWidth, 3);
    EXPECT_EQ(loop.seriesMarks()[5], kSeriesThick);
    r = options.click(on(5, MouseButton::Right, 3), loop, false);
    EXPECT_EQ(r.changes[0].lineWidth, 1);
    EXPECT_EQ(loop.seriesMarks()[5], kSeriesPlain);

    options.choose(SeriesOptionMode::DeleteSeries, loop.seriesMarks());
    // Deleting hides the series and marks it deleted whether or not monitoring runs; a right click
    // leaves it plain with no change.
    r = options.click(on(6, MouseButton::Left), loop, false);
    EXPECT_EQ(loop.seriesMarks()[6], kSeriesDeleted);
    EXPECT_EQ(r.changes.at(0).active, false) << "hidden at once";
    r = options.click(on(7, MouseButton::Left), loop, true);
    EXPECT_EQ(loop.seriesMarks()[7], kSeriesDeleted);
    EXPECT_FALSE(r.changes.at(0).active) << "monitoring hides it at the next measurement";
    r = options.click(on(8, MouseButton::Right), loop, false);
    EXPECT_TRUE(r.changes.empty());
    EXPECT_EQ(loop.seriesMarks()[8], kSeriesPlain);

    options.choose(SeriesOptionMode::Marked, loop.seriesMarks());
    // Left turns value marks on, right turns them off; the bar series ignores the mode.
    EXPECT_EQ(options.click(on(1, MouseButton::Left), loop, false).changes.at(0).valueMarks, true);
    EXPECT_EQ(options.click(on(1, MouseButton::Right), loop, false).changes.at(0).valueMarks,
              false);
    EXPECT_TRUE(options.click(on(kBarSeries, MouseButton::Left), loop, false).changes.empty());
}

TEST_F(SeriesClicks, thickSeriesVisibleShowsOnlyTheThickOnes) {
    loop.setSeriesMark(2, kSeriesThick);
    loop.setSeriesMark(9, kSeriesThick);
    loop.setSeriesMark(4, kSeriesDeleted);
    // The result has one change per series, 64 in all, making only the thick series 2 and 9
    // visible, so the deleted series 4 is hidden too.
    SeriesOptionsResult r =
        options.choose(SeriesOptionMode::ThickSeriesVisible, loop.seriesMarks());
    EXPECT_TRUE(options.thickSeriesVisible());
    ASSERT_EQ(r.changes.size(), 64u);
    for (const SeriesChange& c : r.changes)
        EXPECT_EQ(*c.active, c.series == 2 || c.series == 9) << c.series;
    EXPECT_TRUE(
        options.choose(SeriesOptionMode::ThickSeriesVisible, loop.seriesMarks()).changes.empty())
        << "unchecking shows nothing new";
}

TEST_F(SeriesClicks, resetReloadsAFileOrMarksTheLiveChannelsThick) {
    loop.setSeriesMark(1, kSeriesDeleted);
    auto o = freshOptions();
    // With a file loaded, reset asks for a reload, hides all value marks, blanks label 33 and
    // clears the marks.
    SeriesOptionsResult r = options.reset(true, *o, 16, loop);
    EXPECT_TRUE(r.reloadFile);
    EXPECT_TRUE(r.hideAllValueMarks);
    EXPECT_EQ(r.label33, " ");
    EXPECT_EQ(loop.seriesMarks()[1], kSeriesPlain);

    o->channelActive[0] = 1;
    o->channelActive[3] = 1;
    o->channelActive[20] = 1; // beyond the measurement's channel count
    // For live data only the active channels below the count of 16 become thick, width 1, without
    // value marks, so channel 21 (index 20) stays plain; a count of 0 changes nothing.
    r = options.reset(false, *o, 16, loop);
    EXPECT_FALSE(r.reloadFile);
    ASSERT_EQ(r.changes.size(), 2u);
    EXPECT_EQ(r.changes[1].series, 3);
    EXPECT_EQ(r.changes[1].active, true);
    EXPECT_EQ(r.changes[1].lineWidth, 1);
    EXPECT_EQ(r.changes[1].valueMarks, false);
    EXPECT_EQ(loop.seriesMarks()[3], kSeriesThick);
    EXPECT_EQ(loop.seriesMarks()[20], kSeriesPlain);
    EXPECT_TRUE(options.reset(false, *o, 0, loop).changes.empty()) << "read-only mode";
}

class ChartAsText : public ScratchDir {
  protected:
    std::unique_ptr<MojPresenterOptions> o = freshOptions();
    void show(int ch) {
        // ch is one-based; the options arrays are zero-based.
        o->channelActive[ch - 1] = 1;
        o->channelOnChart[ch - 1] = 1;
    }
};

TEST_F(ChartAsText, visiblePointsOfTheChannelsWithAddGraph) {
    show(1);
    show(3);
    o->channelActive[1] = 1; // active but not on the chart
    ViewerChart c = chartWith({{229.8, 230.15}, {9, 9}, {4.71, -0.00004}});
    // Only channels both active and on the chart are exported: the header adds " kN " per channel,
    // values have four decimals, and -0.00004 becomes 0.0000.
    EXPECT_EQ(chartTextLines(c, *o, "opis_pliku"),
              (std::vector<std::string>{"opis_pliku k1  k3 ", " 00:00:01.000 229.8000 4.7100",
                                        " 00:00:02.000 230.1500 0.0000"}));
}

TEST_F(ChartAsText, theLongestSeriesLeadsAndShorterOnesLeaveGaps) {
    show(1);
    show(2);
    Zoomed c;
    // The base part is assigned so Zoomed keeps its own range fields, then points 1 and 2 are
    // shown.
    static_cast<ViewerChart&>(c) = chartWith({{1, 2}, {10, 20, 30, 40}});
    c.first = 1;
    c.last = 2;
    // The second series leads the rows; the first has no point at index 2, so its value is missing
    // from that row.
    EXPECT_EQ(chartTextLines(c, *o, "s"),
              (std::vector<std::string>{"s k1  k2 ", " 00:00:02.000 2.0000 20.0000",
                                        " 00:00:03.000  30.0000"}));
    // An empty chart exports only the description.
    EXPECT_EQ(chartTextLines(chartWith({}), *freshOptions(), "s"), (std::vector<std::string>{"s"}));
}

TEST_F(ChartAsText, savingKeepsTheDirectoryAndWritesCodePage1250) {
    show(1);
    ViewerChart c = chartWith({{1.5}});
    c.labels[0] = "2013-05-06 12:00:00.000";
    // Saving records the file's folder as the save directory and writes code page 1250 with CRLF
    // line ends; a folder that does not exist gives ok false.
    ASSERT_TRUE(saveChartAsText(file("txtFile.txt"), c, *o, "Prąd"));
    EXPECT_EQ(o->getSaveDir(), dir_.string());
    const std::string expected = "Pr\xB9"
                                 "d k1 \r\n2013-05-06 12:00:00.000 1.5000\r\n";
    EXPECT_EQ(readBytes(file("txtFile.txt")), Bytes(expected.begin(), expected.end()));
    EXPECT_FALSE(saveChartAsText(file("missing") / "t.txt", c, *o, "s").ok);
}

class ViewerFileCommands : public ScratchDir {
  protected:
    std::unique_ptr<MojPresenterOptions> o = freshOptions();
    MonitoringLoop loop;
};

TEST_F(ViewerFileCommands, openAndSaveAsKeepTheirDirectories) {
    // With no usable save directory the open dialog starts in the given folder.
    EXPECT_EQ(viewerOpenDialog(*o, dir_).directory, dir_);
    o->setSaveDir("gone");
    DialogStart open = viewerOpenDialog(*o, dir_);
    EXPECT_EQ(open.directory, dir_) << "a save directory that does not exist";
    EXPECT_EQ(open.filter, "*.dan file|*.dan|*.txt file|*.txt");
    EXPECT_EQ(open.fileName, "*.dan");

    std::filesystem::create_directory(file("logs"));
    // Opening a file makes its folder both the browse and save directory and puts its bare name in
    // edit1; later dialogs start there.
    OpenedFile opened = viewerFileOpened(*o, file("logs") / "wyniki.dan");
    EXPECT_EQ(opened.directory, file("logs"));
    EXPECT_EQ(opened.edit1, "wyniki.dan");
    EXPECT_EQ(o->getBrowseDir(), file("logs").string());
    EXPECT_EQ(o->getSaveDir(), file("logs").string());
    EXPECT_EQ(viewerOpenDialog(*o, dir_).directory, file("logs"));
    EXPECT_EQ(viewerSaveDialog(*o, dir_).fileName, "txtFile.txt");

    // Saving the memo moves the save directory to the memo's folder and ends each line with CRLF.
    ASSERT_TRUE(saveMemoAs(file("memo.txt"), {"a", "b"}, *o));
    EXPECT_EQ(o->getSaveDir(), dir_.string());
    const std::string expected = "a\r\nb\r\n";
    EXPECT_EQ(readBytes(file("memo.txt")), Bytes(expected.begin(), expected.end()));
}

TEST_F(ViewerFileCommands, doubleClickSetsFixedLimitsOrFlipsScaling) {
    ViewerChart c = chartWith({{0, 100}});
    // With automatic limits each call flips the scaling button, first on with the computed -2 to
    // 102, then off.
    LimitsAfterLoad r = limitsAfterLoad(c, *o, loop, false);
    EXPECT_EQ(r.scalingPressed, true);
    EXPECT_EQ(r.limits, (AxisLimits{-2, 102}));
    EXPECT_EQ(limitsAfterLoad(c, *o, loop, false).scalingPressed, false);

    // With autoLimits set and typed limits, those limits are used, the button stays up and the
    // loop's auto scaling is switched off.
    o->autoLimits = 1;
    o->setLowerLimitText("-1");
    o->setUpperLimitText("1");
    r = limitsAfterLoad(c, *o, loop, false);
    EXPECT_FALSE(r.scalingPressed);
    EXPECT_EQ(r.limits, (AxisLimits{-1, 1}));
    EXPECT_FALSE(loop.autoScale());
}

} // namespace
