/*
 * Reads a recording file: a fixed header at offset 0 followed by records of the header's record
 * length. open validates the header and keeps the descriptor only when every check passes.
 * readRecords turns record indexes into byte offsets and reads through readRecordsAt.
 * recordCountFor is shared with the description code so both count records the same way.
 */
#include "core/RecordingReader.h"

#include "core/RawRecordFile.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zr90 {

std::int32_t effectiveRecordLength(std::int32_t dlugoscRekordu) {
    // A record length of 0 reads as kEmptyFieldRecordLength; a negative one becomes 0, which open
    // refuses as badRecordLength.
    if (dlugoscRekordu == 0)
        return kEmptyFieldRecordLength;
    return dlugoscRekordu > 0 ? dlugoscRekordu : 0;
}

std::int64_t recordCountFor(std::int64_t fileLength, std::int32_t dlugoscRekordu) {
    const std::int32_t length = effectiveRecordLength(dlugoscRekordu);
    const std::int64_t data = fileLength - static_cast<std::int64_t>(kHeaderSize);
    if (length <= 0 || data <= 0)
        return 0;
    // Only whole records count; the bytes of a partial last record are dropped by the integer
    // division.
    return data / length;
}

RecordingReader::~RecordingReader() {
    close();
}

RecordingReader::RecordingReader(RecordingReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), header_(other.header_),
      recordLength_(other.recordLength_) {}

RecordingReader& RecordingReader::operator=(RecordingReader&& other) noexcept {
    if (this != &other) {
        // Our own descriptor is closed first so it is not leaked when replaced.
        close();
        fd_ = std::exchange(other.fd_, -1);
        header_ = other.header_;
        recordLength_ = other.recordLength_;
    }
    return *this;
}

HeaderReadResult RecordingReader::open(const std::filesystem::path& path) {
    // Reopening releases any earlier file, and on failure the reader stays closed.
    close();
    HeaderReadResult result;
    int fd = openRegularFileForReading(path);
    if (fd < 0) {
        result.status = HeaderStatus::cannotOpen;
        result.lines.push_back(std::string(kFileNoExistText) + path.string());
        return result;
    }
    MojPliNaglowkowyPomiarow read;
    if (preadFull(fd, &read, sizeof read, 0) < sizeof read) {
        ::close(fd);
        result.status = HeaderStatus::tooShort;
        return result;
    }
    // Stored before the type check so callers can show the type found in a refused file.
    header_ = read;
    if (header_._typNaglowka[1] != '8') {
        ::close(fd);
        result.status = HeaderStatus::wrongType;
        result.lines.push_back(std::string(kHeadingTypeText) + header_.typeText());
        result.lines.push_back(std::string(kWrongHeadingText));
        return result;
    }
    recordLength_ = effectiveRecordLength(header_.dlugoscRekordu);
    if (recordLength_ <= 0) {
        ::close(fd);
        result.status = HeaderStatus::badRecordLength;
        return result;
    }
    // The descriptor is kept only here, after every check has passed.
    fd_ = fd;
    result.status = HeaderStatus::ok;
    return result;
}

void RecordingReader::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    // header_ is kept after closing; only the descriptor and length are reset.
    recordLength_ = 0;
}

std::int64_t RecordingReader::recordCount() const {
    if (fd_ < 0)
        return 0;
    // The length is read on each call, so records appended to the file since open are counted.
    return recordCountFor(fileLength(fd_), recordLength_);
}

bool RecordingReader::readRecord(std::int64_t index, Tabela& record) const {
    return readRecords(index, std::span<Tabela>(&record, 1)) == 1;
}

std::size_t readRecordsAt(int fd, std::uint64_t start, std::size_t stride,
                          std::span<Tabela> records) {
    if (fd < 0 || stride == 0 || records.empty())
        return 0;
    // Integer division drops a partial record at the end of the read.
    if (stride == sizeof(Tabela)) {
        // The common case: the file's records are the memory layout, read them in place.
        return preadFull(fd, records.data(), records.size() * stride, start) / stride;
    }
    // Shorter records fill the front of a zeroed record; longer ones give their first 144
    // bytes. Read through a bounded buffer.
    const std::size_t used = std::min(stride, sizeof(Tabela));
    // About 1 MiB per read, at least one record even when a single record is longer: a stride of
    // 100 gives 10485 records per chunk.
    const std::size_t perChunk = std::max<std::size_t>(1, (std::size_t{1} << 20) / stride);
    std::vector<char> buffer(std::min(records.size(), perChunk) * stride);
    std::size_t done = 0;
    while (done < records.size()) {
        const std::size_t n = std::min(records.size() - done, perChunk);
        const std::size_t got = preadFull(fd, buffer.data(), n * stride, start + done * stride);
        const std::size_t whole = got / stride;
        for (std::size_t i = 0; i < whole; ++i) {
            Tabela record{};
            std::memcpy(&record, buffer.data() + i * stride, used);
            records[done + i] = record;
        }
        done += whole;
        // A short chunk means the end of the file or an error, so nothing later is tried.
        if (whole < n)
            break;
    }
    return done;
}

std::size_t RecordingReader::readRecords(std::int64_t first, std::span<Tabela> records) const {
    if (fd_ < 0 || first < 0 || records.empty())
        return 0;
    // Clamped to the records present, so asking past the end returns fewer or none.
    const std::int64_t available = recordCount() - first;
    if (available <= 0)
        return 0;
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::int64_t>(available, records.size()));
    const std::size_t stride = static_cast<std::size_t>(recordLength_);
    // Example: first 2 and stride 144 start reading at kHeaderSize + 288.
    const std::uint64_t start =
        kHeaderSize + static_cast<std::uint64_t>(first) * static_cast<std::uint64_t>(stride);
    return readRecordsAt(fd_, start, stride, records.first(wanted));
}

} // namespace zr90
