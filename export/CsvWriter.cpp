/*
 * Writes records as CSV on the caller's thread. begin truncates the file and writes the header
 * row. Each write copies a block into a shared piece, formats its rows on another thread through
 * the OrderedPipeline, and lets the deliver step write the text to the descriptor in submission
 * order. finish drains the pipeline, then closes the descriptor. Each formatting task builds its
 * own AbsoluteTime from startDays_, so worker threads share no formatting state with the writer;
 * begin must come before write.
 */
#include "export/CsvWriter.h"

#include "core/DateTime.h"
#include "export/ShortestNumber.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace zr90 {
namespace {

// Splits the rounded total of milliseconds into a whole day and the milliseconds within that day.
constexpr long long kMsPerDay = 86400000;
// The longest absolute time field: "yyyy-mm-ddThh:mm:ss.zzz", or the text of a time that is
// not a date.
constexpr std::size_t kTimeFieldMax = 40;

// Writes v as exactly two digits, so v must be 0 to 99; for example, 7 becomes "07".
void two(char* p, int v) {
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
}

// Owns one block's formatted bytes; size is how many were written, which is usually less than the
// buffer allocated.
struct CsvText {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
};

// "yyyy-mm-ddThh:mm:ss.zzz" of a time of the recording. Whole days and milliseconds of the day
// are counted as integers, so that the date text is made only when the day changes.
class AbsoluteTime {
public:
    explicit AbsoluteTime(double startDays) : startDays_(startDays) {}

    // Example: a total of 129600000 ms gives day 1 and 43200000 ms, which is written after the day
    // prefix as "12:00:00.000".
    char* write(char* out, double days) {
        const double absolute = startDays_ + days;
        // Integer splitting of a negative total would give negative fields, so such times and
        // non-finite ones take formatDays' own text, cut to kTimeFieldMax so the row buffer bound
        // in formatRows holds.
        if (!std::isfinite(absolute) || absolute < 0) {
            const std::string text = formatDays(absolute, DateTimeForm::DateTimeYmdMs);
            const std::size_t n = std::min(text.size(), kTimeFieldMax);
            std::memcpy(out, text.data(), n);
            return out + n;
        }
        // Rounding to whole milliseconds first means a carry such as 59.9996 s reaches the minute
        // through integer division instead of printing a 60th second.
        const long long total = std::llround(absolute * kMillisecondsPerDay);
        const long long day = total / kMsPerDay;
        long long ms = total % kMsPerDay;
        // cachedDay_ starts at -1, which no non-negative day equals, so the first call always
        // builds the prefix.
        if (day != cachedDay_) {
            const std::string text =
                formatDays(static_cast<double>(day), DateTimeForm::DateTimeYmdMs);
            // A text too short for a date prefix leaves the field empty and the cache untouched,
            // so the next call tries the day again.
            if (text.size() < 11)
                return out;
            dayPrefix_ = text.substr(0, 10) + "T";
            cachedDay_ = day;
        }
        std::memcpy(out, dayPrefix_.data(), dayPrefix_.size());
        out += dayPrefix_.size();
        // ms becomes seconds of the day (below 86400), so the hours are 0 to 23 and fit in two
        // digits.
        const int milli = static_cast<int>(ms % 1000);
        ms /= 1000;
        two(out, static_cast<int>(ms / 3600));
        out[2] = ':';
        two(out + 3, static_cast<int>(ms / 60 % 60));
        out[5] = ':';
        two(out + 6, static_cast<int>(ms % 60));
        out[8] = '.';
        // Milliseconds are 0 to 999: the hundreds digit, then two more digits.
        out[9] = static_cast<char>('0' + milli / 100);
        two(out + 10, milli % 100);
        // The twelve characters "hh:mm:ss.zzz" follow the prefix.
        return out + 12;
    }

private:
    double startDays_;
    long long cachedDay_ = -1;
    std::string dayPrefix_; // "yyyy-mm-ddT" of cachedDay_
};

// The rows of a block of records. The buffer is left uninitialised: it is only written.
CsvText formatRows(const std::vector<double>& times, const std::vector<float>& values,
                   std::size_t channels, AbsoluteTime& clock) {
    // Upper bound on one row: two number widths cover the seconds field and its comma, then the
    // time field, a comma and a number per channel, and CR LF. Sizing the buffer to rows × this
    // bound lets the loop write without checks.
    const std::size_t rowMax =
        2 * kShortestNumberMax + kTimeFieldMax + channels * (kShortestNumberMax + 1) + 2;
    CsvText text{std::unique_ptr<char[]>(new char[times.size() * rowMax]), 0};
    char* p = text.bytes.get();
    for (std::size_t r = 0; r < times.size(); ++r) {
        const double t = times[r];
        // Times are in days from the start; the first column is in seconds.
        p = writeShortest(p, t * kSecondsPerDay);
        *p++ = ',';
        p = clock.write(p, t);
        // Values are stored record by record, with channels floats per record.
        const float* v = values.data() + r * channels;
        for (std::size_t c = 0; c < channels; ++c) {
            *p++ = ',';
            p = writeShortest(p, v[c]);
        }
        *p++ = '\r';
        *p++ = '\n';
    }
    text.size = static_cast<std::size_t>(p - text.bytes.get());
    return text;
}

} // namespace

// Example: a"b,c becomes "a""b,c": the text is quoted and each inner quote is doubled. Text
// without a comma, quote, CR or LF is returned unchanged.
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
    // O_TRUNC replaces any earlier file; the 0666 mode is reduced by the process umask.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
        return fail(path_.string() + ": cannot be written (" + std::strerror(errno) + ")");
    // Kept so that each formatting task can build its own clock without touching the writer.
    startDays_ = m.startTimeDays;
    std::string header = "time_s,abs_time";
    for (const auto& name : m.channelNames)
        header += "," + csvField(name);
    header += "\r\n";
    return writeText(header.data(), header.size());
}

// The formatting runs after write returns, so it works on copies of the block's data held by a
// shared piece rather than on the block itself.
bool CsvWriter::write(const RecordBlock& block) {
    if (block.rows() == 0)
        return true;
    struct Piece {
        std::vector<double> times;
        std::vector<float> values;
        CsvText text;
    };
    auto piece = std::make_shared<Piece>();
    piece->times.assign(block.times.begin(), block.times.end());
    piece->values.assign(block.values.begin(), block.values.end());
    const std::size_t channels = block.channels;
    const double start = startDays_;
    // Captures only the piece and plain values, not this. The inputs are freed once formatted, so
    // a queued piece holds only its text.
    auto work = [piece, channels, start] {
        AbsoluteTime clock(start);
        piece->text = formatRows(piece->times, piece->values, channels, clock);
        piece->times = {};
        piece->values = {};
    };
    // The deliver step runs later on this thread, in order; the shared_ptr keeps the text alive
    // until then.
    return pipeline_.submit(work, [this, piece] {
        return writeText(piece->text.bytes.get(), piece->text.size);
    });
}

// Loops because write may accept fewer bytes than asked; EINTR retries, and any other error or a
// zero return fails.
bool CsvWriter::writeText(const char* text, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, text + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(path_.string() + ": write failed (" + std::strerror(errno) + ")");
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool CsvWriter::finish() {
    // Every queued block must be written before the descriptor is closed.
    if (!pipeline_.finish())
        return false;
    const int fd = fd_;
    // fd_ is cleared before close, so the destructor never closes it again, even when close
    // reports an error.
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(path_.string() + ": write failed (" + std::strerror(errno) + ")");
    return true;
}

} // namespace zr90
