#pragma once
// CSV (RFC 4180): a header row "time_s,abs_time," + the channel names, then one row per record:
// seconds from the start, the absolute time "yyyy-mm-ddThh:mm:ss.zzz", and each value in the
// shortest text that reads back as the same number. "." is the decimal point whatever the
// locale; rows end with CR LF; a name with a comma, quote or line break is quoted.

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
    bool flush();
    bool reserve(std::size_t bytes);
    char* writeAbsoluteTime(char* out, double days);

    std::filesystem::path path_;
    int fd_ = -1;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    double startDays_ = 0;
    long long cachedDay_ = -1;
    std::string dayPrefix_; // "yyyy-mm-ddT" of cachedDay_
};

} // namespace zr90
