/*
 * Writes records to a MATLAB 7.3 file through matio. begin creates the file and writes the info
 * struct. Each write turns a block's times into seconds and its values into column order, in
 * member buffers reused from block to block. It then appends both to the time and values
 * variables. finish writes empty variables when no record came, then closes. Texts are converted
 * from UTF-8 to UTF-16 code units.
 */
#include "export/MatWriter.h"

#include "core/DateTime.h"

#include <matio.h>

namespace zr90 {
namespace {

// MATLAB characters are UTF-16 code units; a text is one row of them.
std::u16string utf16(std::string_view utf8) {
    // The lead byte gives the count of continuation bytes. A bad or truncated sequence gives one
    // U+FFFD and moves on one byte. Example: C3 A9 gives 0x03 << 6 | 0x29 = U+00E9. U+1F600
    // becomes 0xF600 after subtracting 0x10000, then the surrogates D83D and DE00.
    std::u16string out;
    for (std::size_t k = 0; k < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[k]);
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        // Checks that all the continuation bytes lie inside the text before reading them.
        bool valid = extra >= 0 && k + static_cast<std::size_t>(extra) < utf8.size();
        for (int i = 1; valid && i <= extra; ++i) {
            const auto c = static_cast<unsigned char>(utf8[k + static_cast<std::size_t>(i)]);
            valid = (c >> 6) == 2;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!valid) {
            out += u'\uFFFD';
            ++k;
            continue;
        }
        k += static_cast<std::size_t>(extra) + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

matvar_t* text(const char* name, const std::string& value) {
    std::u16string units = utf16(value);
    std::size_t dims[2] = {1, units.size()};
    // Flags 0 make matio copy the data, which is needed because units is freed on return.
    return Mat_VarCreate(name, MAT_C_CHAR, MAT_T_UINT16, 2, dims, units.data(), 0);
}

matvar_t* scalar(const char* name, double value) {
    std::size_t dims[2] = {1, 1};
    return Mat_VarCreate(name, MAT_C_DOUBLE, MAT_T_DOUBLE, 2, dims, &value, 0);
}

matvar_t* textCell(const char* name, const std::vector<std::string>& values) {
    std::size_t dims[2] = {1, values.size()};
    // Each cell element is handed to the cell, which frees it with the cell.
    matvar_t* cell = Mat_VarCreate(name, MAT_C_CELL, MAT_T_CELL, 2, dims, nullptr, 0);
    for (std::size_t k = 0; k < values.size(); ++k)
        Mat_VarSetCell(cell, static_cast<int>(k), text(nullptr, values[k]));
    return cell;
}

matvar_t* infoStruct(const ExportMetadata& m) {
    const char* fields[] = {"start_time", "frequency_hz", "note", "systems",
                            "measure_errors", "channel_names", "channel_units"};
    std::size_t dims[2] = {1, 1};
    // The field count 7 must match the fields array; integers are stored as double scalars.
    matvar_t* info = Mat_VarCreateStruct("info", 2, dims, fields, 7);
    Mat_VarSetStructFieldByName(info, "start_time", 0, text(nullptr, m.startTimeIso));
    Mat_VarSetStructFieldByName(info, "frequency_hz", 0, scalar(nullptr, m.frequencyHz));
    Mat_VarSetStructFieldByName(info, "note", 0, text(nullptr, m.note));
    Mat_VarSetStructFieldByName(info, "systems", 0, text(nullptr, m.systems));
    Mat_VarSetStructFieldByName(info, "measure_errors", 0, scalar(nullptr, m.measureErrors));
    Mat_VarSetStructFieldByName(info, "channel_names", 0, textCell(nullptr, m.channelNames));
    Mat_VarSetStructFieldByName(info, "channel_units", 0, textCell(nullptr, m.channelUnits));
    return info;
}

} // namespace

MatWriter::MatWriter(std::filesystem::path path) : path_(std::move(path)) {}

MatWriter::~MatWriter() {
    if (mat_)
        Mat_Close(mat_);
}

bool MatWriter::begin(const ExportMetadata& m) {
    mat_ = Mat_CreateVer(path_.c_str(), nullptr, MAT_FT_MAT73);
    if (!mat_)
        return fail(path_.string() + ": cannot be written as a MATLAB file");
    channels_ = m.channelNames.size();
    matvar_t* info = infoStruct(m);
    // The small description is written uncompressed and freed straight after.
    const bool ok = info && Mat_VarWrite(mat_, info, MAT_COMPRESSION_NONE) == 0;
    Mat_VarFree(info);
    if (!ok)
        return fail(path_.string() + ": the MATLAB description could not be written");
    return true;
}

bool MatWriter::write(const RecordBlock& block) {
    const std::size_t rows = block.rows();
    if (rows == 0)
        return true;
    // Example of column order with 2 records and 3 channels: record 1, channel 2 goes to 2*2+1 =
    // 5. Each record is read as channels_ values, so the block must hold exactly channels_ per
    // record.
    seconds_.resize(rows);
    for (std::size_t r = 0; r < rows; ++r)
        seconds_[r] = block.times[r] * kSecondsPerDay;
    // MATLAB keeps matrices column by column.
    columns_.resize(rows * channels_);
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < channels_; ++c)
            columns_[c * rows + r] = block.values[r * channels_ + c];

