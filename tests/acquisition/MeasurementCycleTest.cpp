/*
 * Drives MeasurementCycle with hand-built device frames and checks what lands in the record table,
 * in SharedSettings and in the recording file. A test sets the channel count and ring size, builds
 * a cycle for a channel range, framing and time base, and calls begin. It then feeds bytes through
 * consume, marks read boundaries with endOfRead and finishes with end. A cycle starting at channel
 * 0 acts as master and writes times, the write index, the published and saved counts and the
 * recording file, while a slave writes only its own channels. Some tests fill peers' progress
 * slots by hand to make the master wait or to let a slave stop.
 */
#include "acquisition/MeasurementCycle.h"

#include "core/FixedText.h"
#include "core/NibbleHex.h"
#include "support/RecordFile.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace zr90;
namespace fs = std::filesystem;

namespace {

// The time step per frame; tests compare stored times to whole multiples of it exactly.
constexpr double kDeltaT = 1.0 / 86400.0 / 500.0;

// A device frame: lead, counter, four nibble characters per channel, trailing character.
std::string frame(int counter, const std::vector<unsigned>& raws) {
    // For one channel a frame is 3 + 4 = 7 characters; for 16 channels it is 3 + 64 = 67.
    std::string f = "x";
    f += static_cast<char>(counter);
    for (unsigned raw : raws)
        appendHexNibbles(f, raw, 4);
    f += 'x';
    return f;
}

// Gives distinct raw values per sample and channel, e.g. sample 2, channel 1 gives 2 * 7 + 1 = 15.
std::vector<unsigned> raws(int channels, unsigned base) {
    std::vector<unsigned> r;
    for (int k = 0; k < channels; ++k)
        r.push_back((base * 7 + k) & 0xFFFF);
    return r;
}

// The value a raw reading should be stored as: raw 0 gives -1, raw 32767 gives 0 and 0xFFFF a
// little above 1, worked in long double and narrowed to float.
float calibrated(unsigned raw) { return static_cast<float>(raw / 32767.0L - 1.0L); }

// Counter characters run from 32 to 126, 95 values, so sample 95 gets 32 again after one wrap.
int counterOf(int sample) { return 32 + sample % 95; }

// Each test gets a scratch directory, settings with measuring switched on, and rec.buf in that
// directory as the recording file.
class Cycle : public test::ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        settings = std::make_unique<SharedSettings>();
        resetSharedSettings(*settings);
        settings->deltaT = kDeltaT;
        settings->measureOn = 1;
        setFixedText(settings->fileName, (dir_ / "rec.buf").string());
    }

    // Keeps tabSize in settings equal to the size of the table passed to begin, unless a test
    // changes one of them on purpose.
    void configure(int frameChannels, int tabSize) {
        settings->iloscKanalow = frameChannels;
        settings->tabSize = tabSize;
        table.assign(static_cast<std::size_t>(tabSize), Tabela{});
    }

    std::vector<Tabela> recording(const fs::path& p) { return test::recordsOf(p, 0); }

    std::unique_ptr<SharedSettings> settings;
    std::vector<Tabela> table;
};

} // namespace

TEST_F(Cycle, countsGapsAndWrapsFromTheFirstFrameOn) {
    struct Case {
        std::vector<int> counters;
        int gaps;
        double wraps;
    } cases[] = {
        {{32, 33, 35}, 1, 0.0},
        {{126, 32}, 0, 1.0},
        {{100, 101}, 0, 0.0},     // a fresh process: the first frame is the baseline
        {{40, 41, 42, 44, 47}, 2, 0.0},
        {{125, 126, 32, 33}, 0, 1.0},
    };
    // A gap is one jump in the counter, however many frames it skips: 44 after 42 and 47 after 44
    // make two. 126 followed by 32 is a wrap, not a gap.
    for (const auto& c : cases) {
        configure(1, 50);
        MeasurementCycle cycle(0, 1, Framing::Stream, TimeBase::DeviceCounter, 20);
        settings->measurementEnded = 1; // left from an earlier measurement
        cycle.begin(*settings, table);
        EXPECT_EQ(settings->measurementEnded, 0);
        for (int counter : c.counters)
            cycle.consume(frame(counter, {0}));
        cycle.end();
        EXPECT_EQ(cycle.gapCount(), c.gaps);
        EXPECT_EQ(cycle.wrapCount(), c.wraps);
        // Every gap also counts as one measure error in settings.
        EXPECT_EQ(settings->measure_errors, c.gaps);
        EXPECT_EQ(settings->measurementEnded, 1) << "told once the last records are written";
    }
}

