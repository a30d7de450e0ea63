#pragma once
// Everything that ends the simulator: SIGTERM, SIGINT and, when asked for, the end of standard
// input (a test that dies closes the pipe, so the simulator never outlives it). Every wait of the
// simulator goes through wait(), which sees these without a race: the signals stay blocked except
// inside ppoll.

#include <chrono>
#include <optional>
#include <poll.h>
#include <vector>

namespace zr90 {

class StopWatch {
  public:
    explicit StopWatch(bool watchStdin);
    ~StopWatch();
    StopWatch(const StopWatch&) = delete;
    StopWatch& operator=(const StopWatch&) = delete;

    // Polls fds (revents filled in) for at most timeout (none: no limit). Returns false, with
    // every revents 0, once the simulator is to end.
    bool wait(std::vector<pollfd>& fds, std::optional<std::chrono::nanoseconds> timeout);

    bool stopRequested() const;

  private:
    bool watchStdin_;
    bool stdinEnded_ = false;
    bool pollFailed_ = false;
};

} // namespace zr90
