/*
 * Loads a text file into chart data and memo lines a piece at a time. The constructor opens the
 * file and records its size. Each step() pulls lines through nextLine(), which refills a byte
 * buffer with fill(), and passes them to addLine() to be decoded and parsed. complete() runs when
 * step() meets the end or a failure: it closes the descriptor, frees the buffer, and then either
 * drops everything or builds the bar view. finish() just steps until progress_.finished is set.
 */
#include "presenter/ViewerFileLoader.h"

#include "core/TextFile1250.h"
#include "presenter/CopyIdentity.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace zr90 {

namespace {

constexpr std::size_t kReadBlock = 64 * 1024;

// True when every byte is below 0x80, so the line reads the same in code page 1250 and UTF-8 and
// needs no conversion; an empty line counts as ASCII.
bool ascii(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

int LoadProgress::percent() const {
    if (finished)
        return 100;
    // A file whose size was 0 when opened has no ratio, and this check also avoids dividing by
    // zero.
    if (totalBytes == 0)
        return 0;
    // Capped at 99 so that 100 appears only once complete() has run; e.g. 5,000 of 5,000 bytes
    // read before the last step gives 99.
    return static_cast<int>(std::min<std::uint64_t>(bytesRead * 100 / totalBytes, 99));
}

std::string cannotOpenFileText(const std::filesystem::path& file, int error) {
    return "Cannot open file \"" + file.string() + "\". " + std::generic_category().message(error);
}

ViewerFileLoader::ViewerFileLoader(const std::filesystem::path& file,
                                   const MojPresenterOptions& options, ViewerLoadKind kind)
    : kind_(kind), file_(file) {
    for (std::size_t s = 0; s < chart_.series.size(); ++s) {
        onChart_[s] = options.channelOnChart[s] != 0;
        chart_.series[s].color = static_cast<std::uint32_t>(options.seriesColor[s]);
    }
    barMode_ = kind == ViewerLoadKind::WholeFile && options.chartType == 1;

    do {
        fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    int error = fd_ < 0 ? errno : 0;
    struct stat st {};
    // Opening a directory or another non-regular file succeeds, so it is refused here with EISDIR
    // or EINVAL and reported like a failed open.
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && !S_ISREG(st.st_mode))
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    // On failure the loader is finished from the start: step() returns at once and complete()
    // never runs, so the chart and memo stay empty.
    if (error != 0) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        failure_ = PresenterMessage{cannotOpenFileText(file, error), kPresenterApplicationTitle};
        progress_.finished = true;
        return;
    }
    progress_.totalBytes = static_cast<std::uint64_t>(st.st_size);
}

ViewerFileLoader::~ViewerFileLoader() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool ViewerFileLoader::fill() {
    if (eof_)
        return false;
    // Drops the consumed bytes once they make up half the buffer or more, so the buffer does not
    // grow with the file; e.g. pos_ 40,000 of 70,000 drops the first 40,000.
    if (pos_ > 0 && pos_ >= buffer_.size() / 2) {
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
    const std::size_t old = buffer_.size();
    buffer_.resize(old + kReadBlock);
    ssize_t n;
    do {
        n = ::read(fd_, buffer_.data() + old, kReadBlock);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        failure_ = PresenterMessage{cannotOpenFileText(file_, errno), kPresenterApplicationTitle};
        n = 0;
    }
    buffer_.resize(old + static_cast<std::size_t>(n));
    progress_.bytesRead += static_cast<std::uint64_t>(n);
    if (n == 0)
        eof_ = true;
    return n > 0;
}

bool ViewerFileLoader::nextLine(std::string& line) {
    for (;;) {
        const std::size_t end = buffer_.find_first_of("\r\n", pos_);
        if (end != std::string::npos) {
            // A CR at the end of the block may be the first half of CR LF.
            if (buffer_[end] == '\r' && end + 1 == buffer_.size() && !eof_) {
                // After fill(), either more bytes follow the CR or eof_ is set, so the loop cannot
                // spin on the same CR.
                fill();
                continue;
            }
            line.assign(buffer_, pos_, end - pos_);
            pos_ = end + 1;
            // Swallows the LF of a CR LF pair, so "a\r\nb" gives "a" then "b" with no empty line
            // between them.
            if (buffer_[end] == '\r' && pos_ < buffer_.size() && buffer_[pos_] == '\n')
                ++pos_;
            return true;
        }
        // With no line end in the buffer, reads more. When nothing more comes, the leftover bytes
        // form a last line with no ending; if none are left, there is no line.
        if (!fill()) {
            if (pos_ >= buffer_.size())
                return false;
            line.assign(buffer_, pos_, std::string::npos);
            pos_ = buffer_.size();
            return true;
        }
    }
}

void ViewerFileLoader::addLine(const std::string& raw) {
    // The converted text is what is parsed and also what the memo keeps.
    std::string text = ascii(raw) ? raw : cp1250ToUtf8(raw);
    if (parser_.parse(text)) {
        const auto line = static_cast<std::int32_t>(chart_.labels.size());
        chart_.labels.push_back(parser_.dateText() + " " + parser_.timeText());
        const int n = std::min(parser_.valueCount(), kChartLineSeries);
        for (int v = 0; v < n; ++v) {
            ViewerSeries& s = chart_.series[static_cast<std::size_t>(v)];
            // The first point a series receives fixes its title and whether it is shown: always
            // for a whole file, otherwise only for channels with "Add graph".
            if (!s.title) {
                s.title = parser_.seriesName(v);
                s.active = kind_ == ViewerLoadKind::WholeFile || onChart_[static_cast<std::size_t>(v)];
            }
            s.y.push_back(parser_.value(v));
            s.line.push_back(line);
        }
        chart_.columns = parser_.valueCount();
    }
    if (kind_ == ViewerLoadKind::WholeFile)
        memo_.push_back(std::move(text));
}

void ViewerFileLoader::complete() {
    progress_.finished = true;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    buffer_.clear();
    buffer_.shrink_to_fit();
    if (failure_) {
        // A read that failed part way shows nothing rather than a part that looks whole.
        chart_ = ViewerChart();
        memo_.clear();
        return;
    }
    if (barMode_)
        barView_ = chart_.showBarView();
}

LoadProgress ViewerFileLoader::step(std::size_t maxLines) {
    if (progress_.finished)
        return progress_;
    std::string line;
    // A maxLines of 0 still reads one line. failure_ is checked after every nextLine(), since
    // fill() may have just set it.
    for (std::size_t i = 0; i < std::max<std::size_t>(maxLines, 1); ++i) {
        if (!nextLine(line) || failure_) {
            complete();
            return progress_;
        }
        addLine(line);
        ++progress_.linesRead;
    }
    // The end is known without waiting for another step when nothing is left.
    if (eof_ && pos_ >= buffer_.size())
        complete();
    return progress_;
}

LoadProgress ViewerFileLoader::finish() {
    while (!progress_.finished)
        step(static_cast<std::size_t>(-1));
    return progress_;
}

} // namespace zr90
