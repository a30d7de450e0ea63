#pragma once
// The last computed value of every presenter channel. Element ch belongs to channel ch (1..64);
// element 0 is never written and reads 0, which is also what an operand of 0 reads.

#include <array>

namespace zr90 {

using ChannelValues = std::array<double, 65>;

// The value of channel ch, or 0 for a number outside 1..64 (an operand or a display selector
// from an edited configuration file must not read past the table).
inline double channelValueOf(const ChannelValues& values, int ch) {
    return ch >= 1 && ch <= 64 ? values[static_cast<std::size_t>(ch)] : 0.0;
}

} // namespace zr90
