/*
 * Runs one measurement pass of the presenter and the start, stop and period controls around it.
 * measure takes copies of the live blocks, asks advance_ whether the table still advances,
 * computes every active channel into values_, extends memo_, builds the chart and chart window,
 * and hands the new lines to writeIfDue, which asks the save-every counter before writing a .dan
 * file. statusShowsFailure_ and statusShowsStale_ remember what the status bar now shows, so that
 * a later good pass can return "" to clear it. tick measures only after start accepted a period,
 * and stop records the file name that checkStart compares with.
 */
#include "presenter/MonitoringLoop.h"

#include "core/NumberFormat.h"
#include "presenter/DanFile.h"
#include "presenter/DanFormat.h"
#include "presenter/MeasurementPeriod.h"
#include "presenter/SamplingFrequencyText.h"

namespace zr90 {

MonitoringLoop::MonitoringLoop() = default;

// values_ is indexed by the channel number itself (1..64), not by ch - 1. computeChannel is given
// values_ as it stands mid-loop: lower channels already hold this pass's results, higher ones
// still hold the previous pass's.
void MonitoringLoop::computeActiveChannels(const MojPresenterOptions& o) {
    for (int ch = 1; ch <= kPresenterChannels; ++ch)
        if (o.channelActive[ch - 1])
            values_[static_cast<std::size_t>(ch)] =
                functions_.computeChannel(ch, o, copies_, values_);
}

// A failure sets the flag and returns the error. The first success after it returns "" once to
// clear that text, and later successes return nullopt. For example fail, ok, ok gives error, "",
// nullopt.
std::optional<std::string> MonitoringLoop::statusAfter(const FileStatus& status) {
    if (!status.ok) {
        statusShowsFailure_ = true;
        return status.error;
    }
    if (statusShowsFailure_) {
        statusShowsFailure_ = false;
        return std::string();
    }
    return std::nullopt;
}

void MonitoringLoop::writeIfDue(const MojPresenterOptions& o, const PassSettings& p,
                                const std::vector<std::string>& lines, bool report,
                                PassResult& result) {
    if (!o.saveToFile)
        return;
    // Counting happens only while saving is on, so the counter does not advance while saving is
    // off. An unreadable "every n-th" text becomes the status text and sets the failure flag, so
    // the next good write clears it.
    SaveEveryCounter::Step step = counter_.count(p.saveEveryText);
    if (step.error) {
        statusShowsFailure_ = true;
        result.statusText = step.error;
        return;
    }
    if (!step.write)
        return;
    // danFile_ and result.written are set before the write, so they name the file even when the
    // write fails.
    std::filesystem::path file = danFilePath(p.fileName, o.getSaveDir(), p.startDir);
    danFile_ = file;
    result.written = file;
    std::string header = fileHeaderLine(p.signature, o);
    // A report pass writes all its lines; a measurement pass writes only the first, since measure
    // hands it exactly one.
    FileStatus status = report ? writeReportToDan(file, header, lines)
                               : writeMeasurementToDan(file, header, lines.front());
    result.statusText = statusAfter(status);
}

PassResult MonitoringLoop::measure(const LiveBlocks& live, const MojPresenterOptions& o,
                                   const PassSettings& p) {
    PassResult result;
    // Only the value 1 means reports; any other value gives measurement lines.
    result.reportPass = o.reportMode == 1;
    bool clearStale = false; // live again: the status bar's stale text goes
    if (live.settings)
        copies_.take(*live.settings, live.table);
    else
        copies_.releaseTable();
    if (live.settings && live.table) {
        const auto verdict =
            advance_.look(copies_.settings(), copies_.sharedWriteIndex(),
                          static_cast<std::int64_t>(p.now * 86400000.0), timerOn_ ? intervalMs_ : 0);
        // A table that is not advancing returns before anything is computed, logged or written.
        // The values are those of the last live pass. The stale flag lets the first advancing pass
        // clear the text.
        if (verdict != TableAdvance::Verdict::Advancing) {
            result.statusText = TableAdvance::text(verdict);
            statusShowsStale_ = true;
            result.values = values_;
            return result;
        }
        clearStale = statusShowsStale_;
        statusShowsStale_ = false;
    }
    // Both elapsed and the stamp count from monitoringStart_, in days. start resets it only for a
    // new series.
    const double elapsed = p.now - monitoringStart_;
    const std::string stamp = timeStamp(o.realTimeStamps != 0, p.now, monitoringStart_);

    if (result.reportPass) {
        // A report pass replaces the memo with its title line and one line for each active
        // channel.
        memo_.clear();
        result.memo.cleared = true;
        result.columnHeader = " ";
        computeActiveChannels(o);
        std::vector<std::string> lines{reportTitleLine(stamp)};
        for (int ch = 1; ch <= kPresenterChannels; ++ch)
            if (o.channelActive[ch - 1])
                lines.push_back(reportChannelLine(ch, o, values_));
        memo_.insert(memo_.end(), lines.begin(), lines.end());
        result.chart = chartUpdate(o, values_, elapsed, marks_, p.thickSeriesVisible);
        writeIfDue(o, p, lines, true, result);
        result.memo.appended = std::move(lines);
    } else {
        if (live.settings) {
            result.frequencyText = samplingFrequencyText(copies_.settings().deltaT);
            result.tabSizeText = std::to_string(copies_.settings().tabSize);
        }
        computeActiveChannels(o);
        std::string line = measurementLine(stamp, o, values_);
        memo_.push_back(line);
        result.columnHeader = memoColumnHeader(o);
        writeIfDue(o, p, {line}, false, result);
        result.memo.appended.push_back(std::move(line));
        result.chart = chartUpdate(o, values_, elapsed, marks_, p.thickSeriesVisible);

        ChartWindow window;
        // With an odd window count the bottom axis start moves back by the coefficient on every
        // pass, adding up. With coefficient 5 and a start of 0 it goes -5, -10, and so on. An even
        // count puts it back to 0. Unreadable text counts as 0.
        if (chartWindowCount_ % 2 == 1) {
            bottomAxisStart_ -= parseInt(p.chartCoefficientText).value_or(0);
            window.partial = true;
        } else {
            bottomAxisStart_ = 0.0;
        }
        window.bottomAxisStart = bottomAxisStart_;
        result.chartWindow = window;

        // The check is for equality, one line a pass. With limit 3 the sizes go 1, 2, 3, and 3
        // drops to 2, so the memo settles between 2 and 3 lines.
        int limit = parseInt(p.lineLimitText).value_or(0);
        if (limit > 0 && memo_.size() == static_cast<std::size_t>(limit)) {
            memo_.pop_front();
            result.memo.droppedFront = 1;
        }
    }
    result.rescale = autoScale_;
    result.values = values_;
    // The "" that clears the stale text is sent only when this pass produced no status text of its
    // own.
    if (clearStale && !result.statusText)
        result.statusText = std::string();
    return result;
}

std::optional<PassResult> MonitoringLoop::tick(const LiveBlocks& live,
                                               const MojPresenterOptions& options,
                                               const PassSettings& settings) {
    // A tick queued before stop, or one with an interval of 0, measures nothing.
    if (!timerRunning())
        return std::nullopt;
    return measure(live, options, settings);
}

StartCheck MonitoringLoop::checkStart(std::string_view fileName,
                                      std::string_view periodText) const {
    StartCheck check;
    check.refusal = parseMeasurementPeriod(periodText).refusal;
    // The question is asked only when the period is usable and the name equals the one stored by
    // stop.
    if (!check.refusal && fileName == lastFileName_)
        check.question = PresenterMessage{kNewSeriesText, kNewSeriesCaption};
    return check;
}

std::optional<PresenterMessage> MonitoringLoop::start(bool newSeries,
                                                      std::string_view periodText, double now) {
    MeasurementPeriod period = parseMeasurementPeriod(periodText);
    // An unusable period returns here, before any state changes.
    if (!period.intervalMs)
        return period.refusal;
    // Continuing a series keeps the memo, the marks and monitoringStart_, so elapsed time goes on
    // from the earlier run.
    if (newSeries) {
        memo_.clear();
        marks_.fill(kSeriesPlain);
        monitoringStart_ = now;
    }
    intervalMs_ = *period.intervalMs;
    timerOn_ = true;
    monitoring_ = true;
    autoScale_ = true;
    return std::nullopt;
}

void MonitoringLoop::stop(std::string_view fileName) {
    timerOn_ = false;
    monitoring_ = false;
    lastFileName_ = fileName;
    autoScale_ = false;
}

std::optional<PresenterMessage> MonitoringLoop::refreshPeriod(std::string_view periodText) {
    MeasurementPeriod period = parseMeasurementPeriod(periodText);
    if (!period.intervalMs)
        return period.refusal;
    intervalMs_ = *period.intervalMs;
    return std::nullopt;
}

bool MonitoringLoop::toggleChartWindow() {
    // The count cycles through 0..9, and odd values mean a partial window: 9 wraps to 0, which is
    // whole.
    chartWindowCount_ = (chartWindowCount_ + 1) % 10;
    return chartWindowCount_ % 2 == 1;
}

bool MonitoringLoop::toggleScaling() {
    autoScale_ = !autoScale_;
    return autoScale_;
}

void MonitoringLoop::configurationApplied(MojPresenterOptions& o) {
    // The calibration factors are reset in the options record itself, so a later save stores them
    // as 1.
    for (auto& factor : o.calibration)
        factor = 1;
    marks_.fill(kSeriesPlain);
    counter_.reset();
    timerOn_ = false;
}

void MonitoringLoop::setSeriesMark(int series, SeriesMark mark) {
    // Series are numbered 0..63 here, unlike channels; other numbers are ignored.
    if (series >= 0 && series < kPresenterChannels)
        marks_[static_cast<std::size_t>(series)] = mark;
}

SaveAsTextResult MonitoringLoop::saveAsText(const std::filesystem::path& file,
                                            std::string_view signature,
                                            MojPresenterOptions& o) {
    SaveAsTextResult result;
    o.setSaveDir(file.parent_path().string());
    result.firstLine = std::string(signature) + numberedColumnNames(o);
    // The line stays at the top of memo_, so each further save adds one more header line there.
    memo_.push_front(result.firstLine);
    result.status = writeMemoText(file, std::vector<std::string>(memo_.begin(), memo_.end()));
    result.statusText = statusAfter(result.status);
    return result;
}

} // namespace zr90
