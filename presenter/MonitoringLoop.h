#pragma once
// The presenter's measurement cycle and the runtime state of its main window: the last computed
// channel values, the private copies, the log memo's lines, the monitoring start, the write
// counter, the chart window and the measurement timer's state.
//
// One measurement (the "Measurement" button and every tick of the measurement timer) copies the
// shared blocks, computes every active channel in ascending order and returns everything the
// window shows: the memo change, the column header, the chart points, the chart window, and the
// status text of the .dan write. It never opens a dialog: questions and refusals come back as
// PresenterMessage values.

#include "core/SharedSettings.h"
#include "core/Tabela.h"
#include "core/TextFile1250.h"
#include "presenter/ChannelFunctions.h"
#include "presenter/ChannelValues.h"
#include "presenter/ChartUpdate.h"
#include "presenter/MeasurementCopies.h"
#include "presenter/MojPresenterOptions.h"
#include "presenter/PresenterMessage.h"
#include "presenter/SaveEveryCounter.h"
#include "presenter/TableAdvance.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

inline constexpr const char* kNewSeriesCaption = "Nowy pomiar?";
inline constexpr const char* kNewSeriesText =
    "Jeśli chcesz zacząć nowy pomiar wciśnij TAK, jeśli chcesz kontynuować poprzedni "
    "wciśnij NIE.";
inline constexpr const char* kSaveAsTextFileName = "txtFile.txt";

// The shared blocks as the window holds them at the moment of a measurement.
struct LiveBlocks {
    const SharedSettings* settings = nullptr;      // null in read-only mode: nothing is computed
    std::optional<std::span<const Tabela>> table;  // nullopt: no data table attached yet
};

// What the window's edits hold at the moment of a measurement.
struct PassSettings {
    double now = 0.0;                    // wall-clock time, days
    std::string signature;               // LabeledEdit7, the file's signature
    std::string fileName;                // LabeledEdit8
    std::string saveEveryText;           // Edit9, "Save to file every:"
    std::string lineLimitText;           // LabeledEdit4, 0 = no limit
    std::string chartCoefficientText;    // LabeledEdit10
    bool thickSeriesVisible = false;     // menu item Visible1 checked
    std::filesystem::path startDir;      // where relative save directories lie
};

// The memo's change: clear it first when `cleared`, append `appended`, then drop
// `droppedFront` lines from its top.
struct MemoChange {
    bool cleared = false;
    std::vector<std::string> appended;
    int droppedFront = 0;
};

struct ChartWindow {
    bool partial = false;        // ToolButton17 shown pressed
    double bottomAxisStart = 0;  // start position of the bottom axis, percent of the width
};

struct PassResult {
    bool reportPass = false;
    ChannelValues values{};
    std::optional<std::string> frequencyText;  // Label6; measurement-line pass only
    std::optional<std::string> tabSizeText;    // Label7; measurement-line pass only
    MemoChange memo;
    std::string columnHeader;                  // Label35
    ChartUpdate chart;                         // the chart is marked as holding live data
    std::optional<ChartWindow> chartWindow;    // measurement-line pass only
    bool rescale = false;                      // autoScale: rescale now, ToolButton22 pressed
    std::optional<std::filesystem::path> written; // the .dan file written to (or tried)
    // For the status bar: why this pass wrote nothing to the file although it should have, or
    // "" to clear such a text after a write succeeded again. nullopt: leave the status alone.
    std::optional<std::string> statusText;
};

struct StartCheck {
    std::optional<PresenterMessage> refusal;  // the period cannot be used: show it, do nothing
    std::optional<PresenterMessage> question; // same file name as at the last stop: ask Yes/No
};

struct SaveAsTextResult {
    std::string firstLine;            // inserted at the top of the memo (it stays there)
    FileStatus status;
    std::optional<std::string> statusText;
};

class MonitoringLoop {
public:
    MonitoringLoop();

