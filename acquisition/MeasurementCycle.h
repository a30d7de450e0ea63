#pragma once
// One measurement of an acquisition process, without the device: cutting frames out of what the
// transport delivers, the frame counter, decoding, storing into the data table, time stamps,
// the write index and (for the master) the recording through the ring.
//
// What differs from the device-level rule it started from, and why:
// - Frames are cut from the byte stream over USB: a transfer need not hold a whole frame
//   (from 16 channels on none does), so bytes that do not yet make a frame wait for the next
//   read. Over TCP each line carries whole frames and is cut from its start.
// - The first frame of a measurement is the counter's baseline: it is neither a gap nor a wrap,
//   so a new process or a device that restarts its counter does not report a false gap or shift
//   every time stamp by a lap.
// - The master records a record only once it was written in this measurement, half a table
//   behind the write position so that slave processes have filled their channels of it, and at
//   the end of the measurement it records those still pending: the recording holds every record
//   of the measurement once and in order. All 32 values of a record reach the recording.
// - A finite measurement ends after as many samples as it was set up for, or (lines) after that
//   many reads, whichever comes first; a stream's chunks are not counted.
// - Frames shorter than a whole frame are skipped; channels above 31 are never stored; the table
//   is never addressed beyond the view this process has mapped.

#include "acquisition/SondexArguments.h"
#include "acquisition/Transport.h"
#include "core/Bufor.h"
#include "core/SharedSettings.h"
#include "core/Tabela.h"
#include "core/pomiaryZR90_1.h"

#include <span>
#include <string>
#include <vector>
#include <string_view>

namespace zr90 {

enum class TimeBase {
    DeviceCounter, // USB: the time follows the device's frame counter (a lost frame leaves a gap)
    FramesReceived // TCP: the time counts the frames received
};

class MeasurementCycle {
public:
    MeasurementCycle(int firstChannel, int systemChannels, Framing framing, TimeBase timeBase,
                     int ringSize);

    // Starts a measurement on `table` (the process's whole view; only min(tabSize, view) records
    // are used). Reads the calibration, the frame width, the read limit and, for a slave, its
    // start position from the settings block; opens the recording file for the master.
    void begin(SharedSettings& settings, std::span<Tabela> table);

    // Everything one device read delivered.
    void consume(std::string_view data);

    // After each read: publishes the write index (master) and hands the records of the read to
    // the recording file. Returns false when the read limit is reached or measureOn dropped.
    bool endOfRead();

    // Ends the measurement: records what is pending, flushes, stores the gap count (master).
    void end();

    bool isMaster() const { return first_ == 0; }
    int gapCount() const { return gaps_; }
    double wrapCount() const { return wraps_; }
    int writePosition() const { return writePos_; }
    int framesStored() const { return framesStored_; }
    int readCounter() const { return readCounter_; }
    const Bufor& ring() const { return ring_; }

private:
    void processFrame(const char* frame);
    void record(int position);

    const int first_;
    const int channels_;
    const Framing framing_;
    const TimeBase timeBase_;

    SharedSettings* settings_ = nullptr;
    std::span<Tabela> table_;
    int tabLen_ = 0;
    pomiaryZR90_1 decoder_;
    Bufor ring_;

    int frameChannels_ = 16; // iloscKanalow: channels in one device frame
    int frameLength_ = 67;   // 4 x frameChannels + 3
    int framesPerLine_ = 15;
    std::string pending_;    // stream bytes that do not yet make a whole frame

    int readCounter_ = 0;
    int readLimit_ = 10000;
    bool continuous_ = true;
    int writePos_ = 0;
    int framesStored_ = 0; // this measurement
    int recordDelay_ = 0;
    // "Records" as it was when the sample at each table position arrived: a sample is recorded
    // (half a table later) only when recording was on at its own time.
    std::vector<std::uint8_t> saveAtSample_;
    int recorded_ = 0;     // records handed to the ring this measurement
    int gaps_ = 0;
    double wraps_ = 0.0;
    long long framesReceived_ = 0; // TCP time base
    int previousCounter_ = 0;
    bool baseline_ = true;
};

} // namespace zr90
