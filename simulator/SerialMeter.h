#pragma once
// The serial meter on a pseudo-terminal: the PC opens the slave side like a serial port, writes
// " ?DAT &" and reads one reply line ended by CR. The master is put into raw mode before its slave
// path is announced, so the pty never echoes a query back to the PC or rewrites the CR. The meter
// keeps a slave descriptor of its own open, so the master does not report a hang-up while no
// client has the port open, and the pty survives a client closing it between polls.

#include "simulator/MeterQuery.h"
#include "simulator/SimulatorLog.h"
#include "simulator/SimulatorOptions.h"
#include "simulator/StopWatch.h"

#include <string>

namespace zr90 {

class SerialMeter {
  public:
    SerialMeter(MeterOptions options, SimulatorLog log);
    ~SerialMeter(); // closes the pty and removes the link it made
    SerialMeter(const SerialMeter&) = delete;
    SerialMeter& operator=(const SerialMeter&) = delete;

    // Opens the pty (and the link); the slave path, or empty with error set.
    std::string open(std::string& error);

    // Answers queries until the StopWatch ends it.
    void run(StopWatch& watch);

  private:
    MeterOptions options_;
    SimulatorLog log_;
    int master_ = -1;
    int slave_ = -1;
    bool linked_ = false;
};

} // namespace zr90
