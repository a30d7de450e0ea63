// The main chart in the window: recording windows at track-bar positions, with and without the
// slot filters, the statistics list, the frequency estimate, the live table, the text-file chart
// and the number edits of the filter and limit fields.
#include "ChartFixture.h"

#include "core/NumberFormat.h"
#include "core/SharedAccess.h"
#include "core/SharedBlocks.h"
#include "core/TextFile1250.h"
#include "gui/UpDown.h"
#include "main/ui/FormTimer.h"
#include "main/ui/TForm2.h"

#include <QToolButton>
#include <QWheelEvent>

#include <qcustomplot.h>

#include <cmath>

using namespace zr90;
using namespace zr90::test;

namespace {

class ChartWindow : public ChartFixture {
  protected:
    QSlider& filePointer() { return *in<QSlider>(main(), "TrackBar1"); }
    QSlider& bufferLength() { return *in<QSlider>(main(), "TrackBar2"); }
};

TEST_F(ChartWindow, theFilePointerMovesTheWindowAndTheFiltersDelayTheDrawing) {
    writeRecording("probe.buf", 2000);
    openWith();
    view("probe.buf");
    // At 0 the window starts at the data: the first record only marks its start.
    std::vector<double> slot1 = points(0);
    ASSERT_EQ(slot1.size(), 500u);
    EXPECT_EQ(slot1.front(), 1.0);
    EXPECT_EQ(slot1.back(), 500.0);
    EXPECT_TRUE(chart().isSeriesActive(0));
    EXPECT_FALSE(chart().isSeriesActive(1));
    // Automatic scaling: 2 % of the span beyond each end, both axes alike.
    EXPECT_NEAR(chart().rightAxisRange().lower, 1.0 - 9.98, 1e-9);
    EXPECT_NEAR(chart().rightAxisRange().upper, 500.0 + 9.98, 1e-9);
    EXPECT_EQ(chart().leftAxisRange(), chart().rightAxisRange());

    // 2000 records: 3 records per step. At 1000 the last 500, at 900 they end 300 earlier.
    const struct {
        int position;
        double first;
        double last;
    } windows[] = {{1000, 1500, 1999}, {900, 1200, 1699}};
    for (const auto& w : windows) {
        filePointer().setValue(w.position);
        slot1 = points(0);
        ASSERT_EQ(slot1.size(), 500u) << w.position;
        EXPECT_EQ(slot1.front(), w.first) << w.position;
        EXPECT_EQ(slot1.back(), w.last) << w.position;
    }

    // On-line filter on slot 1 ("100" Hz at 200 Hz: a window of 2), slot 2 showing the same
    // channel raw: 30 records warm the filter up, the filter averages two neighbours.
    filePointer().setValue(1000);
    check("CheckBox11", true);
    in<UpDown>(main(), "UpDown3")->step(+1);
    EXPECT_EQ(chart().seriesTitle(1), "k1");
    main().GroupBox2Click();
    slot1 = points(0);
    const std::vector<double> slot2 = points(1);
    ASSERT_EQ(slot1.size(), 470u);
    ASSERT_EQ(slot2.size(), 470u);
    EXPECT_EQ(slot1.front(), 1529.5);
    EXPECT_EQ(slot1.back(), 1998.5);
    EXPECT_EQ(slot2.front(), 1530.0);

    // "Always from beginning": the warm-up is drawn too; the first output is the first input.
    check("CheckBox2", true);
    main().GroupBox2Click();
    slot1 = points(0);
    ASSERT_EQ(slot1.size(), 500u);
    EXPECT_EQ(slot1.front(), 1500.0);
    EXPECT_EQ(slot1[1], 1500.5);
}

TEST_F(ChartWindow, zoomingOutOfTheWindowShowsTheWholeRecordingAndItsPeak) {
    std::vector<Tabela> records;
    for (std::int64_t i = 0; i < 20000; ++i)
        records.push_back(chartRecord(i));
    records[15000].values[0] = 1e7f; // one record far above the rest, outside the window
    writeRecords("long.buf", records);
    openWith();
    view("long.buf");
    main().resize(1400, 900);
    QApplication::processEvents();
    ASSERT_EQ(points(0).size(), 500u);
    // The window's points stand at their records' places in the file.
    EXPECT_EQ(chart().bottomAxisRange(), (ChartRange{1, 500}));
    EXPECT_EQ(chart().envelopePointCount(0), 0);

    QCustomPlot* plot = chart().plotWidget();
    const QPoint at(plot->axisRect()->center());
    for (int i = 0; i < 40; ++i) {
        QWheelEvent out(QPointF(at), QPointF(plot->mapToGlobal(at)), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(plot, &out);
    }
    EXPECT_EQ(chart().bottomAxisRange(), (ChartRange{0, 19999}));
    ASSERT_GT(chart().envelopePointCount(0), 0);
    double highest = 0;
    for (int i = 0; i < plot->graphCount(); ++i)
        if (plot->graph(i)->layer()->name() == "envelope")
            for (auto it = plot->graph(i)->data()->constBegin();
                 it != plot->graph(i)->data()->constEnd(); ++it)
                highest = std::max(highest, it->value);
    EXPECT_EQ(highest, 1e7);
    // The window's points, and so the statistics, are still the window's.
    EXPECT_EQ(points(0).size(), 500u);
    EXPECT_EQ(chart().visibleRange(0), (ChartIndexRange{0, 499}));
    // Times beyond the window come from the file.
    chart().replot();
    const QStringList labels = chart().bottomTickLabels();
    ASSERT_GE(labels.size(), 3);
    EXPECT_TRUE(labels.contains("00:10.000")) << labels.join(' ').toStdString();

    // A double click returns to the window.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(plot->mapToGlobal(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(plot->mapToGlobal(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), QPointF(plot->mapToGlobal(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &press);
    QApplication::sendEvent(plot, &release);
    QApplication::sendEvent(plot, &twice);
    EXPECT_EQ(chart().bottomAxisRange(), (ChartRange{1, 500}));
    EXPECT_EQ(chart().envelopePointCount(0), 0);
}

TEST_F(ChartWindow, cursorReadOutNamesTheSensorOfTheSlotsChannel) {
    std::filesystem::create_directories(startDir / "sensors");
    ASSERT_TRUE(writeLines1250(startDir / "sensors" / "force.s001",
                               {"Type Force", "Name Si\u0142omierz", "Note ", "Care"}));
    ASSERT_TRUE(writeLines1250(startDir / "col2SaveValue.txt", {"x", "force.s001"}));
    writeRecording("probe.buf", 1000);
    openWith();
    view("probe.buf");
    QCustomPlot* plot = chart().plotWidget();
    chart().replot();
    const QPoint at(plot->axisRect()->center());
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(plot->mapToGlobal(at)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
    EXPECT_TRUE(chart().readoutText().contains("k1 Si\u0142omierz: "))
        << chart().readoutText().toStdString();
}

TEST_F(ChartWindow, theBufferLengthBarRedrawsWithoutFiltersAndSetsTheOptionsSize) {
    writeRecording("probe.buf", 2000);
    openWith();
    view("probe.buf");
    filePointer().setValue(1000);
    check("CheckBox11", true);
    bufferLength().setValue(100);
    EXPECT_EQ(main().options().chartBufferSize, 100);
    EXPECT_EQ(bufferLength().toolTip(), "100");
    EXPECT_EQ(in<UpDown>(windows->options(), "UpDown6")->position(), 100);
    const std::vector<double> slot1 = points(0);
    ASSERT_EQ(slot1.size(), 100u);
    EXPECT_EQ(slot1.front(), 1900.0) << "no filter, no warm-up";
}

TEST_F(ChartWindow, whileLiveUpdatingTheTrackBarsDoNotRedraw) {
    writeRecording("probe.buf", 2000);
    openWith();
    view("probe.buf");
    main().ToolButton20Click();
    EXPECT_TRUE(in<QToolButton>(main(), "ToolButton20")->isChecked());
    EXPECT_TRUE(in<FormTimer>(main(), "Timer1")->isEnabled());
    filePointer().setValue(1000);
    EXPECT_EQ(points(0).front(), 1.0);

    main().ToolButton20Click();
    EXPECT_FALSE(in<FormTimer>(main(), "Timer1")->isEnabled());
    filePointer().setValue(999);
    EXPECT_EQ(points(0).front(), 1497.0);
}

TEST_F(ChartWindow, statisticsListDescribesTheWindowAndIsUpdatedInPlace) {
    writeRecording("four.buf", 5);
    auto o = chartOptions();
    o->chartChannel[2] = 3;
    openWith(std::move(o));
    view("four.buf");
    click(main(), "ToolButton16");
    EXPECT_TRUE(main().options().parametersVisible);
    // Points 1, 2, 3, 4 in slot 1: the worked statistics.
    const std::vector<std::string> expected = {
        "FileName four.buf",   "NoSample: 5",         "FirstPoz: 0",    "LastPoz: 4",
        "ErrorSample: 0",      "BufSample: 4",        "k1 Min:  1.000", "k1 Max:  4.000",
        "k1 P_P:  3.000",      "k1 Men:  2.500",      "k1 Sum:  10.00", "k1 RMS: 1.291",
        "k3 Min:  200001.000", "k3 Max:  200004.000", "k3 P_P:  3.000"};
    EXPECT_EQ(listLines(), expected);

    // Slot 3 off: the lines of slot 3 below the new last line stay as they were.
    for (int i = 0; i < 3; ++i)
        in<UpDown>(main(), "UpDown4")->step(-1);
    filePointer().setValue(1000);
    EXPECT_EQ(listLines(), expected);
    EXPECT_FALSE(chart().isSeriesActive(2));

    in<UpDown>(main(), "UpDown1")->step(-1);
    filePointer().setValue(999);
    const std::vector<std::string> lines = listLines();
    EXPECT_EQ(lines[0], "Buffor empty!");
    EXPECT_EQ(lines[1], "NoSample: 5");
    EXPECT_EQ(lines[5], "BufSample: 4") << "nothing after the counters is written";

    click(main(), "ToolButton16");
    EXPECT_TRUE(listLines().empty());
    EXPECT_FALSE(main().options().parametersVisible);
}

TEST_F(ChartWindow, frequencyOfATenHertzSineSampledAt200Hz) {
    std::vector<Tabela> records(600);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].time = recordTime(static_cast<std::int64_t>(i) * 5);
        records[i].values[0] = static_cast<float>(std::sin(2.0 * M_PI * 10.0 * i / 200.0));
    }
    writeRecords("sine.buf", records);
    openWith();
    EXPECT_EQ(in<QLabel>(main(), "Label20")->text(), "---");
    view("sine.buf");
    click(main(), "Button11");
    const std::string label = in<QLabel>(main(), "Label20")->text().toStdString();
    ASSERT_GE(label.size(), 2u);
    EXPECT_EQ(label.substr(label.size() - 2), "Hz");
    const auto hz = parseDouble(label.substr(0, label.size() - 2));
    ASSERT_TRUE(hz) << label;
    EXPECT_NEAR(*hz, 10.0, 0.05);
}

TEST_F(ChartWindow, liveDrawingShowsTheTableOldestRecordFirst) {
    writeRecording("probe.buf", 2000);
    openWith();
    view("probe.buf");
    // No table mapped: the live drawing leaves the recording on the chart.
    main().Rysuj6Execute();
    EXPECT_EQ(points(0).size(), 500u);

    Attached<DataTableBlock> table = createDataTable(8);
    ASSERT_TRUE(table.ok());
    std::span<Tabela> records = table.block->records();
    ASSERT_GE(records.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        records[static_cast<std::size_t>(i)].time = recordTime(i);
        records[static_cast<std::size_t>(i)].values[0] = static_cast<float>(10 + i);
    }
    SharedSettings& shared = main().settings();
    sharedStore(shared.tabSize, 8);
    sharedStore(shared.writeIndex, 3);
    sharedStore(shared.progress.recordsPublished, std::int64_t{11}); // wrapped once
    sharedStore(shared.measure_errors, 7);
    main().adoptDataTable(std::move(table.block));

    // Record 3 is the oldest; without a filter the first record of the ring is not drawn.
    main().Rysuj6Execute();
    EXPECT_EQ(points(0), (std::vector<double>{14, 15, 16, 17, 10, 11, 12}));
    EXPECT_FALSE(filePointer().isEnabled());
    EXPECT_FALSE(bufferLength().isEnabled());

    check("CheckBox2", true);
    main().Rysuj6Execute();
    EXPECT_EQ(points(0), (std::vector<double>{13, 14, 15, 16, 17, 10, 11, 12}));

    // The on-line filter's warm-up of 30 records is longer than the table.
    check("CheckBox2", false);
    check("CheckBox11", true);
    main().Rysuj6Execute();
    EXPECT_EQ(points(0).size(), 0u);
    EXPECT_TRUE(chart().isSeriesActive(0));

    click(main(), "ToolButton16");
    EXPECT_EQ(listLines().at(4), "ErrorSample: 7");
}

TEST_F(ChartWindow, aLoggedTextFileIsDrawnOneSeriesPerColumnWithItsLabels) {
    ASSERT_TRUE(
        writeLines1250(startDir / "log.dan", {"ZR90 k1 U", "2013-05-06 12:00:00.000 1.5 2.5",
                                              "2013-05-06 12:00:01.000 3.5 4.5"}));
    openWith();
    auto* list = in<FileList>(main(), "FileListBox3");
    list->refresh();
    list->setCurrentRow(0);
    EXPECT_EQ(in<QLineEdit>(main(), "Edit9")->text(), "log.dan");
    main().FileListBox3DblClick();

    EXPECT_EQ(chart().seriesTitle(0), "k1");
    EXPECT_EQ(chart().seriesTitle(1), "U");
    EXPECT_EQ(points(0), (std::vector<double>{1.5, 3.5}));
    EXPECT_EQ(points(1), (std::vector<double>{2.5, 4.5}));
    EXPECT_FALSE(chart().isSeriesActive(2));
    EXPECT_EQ(chart().seriesColour(0), 0x0000FFu); // red
    EXPECT_EQ(chart().seriesColour(1), 0x800000u); // navy
    EXPECT_NEAR(chart().rightAxisRange().lower, 1.46, 1e-9);
    EXPECT_NEAR(chart().rightAxisRange().upper, 3.54, 1e-9);

    // The chart text carries each point's label: the line's date and time.
    prompts.expectSaveFile((startDir / "chart.txt").string());
    click(main(), "ToolButton37");
    EXPECT_EQ(fileText(startDir / "chart.txt"),
              "2013-05-06 12:00:00.000 1.5000\r\n2013-05-06 12:00:01.000 3.5000\r\n");
    EXPECT_EQ(main().options().getTextExportFile(), startDir.string() + "/");
}

TEST_F(ChartWindow, filterAndLimitTextsThatAreNoNumbersChangeNothing) {
    openWith();
    type(main(), "Edit11", "50");
    EXPECT_EQ(main().options().filterWindow[0], 4);
    prompts.expectMessage(invalidFloatText("5x"), "VastelMP");
    type(main(), "Edit11", "5x");
    EXPECT_EQ(main().options().filterWindow[0], 4);
    // The slot's two texts are read together: the factors wait for a readable frequency.
    prompts.expectMessage(invalidFloatText("5x"), "VastelMP");
    type(main(), "Edit21", "3 / 2");
    EXPECT_FLOAT_EQ(main().options().peakReducerA[0], 0.0f);
    type(main(), "Edit11", "100");
    EXPECT_EQ(main().options().filterWindow[0], 2);
    EXPECT_FLOAT_EQ(main().options().peakReducerA[0], 3.0f);
    EXPECT_FLOAT_EQ(main().options().peakReducerB[0], 2.0f);

    QWidget& form = windows->options();
    type(form, "LabeledEdit11", "30");
    type(form, "LabeledEdit12", "-30");
    main().Setalimit1Click();
    EXPECT_EQ(chart().rightAxisRange(), (ChartRange{-30.0, 30.0}));
    EXPECT_EQ(chart().leftAxisRange(), (ChartRange{-30.0, 30.0}));

    // The Options window reports the text itself; the limit then reports it again.
    prompts.expectMessage(invalidFloatText("3o"), "VastelMP");
    prompts.expectMessage(invalidFloatText("3o"), "VastelMP");
    type(form, "LabeledEdit11", "3o");
    main().Setalimit1Click();
    type(form, "LabeledEdit11", "5");
    type(form, "LabeledEdit12", "5");
    main().Setalimit1Click();
    EXPECT_EQ(chart().rightAxisRange(), (ChartRange{-30.0, 30.0}));
}

} // namespace
