/*
 * Tests RecordingOverview, which scans a chart recording into levels of per-bucket minima and
 * maxima and answers points for a channel, a record range and a column count. A narrow range comes
 * back as raw samples keyed by record index, and a wider one as minimum and maximum pairs per key,
 * taken from a level or merged from records per column. The fixture writes rising chart records
 * and can overwrite one channel value to plant a peak or a NaN.
 */
#include "main/charts/RecordingOverview.h"

#include "ChartRecordings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

using namespace zr90;
using namespace zr90::test;

namespace {

class RecordingOverviewTest : public ScratchDir {
  protected:
    std::filesystem::path file_;

    void SetUp() override {
        ScratchDir::SetUp();
        file_ = file("long.buf");
    }

    // Records 0 .. count-1 as the chart tests write them, then one value changed.
    void write(std::int64_t count, std::int64_t changed = -1, int channel = 1,
               float value = 0.0f) {
        writeChartRecording(file_, count);
        if (changed >= 0) {
            // Opened for both reading and writing, so the existing file is patched in place rather
            // than truncated.
            std::fstream f(file_, std::ios::in | std::ios::out | std::ios::binary);
            // Records are 144 bytes after the header, with channel floats from byte 8 on: record
            // 31337 channel 2 sits at kHeaderSize + 4512528 + 12.
            f.seekp(static_cast<std::streamoff>(kHeaderSize + changed * 144 + 8 +
                                                4 * (channel - 1)));
            f.write(reinterpret_cast<const char*>(&value), sizeof value);
            ASSERT_TRUE(f.good());
        }
    }