    std::size_t timeDims[2] = {rows, 1};
    std::size_t valueDims[2] = {rows, channels_};
    // MAT_F_DONT_COPY_DATA makes the variables point into seconds_ and columns_, which must stay
    // unchanged until the variables are freed below.
    matvar_t* time = Mat_VarCreate("time", MAT_C_DOUBLE, MAT_T_DOUBLE, 2, timeDims,
                                   seconds_.data(), MAT_F_DONT_COPY_DATA);
    matvar_t* values = Mat_VarCreate("values", MAT_C_SINGLE, MAT_T_SINGLE, 2, valueDims,
                                     columns_.data(), MAT_F_DONT_COPY_DATA);
    const bool ok = time && values &&
                    Mat_VarWriteAppend(mat_, time, MAT_COMPRESSION_ZLIB, 1) == 0 &&
                    Mat_VarWriteAppend(mat_, values, MAT_COMPRESSION_ZLIB, 1) == 0;
    Mat_VarFree(time);
    Mat_VarFree(values);
    if (!ok)
        return fail(path_.string() + ": MATLAB write failed");
    // Counted only after both appends succeed; finish uses it to decide whether empty variables
    // are needed.
    rows_ += rows;
    return true;
}

// A selection without records still gives both variables, empty.
bool MatWriter::writeEmpty() {
    std::size_t timeDims[2] = {0, 1};
    std::size_t valueDims[2] = {0, channels_};
    matvar_t* time = Mat_VarCreate("time", MAT_C_DOUBLE, MAT_T_DOUBLE, 2, timeDims, nullptr, 0);
    matvar_t* values =
        Mat_VarCreate("values", MAT_C_SINGLE, MAT_T_SINGLE, 2, valueDims, nullptr, 0);
    const bool ok = time && values && Mat_VarWrite(mat_, time, MAT_COMPRESSION_NONE) == 0 &&
                    Mat_VarWrite(mat_, values, MAT_COMPRESSION_NONE) == 0;
    Mat_VarFree(time);
    Mat_VarFree(values);
    return ok;
}

bool MatWriter::finish() {
    // Without any record, time and values would not exist in the file.
    if (rows_ == 0 && !writeEmpty())
        return fail(path_.string() + ": MATLAB write failed");
    const int closed = Mat_Close(mat_);
    // Cleared before the result is checked, so the destructor never closes the file a second time.
    mat_ = nullptr;
    if (closed != 0)
        return fail(path_.string() + ": MATLAB write failed");
    return true;
}

} // namespace zr90
