#include "acquisition/MeasurementCycle.h"

#include "core/FixedText.h"
#include "core/SharedAccess.h"

#include <algorithm>

namespace zr90 {

namespace {
constexpr int kTcpTransferSize = 1024;
constexpr int kContinuousLimit = 10000;
} // namespace

MeasurementCycle::MeasurementCycle(int firstChannel, int systemChannels, Framing framing,
                                   TimeBase timeBase, int ringSize)
    : first_(firstChannel), channels_(systemChannels), framing_(framing), timeBase_(timeBase),
      ring_(ringSize) {}

void MeasurementCycle::begin(SharedSettings& settings, std::span<Tabela> table) {
    settings_ = &settings;
    table_ = table;
    const int tabSize = sharedLoad(settings.tabSize);
    tabLen_ = std::clamp<long long>(tabSize, 0, static_cast<long long>(table.size()));

    decoder_.setCalibration(std::span<const float, 32>(settings.calibA),
                            std::span<const float, 32>(settings.calibB),
                            std::span<const float, 32>(settings.calibC));
    if (isMaster()) {
        sharedStore(settings.measurementEnded, std::uint8_t{0});
        ring_.openFile(fixedText(settings.fileName));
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
    recordDelay_ = tabLen_ / 2;
    if (isMaster())
        saveAtSample_.assign(static_cast<std::size_t>(tabLen_), 0);

    writePos_ = 0;
    if (!isMaster() && tabLen_ > 0) {
        const int index = sharedLoad(settings.writeIndex);
        writePos_ = index >= 0 && index < tabLen_ ? index : 0;
    }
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
        if (framesStored_ > recordDelay_)
            record((writePos_ - recordDelay_ + tabLen_) % tabLen_);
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

bool MeasurementCycle::endOfRead() {
    if (isMaster() && tabLen_ > 0) {
        sharedStore(settings_->writeIndex, writePos_);
        ring_.flush();
    }
    if (continuous_ && readCounter_ > kContinuousLimit - 10)
        readCounter_ = -1;
    if (sharedLoad(settings_->measureOn) == 0)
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
    if (isMaster() && settings_) {
        const int pending = std::min(framesStored_, recordDelay_);
        for (int i = pending; i > 0; --i)
            record((writePos_ - i + tabLen_) % tabLen_);
        ring_.flush();
        sharedStore(settings_->measure_errors, gaps_);
        sharedStore(settings_->measurementEnded, std::uint8_t{1});
    }
    pending_.clear();
}

} // namespace zr90
