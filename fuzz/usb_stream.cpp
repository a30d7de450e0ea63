// The byte stream of a USB device: transfers of any length, frames cut across them, decoded
// and stored by the measurement cycle. One input byte after the set-up chooses the transfer
// length, so frames straddle transfers in every way.

#include "CycleSetup.h"

using namespace zr90;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < fuzz::kCycleSetupBytes + 1)
        return 0;
    fuzz::CycleSetup setup(data);
    const std::size_t transfer = 1 + data[fuzz::kCycleSetupBytes] % 128;
    data += fuzz::kCycleSetupBytes + 1;
    size -= fuzz::kCycleSetupBytes + 1;

    MeasurementCycle cycle(setup.firstChannel, setup.channels, Framing::Stream,
                           TimeBase::DeviceCounter, setup.ringSize);
    cycle.begin(*setup.settings, setup.table);
    const std::string_view stream(reinterpret_cast<const char*>(data), size);
    bool anyRead = false;
    for (std::size_t at = 0; at < stream.size(); at += transfer) {
        anyRead = true;
        cycle.consume(stream.substr(at, transfer));
        if (!cycle.endOfRead())
            break;
    }
    cycle.end();
    setup.check(cycle, anyRead);
    return 0;
}
