/*
 * Drives the acquisition processes through the shared settings block: connect starts them, raise
 * and stop switch measureOn, and watch and progress poll them. processes_ holds the watched pids,
 * marked as ours or found at attach, and table_ holds the mapped data table between prepare and
 * stop or an end. state_ moves Idle, then Connected, then Measuring, and any ended process sends
 * it back to Idle through endAll.
 */
#include "main/measurement/MeasurementSession.h"

#include "core/SharedAccess.h"
#include "main/project/ProgramStart.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace zr90 {

std::int64_t acquisitionEndWaitMs(std::int32_t readTimeoutMs) {
    // Example: a 500 ms timeout gives 1000 + 1000 = 2000 and 2500 with the spare half second, so
    // the 3000 floor applies; 4000 ms gives 5500.
    const std::int64_t masterHoldBack = std::max<std::int64_t>(readTimeoutMs, 1000) + 1000;
    return std::max<std::int64_t>(3000, masterHoldBack + 500);
}

namespace {

constexpr const char* kApplicationTitle = "VastelMP";

bool alive(pid_t pid) {
    // Signal 0 only probes the pid; EPERM means the process exists but belongs to someone else.
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

} // namespace

MeasurementSession::MeasurementSession(SharedSettings& settings, ProcessLauncher& launcher,
                                       std::filesystem::path programDir)
    : settings_(settings), launcher_(launcher), programDir_(std::move(programDir)) {}

MeasurementSession::~MeasurementSession() = default;

std::optional<pid_t> MeasurementSession::lastStarted() const {
    // Searched from the back, counting only processes this session started, so attached ones are
    // never terminated by Disconnect.
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it)
        if (it->ours)
            return it->pid;
    return std::nullopt;
}

MeasurementSession::ConnectResult MeasurementSession::connect(const ConnectPlan& plan) {
    ConnectResult result;
    // Both flags are cleared and the old processes forgotten before anything is started.
    sharedStore(settings_.measureOn, std::uint8_t{0});
    sharedStore(settings_.quitRequest, std::uint8_t{0});
    processes_.clear();

    if (plan.kind == ConnectPlan::Kind::NoActiveSystem) {
        result.messages.push_back({std::string(kNoActiveSystemsText), kApplicationTitle});
        result.messages.push_back({std::string(kCreateProcessError), kApplicationTitle});
        // Returns without changing state_.
        return result;
    }
    if (plan.kind == ConnectPlan::Kind::DefaultSystem)
        result.messages.push_back({std::string(kNoSystemMessage), kApplicationTitle});
    for (std::size_t i = 0; i < plan.commandLines.size(); ++i) {
        const auto& line = plan.commandLines[i];
        // Cleared again before each start so that no process starts seeing an old measureOn.
        sharedStore(settings_.measureOn, std::uint8_t{0});
        // line.front() is the "0" program-name slot and goes apart from the remaining five items.
        const auto pid = startProgram(launcher_, programDir_, kAcquisitionProgram, line.front(),
                                      {line.begin() + 1, line.end()});
        // Overwritten on every pass, so an earlier success followed by a failed last start still
        // leaves started false.
        result.started = pid.has_value();
        if (!pid) {
            result.messages.push_back({std::string(kCreateProcessError), kApplicationTitle});
            continue;
        }
        const std::string system = i < plan.systemNames.size() ? plan.systemNames[i] : "";
        processes_.push_back({*pid, system, true});
    }
    state_ = result.started ? State::Connected : State::Idle;
    return result;
}

void MeasurementSession::disconnect() {
    sharedStore(settings_.quitRequest, std::uint8_t{1});
    sharedStore(settings_.measureOn, std::uint8_t{0});
    if (const auto last = lastStarted())
        launcher_.terminate(*last);
    processes_.clear();
    table_.reset();
    state_ = State::Idle;
}

bool MeasurementSession::anyRunning() {
    return std::any_of(processes_.begin(), processes_.end(), [this](const WatchedProcess& p) {
        // ended() has no value while the process still runs.
        return !launcher_.ended(p.pid).has_value();
    });
}

std::optional<SessionMessage> MeasurementSession::startRefusal() {
    // Idle always refuses, and a Connected or Measuring session refuses once none of its processes
    // runs.
    if (state_ != State::Idle && anyRunning())
        return std::nullopt;
    return SessionMessage{std::string(kNoAcquisitionText), kApplicationTitle};
}

void MeasurementSession::resetForStart() {
    // A copy of the whole progress block is taken before the reset so that the slots, the serial
    // and the spare bytes can be put back.
    const MeasurementProgress progress = settings_.progress;
    resetSharedSettings(settings_);
    std::memcpy(settings_.progress.systems, progress.systems, sizeof progress.systems);
    settings_.progress.measurementSerial = progress.measurementSerial;
    std::memcpy(settings_.progress.spare, progress.spare, sizeof progress.spare);
}

