/*
 * Tests the window of records that chart drawing reads from a recording. computeRecordingWindow
 * takes the data span after a 13800-byte header, the record length, a track-bar position and the
 * window size. From these it derives the step size, the window's byte span, the count of whole
 * records and the first position. Rysuj4Execute opens the file, applies that window and fills
 * ChartCurves per channel slot; Rysuj41Execute does the same and also runs per-slot filters.
 * Recordings come from writeChartRecording, whose values and times channelValue and recordTime
 * reproduce for checking.
 */
#include "main/charts/RecordingWindow.h"

#include "ChartRecordings.h"

#include <gtest/gtest.h>

using namespace zr90;
using namespace zr90::test;

namespace {

TEST(RecordingWindowArithmetic, movesTheWindowEndByRecordsPerStepFromTheEndOfTheFile) {
    const std::int64_t start = 13800;
    // In every row recordsPerStep is fileRecordCount / 1000 + 1, with the position clamped to
    // 0..1000. The window spans (1000 - position) * recordsPerStep + windowRecords + 1 records,
    // clamped to the data bytes. At position 900 that is 100 * 51 + 501; at position 0, 51501
    // records exceed 50000, so the whole file is used. firstPosition is fileRecordCount minus the
    // whole records in the window, for example 50000 - 501 = 49499.
    struct Case {
        const char* name;
        std::int64_t dataBytes;
        std::uint32_t length;
        int position;
        std::int32_t windowRecords;
        std::uint64_t recordsPerStep;
        std::uint64_t windowBytes;
        std::uint64_t fileRecordCount;
        std::uint64_t firstPosition;
    } cases[] = {
        {"50000 records at 1000", 50000 * 144, 144, 1000, 500, 51, 501 * 144, 50000, 49499},
        {"50000 records at 900", 50000 * 144, 144, 900, 500, 51, (100 * 51 + 501) * 144, 50000,
         50000 - 5601},
        {"50000 records at 0", 50000 * 144, 144, 0, 500, 51, 50000 * 144, 50000, 0},
        {"300 records, window 500", 300 * 144, 144, 1000, 500, 1, 300 * 144, 300, 0},
        {"999 records", 999 * 144, 144, 1000, 20, 1, 21 * 144, 999, 978},
        {"1000 records", 1000 * 144, 144, 999, 20, 2, 23 * 144, 1000, 977},
        {"80-byte records", 5000 * 80, 80, 1000, 100, 6, 101 * 80, 5000, 4899},
        {"position above 1000", 50000 * 144, 144, 1500, 500, 51, 501 * 144, 50000, 49499},
        {"position below 0", 50000 * 144, 144, -3, 500, 51, 50000 * 144, 50000, 0},
        {"no records", 0, 144, 1000, 500, 1, 0, 0, 0},
        {"header only with a partial record", 100, 144, 1000, 500, 1, 100, 0, 0},
    };
    // windowRecordCount must always equal fileRecordCount - firstPosition.
    for (const Case& c : cases) {
        const RecordingWindowState w = computeRecordingWindow(start, start + c.dataBytes, c.length,
                                                              c.position, c.windowRecords);
        EXPECT_EQ(w.recordsPerStep, c.recordsPerStep) << c.name;
        EXPECT_EQ(w.windowBytes, c.windowBytes) << c.name;
        EXPECT_EQ(w.fileRecordCount, c.fileRecordCount) << c.name;
        EXPECT_EQ(w.firstPosition(), c.firstPosition) << c.name;
        EXPECT_EQ(w.windowRecordCount, c.fileRecordCount - c.firstPosition) << c.name;
    }
}

// The 50 trailing bytes do not count as a record, so 6 whole records end at record 10: 10 - 6 = 4.
TEST(RecordingWindowArithmetic, windowEndsOnTheLastWholeRecordWhileOneIsBeingAppended) {
    const RecordingWindowState w =
        computeRecordingWindow(13800, 13800 + 10 * 144 + 50, 144, 1000, 5);
    EXPECT_EQ(w.fileRecordCount, 10u);
    EXPECT_EQ(w.windowBytes, 6u * 144);
    EXPECT_EQ(w.firstPosition(), 4u);
}

class RecordingDrawingTest : public ScratchDir {
  protected:
    // chartBufferSize serves as the window size in records, and trackBarPosition runs from 0 at
    // the file start to 1000 at its end.
    RecordingDrawRequest request(int position, std::int32_t bufferSize = 500) const {
        RecordingDrawRequest r;
        r.dataDir = dir_;
        r.fileName = "probe.buf";
        r.trackBarPosition = position;
        r.chartBufferSize = bufferSize;
        return r;
    }

