#pragma once
// HDF5: dataset /time (float64, seconds from the start) and dataset /values (float32, records x
// channels), both growing chunk by chunk, shuffled and deflated; the description as attributes
// of the root group: start_time, frequency_hz, note, systems, measure_errors, channel_names,
// channel_units (strings are UTF-8).

#include "export/RecordSink.h"

#include <hdf5.h>

#include <filesystem>

namespace zr90 {

class Hdf5Writer : public RecordSink {
public:
    // Records per chunk: the export's blocks have this size, so every chunk is written whole,
    // once.
    static constexpr std::size_t kChunkRecords = 16384;

    explicit Hdf5Writer(std::filesystem::path path);
    ~Hdf5Writer() override;
    bool begin(const ExportMetadata& metadata) override;
    bool write(const RecordBlock& block) override;
    bool finish() override;

private:
    void closeAll();

    std::filesystem::path path_;
    hid_t file_ = H5I_INVALID_HID;
    hid_t time_ = H5I_INVALID_HID;
    hid_t values_ = H5I_INVALID_HID;
    std::size_t channels_ = 0;
    hsize_t rows_ = 0;
    std::vector<double> seconds_;
};

} // namespace zr90