TEST_F(Cycle, deviceCounterGivesTheTimeAndALostFrameLeavesAGap) {
    configure(1, 300);
    MeasurementCycle cycle(0, 1, Framing::Stream, TimeBase::DeviceCounter, 20);
    cycle.begin(*settings, table);
    std::string stream;
    // Sample 50 is left out, so its counter, 82, never arrives.
    for (int s = 0; s < 200; ++s)
        if (s != 50)
            stream += frame(counterOf(s), {0});
    cycle.consume(stream);
    // With the device counter the first frame is time 0, and each later time follows the counter,
    // not the record's position in the table.
    EXPECT_EQ(table[0].time, 0.0);
    EXPECT_EQ(table[1].time, 1 * kDeltaT);
    EXPECT_EQ(table[49].time, 49 * kDeltaT);
    EXPECT_EQ(table[50].time, 51 * kDeltaT) << "the lost frame leaves its gap in time";
    EXPECT_EQ(table[94].time, 95 * kDeltaT) << "counter 32 after one wrap";
    EXPECT_EQ(cycle.gapCount(), 1);
}

TEST_F(Cycle, framesStraddlingTransfersAreDecodedOnce) {
    configure(16, 100); // 67-character frames: no whole frame fits in a 64-byte transfer
    MeasurementCycle cycle(0, 16, Framing::Stream, TimeBase::DeviceCounter, 20);
    cycle.begin(*settings, table);
    std::string stream;
    for (int s = 0; s < 20; ++s)
        stream += frame(counterOf(s), raws(16, s));
    // The 1340 characters arrive in 64-character pieces with a read boundary after each. A frame
    // split between pieces must be kept and completed by the next piece, neither lost nor stored
    // twice.
    for (std::size_t at = 0; at < stream.size(); at += 64) {
        cycle.consume(std::string_view(stream).substr(at, 64));
        cycle.endOfRead();
    }
    EXPECT_EQ(cycle.framesStored(), 20);
    // A writeIndex of 20 in a ring of 100 shows that each frame took exactly one record.
    EXPECT_EQ(settings->writeIndex, 20);
    for (int s = 0; s < 20; ++s)
        for (int k = 0; k < 16; ++k)
            ASSERT_EQ(table[s].values[k], calibrated(raws(16, s)[k])) << s << "/" << k;
    EXPECT_EQ(cycle.gapCount(), 0);
}

TEST_F(Cycle, linesAreCutIntoWholeFramesFromTheirStart) {
    configure(16, 100);
    MeasurementCycle cycle(0, 16, Framing::Lines, TimeBase::FramesReceived, 20);
    cycle.begin(*settings, table);
    std::string line;
    for (int s = 0; s < 16; ++s) // one frame more than a line carries: ignored
        line += frame(counterOf(s), raws(16, s));
    cycle.consume(line + "\r");
    EXPECT_EQ(cycle.framesStored(), 15);
    EXPECT_EQ(table[0].time, 1 * kDeltaT) << "the time counts frames received";
    EXPECT_EQ(table[14].time, 15 * kDeltaT);
    EXPECT_EQ(table[14].values[15], calibrated(raws(16, 14)[15]));

    // This input has frame 15 whole plus 30 characters of frame 16; only frame 15 adds a record.
    cycle.consume(frame(counterOf(15), raws(16, 15)) + frame(counterOf(16), raws(16, 16)).substr(0, 30));
    EXPECT_EQ(cycle.framesStored(), 16) << "a cut frame at the end of a line is skipped";
}