std::vector<std::string> MeasurementSession::prepare(const StartParameters& parameters) {
    // The parameters are written even when the table cannot be created.
    writeStartParameters(settings_, parameters);

    Attached<DataTableBlock> table = createDataTable(parameters.tabSize);
    if (!table.ok())
        return table.messages;
    table_ = std::move(table.block);
    return {};
}

void MeasurementSession::raise(bool saveRecords, std::int64_t nowMs) {
    // Counters, serial and the records switch are stored before measureOn, so a process that sees
    // measureOn 1 also sees the new values.
    sharedStore(settings_.progress.recordsPublished, std::int64_t{0});
    sharedStore(settings_.progress.recordsSaved, std::int64_t{0});
    sharedStore(settings_.progress.measurementSerial,
                sharedLoad(settings_.progress.measurementSerial) + 1);
    sharedStore(settings_.saveRecords, static_cast<std::uint8_t>(saveRecords ? 1 : 0));
    rate_.reset(nowMs);
    sharedStore(settings_.measureOn, std::uint8_t{1});
    state_ = State::Measuring;
}

void MeasurementSession::abandon() {
    table_.reset();
}

void MeasurementSession::stop() {
    sharedStore(settings_.measureOn, std::uint8_t{0});
    table_.reset();
    // An Idle session stays Idle.
    if (state_ == State::Measuring)
        state_ = State::Connected;
}

std::string MeasurementSession::endedText(const std::string& system,
                                          const ProcessLauncher::Ended& end) {
    std::string how;
    // An exit code wins over a signal; for example signal 9 gives "killed by signal 9 (SIGKILL)",
    // and a signal with no abbreviation gives "(?)".
    if (end.exitCode)
        how = "exit code " + std::to_string(*end.exitCode);
    else if (end.signal)
        how = "killed by signal " + std::to_string(*end.signal) + " (" +
              (sigabbrev_np(*end.signal) ? std::string("SIG") + sigabbrev_np(*end.signal) : "?") +
              ")";
    else
        how = "exit status unknown";
    return "Acquisition of system \"" + system + "\" ended (" + how +
           "). Press \"Connected\" to start it again.";
}

void MeasurementSession::endAll() {
    sharedStore(settings_.measureOn, std::uint8_t{0});
    sharedStore(settings_.quitRequest, std::uint8_t{1});
    for (const WatchedProcess& p : processes_)
        if (p.ours && !launcher_.ended(p.pid))
            launcher_.terminate(p.pid);
    processes_.clear();
    table_.reset();
    state_ = State::Idle;
}

std::optional<SessionMessage> MeasurementSession::watch() {
    if (state_ == State::Idle)
        return std::nullopt;
    for (const WatchedProcess& p : processes_) {
        const auto end = launcher_.ended(p.pid);
        if (!end)
            continue;
        SessionMessage m{endedText(p.system, *end), std::string(kAcquisitionEndedCaption)};
        // endAll clears processes_ and sets Idle, so the other ended processes are never reported
        // and later calls return nullopt.
        endAll();
        return m;
    }
    return std::nullopt;
}

LiveProgress MeasurementSession::progress(std::int64_t nowMs) {
    LiveProgress p;
    p.records = std::max<std::int64_t>(sharedLoad(settings_.progress.recordsPublished), 0);
    std::int64_t slotLosses = 0;
    for (const AcquisitionSlot& slot : settings_.progress.systems)
        if (sharedLoad(slot.pid) != 0)
            slotLosses += std::max<std::int64_t>(sharedLoad(slot.framesLost), 0);
    // The larger of the summed slot losses and measure_errors is shown, not their sum.
    p.framesLost = std::max<std::int64_t>(slotLosses, sharedLoad(settings_.measure_errors));
    // The rate is updated even when it is not shown, so its window stays current.
    const double rate = rate_.update(p.records, nowMs);
    p.rateHz = state_ == State::Measuring ? rate : 0.0;
    return p;
}

void MeasurementSession::attach() {
    processes_.clear();
    for (const AcquisitionSlot& slot : settings_.progress.systems) {
        const pid_t pid = sharedLoad(slot.pid);
        if (pid > 0 && alive(pid))
            processes_.push_back({pid,
                                  "channels " + std::to_string(slot.firstChannel) + ".." +
                                      std::to_string(slot.firstChannel + slot.channels - 1),
                                  false});
    }
    state_ = processes_.empty() ? State::Idle : State::Connected;
    // A measurement runs on even where no process has told its slot: it can be stopped.
    if (sharedLoad(settings_.measureOn) == 1) {
        Attached<DataTableBlock> table = openDataTable(SharedBlock::Access::ReadWrite);
        if (table.ok())
            table_ = std::move(table.block);
        // Measuring is set even when the table could not be mapped or no process was found.
        state_ = State::Measuring;
    }
}

} // namespace zr90
