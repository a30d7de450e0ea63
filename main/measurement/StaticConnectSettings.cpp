#include "main/measurement/StaticConnectSettings.h"

#include "core/FixedText.h"
#include "core/SharedAccess.h"

namespace zr90 {

void fillStaticSettings(SharedSettings& s, const MojOptions& options,
                        std::string_view setupRecord) {
    const std::int32_t channels = options.channelRows - 1;
    s.tabSize = options.staticBufferSize;
    setFixedText(s.usbString, setupRecord);
    s.iloscKanalow = channels;
    s.iloscPomiarow = options.staticCounter == 0 ? -1 : options.staticCounter;
    s.deltaT = deltaTFor(options.staticFrequency);
    sharedStore(s.saveRecords, std::uint8_t{0});
    setFixedText(s.fileName, options.getMeasureFileName());
    s.readTimeoutMs = readTimeoutFor(channels, options.staticFrequency);
}

} // namespace zr90