TEST_F(Cycle, aloneTheMasterRecordsEveryReadBeforeItPublishesIt) {
    configure(4, 10);
    MeasurementCycle cycle(0, 4, Framing::Lines, TimeBase::FramesReceived, 2000);
    cycle.begin(*settings, table);
    // Channels above the master's range must reach the file as they are in the table.
    for (auto& t : table)
        t.values[31] = 31.0f;
    int sample = 0;
    for (int read = 0; read < 7; ++read) {
        std::string line;
        for (int j = 0; j < 3; ++j, ++sample)
            line += frame(counterOf(sample), raws(4, sample));
        cycle.consume(line);
        // endOfRead returns true while the measurement goes on. After each read the file and both
        // counters equal the samples so far, and writeIndex wraps in the ring of 10, so 21 samples
        // leave it at 1.
        ASSERT_TRUE(cycle.endOfRead());
        // A crash from here on loses nothing the table was said to hold.
        ASSERT_EQ(recording(dir_ / "rec.buf").size(), static_cast<std::size_t>(sample)) << read;
        EXPECT_EQ(settings->progress.recordsPublished, sample);
        EXPECT_EQ(settings->progress.recordsSaved, sample);
        EXPECT_EQ(settings->writeIndex, sample % 10);
    }
    cycle.end();

    const auto rec = recording(dir_ / "rec.buf");
    ASSERT_EQ(rec.size(), 21u);
    for (int s = 0; s < 21; ++s) {
        // Lines framing counts frames received, so sample s gets time (s + 1) * kDeltaT; next is 0
        // in every record.
        ASSERT_EQ(rec[s].time, (s + 1) * kDeltaT) << s;
        ASSERT_EQ(rec[s].values[3], calibrated(raws(4, s)[3])) << s;
        ASSERT_EQ(rec[s].values[31], 31.0f) << s;
        ASSERT_EQ(rec[s].next, 0u);
    }
}

TEST_F(Cycle, shortMeasurementSwitchesFilesBeforeItsNextRecord) {
    configure(1, 6000);
    MeasurementCycle cycle(0, 1, Framing::Stream, TimeBase::DeviceCounter, 2000);
    cycle.begin(*settings, table);
    cycle.consume(frame(32, {1}) + frame(33, {2}));
    cycle.endOfRead();
    // Only the file name changes and newFileRequest is raised. The next frame must go to
    // second.buf, and the request must be cleared.
    setFixedText(settings->fileName, (dir_ / "second.buf").string());
    settings->newFileRequest = 1;
    cycle.consume(frame(34, {3}));
    cycle.end();
    EXPECT_EQ(settings->newFileRequest, 0);
    ASSERT_EQ(recording(dir_ / "rec.buf").size(), 2u);
    const auto second = recording(dir_ / "second.buf");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].values[0], calibrated(3));
    EXPECT_EQ(settings->progress.recordsSaved, 3) << "records of the measurement, in any file";
}

TEST_F(Cycle, savingOffRecordsNothing) {
    configure(1, 10);
    settings->saveRecords = 0;
    MeasurementCycle cycle(0, 1, Framing::Stream, TimeBase::DeviceCounter, 20);
    cycle.begin(*settings, table);
    for (int s = 0; s < 30; ++s)
        cycle.consume(frame(counterOf(s), {0}));
    cycle.end();
    // rec.buf exists but stays empty; file_size would throw if the file had never been created.
    EXPECT_EQ(fs::file_size(dir_ / "rec.buf"), 0u);
}

TEST_F(Cycle, recordingSwitchedOnTakesTheSamplesFromThenOnThoughTheyAreWrittenLater) {
    configure(1, 40);
    settings->saveRecords = 0;
    MeasurementCycle cycle(0, 1, Framing::Stream, TimeBase::DeviceCounter, 20);
    cycle.begin(*settings, table);
    // saveRecords is taken per sample as it arrives, not when records are written. It is on from
    // sample 12 and off again from sample 25.
    for (int s = 0; s < 30; ++s) {
        if (s == 12)
            settings->saveRecords = 1;
        if (s == 25)
            settings->saveRecords = 0;
        cycle.consume(frame(counterOf(s), {static_cast<unsigned>(s)}));
        cycle.endOfRead();
    }
    cycle.end();
    const auto rec = recording(dir_ / "rec.buf");
    ASSERT_EQ(rec.size(), 13u) << "samples 12 to 24";
    for (std::size_t i = 0; i < rec.size(); ++i)
        EXPECT_EQ(rec[i].values[0], calibrated(12 + static_cast<unsigned>(i))) << i;
}

