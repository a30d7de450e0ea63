#include "presenter/DanFile.h"

namespace zr90 {

namespace {

// Everything of one write goes out in a single append, so a file never receives a header
// without its first line or half a report.
FileStatus appendBlock(const std::filesystem::path& file, const std::string& header,
                       const std::vector<std::string>& lines) {
    std::error_code ec;
    bool exists = std::filesystem::exists(file, ec);
    std::string block;
    if (!exists) {
        block += header;
        block += "\r\n";
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            block += "\r\n";
        block += lines[i];
    }
    return appendLine1250(file, block);
}

} // namespace

FileStatus writeMeasurementToDan(const std::filesystem::path& file, const std::string& header,
                                 const std::string& line) {
    return appendBlock(file, header, {line});
}

FileStatus writeReportToDan(const std::filesystem::path& file, const std::string& header,
                            const std::vector<std::string>& lines) {
    std::vector<std::string> block(lines);
    block.emplace_back(); // the empty line after every report
    return appendBlock(file, header, block);
}

FileStatus writeMemoText(const std::filesystem::path& file,
                         const std::vector<std::string>& lines) {
    return writeLines1250(file, lines);
}

} // namespace zr90
