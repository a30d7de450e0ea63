#pragma once
// The simulator talks on standard error only when asked to (--verbose): standard output carries
// the one line a test waits for (the port or the pseudo-terminal path).

#include <string_view>

namespace zr90 {

class SimulatorLog {
  public:
    explicit SimulatorLog(bool verbose) : verbose_(verbose) {}
    void operator()(std::string_view text) const;
    bool verbose() const { return verbose_; }

  private:
    bool verbose_;
};

} // namespace zr90