TEST_F(Cycle, slaveFillsOnlyItsChannelsFromRecordZeroWhereverTheMasterIs) {
    configure(2, 200);
    settings->writeIndex = 100; // the master's progress when the slave saw the START
    for (auto& t : table) {
        t.time = -1.0;
        t.values[0] = -5.0f;
    }
    // A slave for channels 4 and 5: its first frame goes to record 0, whatever writeIndex says.
    MeasurementCycle cycle(4, 2, Framing::Lines, TimeBase::FramesReceived, 20);
    cycle.begin(*settings, table);
    cycle.consume(frame(32, {0x8000, 0xFFFF}) + frame(33, {0, 0}));
    cycle.endOfRead();
    settings->measureOn = 0;
    cycle.end();
    EXPECT_EQ(settings->measurementEnded, 0) << "only the master tells the end";
    EXPECT_EQ(table[0].values[4], calibrated(0x8000)) << "its frame 0 is the master's frame 0";
    EXPECT_EQ(table[0].values[5], calibrated(0xFFFF));
    // Frame 33 carried raw 0, which is stored as -1.
    EXPECT_EQ(table[1].values[4], -1.0f);
    // Record 100 stays untouched, so filling did not start at the master's write index.
    EXPECT_EQ(table[100].values[4], 0.0f);
    EXPECT_EQ(table[0].time, -1.0) << "a slave never writes the time";
    EXPECT_EQ(table[0].values[0], -5.0f) << "nor other channels";
    EXPECT_EQ(settings->writeIndex, 100) << "nor the write index";
    EXPECT_EQ(settings->measure_errors, 0);
}

TEST_F(Cycle, channelsBeyondTheRecordAreNeverStored) {
    configure(8, 4);
    Tabela guard[2];
    // Channels 28 to 35 are asked for, but records end at values[31]. Frame channel 3 lands there,
    // and frame channels 4 to 7 are dropped; guard must stay zero.
    MeasurementCycle cycle(28, 8, Framing::Stream, TimeBase::DeviceCounter, 20);
    cycle.begin(*settings, std::span<Tabela>(table.data(), 4));
    cycle.consume(frame(32, raws(8, 1)));
    EXPECT_EQ(table[0].values[31], calibrated(raws(8, 1)[3]));
    EXPECT_EQ(guard[0].time, 0.0);
}

TEST_F(Cycle, onlyTheMappedViewIsUsedWhenTheTableSizeDisagrees) {
    configure(1, 4);
    settings->tabSize = 1000; // another process changed it; the view holds 4 records
    MeasurementCycle cycle(0, 1, Framing::Stream, TimeBase::DeviceCounter, 20);
    cycle.begin(*settings, table);
    std::string stream;
    for (int s = 0; s < 9; ++s)
        stream += frame(counterOf(s), {static_cast<unsigned>(s)});
    cycle.consume(stream);
    cycle.endOfRead();
    EXPECT_EQ(settings->writeIndex, 1); // 9 records in a ring of 4
    // Sample 8 was the last to land in record 0 (8 % 4 = 0), with device-counter time 8 * kDeltaT.
    EXPECT_EQ(table[0].time, 8 * kDeltaT);
}

TEST_F(Cycle, readLimitAndStop) {
    configure(1, 10);
    // With Lines framing iloscPomiarow counts reads, so the third endOfRead ends the measurement.
    settings->iloscPomiarow = 3;
    MeasurementCycle finite(0, 1, Framing::Lines, TimeBase::FramesReceived, 20);
    finite.begin(*settings, table);
    EXPECT_TRUE(finite.endOfRead());
    EXPECT_TRUE(finite.endOfRead());
    EXPECT_FALSE(finite.endOfRead()) << "three lines";

    MeasurementCycle chunks(0, 1, Framing::Stream, TimeBase::DeviceCounter, 20);
    chunks.begin(*settings, table);
    for (int read = 0; read < 10; ++read)
        EXPECT_TRUE(chunks.endOfRead()) << "stream chunks are not counted";

    settings->iloscPomiarow = 5; // samples the device was set up for
    MeasurementCycle bySamples(0, 1, Framing::Stream, TimeBase::DeviceCounter, 20);
    bySamples.begin(*settings, table);
    std::string five;
    for (int s = 0; s < 5; ++s)
        five += frame(counterOf(s), {0});
    bySamples.consume(five);
    EXPECT_FALSE(bySamples.endOfRead()) << "all samples arrived in the first read";

    settings->iloscPomiarow = -1;
    MeasurementCycle continuous(0, 1, Framing::Stream, TimeBase::DeviceCounter, 20);
    continuous.begin(*settings, table);
    int highest = 0;
    // With iloscPomiarow at -1 the cycle runs until measureOn is cleared. readCounter stays
    // bounded, reaching 9991 at most over 25000 reads.
    for (int i = 0; i < 25000; ++i) {
        ASSERT_TRUE(continuous.endOfRead());
        highest = std::max(highest, continuous.readCounter());
    }
    EXPECT_EQ(highest, 9991);
    settings->measureOn = 0;
    EXPECT_FALSE(continuous.endOfRead());
}

