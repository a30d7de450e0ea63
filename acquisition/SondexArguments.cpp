/*
 * Turns argv into SondexArguments. With two or more arguments, the first two are the first channel
 * and the channel count. With exactly two, the transport is USB at "133:6"; with more, the third
 * and fourth give the transport and address. With fewer than two, the defaults stay. The channels
 * are checked next, the transport is mapped to its kind, and a fifth argument is read as the poll
 * period. On an error, arguments stays empty and message and caption are filled.
 */
#include "acquisition/SondexArguments.h"

#include "core/DateTime.h"
#include "core/NumberFormat.h"

#include <cmath>

namespace zr90 {

TransportKind transportKindOf(const std::string& transport) {
    if (transport == "USB")
        return TransportKind::Usb;
    if (transport == "IP")
        return TransportKind::Ip;
    if (transport == "RS")
        return TransportKind::Rs;
    if (transport == "ZX770")
        return TransportKind::Zx770;
    return TransportKind::None;
}

std::optional<std::pair<std::string, std::string>> splitAddress(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    return std::make_pair(address.substr(0, colon), address.substr(colon + 1));
}

ArgumentsResult parseSondexArguments(const std::vector<std::string>& argv) {
    ArgumentsResult result;
    SondexArguments a;
    // given counts the arguments after argv[0], and arg returns "" for an index past them, so with
    // three arguments arg(4) is empty.
    const std::size_t given = argv.empty() ? 0 : argv.size() - 1;
    auto arg = [&](std::size_t i) -> std::string { return i <= given ? argv[i] : std::string(); };

    if (given >= 2) {
        const auto first = parseInt(arg(1));
        const auto count = parseInt(arg(2));
        if (!first || !count) {
            // The message quotes the first of the two arguments that failed to parse.
            result.message = invalidIntegerText(first ? arg(2) : arg(1));
            result.caption = "Sondex";
            return result;
        }
        a.firstChannel = *first;
        a.systemChannels = *count;
        if (given == 2) {
            a.transport = "USB";
            a.address = "133:6";
        } else {
            a.transport = arg(3);
            a.address = arg(4);
        }
    }
    // The checks also run on the defaults when fewer than two arguments were given; those defaults
    // pass them.
    if (a.firstChannel > 32) {
        result.message = kMsgTooManyChannels;
        result.caption = kCaptionTooManyChannels;
        return result;
    }
    if (a.firstChannel < 0 || a.systemChannels < 0) {
        // A negative channel would address memory before the record.
        result.message = invalidIntegerText(a.firstChannel < 0 ? arg(1) : arg(2));
        result.caption = "Sondex";
        return result;
    }
    a.kind = transportKindOf(a.transport);
    if (given >= 5) {
        // A period that is not a time, or no period at all, keeps the default poll: a timer
        // with period 0 would never poll the meter.
        if (const auto period = parsePeriod(arg(5))) {
            // The period is scaled by kMillisecondsPerDay and rounded half up to whole
            // milliseconds.
            const double ms = std::floor(*period * kMillisecondsPerDay + 0.5);
            // A result outside 1 ms to 24 h keeps the 10000 ms default.
            if (ms >= 1 && ms <= 24.0 * 3600 * 1000)
                a.pollIntervalMs = static_cast<int>(ms);
        }
    }
    result.arguments = a;
    return result;
}

} // namespace zr90
