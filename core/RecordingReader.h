#pragma once
// Reads the records of a recording file while it may still be growing: the master acquisition
// process appends whole records behind the header, so the count is taken from the file length
// at every call and a trailing partial record is never used.
//
// Record length: the header's dlugoscRekordu, with these rules for files not written by this
// system:
//   0          records are 80 bytes long (older writers left the field empty);
//   1 ... 144  each record's bytes fill the front of a zeroed Tabela;
//   above 144  the first 144 bytes of each record are used and the reader steps by the full
//              length, so the time and the 32 channels of every record are still found;
//   negative   the file is refused.

#include "core/MojPliNaglowkowyPomiarow.h"
#include "core/Tabela.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace zr90 {

constexpr std::int32_t kEmptyFieldRecordLength = 80;

// The record length a reader uses: 80 for 0, the field itself when positive, 0 when negative
// (no record can be read).
std::int32_t effectiveRecordLength(std::int32_t dlugoscRekordu);

// Whole records in a file of `fileLength` bytes: (fileLength - 13800) div record length;
// 0 when the file holds no more than the header or the length is refused.
std::int64_t recordCountFor(std::int64_t fileLength, std::int32_t dlugoscRekordu);

// Reads records.size() records of `stride` bytes from byte `start` of an open file: 144-byte
// records in one read, shorter ones into the front of a zeroed record, longer ones by their
// first 144 bytes. Returns the number of whole records read.
std::size_t readRecordsAt(int fd, std::uint64_t start, std::size_t stride,
                          std::span<Tabela> records);

class RecordingReader {
public:
    RecordingReader() = default;
    ~RecordingReader();
    RecordingReader(RecordingReader&& other) noexcept;
    RecordingReader& operator=(RecordingReader&& other) noexcept;
    RecordingReader(const RecordingReader&) = delete;
    RecordingReader& operator=(const RecordingReader&) = delete;

    // Opens `path` and reads its header. On anything but ok the reader stays closed; the
    // result carries the lines the browser shows.
    HeaderReadResult open(const std::filesystem::path& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    const MojPliNaglowkowyPomiarow& header() const { return header_; }
    std::int32_t recordLength() const { return recordLength_; }

    // Whole records in the file now.
    std::int64_t recordCount() const;

    // Reads record `index` into `record`. False when the record is not (yet) whole in the file.
    bool readRecord(std::int64_t index, Tabela& record) const;

    // Reads records first, first + 1, ... into `records`, as many as are whole in the file and
    // fit; returns how many were read.
    std::size_t readRecords(std::int64_t first, std::span<Tabela> records) const;

private:
    int fd_ = -1;
    MojPliNaglowkowyPomiarow header_;
    std::int32_t recordLength_ = 0;
};

} // namespace zr90
