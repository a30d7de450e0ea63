#pragma once
// The serial meter answers a query with one line: a word that names the reply, then its readings
// separated by blanks ("V 1.25 -3.5 00").

#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

inline constexpr const char* kMeterQuery = " ?DAT &";
inline constexpr int kMeterMaxValues = 64;

struct MeterReply {
    // True when the reply carries readings to publish; false leaves the published ones as they
    // were (no second token, or a token that is not a number).
    bool publish = false;
    std::vector<float> values; // in reply order, at most kMeterMaxValues
    std::string error;         // the conversion error text when a token is not a number
};

// The text is cut at the first Ctrl-Z and the first carriage return and trimmed; every token
// after the first is a reading ("00" and "-00" are 0). Readings beyond 64 are dropped. A token
// that is not a number refuses the whole reply, so a count is never published without its
// values.
MeterReply parseMeterReply(std::string_view raw);

} // namespace zr90
