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
// - Every process writes its frame k of the measurement into record k (modulo the table), all
//   counting from the START, so one record holds one sampling instant of every system.
// - The master records record k once every running system has filled it (FillHorizon; at once
//   when it measures alone) and appends the records of each device read before it publishes
//   them, so a crash loses at most the read in progress. A system that lags by a whole table
//   cannot hold a record back any more: it is recorded before the master overwrites it. At the
//   end of the measurement the master waits (no longer than the hold-back) for the other systems
//   to fill its last records, then records every record still pending: the recording holds every
//   record of the measurement once and in order. All 32 values of a record reach the recording.
// - After STOP a slave goes on reading until it has filled as many records as the master
//   published, or for the hold-back at most, so that its channels of the master's last records
//   are filled.
// - The master keeps measure_errors, the record counts of the progress block and its own slot
//   up to date after every read, not only at the end.
// - A finite measurement ends after as many samples as it was set up for, or (lines) after that
//   many reads, whichever comes first; a stream's chunks are not counted.
// - Frames shorter than a whole frame are skipped; channels above 31 are never stored; the table
//   is never addressed beyond the view this process has mapped.

#include "acquisition/FillHorizon.h"
#include "acquisition/ProgressSlot.h"
#include "acquisition/SondexArguments.h"
#include "acquisition/Transport.h"
#include "core/Bufor.h"
#include "core/SharedSettings.h"
#include "core/Tabela.h"
#include "core/pomiaryZR90_1.h"

#include <chrono>
#include <optional>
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
    // are used). Reads the calibration, the frame width and the read limit from the settings
    // block; opens the recording file for the master. `slot` (may be null) is this process's
    // progress slot, already begun for this measurement.
    void begin(SharedSettings& settings, std::span<Tabela> table, ProgressSlot* slot = nullptr);

    // Everything one device read delivered.
    void consume(std::string_view data);

    // After each read: publishes the write index (master) and hands the records of the read to
    // the recording file. Returns false when the read limit is reached or measureOn dropped.
    bool endOfRead();

    // When a read brought nothing: the master records what the other systems have filled
    // meanwhile. Returns false when the measurement is to end (as endOfRead).
    bool idle();

    // Ends the measurement: records what is pending, flushes, stores the gap count (master).
    void end();

    bool isMaster() const { return first_ == 0; }
    int gapCount() const { return gaps_; }
    double wrapCount() const { return wraps_; }
    int writePosition() const { return writePos_; }
    long long framesStored() const { return framesStored_; }
    long long recordsRecorded() const { return recorded_; }
    int readCounter() const { return readCounter_; }
    const Bufor& ring() const { return ring_; }

private:
    void processFrame(const char* frame);
    void record(int position);
    void recordUpTo(long long records);
    void recordFilled();
    void publish();
    bool stopped();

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
    long long framesStored_ = 0; // this measurement
    // "Records" as it was when the sample at each table position arrived: a sample is recorded
    // (once every system filled it) only when recording was on at its own time.
    std::vector<std::uint8_t> saveAtSample_;
    long long recorded_ = 0; // records handed to the ring this measurement
    long long savedAtBegin_ = 0; // the ring's records written before this measurement
    ProgressSlot* slot_ = nullptr;
    FillHorizon horizon_;
    int holdBackMs_ = 2000;
    std::int32_t serial_ = 0; // measurementSerial at the start
    std::optional<std::chrono::steady_clock::time_point> stopSeen_; // slave: when STOP was seen
    int gaps_ = 0;
    double wraps_ = 0.0;
    long long framesReceived_ = 0; // TCP time base
    int previousCounter_ = 0;
    bool baseline_ = true;
};

} // namespace zr90
