#pragma once
// The shortest text that reads back as exactly the same float or double, written straight into a
// buffer: the same characters as std::to_chars without a format (fixed or scientific notation,
// whichever is shorter; "nan", "inf", "-inf"), about twice as fast, which is what the text
// exports of millions of values spend their time on.

#include <cstddef>

namespace zr90 {

// Room a call may need: sign, 17 digits, point, exponent, with margin.
constexpr std::size_t kShortestNumberMax = 32;

// Both write at `out`, which must have kShortestNumberMax bytes of room, and return the end.
char* writeShortest(char* out, float value);
char* writeShortest(char* out, double value);

} // namespace zr90
