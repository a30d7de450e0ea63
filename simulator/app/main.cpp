// zr90-sim: the device side of the ZR90 suite, for tests and demos.
//
//   zr90-sim lan [--host 127.0.0.1] [--port P] [--fast] [--input K=KIND:...] [--power K1,K2:...]
//                [--drop-frame N] [--stop-after-lines N] [--close-after-lines N]
//                [--stream-before-setup]
//       TCP measurement system: prints its port, reads the set-up record line, streams lines of
//       frames at the set sampling frequency (or as fast as read with --fast).
//   zr90-sim meter [--reply TEXT] [--silent] [--delay-ms N] [--link PATH]
//       Serial meter on a pseudo-terminal: prints the slave path, answers " ?DAT &" with TEXT CR.
//   Both: --verbose (log to stderr), --exit-on-stdin-eof; SIGTERM and SIGINT end them cleanly.
//   zr90-sim --help lists every option with its form; --version prints the suite's version.

#include "core/ProgramInfo.h"
#include "simulator/LanDevice.h"
#include "simulator/SerialMeter.h"
#include "simulator/SimulatorOptions.h"
#include "simulator/StopWatch.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace zr90;

namespace {

// The one line a starter waits for; it must be out before anything can connect.
void announce(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = answerInfoRequest(argc, argv, "zr90-sim", simulatorUsage(),
                                                InfoScan::anyArgument))
        return *answered;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const SimulatorOptionsResult parsed = parseSimulatorOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "zr90-sim: %s\n(zr90-sim --help lists the options)\n",
                     parsed.error.c_str());
        return 2;
    }
    const SimulatorOptions& o = *parsed.options;
    if (o.mode == SimulatorOptions::Mode::Help) {
        std::fputs(simulatorUsage().c_str(), stdout);
        return 0;
    }

    StopWatch watch(o.exitOnStdinEof);
    const SimulatorLog log(o.verbose);
    std::string error;
    if (o.mode == SimulatorOptions::Mode::Lan) {
        LanDevice device(o.lan, log);
        const int port = device.listen(error);
        if (port < 0) {
            std::fprintf(stderr, "zr90-sim: %s\n", error.c_str());
            return 1;
        }
        announce(std::to_string(port));
        device.run(watch);
    } else {
        SerialMeter meter(o.meter, log);
        const std::string path = meter.open(error);
        if (path.empty()) {
            std::fprintf(stderr, "zr90-sim: %s\n", error.c_str());
            return 1;
        }
        announce(path);
        meter.run(watch);
    }
    log("ending");
    return 0;
}
