#pragma once
// The acquisition loop of a USB or TCP process: wait for measureOn, run a measurement through
// the transport, repeat until quitRequest. Reads return at least once a second, so STOP and
// quitRequest are seen even when the device is silent. A USB measurement lowers measureOn
// itself when it ends (its read limit, a failed read), as the device is released then.

#include "acquisition/MeasurementCycle.h"
#include "acquisition/MessageSink.h"
#include "acquisition/ProgressSlot.h"
#include "acquisition/SondexArguments.h"
#include "acquisition/Transport.h"
#include "core/SharedBlocks.h"

#include <chrono>
#include <memory>

namespace zr90 {

class AcquisitionLoop {
public:
    // slot: this process's progress slot (may be null), kept up to date by every measurement.
    AcquisitionLoop(const SondexArguments& arguments, SharedSettings& settings,
                    Transport& transport, MessageSink& messages, ProgressSlot* slot = nullptr);

    // Runs until quitRequest (exit status 0) or a device failure (non-zero).
    int run();

    // The longest a single read waits before the flags are looked at again.
    static constexpr int kPollSliceMs = 200;

private:
    enum class Outcome { Done, Fatal };
    Outcome runMeasurement(bool first);
    bool attachTable();
    void waitWhileMeasuring();
    bool quitRequested() const;

    SondexArguments arguments_;
    SharedSettings& settings_;
    Transport& transport_;
    MessageSink& messages_;
    ProgressSlot* slot_;
    std::unique_ptr<DataTableBlock> table_;
    MeasurementCycle cycle_;
};

} // namespace zr90
