#pragma once
// The measurement system on the LAN: a TCP server that serves one client at a time. It waits for
// the set-up record line, then streams lines of frames paced by a monotonic clock (sample k is
// taken k / f seconds after the set-up; a line goes out once its last sample is taken), or with
// --fast as fast as the client reads. A new set-up line restarts the stream with its counter at
// " ". A set-up line it cannot read is logged and ignored. The device never blocks on a client:
// the socket is non-blocking and every wait goes through the StopWatch, so a signal or the end
// of standard input ends it at once, and a client that goes away only ends its session.

#include "simulator/SimulatorLog.h"
#include "simulator/SimulatorOptions.h"
#include "simulator/StopWatch.h"

#include <string>

namespace zr90 {

class LanDevice {
  public:
    LanDevice(LanOptions options, SimulatorLog log);
    ~LanDevice();
    LanDevice(const LanDevice&) = delete;
    LanDevice& operator=(const LanDevice&) = delete;

    // Binds and listens; the port actually bound (useful with port 0), or -1 with error set.
    int listen(std::string& error);

    // Serves clients one after another until the StopWatch ends it.
    void run(StopWatch& watch);

  private:
    void serve(int client, StopWatch& watch);

    LanOptions options_;
    SimulatorLog log_;
    int listener_ = -1;
};

// Set-up lines longer than this are garbage, not a record: they are dropped up to their line end.
constexpr std::size_t kMaxSetupLineLength = 4096;

} // namespace zr90
