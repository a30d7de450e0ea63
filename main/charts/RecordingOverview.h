#pragma once
// The whole recording at a glance: the smallest and largest value of every channel over the
// whole file, kept as a pyramid so that any view of the recording, from all of it down to
// single records, is drawn without losing a peak.
//
// Level 0 holds the extremes of buckets of bucketRecords() records, a power of two chosen so
// that level 0 has at most kMaxOverviewBuckets buckets; each further level merges four buckets.
// The pyramid is built once per file in one pass over it (read in large blocks, so its memory
// does not grow with the file) and read per view: a view gets one min/max pair per bucket of
// the finest level that gives at most two buckets per pixel column; where even level 0 would
// be coarser than a column, the records of the view are read from the file itself, and a view
// of no more records than two per column gets the records as they are.

#include "core/RecordingReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace zr90 {

constexpr std::uint64_t kMaxOverviewBuckets = 32768;

// Points for the chart: x is the record's index in the file. In an envelope every x appears
// twice, with the minimum and then the maximum of the records around it.
struct OverviewPoints {
    std::vector<double> keys;
    std::vector<double> values;
    bool samples = false; // one point per record
};

class RecordingOverview {
  public:
    explicit RecordingOverview(std::uint64_t maxBuckets = kMaxOverviewBuckets)
        : maxBuckets_(std::max<std::uint64_t>(maxBuckets, 1)) {}

    // Reads the whole file. False (and an empty overview) when it cannot be opened or read.
    bool build(const std::filesystem::path& path);
    void clear();

    // Whether the overview was built from this file as it is now (same size and time).
    bool isOf(const std::filesystem::path& path) const;
    bool empty() const { return records_ == 0; }

    std::uint64_t recordCount() const { return records_; }
    std::uint64_t bucketRecords() const { return bucket_; }
    int levelCount() const { return static_cast<int>(levels_.size()); }
    // Bytes the pyramid holds.
    std::size_t memoryBytes() const;

    // Channel 1..32 over the records with index in [first, last] (clipped to the file), for a
    // plot `columns` pixels wide. Channels the records do not hold give nothing.
    OverviewPoints points(int channel, double first, double last, int columns) const;

    // The time stamp of a record in days, read from the file.
    std::optional<double> timeOf(std::uint64_t record) const;

  private:
    struct Extremes {
        std::array<float, 32> min;
        std::array<float, 32> max;
    };

    void readRecords(int channel, std::uint64_t first, std::uint64_t last, int columns,
                     OverviewPoints& out) const;

    std::uint64_t maxBuckets_;
    RecordingReader reader_;
    std::filesystem::path path_;
    std::uintmax_t size_ = 0;
    std::filesystem::file_time_type time_{};
    std::uint64_t records_ = 0;
    std::uint64_t bucket_ = 1;
    int channels_ = 0; // channels wholly inside a record
    std::vector<std::vector<Extremes>> levels_;
};

} // namespace zr90