    // Channel 0 marks an unused slot. dynamicFrequency 200 is the sample rate from which the
    // filter tests derive their windows.
    static ChartSettings slots(std::int32_t c1, std::int32_t c2 = 0, std::int32_t c3 = 0,
                               std::int32_t c4 = 0) {
        ChartSettings s;
        s.chartChannel = {c1, c2, c3, c4};
        s.dynamicFrequency = 200;
        return s;
    }

    // Slot s shows records first, first + 1, ... of its channel, labelled with their times.
    static void expectRecords(const ChartCurves& curves, int slot, std::int64_t first,
                              std::size_t count) {
        const SlotCurve& curve = curves.slotCurves[static_cast<std::size_t>(slot)];
        ASSERT_EQ(curve.values.size(), count) << "slot " << slot;
        // All slots share one times vector, so its length must match each drawn slot.
        ASSERT_EQ(curves.times.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::int64_t record = first + static_cast<std::int64_t>(i);
            ASSERT_EQ(curve.values[i], channelValue(record, curve.channel)) << i;
            ASSERT_EQ(curves.times[i], recordTime(record)) << i;
        }
    }
};

// The window holds records 49499..49999, but its first record is not drawn, leaving 500 points
// from 49500. Slot 1 has channel 0, so it stays inactive and empty. Records are 1 ms apart, so
// record 49999 is labelled 00:49.999.
TEST_F(RecordingDrawingTest, atTheEndTheLastRecordsAreDrawnAndTheOneBeforeIsSkipped) {
    writeChartRecording(file("probe.buf"), 50000);
    ChartCurves curves;
    const RecordingDrawing d = Rysuj4Execute(request(1000), slots(1, 0, 3), curves);
    ASSERT_TRUE(d.drawn());
    EXPECT_EQ(d.window.recordsPerStep, 51u);
    EXPECT_EQ(d.window.firstPosition(), 49499u);
    EXPECT_EQ(d.window.lastPosition(), 49999u);
    expectRecords(curves, 0, 49500, 500);
    expectRecords(curves, 2, 49500, 500);
    EXPECT_TRUE(curves.slotCurves[1].values.empty());
    EXPECT_FALSE(curves.slotCurves[1].active);
    EXPECT_TRUE(curves.slotCurves[2].active);
    EXPECT_EQ(curves.label(499), "00:49.999");
}

// Position 900 is 100 steps of 51 records, so the window ends 5100 records before the file end and
// its 500 drawn records stop at 44899.
TEST_F(RecordingDrawingTest, hundredStepsDownTheWindowEnds5100RecordsBeforeTheEnd) {
    writeChartRecording(file("probe.buf"), 50000);
    ChartCurves curves;
    const RecordingDrawing d = Rysuj4Execute(request(900), slots(2), curves);
    EXPECT_EQ(d.window.windowBytes, (100u * 51 + 501) * 144);
    expectRecords(curves, 0, 50000 - 5100 - 500, 500);
    EXPECT_EQ(d.window.lastPosition(), 50000u - 5100 - 1);
}

// 300 records are fewer than the 501-record window, so the window is the whole file. Record 0 is
// skipped as usual, leaving 299 points.
TEST_F(RecordingDrawingTest, aRecordingShorterThanTheWindowSkipsItsFirstRecord) {
    writeChartRecording(file("probe.buf"), 300);
    ChartCurves curves;
    const RecordingDrawing d = Rysuj4Execute(request(1000), slots(4, 1), curves);
    expectRecords(curves, 0, 1, 299);
    expectRecords(curves, 1, 1, 299);
    EXPECT_EQ(d.window.firstPosition(), 0u);
    EXPECT_EQ(d.window.lastPosition(), 299u);
}

// After 25 more records and half of another, only the 1025 whole records count. The 100-point
// window moves from 900..999 to 925..1024.
TEST_F(RecordingDrawingTest, eachDrawingOfAGrowingFileShowsItsNewestWholeRecords) {
    writeChartRecording(file("probe.buf"), 1000);
    ChartCurves curves;
    Rysuj4Execute(request(1000, 100), slots(1), curves);
    expectRecords(curves, 0, 900, 100);

    appendBytes(file("probe.buf"), chartRecordBytes(1000, 25, 144));
    Bytes half = chartRecordBytes(1025, 1, 144);
    half.resize(70);
    appendBytes(file("probe.buf"), half); // the acquisition is halfway through a record
    const RecordingDrawing d = Rysuj4Execute(request(1000, 100), slots(1), curves);
    EXPECT_EQ(d.window.fileRecordCount, 1025u);
    expectRecords(curves, 0, 925, 100);
}

// With 1001 records the step is 2, so position 0 clamps to the file start and draws records 1..10.
// hours is set there even though the late record is outside the window, so it does not depend on
// the drawn records alone. Rewriting the file with 1000 records brings back minute labels.
TEST_F(RecordingDrawingTest, timeLabelsShowHoursWhenTheRecordingPassesOneHour) {
    // 1000 records a millisecond apart, then one record 5 h 33 min 2.5 s after the start.
    writeChartRecording(file("probe.buf"), 1000);
    Tabela late = chartRecord(1000);
    late.time = (5 * 3600 + 33 * 60 + 2.5) / 86400.0;
    appendBytes(file("probe.buf"), bytesOf(late));

    ChartCurves curves;
    Rysuj4Execute(request(0, 10), slots(1), curves); // the window at the very start
    ASSERT_EQ(curves.times.size(), 10u);
    EXPECT_TRUE(curves.hours);
    EXPECT_EQ(curves.firstRecord, 1u);
    EXPECT_EQ(curves.label(0), "00:00:00.001");
    EXPECT_EQ(curves.timeLabel(late.time), "05:33:02.500");

    // At the end the 11-record window is 990..1000, and records 991..1000 are drawn, the late one
    // last.
    Rysuj4Execute(request(1000, 10), slots(1), curves); // the end, late record included
    EXPECT_EQ(curves.label(9), "05:33:02.500");
    EXPECT_EQ(curves.firstRecord, 991u);

    writeChartRecording(file("probe.buf"), 1000); // under an hour: minutes as before
    Rysuj4Execute(request(0, 10), slots(1), curves);
    EXPECT_FALSE(curves.hours);
    EXPECT_EQ(curves.label(0), "00:00.001");
}

// Slot 1 (channel 19) is active but gets no points because its data lies beyond the 80 bytes. Slot
// 2 (channel 32) is also empty. With 50 records and a window of 10, the drawn records are 40..49.
TEST_F(RecordingDrawingTest,
       emptyRecordLengthFieldReads80ByteRecordsAndChannelsBeyondThemStayEmpty) {
    // 80 bytes hold the time and channels 1..18.
    writeChartRecording(file("probe.buf"), 50, 80, 0);
    ChartCurves curves;
    const RecordingDrawing d = Rysuj4Execute(request(1000, 10), slots(18, 19, 32), curves);
    EXPECT_EQ(d.window.recordLength, 80u);
    EXPECT_EQ(d.window.fileRecordCount, 50u);
    expectRecords(curves, 0, 40, 10);
    EXPECT_TRUE(curves.slotCurves[1].active);
    EXPECT_TRUE(curves.slotCurves[1].values.empty());
    EXPECT_TRUE(curves.slotCurves[2].values.empty());
}

// With 200-byte records, channel 32 still lies inside the first 144 bytes of each record.
TEST_F(RecordingDrawingTest, recordsLongerThan144BytesAreReadByTheirFirst144) {
    writeChartRecording(file("probe.buf"), 60, 200, 200);
    ChartCurves curves;
    Rysuj4Execute(request(1000, 20), slots(32), curves);
    expectRecords(curves, 0, 40, 20);
}

// A drawing whose slots all have channel 0 still counts as drawn, with no active slot.
TEST_F(RecordingDrawingTest, slotsWithoutChannelsGiveNoPoints) {
    writeChartRecording(file("probe.buf"), 100);
    ChartCurves curves;
    const RecordingDrawing d = Rysuj4Execute(request(1000), slots(0), curves);
    ASSERT_TRUE(d.drawn());
    for (const SlotCurve& s : curves.slotCurves) {
        EXPECT_FALSE(s.active);
        EXPECT_TRUE(s.values.empty());
    }
}

// Both failures return before touching curves, so the earlier points remain. 13799 bytes are one
// short of the 13800-byte header, which gives noData with a service line and no message.
TEST_F(RecordingDrawingTest, aMissingFileOrAShortHeaderLeavesTheChartAsItWas) {
    ChartCurves curves;
    curves.times = {1.0};
    curves.slotCurves[0].values = {5.0};
    RecordingDrawing d = Rysuj4Execute(request(1000), slots(1), curves);
    EXPECT_EQ(d.status, DrawStatus::cannotOpen);
    EXPECT_EQ(d.message, "Fie no exist: probe.buf");
    EXPECT_EQ(curves.slotCurves[0].values, std::vector<double>{5.0});

    writeBytes(file("probe.buf"), Bytes(13799, 0));
    d = Rysuj4Execute(request(1000), slots(1), curves);
    EXPECT_EQ(d.status, DrawStatus::noData);
    EXPECT_EQ(d.serviceLine, "No data to read..");
    EXPECT_TRUE(d.message.empty());
    EXPECT_EQ(curves.slotCurves[0].values, std::vector<double>{5.0});
}

// The 30 warm-up records feed the filter but are not drawn, so 500 - 30 = 470 points remain and
// the first drawn time is record 49530. With alwaysFromBeginning all 500 records are drawn, and
// the first value equals the raw value of record 49500.
TEST_F(RecordingDrawingTest, filteredDrawingFeedsTheWarmUpToTheFiltersWithoutDrawingIt) {
    writeChartRecording(file("probe.buf"), 50000);
    ChartSettings s = slots(1);
    s.filters[0] = {true, false, "100", ""}; // window 2 at 200 Hz, warm-up 30
    SlotFilterParameters params{};
    ChartFilters filters;
    ChartCurves curves;
    const RecordingDrawing d = Rysuj41Execute(request(1000), s, params, filters, curves);
    EXPECT_EQ(d.filterSetup.warmUpCount, 30);
    EXPECT_EQ(params[0].window, 2);
    ASSERT_EQ(curves.slotCurves[0].values.size(), 470u);
    EXPECT_EQ(curves.times.front(), recordTime(49530));
    // A ramp through averages of 2, 1 and 1 samples: half a record late.
    EXPECT_EQ(curves.slotCurves[0].values.front(), 49529.5);
    EXPECT_EQ(d.window.lastPosition(), 49999u);

    s.alwaysFromBeginning = true;
    Rysuj41Execute(request(1000), s, params, filters, curves);
    ASSERT_EQ(curves.slotCurves[0].values.size(), 500u);
    EXPECT_EQ(curves.slotCurves[0].values.front(), 49500.0); // the filter starts afresh
}

// Both slots show channel 3, but only slot 0 is filtered. Its warm-up removes 100 of the 300
// records from the shared times, so both slots start at record 1800. Slot 1 still holds raw
// values, so filtering slot 0 did not change the data slot 1 reads.
TEST_F(RecordingDrawingTest, slotsShowingOneChannelAreFilteredEachOnItsOwnCopy) {
    writeChartRecording(file("probe.buf"), 2000);
    ChartSettings s = slots(3, 3);
    s.filters[0] = {true, false, "2", ""}; // window 100
    SlotFilterParameters params{};
    ChartFilters filters;
    ChartCurves curves;
    Rysuj41Execute(request(1000, 300), s, params, filters, curves);
    ASSERT_EQ(curves.slotCurves[0].values.size(), 200u);
    // The unfiltered slot shows the raw records of the same window.
    expectRecords(curves, 1, 1800, 200);
    EXPECT_LT(curves.slotCurves[0].values.front(), channelValue(1800, 3) - 50);
}

// With no checked filter there is no warm-up. The 700-record file draws records 200..699, as
// Rysuj4Execute would.
TEST_F(RecordingDrawingTest, withoutCheckedFiltersTheFilteredDrawingDrawsEveryRecord) {
    writeChartRecording(file("probe.buf"), 700);
    SlotFilterParameters params{};
    ChartFilters filters;
    ChartCurves curves;
    Rysuj41Execute(request(1000), slots(1), params, filters, curves);
    expectRecords(curves, 0, 200, 500);
}

} // namespace
