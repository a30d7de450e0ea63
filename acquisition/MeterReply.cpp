/*
 * Parses one meter reply. The text is cut at the first 0x1A and then at the first CR, and split
 * into space- or tab-separated tokens. The first token is skipped, and the rest become floats, at
 * most kMeterMaxValues of them.
 */
#include "acquisition/MeterReply.h"

#include "core/NumberFormat.h"

namespace zr90 {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

MeterReply parseMeterReply(std::string_view raw) {
    MeterReply reply;
    if (auto eof = raw.find('\x1A'); eof != std::string_view::npos)
        raw = raw.substr(0, eof);
    if (auto cr = raw.find('\r'); cr != std::string_view::npos)
        raw = raw.substr(0, cr);

    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < raw.size()) {
        while (i < raw.size() && isBlank(raw[i]))
            ++i;
        std::size_t start = i;
        while (i < raw.size() && !isBlank(raw[i]))
            ++i;
        if (i > start)
            tokens.push_back(raw.substr(start, i - start));
    }
    // With fewer than two tokens the reply has no values, no error and publish false.
    if (tokens.size() < 2)
        return reply;

    for (std::size_t t = 1; t < tokens.size() && reply.values.size() < kMeterMaxValues; ++t) {
        const std::string_view token = tokens[t];
        // "00" and "-00" are taken as zero without parsing.
        if (token == "00" || token == "-00") {
            reply.values.push_back(0.0f);
            continue;
        }
        const auto value = parseDouble(token);
        // One unparsable token discards every value and sets the error, leaving publish false.
        if (!value) {
            reply.values.clear();
            reply.error = invalidFloatText(token);
            return reply;
        }
        reply.values.push_back(static_cast<float>(*value));
    }
    // For example, "X 1.5 00\r" yields the values 1.5 and 0 with publish true.
    reply.publish = true;
    return reply;
}

} // namespace zr90
