/*
 * Builds the start parameters from the static options and the given setup record, writes them into
 * the shared settings block, then clears saveRecords.
 */
#include "main/measurement/StaticConnectSettings.h"

#include "core/SharedAccess.h"
#include "main/measurement/MeasurementStart.h"

namespace zr90 {

void fillStaticSettings(SharedSettings& s, const MojOptions& options,
                        std::string_view setupRecord) {
    StartParameters p;
    p.tabSize = options.staticBufferSize;
    p.setupRecord = std::string(setupRecord);
    p.channels = options.channelRows - 1;
    p.counter = options.staticCounter;
    p.frequencyHz = options.staticFrequency;
    p.fileName = options.getMeasureFileName();
    writeStartParameters(s, p);
    // This store comes after writeStartParameters, so saveRecords ends up 0.
    sharedStore(s.saveRecords, std::uint8_t{0});
}

} // namespace zr90
