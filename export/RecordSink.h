#pragma once
// One output format of a recording export. The export hands a sink the description first, then
// the selected records block by block, then asks it to finish; a sink never sees the whole
// recording at once.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zr90 {

struct ExportMetadata {
    double startTimeDays = 0;       // days since 30 December 1899, local wall-clock time
    std::string startTimeIso;       // "yyyy-mm-ddThh:mm:ss.zzz"
    std::int32_t frequencyHz = 0;
    std::string note;               // UTF-8
    std::string systems;            // UTF-8
    std::int32_t measureErrors = 0;
    std::vector<std::string> channelNames; // of the exported channels, in their order
    std::vector<std::string> channelUnits;
};

// A block of records: times[r] is record r's time in days since the start of the measurement,
// values[r * channels + c] the value of exported channel c.
struct RecordBlock {
    std::span<const double> times;
    std::span<const float> values;
    std::size_t channels = 0;

    std::size_t rows() const { return times.size(); }
};

class RecordSink {
public:
    virtual ~RecordSink() = default;
    // Each returns false on a failure; error() then says what failed.
    virtual bool begin(const ExportMetadata& metadata) = 0;
    virtual bool write(const RecordBlock& block) = 0;
    virtual bool finish() = 0;
    const std::string& error() const { return error_; }

protected:
    bool fail(std::string text) {
        if (error_.empty())
            error_ = std::move(text);
        return false;
    }

private:
    std::string error_;
};

} // namespace zr90
