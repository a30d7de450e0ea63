#include "presenter/MonitoringLoop.h"

#include "PresenterTestData.h"
#include "core/DateTime.h"
#include "presenter/MeasurementPeriod.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace zr90;
using namespace zr90::test;

namespace {

constexpr double kSecond = 1.0 / 86400.0;

Bytes bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A running measurement: a settings block and a data table of 10 records whose input 1 holds
// `input1` and input 2 holds `input2` everywhere, and a presenter started at 12:00 on the day
// of `start`, monitoring with the file "plik" in the scratch directory.
class MonitoringLoopTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        live = settingsBlock(10, 3, kDefaultDeltaT);
        live.measureOn = 1;
        live.progress.recordsPublished = 10; // the table filled by the running measurement
        fillTable(229.84f, 4.7109375f); // exact as a float, shown as 4.71
        options->setSaveDir(dir_.string());
        pass.signature = "opis_pliku";
        pass.fileName = "plik";
        pass.saveEveryText = "1";
        pass.lineLimitText = "0";
        pass.chartCoefficientText = "10";
        pass.startDir = dir_;
        start = *toDays({2013, 5, 6, 12, 0, 0, 0});
        ASSERT_FALSE(loop.start(true, "00:00:01.000", start));
    }
    void fillTable(float input1, float input2) {
        table.assign(10, Tabela{});
        for (Tabela& r : table) {
            r.values[0] = input1;
            r.values[1] = input2;
        }
    }
    LiveBlocks blocks() { return {&live, std::span<const Tabela>(table)}; }
    // A pass of a running measurement: the acquisition has published a record since the last.
    PassResult measureAt(double seconds) {
        ++live.progress.recordsPublished;
        pass.now = start + seconds * kSecond;
        return loop.measure(blocks(), *options, pass);
    }
    // Channel 1 "Prąd [A]" with 1 decimal on input 1, channel 2 unlabelled with 2 decimals.
    void twoChannels() {
        setChannel(*options, 1, ChannelFunction::Mean, 1, 0, 1);
        setChannel(*options, 2, ChannelFunction::Mean, 2, 0, 2);
        options->setChannelLabel(1, "Prąd [A]");
    }

    SharedSettings live{};
    std::vector<Tabela> table;
    std::unique_ptr<MojPresenterOptions> options = freshOptions();
    PassSettings pass;
    MonitoringLoop loop;
    double start = 0.0;
};

TEST_F(MonitoringLoopTest, measurementsFileIsTheHeaderThenOneLinePerMeasurement) {
    twoChannels();
    options->saveToFile = 1;
    PassResult first = measureAt(1.0);
    fillTable(-3.0f, 0.125f);
    PassResult second = measureAt(2.5);

    ASSERT_TRUE(first.written);
    EXPECT_EQ(*first.written, file("plik.dan"));
    EXPECT_FALSE(first.statusText);
    // "ą" is 0xB9 in code page 1250.
    Bytes expected = bytes("opis_pliku Pr");
    expected.push_back(0xB9);
    Bytes rest = bytes("d [A] k2 \r\n"
                       "00:00:01.000 229.8 4.71\r\n"
                       "00:00:02.500 -3.0 0.13\r\n");
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(readBytes(file("plik.dan")), expected);

    EXPECT_EQ(second.memo.appended, std::vector<std::string>{"00:00:02.500 -3.0 0.13"});
    EXPECT_FALSE(second.memo.cleared);
    EXPECT_EQ(second.columnHeader, "Date        time         Prąd [A] k2 ");
    EXPECT_EQ(second.frequencyText, "500.00Hz"); // the 2 ms default period
    EXPECT_EQ(second.tabSizeText, "10");
    EXPECT_EQ(loop.memo().size(), 2u);
}

