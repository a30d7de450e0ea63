/*
 * Converts a logged text file to CSV. forEachLine reads the file in 64 KiB blocks, splits it at
 * CR, LF or CR LF, and converts each line from code page 1250 to UTF-8. exportLoggedFileCsv reads
 * the file once with a Linia1MG parser to find the widest data line and the series names. It then
 * reads the file again to write rows into a PartialFile, which is committed only if the stream and
 * the commit succeed.
 */
#include "export/LoggedFileCsv.h"

#include "core/Linia1MG.h"
#include "core/TextFile1250.h"
#include "export/CsvWriter.h"
#include "export/PartialFile.h"

#include <algorithm>
#include <charconv>
#include <fstream>

namespace zr90 {
namespace {

// Calls `line` with every line of the file in UTF-8, without its line end (CR LF, LF or CR).
template <typename F>
bool forEachLine(const std::filesystem::path& path, F&& line) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string raw;
    std::string pending;
    char buf[1 << 16];
    bool lastWasCr = false;
    // At end of file read fails, but gcount still holds the last partial block, which must be
    // processed.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        const std::streamsize n = in.gcount();
        for (std::streamsize k = 0; k < n; ++k) {
            const char c = buf[k];
            // lastWasCr survives across blocks, so a CR LF split between two reads ends one line.
            // "a\r\n\n" gives "a" then an empty line.
            if (c == '\n' && lastWasCr) {
                lastWasCr = false;
                continue;
            }
            lastWasCr = c == '\r';
            if (c == '\r' || c == '\n') {
                line(cp1250ToUtf8(pending));
                pending.clear();
            } else {
                pending += c;
            }
        }
    }
    // A last line with no line end is still delivered.
    if (!pending.empty())
        line(cp1250ToUtf8(pending));
    return !in.bad();
}

} // namespace

LoggedCsvResult exportLoggedFileCsv(const std::filesystem::path& logged,
                                    const std::filesystem::path& output) {
    LoggedCsvResult result;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(logged, ec)) {
        result.error = logged.string() + ": cannot be opened as a file";
        return result;
    }
    // First pass: the widest data line and the series names.
    Linia1MG names;
    int columns = 0;
    // columns is the most values any parsable line has; lines the parser rejects are ignored.
    if (!forEachLine(logged, [&](const std::string& l) {
            if (names.parse(l))
                columns = std::max(columns, names.valueCount());
        })) {
        result.error = logged.string() + ": cannot be read";
        return result;
    }

    PartialFile file(output);
    if (!file.ok()) {
        result.error = file.error();
        return result;
    }
    std::ofstream out(file.path(), std::ios::binary | std::ios::trunc);
    std::string row = "date,time";
    for (int v = 0; v < columns; ++v)
        row += "," + csvField(names.seriesName(v));
    out << row << "\r\n";
    Linia1MG parser;
    char number[32];
    forEachLine(logged, [&](const std::string& l) {
        if (!parser.parse(l))
            return;
        row = csvField(parser.dateText()) + "," + csvField(parser.timeText());
        // A line with fewer values gets empty trailing fields, so every row has columns fields
        // after date and time.
        for (int v = 0; v < columns; ++v) {
            row += ',';
            if (v < parser.valueCount()) {
                // to_chars is independent of the locale, so the decimal point is always ".".
                const auto r = std::to_chars(number, number + sizeof number, parser.value(v));
                row.append(number, r.ptr);
            }
        }
        out << row << "\r\n";
        ++result.rows;
    });
    out.close();
    if (!out || !file.commit()) {
        // PartialFile's own error is preferred; a stream failure alone gets the generic text.
        result.error = file.error().empty() ? output.string() + ": write failed" : file.error();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace zr90
