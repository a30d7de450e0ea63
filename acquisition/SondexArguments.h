#pragma once
// The command line of an acquisition process: which channels of the record it fills, which
// transport and device it reads, and (for the serial meter) how often it polls.
// VastelMP builds it; argv[0] is only the program-name slot.

#include <optional>
#include <string>
#include <vector>

namespace zr90 {

enum class TransportKind { None = 0, Usb = 1, Ip = 2, Rs = 3, Zx770 = 4 };

struct SondexArguments {
    int firstChannel = 0;    // 0: the master, which stamps times and feeds the recording
    int systemChannels = 16; // channels decoded from each frame, stored from firstChannel on
    std::string transport;   // "USB", "IP", "RS", "ZX770" (exact)
    std::string address;     // USB "in:out", IP "host:port", ZX770 the serial mode string
    int pollIntervalMs = 10000;
    TransportKind kind = TransportKind::None;

    bool isMaster() const { return firstChannel == 0; }
};

struct ArgumentsResult {
    std::optional<SondexArguments> arguments; // empty: the program must end
    std::string message;                      // what to show before ending
    std::string caption;
};

inline constexpr const char* kMsgTooManyChannels = "To many chanels >64, close aplication.";
inline constexpr const char* kCaptionTooManyChannels = "Waring";

// Parses argv as the program receives it (argv[0] skipped).
ArgumentsResult parseSondexArguments(const std::vector<std::string>& argv);

TransportKind transportKindOf(const std::string& transport);

// Splits "a:b" at its first colon; nullopt when there is no colon.
std::optional<std::pair<std::string, std::string>> splitAddress(const std::string& address);

} // namespace zr90
