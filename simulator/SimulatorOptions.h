#pragma once
// The command line of zr90-sim: which device it plays (the LAN measurement system or the serial
// meter), its signals and the faults it is told to show.

#include "simulator/InputSignals.h"

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace zr90 {

struct LanOptions {
    std::string host = "127.0.0.1";
    int port = 0; // 0: a free port, announced on the first line of standard output
    bool fast = false;
    InputSignals signals;
    std::set<std::uint64_t> dropFrames;           // frame numbers after each set-up, 0-based
    std::optional<std::uint64_t> stopAfterLines;  // then silent, connection kept
    std::optional<std::uint64_t> closeAfterLines; // then the connection is closed
    bool streamBeforeSetup = false;
};

struct MeterOptions {
    std::string reply = "V 1.25 -3.5 00";
    bool silent = false;
    int delayMs = 0;
    std::string link; // empty: no symbolic link
};

struct SimulatorOptions {
    enum class Mode { Help, Lan, Meter };
    Mode mode = Mode::Help;
    bool verbose = false;
    bool exitOnStdinEof = false;
    LanOptions lan;
    MeterOptions meter;
};

struct SimulatorOptionsResult {
    std::optional<SimulatorOptions> options; // empty on an error
    std::string error;
};

// args: the arguments after the program name. Options take their value as the next argument or
// after "=" ("--port 5000", "--port=5000").
SimulatorOptionsResult parseSimulatorOptions(std::span<const std::string> args);

// One --input value, "K=sine:FREQ:AMP[:OFFSET[:PHASE]]", "K=const:V", "K=noise:AMP:SEED",
// "K=index[:OFFSET]", applied to signals; an error text, empty on success.
std::string applyInputOption(std::string_view value, InputSignals& signals);
// One --power value, "K1,K2:PHASE_DEG:UAMP:IAMP".
std::string applyPowerOption(std::string_view value, InputSignals& signals);

std::string simulatorUsage();

} // namespace zr90
