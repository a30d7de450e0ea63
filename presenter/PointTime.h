#pragma once
// The time of a chart point in seconds, read back from its label, so that two cursors on a
// loaded file can tell the time between them. Labels carry a time "hh:mm:ss.zzz" (or
// "hh:mm:ss") as their last word, after a date "yyyy-mm-dd" when the line had one; with the
// date the seconds count from 30 December 1899, so that the distance across midnight is right.
// Labels without such a time (files of plain numbers) give none.

#include <optional>
#include <string_view>

namespace zr90 {

std::optional<double> pointSeconds(std::string_view label);

} // namespace zr90