TEST_F(MonitoringLoopTest, reportsFileHasABlockWithAnEmptyLinePerReport) {
    setChannel(*options, 1, ChannelFunction::Mean, 1, 0, 1);
    setChannel(*options, 3, ChannelFunction::Rms, 1, 0, 2);
    options->setChannelLabel(3, "[V]");
    options->setChannelNote(3, "AC");
    options->reportMode = 1;
    options->saveToFile = 1;
    PassResult first = measureAt(1.0);
    measureAt(2.0);

    EXPECT_TRUE(first.memo.cleared);
    EXPECT_EQ(first.columnHeader, " ");
    EXPECT_FALSE(first.frequencyText);
    EXPECT_FALSE(first.chartWindow);
    EXPECT_EQ(loop.memo().size(), 3u);
    // "Ś" is 0x8C in code page 1250.
    Bytes content = readBytes(file("plik.dan"));
    std::string text(content.begin(), content.end());
    EXPECT_EQ(text, "opis_pliku k1  [V]\r\n"
                    "REPORT 00:00:01.000\r\n"
                    "k1 \x8CREDNIA  229.8    \r\n"
                    "k3 WART. SKUTECZNA  0.00  [V]  AC\r\n"
                    "\r\n"
                    "REPORT 00:00:02.000\r\n"
                    "k1 \x8CREDNIA  229.8    \r\n"
                    "k3 WART. SKUTECZNA  0.00  [V]  AC\r\n"
                    "\r\n");
}

TEST_F(MonitoringLoopTest, everyNthMeasurementReachesTheFileAndTheMemoKeepsAll) {
    twoChannels();
    options->saveToFile = 1;
    pass.saveEveryText = "3";
    int written = 0;
    for (int i = 1; i <= 7; ++i) {
        PassResult r = measureAt(i);
        written += r.written ? 1 : 0;
        EXPECT_EQ(r.written.has_value(), i % 3 == 0) << i;
    }
    EXPECT_EQ(written, 2);
    EXPECT_EQ(loop.memo().size(), 7u);
    auto lines = readLines1250(file("plik.dan")).lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].substr(0, 12), "00:00:03.000");
    EXPECT_EQ(lines[2].substr(0, 12), "00:00:06.000");

    // The counter stands at 1; lowering n below it writes the next measurement instead of
    // never writing again.
    pass.saveEveryText = "1";
    EXPECT_TRUE(measureAt(8).written);

    // Saving off: nothing counts. n = 0: nothing is ever written.
    options->saveToFile = 0;
    EXPECT_FALSE(measureAt(9).written);
    EXPECT_EQ(loop.saveCounter(), 0);
    options->saveToFile = 1;
    pass.saveEveryText = "0";
    for (int i = 10; i < 14; ++i)
        EXPECT_FALSE(measureAt(i).written);
}

TEST_F(MonitoringLoopTest, failedWriteIsAStatusTextAndThePassCompletes) {
    twoChannels();
    options->saveToFile = 1;
    options->setSaveDir((dir_ / "missing").string());
    PassResult failed = measureAt(1.0);
    ASSERT_TRUE(failed.statusText);
    EXPECT_NE(failed.statusText->find("plik.dan"), std::string::npos) << *failed.statusText;
    EXPECT_EQ(failed.memo.appended.size(), 1u);
    EXPECT_EQ(failed.chart.points.size(), 2u);
    ASSERT_TRUE(failed.chartWindow);
    EXPECT_EQ(loop.memo().size(), 1u);

    // Writable again: the status text is cleared once, then left alone.
    options->setSaveDir(dir_.string());
    PassResult recovered = measureAt(2.0);
    EXPECT_EQ(recovered.statusText, std::string());
    EXPECT_FALSE(measureAt(3.0).statusText);
    EXPECT_EQ(readLines1250(file("plik.dan")).lines.size(), 3u);
}

TEST_F(MonitoringLoopTest, saveEveryTextThatIsNotANumberWritesNothingButCompletesThePass) {
    twoChannels();
    options->saveToFile = 1;
    pass.saveEveryText = "x";
    PassResult r = measureAt(1.0);
    EXPECT_EQ(r.statusText, "'x' is not a valid integer value");
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.memo.appended.size(), 1u);
    EXPECT_EQ(r.chart.points.size(), 2u);
    EXPECT_EQ(loop.saveCounter(), 0);
    EXPECT_FALSE(std::filesystem::exists(file("plik.dan")));

    // Reports too.
    options->reportMode = 1;
    r = measureAt(2.0);
    EXPECT_EQ(r.statusText, "'x' is not a valid integer value");
    EXPECT_EQ(r.memo.appended.size(), 3u);
}

