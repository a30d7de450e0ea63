#pragma once
// CSV (RFC 4180): a header row "time_s,abs_time," + the channel names, then one row per record:
// seconds from the start, the absolute time "yyyy-mm-ddThh:mm:ss.zzz", and each value in the
// shortest text that reads back as the same number. "." is the decimal point whatever the
// locale; rows end with CR LF; a name with a comma, quote or line break is quoted. Blocks of rows
// are formatted on the machine's other processors and written in order.

#include "export/OrderedPipeline.h"
#include "export/RecordSink.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zr90 {

// One field of a CSV row, quoted when it has to be.
std::string csvField(std::string_view text);

class CsvWriter : public RecordSink {
public:
    explicit CsvWriter(std::filesystem::path path);
    ~CsvWriter() override;
    bool begin(const ExportMetadata& metadata) override;
    bool write(const RecordBlock& block) override;
    bool finish() override;

private:
    bool writeText(const char* text, std::size_t size);

    std::filesystem::path path_;
    int fd_ = -1;
    double startDays_ = 0;
    OrderedPipeline pipeline_; // rows are formatted on the other processors, block by block
};

} // namespace zr90
