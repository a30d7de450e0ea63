#pragma once
// What a recording file says about itself, in plain values: the header's fields in words, the
// channels with their sensors and calibration, and the record count and duration that follow
// from the file's length. Texts are UTF-8 (the header keeps them in code page 1250).

#include "core/MojPliNaglowkowyPomiarow.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zr90 {

struct ChannelInfo {
    int index = 0;        // 0-based channel of the record
    std::string name;     // the sensor reference from the systems text, else "k1", "k2", ...
    std::string unit;     // empty: the header does not carry units
    std::string system;   // the system the channel belongs to, when the systems text says
    std::string input;
    std::string sensor;
    std::string calibrationDate;
    float calibA = 0, calibB = 0, calibC = 0;
    std::int32_t decimals = 0;
};

struct RecordingInfo {
    std::int64_t fileSize = 0;
    std::string headerType;
    double startTimeDays = 0;   // days since 30 December 1899, local wall-clock time
    std::string startTimeIso;   // "yyyy-mm-ddThh:mm:ss.zzz"; empty when the value is no date
    std::int32_t frequencyHz = 0;
    std::int32_t channelCount = 0;       // iloscKanalow as written
    std::int32_t recordLength = 0;       // as written
    std::int32_t readRecordLength = 0;   // the length a reader steps by
    std::int64_t recordCount = 0;        // whole records
    std::int64_t trailingBytes = 0;      // bytes of a partial last record
    double samplePeriodSeconds = 0;      // from deltaT, else from the frequency
    double durationSeconds = 0;          // records x sample period
    std::int32_t deviceReads = 0;        // iloscPomiarow; -1 continuous
    std::int32_t tabSize = 0;
    std::int32_t usbErrors = 0;
    std::int32_t measureErrors = 0;
    double deltaTDays = 0;
    std::string setupRecord;
    std::string note;
    std::string systems;
    std::vector<ChannelInfo> channels;   // the first min(iloscKanalow, 32) channels
};

// "yyyy-mm-ddThh:mm:ss.zzz" for a value in days; empty when it is no date.
std::string isoDateTime(double days);

// The channels whose values a record carries: min(iloscKanalow, 32), at least 0.
int recordedChannels(const MojPliNaglowkowyPomiarow& header);

// The description of a header and a file of `fileLength` bytes.
RecordingInfo describeHeader(const MojPliNaglowkowyPomiarow& header, std::int64_t fileLength);

struct RecordingInfoResult {
    HeaderStatus status = HeaderStatus::cannotOpen;
    std::string error; // one line for the user when status is not ok
    RecordingInfo info;

    bool ok() const { return status == HeaderStatus::ok; }
};

// Opens a recording and describes it; a file that is not a recording is refused with a line
// that says why.
RecordingInfoResult readRecordingInfo(const std::filesystem::path& path);

// The one line that tells a user why a file cannot be read as a recording.
std::string headerProblemText(HeaderStatus status, const std::filesystem::path& path,
                              const MojPliNaglowkowyPomiarow& header);

} // namespace zr90