// A table that stands still is not logged again as new measurements; the status bar says so
// until data flows again.
TEST_F(MonitoringLoopTest, aTableThatIsNotAdvancingIsNotLoggedAgain) {
    twoChannels();
    options->saveToFile = 1;
    ASSERT_EQ(measureAt(1.0).memo.appended.size(), 1u);
    const auto passWithout = [&](double seconds) {
        pass.now = start + seconds * kSecond;
        return loop.measure(blocks(), *options, pass);
    };
    // Within two periods (1 s each) of the last new record: still live.
    EXPECT_EQ(passWithout(3.0).memo.appended.size(), 1u);
    PassResult stalled = passWithout(3.5);
    EXPECT_TRUE(stalled.memo.appended.empty());
    EXPECT_TRUE(stalled.chart.points.empty());
    EXPECT_EQ(stalled.statusText, std::string(kTableStalledText));
    EXPECT_DOUBLE_EQ(stalled.values[1], 229.84f) << "the last live values stay";

    live.measureOn = 0;
    EXPECT_EQ(measureAt(4.0).statusText, std::string(kTableStoppedText));
    live.measureOn = 1;
    PassResult again = measureAt(5.0);
    EXPECT_EQ(again.memo.appended.size(), 1u);
    EXPECT_EQ(again.statusText, std::string());
    // Two live lines and the file's header: the stale passes wrote nothing.
    const Bytes written = readBytes(file("plik.dan"));
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 4);
}

// A new START: the presenter computes from the records of this measurement only.
TEST_F(MonitoringLoopTest, onlyTheRunningMeasurementsRecordsAreUsed) {
    twoChannels();
    for (int i = 0; i < 10; ++i)
        table[static_cast<std::size_t>(i)].values[0] = 100.0f; // left from the last run
    table[0].values[0] = 1.0f;
    table[1].values[0] = 2.0f;
    live.progress.recordsPublished = 1;
    live.progress.measurementSerial = 7;
    EXPECT_DOUBLE_EQ(measureAt(1.0).values[1], 1.5); // records 0 and 1 of the new run
}

TEST_F(MonitoringLoopTest, channelsAreComputedInAscendingOrder) {
    // Channel 4 adds channel 3 (computed before it) and channel 5 (computed after it).
    setChannel(*options, 3, ChannelFunction::Mean, 1);
    setChannel(*options, 4, ChannelFunction::Sum2);
    setOperands(*options, 4, 3, 5);
    setChannel(*options, 5, ChannelFunction::Mean, 2);
    fillTable(10.0f, 1.0f);
    EXPECT_DOUBLE_EQ(measureAt(1).values[4], 10.0);
    fillTable(20.0f, 2.0f);
    EXPECT_DOUBLE_EQ(measureAt(2).values[4], 21.0);
}

TEST_F(MonitoringLoopTest, withoutADataTableValuesStayAndOutputsStillRun) {
    twoChannels();
    measureAt(1.0);
    fillTable(1.0f, 1.0f);
    pass.now = start + 2 * kSecond;
    PassResult r = loop.measure({&live, std::nullopt}, *options, pass);
    EXPECT_DOUBLE_EQ(r.values[1], 229.84f);
    EXPECT_EQ(r.memo.appended, std::vector<std::string>{"00:00:02.000 229.8 4.71"});
    EXPECT_EQ(r.chart.points.size(), 2u);
}

TEST_F(MonitoringLoopTest, lineChartPointsCarryTheCalibrationFactorAndVisibility) {
    twoChannels();
    setChannel(*options, 5, ChannelFunction::Mean, 1);
    options->channelOnChart[0] = 1;
    options->channelOnChart[4] = 1;
    options->calibration[0] = 10;
    loop.setSeriesMark(4, kSeriesDeleted);
    PassResult r = measureAt(1.5);
    ASSERT_FALSE(r.chart.barChart);
    ASSERT_EQ(r.chart.points.size(), 3u);
    EXPECT_EQ(r.chart.points[0].series, 0);
    EXPECT_NEAR(r.chart.points[0].y, 2298.4, 1e-3);
    EXPECT_NEAR(r.chart.points[0].x, 1.5 * kSecond, 1e-12);
    EXPECT_EQ(r.chart.points[0].label, "00:00:01.500");
    EXPECT_TRUE(r.chart.points[0].seriesVisible);
    EXPECT_FALSE(r.chart.points[1].seriesVisible); // not on the chart
    EXPECT_FALSE(r.chart.points[2].seriesVisible); // deleted
    // The memo and the file use the plain value.
    EXPECT_EQ(r.memo.appended[0], "00:00:01.500 229.8 4.71 229.8");

    // "Thick series visible": only thick series show.
    loop.setSeriesMark(1, kSeriesThick);
    pass.thickSeriesVisible = true;
    r = measureAt(2.0);
    EXPECT_FALSE(r.chart.points[0].seriesVisible);
    EXPECT_TRUE(r.chart.points[1].seriesVisible);
}

