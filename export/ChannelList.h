#pragma once
// A list of channels as a user types it: 1-based numbers and ranges, "1,3,5-8".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

struct ChannelListResult {
    std::optional<std::vector<int>> channels; // 0-based, in the order given, no repeats
    std::string error;
};

// Every number must name one of the `channelCount` channels; an empty text is an error.
ChannelListResult parseChannelList(std::string_view text, int channelCount);

} // namespace zr90
