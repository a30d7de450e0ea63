#pragma once
// HDF5: dataset /time (float64, seconds from the start) and dataset /values (float32, records x
// channels), both growing chunk by chunk, shuffled and deflated; the description as attributes
// of the root group: start_time, frequency_hz, note, systems, measure_errors, channel_names,
// channel_units (strings are UTF-8). The records are gathered into whole chunks, which are
// compressed on the machine's other processors and written in order by this thread (the library
// itself is used from one thread only).

#include "export/OrderedPipeline.h"
#include "export/RecordSink.h"

#include <hdf5.h>

#include <filesystem>
#include <memory>

namespace zr90 {

class Hdf5Writer : public RecordSink {
public:
    // Records per chunk; the export reads the recording in blocks of this size.
    static constexpr std::size_t kChunkRecords = 16384;

    explicit Hdf5Writer(std::filesystem::path path);
    ~Hdf5Writer() override;
    bool begin(const ExportMetadata& metadata) override;
    bool write(const RecordBlock& block) override;
    bool finish() override;

private:
    struct Chunk;
    void closeAll();
    bool submitChunk();
    bool writeChunk(const Chunk& chunk);

    std::filesystem::path path_;
    hid_t file_ = H5I_INVALID_HID;
    hid_t time_ = H5I_INVALID_HID;
    hid_t values_ = H5I_INVALID_HID;
    std::size_t channels_ = 0;
    hsize_t rows_ = 0;        // records handed to the pipeline
    std::size_t staged_ = 0;  // records of the chunk being gathered
    std::shared_ptr<Chunk> next_;
    OrderedPipeline pipeline_;
};

} // namespace zr90