TEST_F(MonitoringLoopTest, barChartHasOneBarPerActiveChannel) {
    twoChannels();
    setChannel(*options, 9, ChannelFunction::Mean, 2);
    options->chartType = 1;
    options->calibration[0] = 10;
    PassResult r = measureAt(1.0);
    ASSERT_TRUE(r.chart.barChart);
    EXPECT_TRUE(r.chart.points.empty());
    ASSERT_EQ(r.chart.bars.size(), 3u);
    EXPECT_EQ(r.chart.bars[0].channel, 1);
    EXPECT_NEAR(r.chart.bars[0].value, 229.84, 1e-4);
    EXPECT_EQ(r.chart.bars[2].channel, 9);
}

TEST_F(MonitoringLoopTest, oddChartWindowCountShowsAPartThatShiftsByTheCoefficient) {
    twoChannels();
    EXPECT_FALSE(measureAt(1).chartWindow->partial);
    EXPECT_TRUE(loop.toggleChartWindow());
    EXPECT_DOUBLE_EQ(measureAt(2).chartWindow->bottomAxisStart, -10.0);
    PassResult r = measureAt(3);
    EXPECT_TRUE(r.chartWindow->partial);
    EXPECT_DOUBLE_EQ(r.chartWindow->bottomAxisStart, -20.0);
    pass.chartCoefficientText = "abc"; // not a number: the window stays where it is
    EXPECT_DOUBLE_EQ(measureAt(4).chartWindow->bottomAxisStart, -20.0);
    EXPECT_FALSE(loop.toggleChartWindow());
    r = measureAt(5);
    EXPECT_FALSE(r.chartWindow->partial);
    EXPECT_DOUBLE_EQ(r.chartWindow->bottomAxisStart, 0.0);

    // Ten clicks come round to the start; the parity flips with every click.
    for (int i = 0; i < 9; ++i)
        loop.toggleChartWindow();
    EXPECT_FALSE(loop.toggleChartWindow());
}

TEST_F(MonitoringLoopTest, lineLimitKeepsTheMemoOneLineBelowIt) {
    twoChannels();
    pass.lineLimitText = "5";
    int dropped = 0;
    for (int i = 1; i <= 8; ++i)
        dropped += measureAt(i).memo.droppedFront;
    EXPECT_EQ(loop.memo().size(), 4u);
    EXPECT_EQ(dropped, 4);
    EXPECT_EQ(loop.memo().front().substr(0, 12), "00:00:05.000");

    // Lowering the limit below the line count stops the trimming; a text that is no number
    // is no limit.
    pass.lineLimitText = "2";
    measureAt(9);
    pass.lineLimitText = "many";
    measureAt(10);
    EXPECT_EQ(loop.memo().size(), 6u);
}

TEST_F(MonitoringLoopTest, startingAgainWithTheSameFileNameAsksForANewSeries) {
    twoChannels();
    measureAt(1);
    loop.stop("plik");
    EXPECT_FALSE(loop.monitoring());
    EXPECT_FALSE(loop.timerRunning());
    EXPECT_FALSE(loop.autoScale());

    StartCheck check = loop.checkStart("plik", "00:00:01.000");
    ASSERT_TRUE(check.question);
    EXPECT_EQ(check.question->caption, "Nowy pomiar?");
    EXPECT_EQ(check.question->text, "Jeśli chcesz zacząć nowy pomiar wciśnij TAK, jeśli chcesz "
                                    "kontynuować poprzedni wciśnij NIE.");
    EXPECT_FALSE(loop.checkStart("inny", "00:00:01.000").question);

    // No: the memo and the elapsed time of the earlier series go on.
    ASSERT_FALSE(loop.start(false, "00:00:01.000", start + 100 * kSecond));
    EXPECT_EQ(loop.memo().size(), 1u);
    EXPECT_EQ(measureAt(101).memo.appended[0].substr(0, 12), "00:01:41.000");
    EXPECT_TRUE(loop.autoScale());
    loop.stop("plik");

    // Yes: a new series.
    loop.setSeriesMark(0, kSeriesThick);
    ASSERT_FALSE(loop.start(true, "00:00:01.000", start + 200 * kSecond));
    EXPECT_TRUE(loop.memo().empty());
    EXPECT_EQ(loop.seriesMarks()[0], kSeriesPlain);
    EXPECT_EQ(measureAt(201).memo.appended[0].substr(0, 12), "00:00:01.000");
}

