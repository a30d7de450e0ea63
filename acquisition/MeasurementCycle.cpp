#include "acquisition/MeasurementCycle.h"

#include "core/FixedText.h"
#include "core/SharedAccess.h"

#include <algorithm>
#include <thread>

namespace zr90 {

namespace {
constexpr int kTcpTransferSize = 1024;
constexpr int kContinuousLimit = 10000;
} // namespace

MeasurementCycle::MeasurementCycle(int firstChannel, int systemChannels, Framing framing,
                                   TimeBase timeBase, int ringSize)
    : first_(firstChannel), channels_(systemChannels), framing_(framing), timeBase_(timeBase),
      ring_(ringSize) {}

void MeasurementCycle::begin(SharedSettings& settings, std::span<Tabela> table,
                             ProgressSlot* slot) {
    settings_ = &settings;
    table_ = table;
    slot_ = slot;
    const int tabSize = sharedLoad(settings.tabSize);
    tabLen_ = std::clamp<long long>(tabSize, 0, static_cast<long long>(table.size()));

    decoder_.setCalibration(std::span<const float, 32>(settings.calibA),
                            std::span<const float, 32>(settings.calibB),
                            std::span<const float, 32>(settings.calibC));
    if (isMaster()) {
        sharedStore(settings.measurementEnded, std::uint8_t{0});
        ring_.openFile(fixedText(settings.fileName));
        savedAtBegin_ = ring_.recordsWritten();
    }

    frameChannels_ = std::max(0, sharedLoad(settings.iloscKanalow));
    frameLength_ = 4 * frameChannels_ + 3;
    framesPerLine_ = kTcpTransferSize / frameLength_;
    pending_.clear();
    pending_.reserve(static_cast<std::size_t>(frameLength_) * 16);

    readCounter_ = 0;
    gaps_ = 0;
    wraps_ = 0.0;
    framesReceived_ = 0;
    framesStored_ = 0;
    recorded_ = 0;
    baseline_ = true;
    const int reads = sharedLoad(settings.iloscPomiarow);
    continuous_ = reads <= 0;
    readLimit_ = continuous_ ? kContinuousLimit : reads;
    holdBackMs_ = FillHorizon::holdBackFor(sharedLoad(settings.readTimeoutMs));
    stopSeen_.reset();
    serial_ = sharedLoad(settings.progress.measurementSerial);
    if (isMaster()) {
        saveAtSample_.assign(static_cast<std::size_t>(tabLen_), 0);
        horizon_.begin(settings, slot ? slot->index() : -1, holdBackMs_,
                       std::chrono::steady_clock::now());
        sharedStore(settings.progress.recordsPublished, std::int64_t{0});
        sharedStore(settings.progress.recordsSaved, std::int64_t{0});
        sharedStore(settings.measure_errors, std::int32_t{0});
    }
    // Frame k of the measurement goes into record k for every system.
    writePos_ = 0;
}

void MeasurementCycle::consume(std::string_view data) {
    if (tabLen_ == 0)
        return;
    if (framing_ == Framing::Lines) {
        for (int j = 0; j < framesPerLine_; ++j) {
            const std::size_t start = static_cast<std::size_t>(frameLength_) * j;
            if (start + frameLength_ - 1 > data.size())
                break; // not a whole frame (the trailing character may be missing)
            processFrame(data.data() + start);
        }
        return;
    }
    // Whole frames straight from the read where possible, the rest through pending_.
    std::size_t at = 0;
    if (!pending_.empty()) {
        const std::size_t need = static_cast<std::size_t>(frameLength_) - pending_.size();
        const std::size_t take = std::min(need, data.size());
        pending_.append(data.data(), take);
        at = take;
        if (pending_.size() < static_cast<std::size_t>(frameLength_))
            return;
        processFrame(pending_.data());
        pending_.clear();
    }
    while (data.size() - at >= static_cast<std::size_t>(frameLength_)) {
        processFrame(data.data() + at);
        at += static_cast<std::size_t>(frameLength_);
    }
    pending_.append(data.data() + at, data.size() - at);
}

void MeasurementCycle::processFrame(const char* frame) {
    const int c = static_cast<signed char>(frame[1]);
    if (baseline_) {
        baseline_ = false;
    } else {
        if (c - previousCounter_ > 1)
            ++gaps_;
        if (c < previousCounter_)
            wraps_ += 1.0;
    }
    previousCounter_ = c;

    // A record still waiting for a lagging system is recorded before it is overwritten.
    if (isMaster() && framesStored_ - recorded_ >= tabLen_)
        recordUpTo(recorded_ + 1);

    const int stored = std::clamp(channels_, 0, frameChannels_);
    decoder_.decode(std::string_view(frame + 2, static_cast<std::size_t>(4 * stored)), first_,
                    stored);
    Tabela& target = table_[static_cast<std::size_t>(writePos_)];
    const int last = std::min(first_ + channels_, kChannelsPerRecord);
    for (int k = std::max(first_, 0); k < last; ++k)
        target.values[k] = decoder_.values[k];

    if (isMaster()) {
        const double deltaT = settings_->deltaT;
        if (timeBase_ == TimeBase::DeviceCounter) {
            target.time = (wraps_ * 95.0 + (c - 32)) * deltaT;
        } else {
            // k x deltaT rather than a running sum, which drifts over a long measurement.
            ++framesReceived_;
            target.time = static_cast<double>(framesReceived_) * deltaT;
        }
        saveAtSample_[static_cast<std::size_t>(writePos_)] = sharedLoad(settings_->saveRecords);
        ++framesStored_;
    } else {
        ++framesStored_;
    }
    writePos_ = writePos_ + 1 >= tabLen_ ? 0 : writePos_ + 1;
}

void MeasurementCycle::record(int position) {
    ring_.push(std::span<const Tabela>(table_.data(), static_cast<std::size_t>(tabLen_)), position,
               kChannelsPerRecord);
    ++recorded_;
    if (sharedLoad(settings_->newFileRequest)) {
        ring_.openFile(fixedText(settings_->fileName));
        sharedStore(settings_->newFileRequest, std::uint8_t{0});
    }
    if (saveAtSample_[static_cast<std::size_t>(position)])
        ring_.queueCurrent();
}

void MeasurementCycle::recordUpTo(long long records) {
    records = std::min(records, framesStored_);
    while (recorded_ < records)
        record(static_cast<int>(recorded_ % tabLen_));
}

// Records what every system has filled and appends it to the file.
void MeasurementCycle::recordFilled() {
    recordUpTo(horizon_.filledByAll(*settings_, framesStored_, std::chrono::steady_clock::now()));
    ring_.flush();
    sharedStore(settings_->progress.recordsSaved,
                static_cast<std::int64_t>(ring_.recordsWritten() - savedAtBegin_));
}

// The records reach the file before they are published: what a reader was told is in the table
// is in the recording, whatever happens to this process next.
void MeasurementCycle::publish() {
    if (slot_)
        slot_->filled(framesStored_, gaps_);
    if (!isMaster() || tabLen_ == 0)
        return;
    recordFilled();
    sharedStore(settings_->measure_errors, static_cast<std::int32_t>(gaps_));
    sharedStore(settings_->progress.recordsPublished, static_cast<std::int64_t>(framesStored_));
    sharedStore(settings_->writeIndex, writePos_);
}

// STOP ends the master's measurement at once. A slave first fills its channels of the records
// the master published, for the hold-back at most, unless the master is gone.
bool MeasurementCycle::stopped() {
    if (sharedLoad(settings_->progress.measurementSerial) != serial_)
        return true; // a new START came: this measurement is over
    if (sharedLoad(settings_->measureOn) != 0)
        return false;
    if (isMaster())
        return true;
    const auto now = std::chrono::steady_clock::now();
    if (!stopSeen_)
        stopSeen_ = now;
    if (now - *stopSeen_ > std::chrono::milliseconds(holdBackMs_))
        return true;
    for (int i = 0; i < kProgressSlots; ++i) {
        const AcquisitionSlot& slot = settings_->progress.systems[i];
        const std::int32_t pid = sharedLoad(slot.pid);
        if (pid == 0 || sharedLoad(slot.firstChannel) != 0 || sharedLoad(slot.channels) <= 0)
            continue;
        if (!processAlive(pid))
            return true;
        if (sharedLoad(slot.state) == kAcquisitionMeasuring)
            return false; // its last count is not published yet
        return framesStored_ >= sharedLoad(settings_->progress.recordsPublished);
    }
    return true; // no master to wait for
}

bool MeasurementCycle::idle() {
    if (isMaster() && tabLen_ > 0 && settings_)
        recordFilled();
    return !stopped();
}

bool MeasurementCycle::endOfRead() {
    publish();
    if (continuous_ && readCounter_ > kContinuousLimit - 10)
        readCounter_ = -1;
    if (stopped())
        return false;
    ++readCounter_;
    if (continuous_)
        return true;
    // A finite measurement ends once it holds as many samples as the device was set up for (the
    // same number): a device that has sent them falls silent, and waiting for further reads
    // would end in a read failure or never end. Lines also end it after that many reads; the
    // chunks of a byte stream carry no fixed number of frames, so there only samples count.
    if (framesStored_ >= readLimit_)
        return false;
    return framing_ == Framing::Stream || readCounter_ < readLimit_;
}

void MeasurementCycle::end() {
    if (!settings_)
        return;
    publish();
    if (slot_)
        slot_->setState(kAcquisitionEnded);
    if (isMaster() && tabLen_ > 0) {
        // The other systems' last lines may still be on their way: wait for them to fill the
        // records published, as long as they count.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(holdBackMs_);
        while (recorded_ < framesStored_ && std::chrono::steady_clock::now() < until) {
            recordFilled();
            if (recorded_ >= framesStored_)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        recordUpTo(framesStored_);
        recordFilled();
    }
    if (isMaster()) {
        sharedStore(settings_->measure_errors, static_cast<std::int32_t>(gaps_));
        sharedStore(settings_->measurementEnded, std::uint8_t{1});
    }
    pending_.clear();
}

} // namespace zr90