    // One measurement in the mode of `options.reportMode` (1 reports, else measurement lines).
    // Without a table copy nothing is computed, but every output step runs with the last values.
    // With a table that is not advancing (no measurement running, or no new record for more
    // than two periods) the pass computes and logs nothing: the status text says why, and the
    // values stay those of the last live pass.
    PassResult measure(const LiveBlocks& live, const MojPresenterOptions& options,
                       const PassSettings& settings);

    // A tick of the measurement timer: one measurement while the timer runs, nothing after it
    // was stopped (a tick already queued then does not measure any more).
    std::optional<PassResult> tick(const LiveBlocks& live, const MojPresenterOptions& options,
                                   const PassSettings& settings);

    // Start monitoring, step one: whether the period text is usable and whether to ask
    // "Nowy pomiar?" (the file name equals the one of the last stop).
    StartCheck checkStart(std::string_view fileName, std::string_view periodText) const;
    // Start monitoring with the answer (true: Yes, or no question asked). A new series clears
    // the memo, the series marks and the elapsed time; the window clears its 64 line series.
    // Returns the refusal of an unusable period, in which case nothing changes.
    std::optional<PresenterMessage> start(bool newSeries, std::string_view periodText,
                                          double now);
    // Stop monitoring: the timer stops, the file name is remembered, scaling goes off.
    void stop(std::string_view fileName);
    // "Refresh period": a new interval for the timer, which keeps running or not running.
    std::optional<PresenterMessage> refreshPeriod(std::string_view periodText);

    // ToolButton17: whole or part of the chart; returns whether the next passes show a part.
    bool toggleChartWindow();
    // ToolButton22: scaling after every measurement on or off; returns the new state.
    bool toggleScaling();

    // A configuration was read (start-up or "Open config."): every calibration factor becomes
    // 1, every series mark plain, the write counter 0, and the measurement timer stops.
    void configurationApplied(MojPresenterOptions& options);

    // "Save as a text" after the dialog was confirmed with `file`: the save directory becomes
    // the file's directory, the signature with the numbered column names goes to the top of
    // the memo, and the memo is written to the file.
    SaveAsTextResult saveAsText(const std::filesystem::path& file, std::string_view signature,
                                MojPresenterOptions& options);

    // The measurement timer: running, and its interval. An interval of 0 fires nothing.
    bool timerRunning() const { return timerOn_ && intervalMs_ > 0; }
    int intervalMs() const { return intervalMs_; }
    bool monitoring() const { return monitoring_; }
    bool autoScale() const { return autoScale_; }
    double monitoringStart() const { return monitoringStart_; }
    const std::string& lastFileName() const { return lastFileName_; }

    const ChannelValues& values() const { return values_; }
    const std::deque<std::string>& memo() const { return memo_; }
    const Moc1fazy& power() const { return functions_.power(); }
    const SeriesMarks& seriesMarks() const { return marks_; }
    void setSeriesMark(int series, SeriesMark mark);
    int saveCounter() const { return counter_.counter(); }
    const std::optional<std::filesystem::path>& currentDanFile() const { return danFile_; }
    MeasurementCopies& copies() { return copies_; }

private:
    void computeActiveChannels(const MojPresenterOptions& options);
    void writeIfDue(const MojPresenterOptions& options, const PassSettings& settings,
                    const std::vector<std::string>& lines, bool report, PassResult& result);
    std::optional<std::string> statusAfter(const FileStatus& status);

    MeasurementCopies copies_;
    ChannelFunctions functions_;
    ChannelValues values_{};
    std::deque<std::string> memo_;
    SeriesMarks marks_{};
    SaveEveryCounter counter_;
    std::optional<std::filesystem::path> danFile_;
    std::string lastFileName_;
    double monitoringStart_ = 0.0;
    double bottomAxisStart_ = 0.0;
    int chartWindowCount_ = 0;
    int intervalMs_ = 0;
    bool timerOn_ = false;
    bool monitoring_ = false;
    bool autoScale_ = false;
    bool statusShowsFailure_ = false;
    TableAdvance advance_;
    bool statusShowsStale_ = false;
};

} // namespace zr90