TEST_F(Cycle, masterRecordsARecordOnceTheSlaveFilledIt) {
    configure(1, 10);
    // A slave of this measurement (this test process stands in for it) that has filled 2 records.
    auto& slave = settings->progress.systems[5];
    slave = {static_cast<std::int32_t>(::getpid()), 4, 1, kAcquisitionMeasuring, 2, 0};
    // Matching slotSerial to measurementSerial makes the slot count as part of this measurement.
    settings->progress.slotSerial[5] = settings->progress.measurementSerial;
    MeasurementCycle cycle(0, 1, Framing::Stream, TimeBase::DeviceCounter, 20);
    cycle.begin(*settings, table);
    std::string stream;
    for (int s = 0; s < 6; ++s)
        stream += frame(counterOf(s), {static_cast<unsigned>(s)});
    cycle.consume(stream);
    // All 6 records are published, but only the 2 the slave has filled are saved.
    cycle.endOfRead();
    EXPECT_EQ(recording(dir_ / "rec.buf").size(), 2u);
    EXPECT_EQ(settings->progress.recordsPublished, 6);
    EXPECT_EQ(settings->progress.recordsSaved, 2);

    slave.framesFilled = 5;
    // idle lets the master catch up to the slave's new count of 5 between reads.
    EXPECT_TRUE(cycle.idle());
    EXPECT_EQ(recording(dir_ / "rec.buf").size(), 5u) << "between the master's own reads";

    // Lagging by a whole table, the slave can no longer hold a record back: it is recorded
    // before the master overwrites it.
    stream.clear();
    for (int s = 6; s < 17; ++s)
        stream += frame(counterOf(s), {static_cast<unsigned>(s)});
    cycle.consume(stream);
    // Frames 10 to 16 overwrite ring records 0 to 6 of the 10-record table, so records 0 to 6 must
    // be recorded first. That makes 7, though the slave has filled only 5.
    EXPECT_EQ(cycle.recordsRecorded(), 7);

    // An ended slave no longer holds anything back, so end writes all 17 records.
    slave.state = kAcquisitionEnded;
    settings->measureOn = 0;
    EXPECT_FALSE(cycle.endOfRead());
    cycle.end();
    const auto rec = recording(dir_ / "rec.buf");
    ASSERT_EQ(rec.size(), 17u);
    for (int s = 0; s < 17; ++s)
        ASSERT_EQ(rec[s].values[0], calibrated(static_cast<unsigned>(s))) << s;
}

TEST_F(Cycle, afterStopASlaveFillsTheRecordsTheMasterPublished) {
    configure(1, 50);
    auto& master = settings->progress.systems[0];
    // The master's slot 0 shows it still measuring; this cycle is a slave that fills channel 4
    // only.
    master = {static_cast<std::int32_t>(::getpid()), 0, 1, kAcquisitionMeasuring, 0, 0};
    MeasurementCycle cycle(4, 1, Framing::Stream, TimeBase::DeviceCounter, 20);
    cycle.begin(*settings, table);
    cycle.consume(frame(32, {1}) + frame(33, {2}));
    settings->measureOn = 0;
    EXPECT_TRUE(cycle.endOfRead()) << "the master has not published its last count yet";
    master.state = kAcquisitionEnded;
    // The master ended after publishing 4 records, so the slave stops once it has filled 4. After
    // 3 frames it goes on; after 5 in all it stops.
    settings->progress.recordsPublished = 4;
    cycle.consume(frame(34, {3}));
    EXPECT_TRUE(cycle.endOfRead()) << "three of four";
    cycle.consume(frame(35, {4}) + frame(36, {5}));
    EXPECT_FALSE(cycle.endOfRead());
    // Record 3 holds the fourth frame, raw 4.
    EXPECT_EQ(table[3].values[4], calibrated(4));

    // A second begin, a raised measurementSerial and measureOn back at 1 together make a new
    // START.
    cycle.begin(*settings, table);
    settings->progress.measurementSerial += 1;
    settings->measureOn = 1;
    EXPECT_FALSE(cycle.endOfRead()) << "a new START ends the measurement at once";
}
