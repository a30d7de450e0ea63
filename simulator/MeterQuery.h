#pragma once
// The serial meter's ear: the PC sends " ?DAT &" with no line end, so a query is recognised by
// its text alone, wherever the reads of the port happen to cut it.

#include <string>
#include <string_view>

namespace zr90 {

class MeterQueryScanner {
  public:
    static constexpr std::string_view kQuery = "?DAT &";

    // Takes the next bytes received; returns how many queries they complete.
    int feed(std::string_view bytes);

  private:
    std::string tail_; // what may still be the start of a query
};

} // namespace zr90
