#include "export/CsvWriter.h"

#include "core/DateTime.h"
#include "export/ShortestNumber.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zr90 {
namespace {

constexpr std::size_t kFlushSize = 1 << 20;
constexpr long long kMsPerDay = 86400000;
// The longest absolute time field: "yyyy-mm-ddThh:mm:ss.zzz", or the text of a time that is
// not a date.
constexpr std::size_t kTimeFieldMax = 40;

void two(char* p, int v) {
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
}

} // namespace

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

CsvWriter::CsvWriter(std::filesystem::path path) : path_(std::move(path)) {}

CsvWriter::~CsvWriter() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool CsvWriter::begin(const ExportMetadata& m) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
        return fail(path_.string() + ": cannot be written (" + std::strerror(errno) + ")");
    startDays_ = m.startTimeDays;
    std::string header = "time_s,abs_time";
    for (const auto& name : m.channelNames)
        header += "," + csvField(name);
    header += "\r\n";
    if (!reserve(header.size()))
        return false;
    std::memcpy(buffer_.data() + used_, header.data(), header.size());
    used_ += header.size();
    return true;
}

// Makes room for `bytes` more, writing out what the buffer holds when it is full.
bool CsvWriter::reserve(std::size_t bytes) {
    if (used_ + bytes <= buffer_.size())
        return true;
    if (used_ > 0 && !flush())
        return false;
    if (bytes > buffer_.size())
        buffer_.resize(std::max(bytes, kFlushSize));
    return true;
}

// Whole days and milliseconds of the day are counted as integers, so that the date text is
// made only when the day changes.
char* CsvWriter::writeAbsoluteTime(char* out, double days) {
    const double absolute = startDays_ + days;
    if (!std::isfinite(absolute) || absolute < 0) {
        const std::string text = formatDays(absolute, DateTimeForm::DateTimeYmdMs);
        std::memcpy(out, text.data(), std::min<std::size_t>(text.size(), kTimeFieldMax));
        return out + std::min<std::size_t>(text.size(), kTimeFieldMax);
    }
    const long long total = std::llround(absolute * kMillisecondsPerDay);
    const long long day = total / kMsPerDay;
    long long ms = total % kMsPerDay;
    if (day != cachedDay_) {
        const std::string text = formatDays(static_cast<double>(day), DateTimeForm::DateTimeYmdMs);
        if (text.size() < 11)
            return out;
        dayPrefix_ = text.substr(0, 10) + "T";
        cachedDay_ = day;
    }
    std::memcpy(out, dayPrefix_.data(), dayPrefix_.size());
    out += dayPrefix_.size();
    const int milli = static_cast<int>(ms % 1000);
    ms /= 1000;
    two(out, static_cast<int>(ms / 3600));
    out[2] = ':';
    two(out + 3, static_cast<int>(ms / 60 % 60));
    out[5] = ':';
    two(out + 6, static_cast<int>(ms % 60));
    out[8] = '.';
    out[9] = static_cast<char>('0' + milli / 100);
    two(out + 10, milli % 100);
    return out + 12;
}

bool CsvWriter::write(const RecordBlock& block) {
    const std::size_t rowMax =
        2 * kShortestNumberMax + kTimeFieldMax + block.channels * (kShortestNumberMax + 1) + 2;
    for (std::size_t r = 0; r < block.rows(); ++r) {
        if (!reserve(rowMax))
            return false;
        char* p = buffer_.data() + used_;
        const double t = block.times[r];
        p = writeShortest(p, t * kSecondsPerDay);
        *p++ = ',';
        p = writeAbsoluteTime(p, t);
        const float* v = block.values.data() + r * block.channels;
        for (std::size_t c = 0; c < block.channels; ++c) {
            *p++ = ',';
            p = writeShortest(p, v[c]);
        }
        *p++ = '\r';
        *p++ = '\n';
        used_ = static_cast<std::size_t>(p - buffer_.data());
    }
    return true;
}

bool CsvWriter::flush() {
    std::size_t done = 0;
    while (done < used_) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, used_ - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(path_.string() + ": write failed (" + std::strerror(errno) + ")");
        done += static_cast<std::size_t>(n);
    }
    used_ = 0;
    return true;
}

bool CsvWriter::finish() {
    if (!flush())
        return false;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(path_.string() + ": write failed (" + std::strerror(errno) + ")");
    return true;
}

} // namespace zr90
