#pragma once
// "SaveAsText" of the recording list: a whole recording converted to text, one line per record
// ("nn:ss.zzz" time, then " %6.4f" per channel), CR LF line ends. The conversion streams record
// by record in portions, so that a window can show its progress and offer to cancel on long
// recordings; memory use does not grow with the recording.

#include "core/MojPliNaglowkowyPomiarow.h"
#include "core/Tabela.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

// The name the save dialog proposes: the recording's file name without its folder, up to
// (not including) its first "."; empty when it has none.
std::string proposedExportName(std::string_view recordingName);

enum class ExportStatus {
    ok,
    notFound,     // "Fie no exist: " + name
    noHeader,     // the header could not be read: the export ends without a message
    cannotCreate, // "Save error ", caption "Error"
    writeFailed,  // "Save error ", caption "Error": the output is incomplete
    cancelled,    // the unfinished output was removed
};

class RecordingTextExport {
  public:
    RecordingTextExport() = default;
    ~RecordingTextExport();
    RecordingTextExport(const RecordingTextExport&) = delete;
    RecordingTextExport& operator=(const RecordingTextExport&) = delete;

    // Opens dataDir / fileName and reads its 13800-byte header.
    ExportStatus open(const std::filesystem::path& dataDir, std::string_view fileName);
    const MojPliNaglowkowyPomiarow& header() const { return header_; }
    // The message text for a status (empty for ok, noHeader and cancelled), with its caption.
    std::string message(ExportStatus status) const;
    static std::string_view caption(ExportStatus status);

    // Creates or truncates the output. The record length is the header's dlugoscRekordu, 80
    // when that is 0 or negative; fileRecordCount is taken from the length now.
    ExportStatus begin(const std::filesystem::path& output);

    // Converts up to `maxRecords` further records. Returns true while records may remain; false
    // once a read found no further whole record (a trailing partial record is not exported) or
    // a write failed.
    bool step(std::size_t maxRecords);

    // Closes both files: ok, or writeFailed when any write or the close failed.
    ExportStatus finish();
    // Closes both files and removes the unfinished output.
    ExportStatus cancel();

    std::uint64_t fileRecordCount() const { return fileRecordCount_; }
    std::uint64_t recordsWritten() const { return recordsWritten_; }
    std::int32_t recordLength() const { return recordLength_; }
    // The channels written per line: iloscKanalow, cut to the 32 of a record and to the values
    // that lie inside records of recordLength bytes.
    int channels() const { return channels_; }

  private:
    void closeInput();

    int fd_ = -1;
    std::string fileName_;
    MojPliNaglowkowyPomiarow header_;
    std::FILE* out_ = nullptr;
    std::filesystem::path outputPath_;
    std::int32_t recordLength_ = 0;
    int channels_ = 0;
    std::uint64_t fileRecordCount_ = 0;
    std::uint64_t recordsWritten_ = 0;
    std::uint64_t readOffset_ = 0;
    bool failed_ = false;
    std::vector<Tabela> records_; // one portion of the recording
    std::string line_;
};

// The whole export in one call: open, begin, all steps, finish.
ExportStatus exportRecordingText(const std::filesystem::path& dataDir, std::string_view fileName,
                                 const std::filesystem::path& output);

} // namespace zr90
