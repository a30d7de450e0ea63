/*
 * Opens a recording through RecordingReader and, when the header is refused, reports only the
 * reader's header text with readable left false. Otherwise it checks each header field against its
 * range, reports bytes after the last whole record, then reads the records in reused blocks and
 * checks that each time lies one sample period after the one before. Every finding becomes one
 * text line in VerifyResult::problems. Time-step findings beyond kListedTimeProblems are only
 * counted and summed up in one last line. The progress callback runs after each full block and can
 * end the check early.
 */
#include "core/RecordingVerify.h"

#include "core/DateTime.h"
#include "core/RawRecordFile.h"
#include "core/RecordingInfo.h"
#include "core/RecordingReader.h"

#include <cmath>
#include <vector>

namespace zr90 {
namespace {

// One vector of this many records is allocated once and refilled for every block, so memory stays
// the same for any file length.
constexpr std::size_t kBlockRecords = 8192;
// A step counts as the period when it is within this share of it: the times are doubles in
// days, exact to far better than this.
constexpr double kStepTolerance = 1e-3;

// Takes a value already in seconds and keeps six significant digits, e.g. 0.5 gives "0.5 s" and
// 1234567.0 gives "1.23457e+06 s".
std::string seconds(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g s", v);
    return buf;
}

// Each failed check appends its own line and none stops the others, so one header can give several
// lines.
void checkHeader(const MojPliNaglowkowyPomiarow& h, std::vector<std::string>& problems) {
    // Written as !(x > 0) so that a NaN start time is also reported.
    if (!fromDays(h.startTime) || !(h.startTime > 0))
        problems.push_back("header: start time " + std::to_string(h.startTime) +
                           " is no date");
    if (h.iloscKanalow < 1 || h.iloscKanalow > kChannelsPerRecord)
        problems.push_back("header: channel count " + std::to_string(h.iloscKanalow) +
                           " outside 1.." + std::to_string(kChannelsPerRecord));
    if (h.czestoscPomiarow <= 0)
        problems.push_back("header: sampling frequency " + std::to_string(h.czestoscPomiarow) +
                           " Hz is not positive");
    if (h.dlugoscRekordu != kWrittenRecordLength)
        problems.push_back("header: record length " + std::to_string(h.dlugoscRekordu) +
                           " bytes, a recording has " + std::to_string(kWrittenRecordLength));
    // The match test needs deltaT in seconds times the frequency to be 1 within 1e-3: at 1000 Hz a
    // deltaT of 1/86400000 days gives exactly 1. It is skipped when the frequency is not positive,
    // which is already reported.
    if (!std::isfinite(h.deltaT) || h.deltaT <= 0)
        problems.push_back("header: sample period (deltaT) " + std::to_string(h.deltaT) +
                           " days is not positive");
    else if (h.czestoscPomiarow > 0 &&
             std::fabs(h.deltaT * kSecondsPerDay * h.czestoscPomiarow - 1.0) > kStepTolerance)
        problems.push_back("header: sample period " + seconds(h.deltaT * kSecondsPerDay) +
                           " does not match the frequency " +
                           std::to_string(h.czestoscPomiarow) + " Hz");
    // Only -1 (continuous) and positive counts pass; 0 and anything below -1 are reported.
    if (h.iloscPomiarow < -1 || h.iloscPomiarow == 0)
        problems.push_back("header: device reads " + std::to_string(h.iloscPomiarow) +
                           " (a count above 0, or -1 for continuous)");
    if (h.tabSize <= 0)
        problems.push_back("header: table size " + std::to_string(h.tabSize) +
                           " is not positive");
    if (h.measure_errors < 0 || h.USB_errors < 0)
        problems.push_back("header: negative error counts (measure_errors " +
                           std::to_string(h.measure_errors) + ", USB_errors " +
                           std::to_string(h.USB_errors) + ")");
}

} // namespace

VerifyResult verifyRecording(const std::filesystem::path& path,
                             const std::function<bool(std::int64_t, std::int64_t)>& progress) {
    VerifyResult result;
    RecordingReader reader;
    const auto opened = reader.open(path);
    if (!opened.ok()) {
        result.problems.push_back(headerProblemText(opened.status, path, reader.header()));
        return result;
    }
    result.readable = true;
    const MojPliNaglowkowyPomiarow& h = reader.header();
    checkHeader(h, result.problems);

    // The bytes left after the header and the whole records, e.g. a file of the header plus 3
    // records plus 50 bytes gives total 3 and trailing 50.
    const std::int64_t length = rawFileLength(path);
    const std::int64_t total = reader.recordCount();
    const std::int64_t trailing =
        (length - static_cast<std::int64_t>(kHeaderSize)) - total * reader.recordLength();
    if (trailing > 0)
        result.problems.push_back("partial last record: " + std::to_string(trailing) +
                                  " bytes after record " + std::to_string(total) +
                                  " (a record has " + std::to_string(reader.recordLength()) +
                                  ")");

    // Without a positive, finite period no step can be judged, so the time checks are skipped and
    // only the header line reports it.
    const bool periodKnown = std::isfinite(h.deltaT) && h.deltaT > 0;
    std::size_t timeProblems = 0;
    std::vector<Tabela> block(kBlockRecords);
    // Kept across blocks, so the first record of a block is compared with the last record of the
    // block before.
    double previous = 0;
    for (std::int64_t first = 0; first < total;) {
        // Asks for at most what is left, so the last block reads only up to the record count taken
        // before the loop.
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::int64_t>(total - first, kBlockRecords));
        const std::size_t got = reader.readRecords(first, std::span(block.data(), want));
        for (std::size_t k = 0; k < got; ++k) {
            const double t = block[k].time;
            const std::int64_t index = first + static_cast<std::int64_t>(k);
            // Record 0 has no predecessor.
            if (index > 0 && periodKnown) {
                const double step = t - previous;
                // The tolerance is a share of the period: with a period of 0.001 s a step may
                // differ by 1e-6 s. The negated form also counts a NaN step.
                if (!(std::fabs(step - h.deltaT) <= h.deltaT * kStepTolerance)) {
                    if (++timeProblems <= kListedTimeProblems)
                        result.problems.push_back(
                            "record " + std::to_string(index + 1) + ": time " +
                            seconds(t * kSecondsPerDay) + " is " +
                            seconds(step * kSecondsPerDay) + " after the one before, not " +
                            seconds(h.deltaT * kSecondsPerDay));
                }
            }
            // Updated even after a bad step, so one gap yields one line and not a line for every
            // later record.
            previous = t;
        }
        first += static_cast<std::int64_t>(got);
        result.recordsChecked = first;
        // Fewer records than asked means a read ended early; the line names the first unread
        // record, counted from 1.
        if (got < want) {
            result.problems.push_back("records from " + std::to_string(first + 1) +
                                      " could not be read");
            break;
        }
        if (progress && !progress(first, total)) {
            result.problems.push_back("check stopped after " + std::to_string(first) +
                                      " records");
            break;
        }
    }
    if (timeProblems > kListedTimeProblems)
        result.problems.push_back("... and " +
                                  std::to_string(timeProblems - kListedTimeProblems) +
                                  " more records whose time does not step by the sample period");
    return result;
}

} // namespace zr90
