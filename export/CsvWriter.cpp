#include "export/CsvWriter.h"

#include "core/DateTime.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zr90 {
namespace {

constexpr std::size_t kFlushSize = 1 << 20;
constexpr long long kMsPerDay = 86400000;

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
    buffer_.reserve(kFlushSize + 4096);
    buffer_ = "time_s,abs_time";
    for (const auto& name : m.channelNames)
        buffer_ += "," + csvField(name);
    buffer_ += "\r\n";
    return true;
}

// Whole days and milliseconds of the day are counted as integers, so that the date text is
// made only when the day changes.
void CsvWriter::appendAbsoluteTime(double days) {
    const double absolute = startDays_ + days;
    if (!std::isfinite(absolute) || absolute < 0) {
        buffer_ += formatDays(absolute, DateTimeForm::DateTimeYmdMs);
        return;
    }
    const long long total = std::llround(absolute * kMillisecondsPerDay);
    const long long day = total / kMsPerDay;
    long long ms = total % kMsPerDay;
    if (day != cachedDay_) {
        const std::string text = formatDays(static_cast<double>(day), DateTimeForm::DateTimeYmdMs);
        if (text.size() < 11)
            return;
        dayPrefix_ = text.substr(0, 10) + "T";
        cachedDay_ = day;
    }
    buffer_ += dayPrefix_;
    char t[12] = {0, 0, ':', 0, 0, ':', 0, 0, '.', 0, 0, 0};
    const int milli = static_cast<int>(ms % 1000);
    ms /= 1000;
    two(t + 6, static_cast<int>(ms % 60));
    ms /= 60;
    two(t + 3, static_cast<int>(ms % 60));
    two(t, static_cast<int>(ms / 60));
    t[9] = static_cast<char>('0' + milli / 100);
    two(t + 10, milli % 100);
    buffer_.append(t, sizeof t);
}

bool CsvWriter::write(const RecordBlock& block) {
    char number[64];
    for (std::size_t r = 0; r < block.rows(); ++r) {
        const double t = block.times[r];
        auto res = std::to_chars(number, number + sizeof number, t * kSecondsPerDay);
        buffer_.append(number, res.ptr);
        buffer_ += ',';
        appendAbsoluteTime(t);
        const float* v = block.values.data() + r * block.channels;
        for (std::size_t c = 0; c < block.channels; ++c) {
            number[0] = ',';
            res = std::to_chars(number + 1, number + sizeof number, v[c]);
            buffer_.append(number, res.ptr);
        }
        buffer_ += "\r\n";
        if (buffer_.size() >= kFlushSize && !flush())
            return false;
    }
    return true;
}

bool CsvWriter::flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(path_.string() + ": write failed (" + std::strerror(errno) + ")");
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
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
