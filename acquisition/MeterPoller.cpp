/*
 * Polls the serial meter once per call. The constructor parses the address into a serial mode.
 * poll opens a port, writes the query, reads one reply, parses it and, when the parse allows,
 * publishes the values through publishMeterValues. Each port wait is passed an abandon check.
 */
#include "acquisition/MeterPoller.h"

#include "acquisition/SerialPort.h"
#include "core/SharedAccess.h"

#include <cstring>

namespace zr90 {

MeterPoller::MeterPoller(const std::string& address) : mode_(parseSerialMode(address)) {}

void publishMeterValues(SharedSettings& settings, const std::vector<float>& values) {
    // Values beyond kMeterMaxValues are dropped, and the count stored is the number copied.
    const std::size_t n = std::min<std::size_t>(values.size(), kMeterMaxValues);
    std::memcpy(settings.meterValues, values.data(), n * sizeof(float));
    sharedStore(settings.meterCount, static_cast<std::int32_t>(n));
}

MeterPollResult MeterPoller::poll(SharedSettings& settings,
                                  const std::function<bool()>& terminated) {
    MeterPollResult result;
    const bool measuring = sharedLoad(settings.measureOn) == 1;
    // measuring is captured once, so a fall of measureOn counts as STOP only if the flag was 1
    // when the poll began.
    const SerialPort::Abandon abandon = [&] {
        return sharedLoad(settings.quitRequest) != 0 ||
               (measuring && sharedLoad(settings.measureOn) == 0) || (terminated && terminated());
    };
    SerialPort port;
    if (!mode_ || !port.open(*mode_)) {
        result.message = kMsgPortOpen;
        result.caption = kCaptionPortOpen;
        return result;
    }
    const std::string query = kMeterQuery;
    // The write timeout is 10 ms per query byte plus 10, so a 5-byte query gets 60 ms.
    if (!port.writeAll(query, 10 * static_cast<int>(query.size()) + 10, abandon))
        return result;
    const std::string reply = port.readReply(kMaxReply, kIntervalMs, kTotalMs, abandon);
    // An empty or abandoned reply returns with nothing published and no message.
    if (reply.empty() || abandon())
        return result;
    const auto parsed = parseMeterReply(reply);
    if (!parsed.error.empty()) {
        result.message = parsed.error;
        result.caption = "Sondex";
        return result;
    }
    if (parsed.publish) {
        publishMeterValues(settings, parsed.values);
        result.published = true;
    }
    return result;
}

} // namespace zr90