TEST_F(MonitoringLoopTest, unusablePeriodRefusesTheStartAndChangesNothing) {
    twoChannels();
    measureAt(1);
    loop.stop("plik");
    for (const char* text : {"", "1s", "00:00:1.000", "00:61:00.000", "00-00-01.000"}) {
        StartCheck check = loop.checkStart("plik", text);
        ASSERT_TRUE(check.refusal) << text;
        EXPECT_EQ(*check.refusal, (PresenterMessage{"Set measurement period", "ERROR"}));
        EXPECT_FALSE(check.question);
        EXPECT_EQ(loop.start(true, text, start), check.refusal);
        EXPECT_EQ(loop.refreshPeriod(text), check.refusal);
        EXPECT_FALSE(loop.monitoring());
        EXPECT_EQ(loop.memo().size(), 1u);
        EXPECT_EQ(loop.intervalMs(), 1000);
    }
}

TEST_F(MonitoringLoopTest, periodGivesTheTimerInterval) {
    struct Case {
        const char* text;
        int ms;
    } cases[] = {{"00:00:01.500", 1500}, {"01:00:00.000", 3600000}, {"00:00:00.250", 250},
                 {"00:00:05", 5000}};
    for (const Case& c : cases)
        EXPECT_EQ(parseMeasurementPeriod(c.text).intervalMs, c.ms) << c.text;
    EXPECT_TRUE(parseMeasurementPeriod("999:00:00.000").refusal); // beyond the timer's range

    // A period of 0 leaves the timer without measurements.
    ASSERT_FALSE(loop.start(true, "00:00:00.000", start));
    EXPECT_TRUE(loop.monitoring());
    EXPECT_FALSE(loop.timerRunning());
    EXPECT_FALSE(loop.tick(blocks(), *options, pass));
    // "Refresh period" sets the interval without switching the timer on or off.
    EXPECT_FALSE(loop.refreshPeriod("00:00:02.000"));
    EXPECT_TRUE(loop.timerRunning());
    EXPECT_EQ(loop.intervalMs(), 2000);
    EXPECT_TRUE(loop.tick(blocks(), *options, pass));
    loop.stop("plik");
    EXPECT_FALSE(loop.tick(blocks(), *options, pass)); // a tick queued before the stop
    EXPECT_FALSE(loop.refreshPeriod("00:00:03.000"));
    EXPECT_FALSE(loop.timerRunning());
    EXPECT_EQ(loop.intervalMs(), 3000);
}

TEST_F(MonitoringLoopTest, openedConfigurationResetsFactorsMarksCounterAndTimer) {
    twoChannels();
    options->saveToFile = 1;
    pass.saveEveryText = "5";
    measureAt(1);
    measureAt(2);
    EXPECT_EQ(loop.saveCounter(), 2);
    options->calibration[7] = 40;
    loop.setSeriesMark(3, kSeriesDeleted);
    loop.configurationApplied(*options);
    EXPECT_EQ(loop.saveCounter(), 0);
    EXPECT_EQ(options->calibration[7], 1);
    EXPECT_EQ(loop.seriesMarks()[3], kSeriesPlain);
    EXPECT_FALSE(loop.timerRunning());
    EXPECT_TRUE(loop.monitoring()); // the buttons keep their state
}

TEST_F(MonitoringLoopTest, saveAsTextPutsTheNumberedHeaderOnTopAndWritesTheMemo) {
    twoChannels();
    measureAt(1);
    measureAt(2);
    std::filesystem::create_directory(file("out"));
    SaveAsTextResult r = loop.saveAsText(file("out") / "txtFile.txt", "opis", *options);
    EXPECT_TRUE(r.status);
    EXPECT_EQ(r.firstLine, "opis k1  k2 ");
    EXPECT_EQ(options->getSaveDir(), file("out").string());
    EXPECT_EQ(readBytes(file("out") / "txtFile.txt"), bytes("opis k1  k2 \r\n"
                                                            "00:00:01.000 229.8 4.71\r\n"
                                                            "00:00:02.000 229.8 4.71\r\n"));
    EXPECT_EQ(loop.memo().front(), "opis k1  k2 ");

    SaveAsTextResult failed = loop.saveAsText(file("nowhere") / "t.txt", "opis", *options);
    EXPECT_FALSE(failed.status);
    EXPECT_TRUE(failed.statusText);
}

} // namespace
