/*
 * Converts a recording to CR LF text in portions. open reads the header. begin creates the output
 * and derives the record length, the channel count and the file record count. step is called again
 * and again; each call reads up to a given number of whole records and writes one line per record.
 * finish or cancel then closes both files. The input descriptor, the output stream and failed_ are
 * shared by these calls, so begin must follow a successful open, and step stops by itself at the
 * first missing or partial record or failed write.
 */
#include "main/charts/RecordingTextExport.h"

#include "core/DateTime.h"
#include "core/NumberFormat.h"
#include "core/RawRecordFile.h"
#include "core/RecordingReader.h"
#include "core/Tabela.h"
#include "main/charts/ChartTexts.h"
#include "main/charts/RecordingWindow.h"

#include <algorithm>
#include <unistd.h>

namespace zr90 {

namespace {

// The records_ buffer holds as many Tabela records as fit in 1 MiB, so memory stays fixed however
// long the recording is.
constexpr std::size_t kInputChunk = std::size_t{1} << 20;
// The output stream is fully buffered in 1 MiB, so the many small per-line fwrite calls seldom
// reach the file system.
constexpr std::size_t kOutputBuffer = std::size_t{1} << 20;

} // namespace

std::string proposedExportName(std::string_view recordingName) {
    const std::string name = std::filesystem::path(recordingName).filename().string();
    // The first dot, not the last, ends the name: "dir/run.2.bin" gives "run".
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

RecordingTextExport::~RecordingTextExport() {
    closeInput();
    if (out_)
        std::fclose(out_);
}

void RecordingTextExport::closeInput() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

ExportStatus RecordingTextExport::open(const std::filesystem::path& dataDir,
                                       std::string_view fileName) {
    // Closing first lets open be called again on the same exporter without keeping the earlier
    // descriptor.
    closeInput();
    fileName_ = std::string(fileName);
    fd_ = openRegularFileForReading(dataDir / fileName);
    if (fd_ < 0)
        return ExportStatus::notFound;
    // A file shorter than the header leaves fd_ at -1, so a later begin returns noHeader.
    if (preadFull(fd_, &header_, sizeof header_, 0) < sizeof header_) {
        closeInput();
        return ExportStatus::noHeader;
    }
    return ExportStatus::ok;
}

std::string RecordingTextExport::message(ExportStatus status) const {
    switch (status) {
    case ExportStatus::notFound:
        return std::string(kRecordingNotFoundText) + fileName_;
    case ExportStatus::cannotCreate:
    case ExportStatus::writeFailed:
        return std::string(kSaveErrorText);
    default:
        return {};
    }
}

std::string_view RecordingTextExport::caption(ExportStatus status) {
    return status == ExportStatus::cannotCreate || status == ExportStatus::writeFailed
               ? kSaveErrorCaption
               : std::string_view();
}

ExportStatus RecordingTextExport::begin(const std::filesystem::path& output) {
    if (fd_ < 0)
        return ExportStatus::noHeader;
    out_ = std::fopen(output.c_str(), "wb");
    if (!out_) {
        // On failure the input is closed as well, so the exporter holds no file afterwards.
        closeInput();
        return ExportStatus::cannotCreate;
    }
    // setvbuf has to come before the first write to the stream.
    std::setvbuf(out_, nullptr, _IOFBF, kOutputBuffer);
    outputPath_ = output;

    recordLength_ = header_.dlugoscRekordu > 0 ? header_.dlugoscRekordu : kEmptyFieldRecordLength;
    const auto length = static_cast<std::uint32_t>(recordLength_);
    int channels = std::clamp(header_.iloscKanalow, 0, kChannelsPerRecord);
    // Channels are dropped from the top until the highest one lies wholly inside a record, so each
    // written value comes from within its record.
    while (channels > 0 && !channelInRecord(channels, length))
        --channels;
    channels_ = channels;
    const std::int64_t size = fileLength(fd_);
    // Only whole records after the header count: a header plus 2.5 records of data gives 2, and a
    // file no longer than the header gives 0.
    fileRecordCount_ =
        size > static_cast<std::int64_t>(kHeaderSize)
            ? static_cast<std::uint64_t>(size - static_cast<std::int64_t>(kHeaderSize)) / length
            : 0;
    readOffset_ = kHeaderSize;
    recordsWritten_ = 0;
    failed_ = false;
    records_.resize(kInputChunk / sizeof(Tabela));
    line_.reserve(16 + 12 * static_cast<std::size_t>(channels_));
    return ExportStatus::ok;
}

bool RecordingTextExport::step(std::size_t maxRecords) {
    if (fd_ < 0 || !out_ || failed_)
        return false;
    const auto length = static_cast<std::size_t>(recordLength_);
    std::size_t left = maxRecords;
    while (left > 0) {
        // One pass reads at most one buffer of records.
        const std::size_t want = std::min(left, records_.size());
        // readRecordsAt returns how many whole records it read from readOffset_ on, which may be
        // fewer than asked for.
        const std::size_t whole =
            readRecordsAt(fd_, readOffset_, length, std::span<Tabela>(records_.data(), want));
        for (std::size_t i = 0; i < whole; ++i) {
            const Tabela& record = records_[i];
            line_ = formatDays(record.time, DateTimeForm::MinSecMs);
            for (int c = 0; c < channels_; ++c)
                appendCFixed(line_, record.values[c], 4); // " %6.4f"
            line_ += "\r\n";
            // A short write sets failed_, so every later step returns false and finish reports
            // writeFailed.
            if (std::fwrite(line_.data(), 1, line_.size(), out_) != line_.size()) {
                failed_ = true;
                return false;
            }
        }
        recordsWritten_ += whole;
        // The offset advances only by whole records, so the next pass starts on a record bound.
        readOffset_ += whole * length;
        left -= whole;
        // Fewer whole records than asked for means the data has ended.
        if (whole < want)
            return false; // the first incomplete record ends the export
    }
    // All maxRecords were written and more may remain, so the caller calls step again.
    return true;
}

ExportStatus RecordingTextExport::finish() {
    closeInput();
    // out_ is null when begin never created the output.
    if (!out_)
        return failed_ ? ExportStatus::writeFailed : ExportStatus::ok;
    // fclose writes out the buffered tail, so a failed close also means incomplete output.
    const bool closed = std::fclose(out_) == 0;
    out_ = nullptr;
    return failed_ || !closed ? ExportStatus::writeFailed : ExportStatus::ok;
}

ExportStatus RecordingTextExport::cancel() {
    closeInput();
    if (out_) {
        std::fclose(out_);
        out_ = nullptr;
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing.
        std::filesystem::remove(outputPath_, ec);
    }
    return ExportStatus::cancelled;
}

ExportStatus exportRecordingText(const std::filesystem::path& dataDir, std::string_view fileName,
                                 const std::filesystem::path& output) {
    RecordingTextExport exporter;
    ExportStatus status = exporter.open(dataDir, fileName);
    if (status != ExportStatus::ok)
        return status;
    status = exporter.begin(output);
    if (status != ExportStatus::ok)
        return status;
    // Steps of 65536 records run until step reports the end or a failed write; finish then says
    // whether every write and the close succeeded.
    while (exporter.step(std::size_t{1} << 16)) {
    }
    return exporter.finish();
}

} // namespace zr90
