#pragma once
// One measurement session of the main window: connecting the acquisition processes, START and
// STOP through the settings block, and watching the processes while they run. The window asks
// the user and shows the results; everything that touches the block, the table or a process is
// here, so that it is tested without a window.
//
// States: Idle (Connect offered), Connected (START offered), Measuring. An acquisition process
// that ends while Connected or Measuring is reported once and the session falls back to Idle,
// ending the other processes, so that a new Connect starts from a clean slate.

#include "core/LiveRecords.h"
#include "core/ProcessLauncher.h"
#include "core/SharedBlocks.h"
#include "core/SharedSettings.h"
#include "main/measurement/AcquisitionConnect.h"
#include "main/measurement/MeasurementStart.h"
#include "main/measurement/RecordRate.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace zr90 {

inline constexpr std::string_view kNoAcquisitionText =
    "No acquisition process is running: press \"Connected\" first. Nothing was recorded.";
inline constexpr std::string_view kAcquisitionEndedCaption = "Acquisition ended";

// How long the window waits after STOP for the master acquisition to end its measurement. The
// master itself waits up to max(readTimeoutMs, 1000) + 1000 ms for the slaves to fill its last
// records before it records them and says it has ended; the wait covers that with half a second
// to spare, and is never shorter than 3 s.
std::int64_t acquisitionEndWaitMs(std::int32_t readTimeoutMs);

// What the session tells the user (shown by the window, in order).
struct SessionMessage {
    std::string text;
    std::string caption;
};

struct WatchedProcess {
    pid_t pid = 0;
    std::string system;
    bool ours = true; // started by this session; false: found running at attach
};

// The running measurement as the panel shows it.
struct LiveProgress {
    std::int64_t records = 0;    // records the master published in this measurement
    double rateHz = 0.0;         // records per second over the last second or more
    std::int64_t framesLost = 0; // gaps in the frame counters of every acquisition process
};

class MeasurementSession {
  public:
    enum class State { Idle, Connected, Measuring };

    MeasurementSession(SharedSettings& settings, ProcessLauncher& launcher,
                       std::filesystem::path programDir);
    ~MeasurementSession();

    State state() const { return state_; }
    const std::vector<WatchedProcess>& processes() const { return processes_; }
    // The last process started: the one Disconnect terminates.
    std::optional<pid_t> lastStarted() const;

    // ---- Connect / Disconnect ----
    struct ConnectResult {
        bool started = false; // the last start succeeded
        std::vector<SessionMessage> messages;
    };
    // One acquisition process per command line of the plan, measureOn 0 before each; the
    // outcome of the last start counts. The caller has made the start directory current.
    ConnectResult connect(const ConnectPlan& plan);
    // quitRequest 1, measureOn 0; the last process started is terminated, the others end on
    // quitRequest. The session forgets them: their ends are not reported.
    void disconnect();

    // ---- START / STOP ----
    // nullopt when START may go on: an acquisition process runs. Otherwise the refusal to
    // show; nothing has been touched.
    std::optional<SessionMessage> startRefusal();
    // The block reset for a new measurement; the processes' progress slots and the serial are
    // kept (they run on across measurements).
    void resetForStart();
    // The start parameters written and the data table created. The table is kept by the session; the
    // messages of a failure are returned and the table is not mapped.
    std::vector<std::string> prepare(const StartParameters& parameters);
    // Last step of START: the measurement's record count from 0, its serial one up, the records
    // switch, then measureOn 1.
    void raise(bool saveRecords, std::int64_t nowMs);
    // A START given up before raise(): the table goes.
    void abandon();
    // STOP: measureOn 0 and the table released.
    void stop();

    DataTableBlock* dataTable() const { return table_.get(); }
    void adoptDataTable(std::unique_ptr<DataTableBlock> table) { table_ = std::move(table); }
    void releaseDataTable() { table_.reset(); }

    // ---- Health and progress ----
    // Called periodically. A watched process that has ended is reported (once): the
    // measurement is stopped, the other processes are ended and the state is Idle. Returns the
    // report, or nullopt.
    std::optional<SessionMessage> watch();
    LiveProgress progress(std::int64_t nowMs);

    // ---- Attach ----
    // A main program that found the settings block held by acquisition processes and presenters
    // of an earlier main program: the processes in the progress slots are watched (not ours),
    // the table of a running measurement is mapped, and the state follows measureOn (Measuring
    // while it is 1, else Connected when processes were found, else Idle).
    void attach();

    // "Acquisition of system S ended (exit code N)." / "(killed by signal N)."
    static std::string endedText(const std::string& system, const ProcessLauncher::Ended& end);

  private:
    bool anyRunning();
    void endAll();

    SharedSettings& settings_;
    ProcessLauncher& launcher_;
    std::filesystem::path programDir_;
    State state_ = State::Idle;
    std::vector<WatchedProcess> processes_;
    std::unique_ptr<DataTableBlock> table_;
    RecordRate rate_;
};

} // namespace zr90
