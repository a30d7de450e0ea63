/*
 * Drives one acquisition process. run opens the transport, then polls the shared measureOn flag
 * every 2 ms and runs one measurement each time it finds the flag at 1, until quitRequest or a
 * termination request. runMeasurement maps the data table through attachTable, begins the
 * transport and feeds each read to the MeasurementCycle, whose endOfRead and idle decide when the
 * measurement ends. Silence longer than the transport's limit counts as a failure. A fatal outcome
 * ends run with status 1.
 */
#include "acquisition/AcquisitionLoop.h"

#include "acquisition/Termination.h"

#include "core/SharedAccess.h"

#include <algorithm>
#include <thread>

namespace zr90 {

namespace {

// Pause between looks at the shared flags while nothing arrives, used both by run and by
// waitWhileMeasuring.
constexpr auto kIdlePoll = std::chrono::milliseconds(2);

// Stream framing stamps time from the device's frame counter; any other framing counts frames
// received.
TimeBase timeBaseOf(Framing framing) {
    return framing == Framing::Stream ? TimeBase::DeviceCounter : TimeBase::FramesReceived;
}

} // namespace

// The ring size from the settings is raised to at least 2, so a ringSize of 0 or 1 gives a ring of
// 2.
AcquisitionLoop::AcquisitionLoop(const SondexArguments& arguments, SharedSettings& settings,
                                 Transport& transport, MessageSink& messages, ProgressSlot* slot)
    : arguments_(arguments), settings_(settings), transport_(transport), messages_(messages),
      slot_(slot),
      cycle_(arguments.firstChannel, arguments.systemChannels, transport.framing(),
             timeBaseOf(transport.framing()), std::max(2, sharedLoad(settings.ringSize))) {}

// Checked on every idle poll and after every read slice, so a quit is seen within one slice.
bool AcquisitionLoop::quitRequested() const {
    return sharedLoad(settings_.quitRequest) != 0 || terminationRequested();
}

int AcquisitionLoop::run() {
    // If the transport cannot open, nothing is measured and run returns 1; a failure text is shown
    // only when it is non-empty.
    if (!transport_.open(settings_)) {
        if (const auto text = transport_.failureText(); !text.empty())
            messages_.show(text, "Sondex");
        return 1;
    }
    // first is true only for the first runMeasurement call that returns; it turns false even when
    // that call found no table.
    bool first = true;
    int status = 0;
    while (true) {
        // If measureOn is still 1 after a measurement returns, another one begins after the next 2
        // ms pause.
        if (sharedLoad(settings_.measureOn) == 1) {
            if (runMeasurement(first) == Outcome::Fatal) {
                status = 1;
                break;
            }
            first = false;
        }
        if (quitRequested())
            break;
        std::this_thread::sleep_for(kIdlePoll);
    }
    transport_.close();
    // A transport that keeps the table never lowers measureOn in runMeasurement, so it is lowered
    // here when the process leaves.
    if (transport_.keepsTableBetweenMeasurements())
        sharedStore(settings_.measureOn, std::uint8_t{0});
    table_.reset();
    return status;
}

// The mapped table is reused only when its record count equals the current tabSize. On a failed
// open each message is shown, table_ stays empty and false is returned.
bool AcquisitionLoop::attachTable() {
    const int tabSize = sharedLoad(settings_.tabSize);
    // A view of another size than this measurement's table is mapped again, so that no record
    // beyond the view is ever addressed and the whole table is used.
    if (table_ && table_->recordCount() == tabSize)
        return true;
    table_.reset();
    auto attached = openDataTable(SharedBlock::Access::ReadWrite);
    if (!attached.ok()) {
        for (const auto& m : attached.messages)
            messages_.show(m, "Sondex");
        return false;
    }
    table_ = std::move(attached.block);
    return true;
}

// Returns as soon as measureOn leaves 1 or a quit is requested.
void AcquisitionLoop::waitWhileMeasuring() {
    while (sharedLoad(settings_.measureOn) == 1 && !quitRequested())
        std::this_thread::sleep_for(kIdlePoll);
}

AcquisitionLoop::Outcome AcquisitionLoop::runMeasurement(bool first) {
    if (!attachTable()) {
        // No table: nothing may be written. Wait for this measurement to be stopped.
        waitWhileMeasuring();
        return Outcome::Done;
    }
    // Only transports that do not keep the table drop table_ and lower measureOn when a
    // measurement ends.
    const bool releasesDevice = !transport_.keepsTableBetweenMeasurements();
    auto releaseTable = [&] {
        if (releasesDevice)
            table_.reset();
    };
    // Read before the measurement begins and compared after it, so that a START raised meanwhile,
    // which carries a new serial, keeps its measureOn.
    const std::int32_t serial = sharedLoad(settings_.progress.measurementSerial);
    if (slot_)
        slot_->begin();
    // A failed begin drops the table whatever the transport and is fatal for the whole loop.
    if (!transport_.beginMeasurement(settings_, first)) {
        if (slot_)
            slot_->setState(kAcquisitionFailed);
        if (const auto text = transport_.failureText(); !text.empty())
            messages_.show(text, "Sondex");
        table_.reset();
        return Outcome::Fatal;
    }

    cycle_.begin(settings_, table_->records(), slot_);
    // A limit of 0 or less turns the silence check off.
    const int silenceLimit = transport_.silenceLimitMs(settings_);
    auto lastData = std::chrono::steady_clock::now();
    bool failed = false;
    // Each read waits at most kPollSliceMs. With a limit of 3000 ms and empty 200 ms slices, the
    // check fires after about 15 empty slices.
    while (!quitRequested()) {
        const auto result = transport_.read(kPollSliceMs);
        if (result.status == ReadStatus::Data) {
            lastData = std::chrono::steady_clock::now();
            cycle_.consume(result.data);
            // endOfRead false ends the measurement normally, for example at the read limit or on
            // STOP.
            if (!cycle_.endOfRead())
                break;
            continue;
        }
        if (result.status == ReadStatus::Failed) {
            failed = true;
            break;
        }
        // Only a read with no data reaches here; idle returns false once the measurement is to
        // end.
        if (!cycle_.idle())
            break;
        const auto silent = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - lastData)
                                .count();
        if (silenceLimit > 0 && silent >= silenceLimit) {
            transport_.silenceExceeded(settings_);
            failed = true;
            break;
        }
    }
    // The cycle records and publishes what is pending before the transport ends its measurement.
    cycle_.end();
    transport_.endMeasurement(settings_);
    // The device is released: the measurement is over for everyone, also when it reached its
    // read limit or a read failed; but a START that came meanwhile is not undone.
    if (releasesDevice && sharedLoad(settings_.progress.measurementSerial) == serial)
        sharedStore(settings_.measureOn, std::uint8_t{0});
    releaseTable();
    // The failure is reported after the device has been released, with a default text when the
    // transport gives none.
    if (failed) {
        if (slot_)
            slot_->setState(kAcquisitionFailed);
        const auto text = transport_.failureText();
        messages_.show(text.empty() ? "The device stopped sending." : text, "Sondex");
        return Outcome::Fatal;
    }
    return Outcome::Done;
}

} // namespace zr90
