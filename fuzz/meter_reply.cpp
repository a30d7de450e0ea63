// The serial meter's reply to a query.

#include "acquisition/MeterReply.h"

#include <cstdlib>
#include <string_view>

using namespace zr90;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const MeterReply reply =
        parseMeterReply(std::string_view(reinterpret_cast<const char*>(data), size));
    // What the poller relies on before it copies the readings into the settings block.
    if (reply.values.size() > static_cast<std::size_t>(kMeterMaxValues))
        std::abort();
    if (reply.publish && !reply.error.empty())
        std::abort();
    return 0;
}