    static double maxOf(const OverviewPoints& p) {
        return *std::max_element(p.values.begin(), p.values.end());
    }
    static double minOf(const OverviewPoints& p) {
        return *std::min_element(p.values.begin(), p.values.end());
    }
};

TEST_F(RecordingOverviewTest, wholeFileEnvelopeKeepsASingleRecordPeak) {
    write(100000, 31337, 2, 1e9f); // one record of channel 2 far above the rest
    RecordingOverview overview(64);
    ASSERT_TRUE(overview.build(file_));
    EXPECT_EQ(overview.recordCount(), 100000u);
    // 1024 records per bucket would cover only 65536 records with 64 buckets, so 2048 is the
    // smallest power of two that reaches 100000.
    EXPECT_EQ(overview.bucketRecords(), 2048u); // 64 buckets of a power of two cover it

    const OverviewPoints all = overview.points(2, 0, 99999, 40);
    EXPECT_FALSE(all.samples);
    EXPECT_LE(all.keys.size(), 2u * 2 * 40);
    EXPECT_EQ(maxOf(all), 1e9);
    // Values rise with the record index, so the minimum is record 0's and channel 1's maximum
    // below is the last record's.
    EXPECT_EQ(minOf(all), channelValue(0, 2));
    // Pairs at one key: minimum first, then maximum; keys in order.
    for (std::size_t i = 0; i + 1 < all.keys.size(); i += 2) {
        EXPECT_EQ(all.keys[i], all.keys[i + 1]);
        EXPECT_LE(all.values[i], all.values[i + 1]);
        if (i >= 2)
            EXPECT_LT(all.keys[i - 2], all.keys[i]);
    }
    // Channel 1 has no such peak.
    EXPECT_EQ(maxOf(overview.points(1, 0, 99999, 40)), channelValue(99999, 1));
}

TEST_F(RecordingOverviewTest, zoomingInReachesSingleRecordsAndEveryLevelKeepsThePeak) {
    write(100000, 31337, 2, -5e8f);
    RecordingOverview overview(64);
    ASSERT_TRUE(overview.build(file_));
    // From the whole file down to 60 records, a 100-column plot always sees the peak.
    for (double half : {50000.0, 10000.0, 1000.0, 300.0, 99.0, 30.0}) {
        // The windows shrink from the whole file to 60 records, and the planted minimum survives
        // in each.
        const OverviewPoints p = overview.points(2, 31337 - half, 31337 + half, 100);
        ASSERT_FALSE(p.keys.empty()) << half;
        EXPECT_EQ(minOf(p), -5e8) << half;
    }
    const OverviewPoints near = overview.points(2, 31330, 31340, 100);
    ASSERT_TRUE(near.samples);
    // 31330..31340 inclusive is 11 records, each its own point, so index 7 is record 31337.
    ASSERT_EQ(near.keys.size(), 11u);
    EXPECT_EQ(near.keys.front(), 31330);
    EXPECT_EQ(near.values.front(), channelValue(31330, 2));
    EXPECT_EQ(near.values[7], -5e8);
    // Between the levels and the samples the records are read and merged per column.
    const OverviewPoints mid = overview.points(2, 31000, 31999, 100);
    EXPECT_FALSE(mid.samples);
    // 1000 records over 100 columns gives ten records per column, each a minimum and a maximum;
    // the first column spans 31000..31009 and is keyed at its middle, 31004.5.
    EXPECT_EQ(mid.keys.size(), 200u);
    EXPECT_EQ(mid.values[0], channelValue(31000, 2));
    EXPECT_EQ(mid.values[1], channelValue(31009, 2));
    EXPECT_EQ(mid.keys[0], 31004.5);
}

TEST_F(RecordingOverviewTest, viewsAreClippedToTheFileAndForeignChannelsGiveNothing) {
    write(1000);
    RecordingOverview overview(64);
    ASSERT_TRUE(overview.build(file_));
    const OverviewPoints past = overview.points(1, 990, 5000, 100);
    ASSERT_TRUE(past.samples);
    EXPECT_EQ(past.keys.front(), 990);
    EXPECT_EQ(past.keys.back(), 999);
    EXPECT_TRUE(overview.points(1, -50, -10, 100).keys.size() == 1); // record 0 only
    // Channel 0 and channel 33 give nothing, and so does a request for zero columns.
    EXPECT_TRUE(overview.points(0, 0, 999, 100).keys.empty());
    EXPECT_TRUE(overview.points(33, 0, 999, 100).keys.empty());
    EXPECT_TRUE(overview.points(1, 0, 999, 0).keys.empty());

    // 80-byte records hold channels 1..18 only.
    writeChartRecording(file_, 500, 80, 80);
    // The same overview is rebuilt from the rewritten file; with byte 8 as the start of the
    // floats, 80-byte records leave (80 − 8) / 4 = 18 channels.
    ASSERT_TRUE(overview.build(file_));
    EXPECT_FALSE(overview.points(18, 0, 499, 50).keys.empty());
    EXPECT_TRUE(overview.points(19, 0, 499, 50).keys.empty());
}

TEST_F(RecordingOverviewTest, nanRecordsNeverBecomeExtremes) {
    write(4096, 100, 1, std::numeric_limits<float>::quiet_NaN());
    RecordingOverview overview(16);
    ASSERT_TRUE(overview.build(file_));
    const OverviewPoints all = overview.points(1, 0, 4095, 4);
    // The NaN planted at record 100 must neither appear as a value nor displace the true minimum
    // of 0.
    for (double v : all.values)
        EXPECT_FALSE(std::isnan(v));
    EXPECT_EQ(minOf(all), 0);
}

TEST_F(RecordingOverviewTest, timesComeFromTheFileAndAChangedFileNeedsANewOverview) {
    write(1000);
    RecordingOverview overview;
    EXPECT_FALSE(overview.isOf(file_));
    ASSERT_TRUE(overview.build(file_));
    EXPECT_TRUE(overview.isOf(file_));
    EXPECT_EQ(overview.timeOf(250), recordTime(250));
    EXPECT_FALSE(overview.timeOf(1000));
    // Each level has a quarter of the buckets above it, rounded up: 1000/4 = 250, 250/4 = 62.5 →
    // 63, then 16, 4 and 1.
    EXPECT_EQ(overview.levelCount(), 6); // 1000, 250, 63, 16, 4, 1 buckets of one record

    appendBytes(file_, chartRecordBytes(1000, 1, 144));
    // Appending one record changes the file, so the built overview no longer matches it.
    EXPECT_FALSE(overview.isOf(file_));
    EXPECT_FALSE(overview.build(file("missing.buf")));
    // A failed build leaves the overview empty rather than holding the previous file.
    EXPECT_TRUE(overview.empty());
    EXPECT_TRUE(overview.points(1, 0, 10, 10).keys.empty());
}

} // namespace
