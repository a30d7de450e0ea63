/*
 * Turns a comma-separated list of 1-based channel numbers and ranges into 0-based channel indices.
 * They come in the order first named, each once, or else an error text quotes the whole list.
 */
#include "export/ChannelList.h"

#include <algorithm>
#include <charconv>

namespace zr90 {
namespace {

std::optional<int> number(std::string_view s) {
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Only a whole decimal int counts: empty text, spaces, a plus sign or a trailing character
    // give no number.
    if (s.empty() || r.ec != std::errc{} || r.ptr != s.data() + s.size())
        return std::nullopt;
    return v;
}

} // namespace

ChannelListResult parseChannelList(std::string_view text, int channelCount) {
    ChannelListResult result;
    std::vector<int> channels;
    const std::string whole(text);
    // The error is returned with channels still empty.
    auto fail = [&](std::string why) {
        result.error = "channel list \"" + whole + "\": " + why;
        return result;
    };
    if (text.empty())
        return fail("no channel given");
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t dash = item.find('-');
        const auto first = number(item.substr(0, dash));
        // An item splits at its first dash, so an empty item, "3-" or "-2" fails here.
        const auto last = dash == std::string_view::npos ? first : number(item.substr(dash + 1));
        if (!first || !last)
            return fail("\"" + std::string(item) + "\" is not a channel number or a range");
        if (*first > *last)
            return fail("range \"" + std::string(item) + "\" runs backwards");
        if (*first < 1 || *last > channelCount)
            return fail("the recording has channels 1.." + std::to_string(channelCount));
        // Channels already listed are skipped, so "2,1-3" gives 1, 0, 2.
        for (int c = *first; c <= *last; ++c)
            if (std::find(channels.begin(), channels.end(), c - 1) == channels.end())
                channels.push_back(c - 1);
        if (comma == std::string_view::npos)
            break;
        text = text.substr(comma + 1);
    }
    result.channels = std::move(channels);
    return result;
}

} // namespace zr90
