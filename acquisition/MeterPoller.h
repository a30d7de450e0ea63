#pragma once
// One poll of the serial meter: open the port, send the query, read one reply, publish its
// readings into the settings block, close the port again.

#include "acquisition/MeterReply.h"
#include "acquisition/SerialMode.h"
#include "core/SharedSettings.h"

#include <functional>
#include <string>

namespace zr90 {

inline constexpr const char* kMsgPortOpen = "Błąd otwarcia portu COM";
inline constexpr const char* kCaptionPortOpen = "Bląd";

struct MeterPollResult {
    bool published = false;
    std::string message; // to show, with caption
    std::string caption;
};

class MeterPoller {
public:
    // The address is the mode string; a malformed one fails every poll like a port that cannot
    // be opened.
    explicit MeterPoller(const std::string& address);

    // Every wait of the poll ends within SerialPort::kAbandonSliceMs of quitRequest, of a STOP
    // (measureOn falling from the 1 it had when the poll began) or of `terminated` (a signal);
    // the poll then publishes nothing.
    MeterPollResult poll(SharedSettings& settings, const std::function<bool()>& terminated = {});

    // Port timeouts: 500 ms between bytes, 5000 ms in all; 10 ms per query byte + 10 ms.
    static constexpr int kIntervalMs = 500;
    static constexpr int kTotalMs = 5000;
    static constexpr std::size_t kMaxReply = 200;

private:
    std::optional<SerialMode> mode_;
};

// Writes the readings before their count, so a reader never sees a count ahead of its values
// for longer than this call.
void publishMeterValues(SharedSettings& settings, const std::vector<float>& values);

} // namespace zr90
