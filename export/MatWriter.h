#pragma once
// MATLAB 7.3 file: variables `time` (records x 1 double, seconds from the start), `values`
// (records x channels single) and a struct `info` with the fields start_time, frequency_hz,
// note, systems, measure_errors, channel_names and channel_units (cell arrays of texts). The
// 7.3 form is the one that can grow a variable block by block.

#include "export/RecordSink.h"

#include <filesystem>
#include <vector>

struct _mat_t;

namespace zr90 {

class MatWriter : public RecordSink {
public:
    explicit MatWriter(std::filesystem::path path);
    ~MatWriter() override;
    bool begin(const ExportMetadata& metadata) override;
    bool write(const RecordBlock& block) override;
    bool finish() override;

private:
    bool writeEmpty();

    std::filesystem::path path_;
    _mat_t* mat_ = nullptr;
    std::size_t channels_ = 0;
    std::size_t rows_ = 0;
    std::vector<double> seconds_;
    std::vector<float> columns_; // one block's values, column by column
};

} // namespace zr90
