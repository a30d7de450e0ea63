/*
 * Parses lines describing a system. parseSystemHeader reads the name, communication and address
 * from the end of the line and derives the host, port and set-up file name. sampleSettingOf
 * extracts the text of a "<M_S ...>" entry, and tagOf returns the last "<" tag of any other line.
 */
#include "main/project/SystemLines.h"

#include "main/project/Utf8Text.h"

namespace zr90 {

namespace {

constexpr std::string_view kSampleMark = "<M_S ";

// Only blanks are removed, not TABs.
std::string_view trimRightSpaces(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Splits off the last blank-separated word: returns it and leaves the rest (with its trailing
// blanks removed) in `text`.
std::string_view takeLastWord(std::string_view& text) {
    // For "Boiler A  RS host:502", the first call returns "host:502" and leaves "Boiler A  RS";
    // the next call returns "RS" and leaves "Boiler A".
    text = trimRightSpaces(text);
    const auto blank = text.rfind(' ');
    std::string_view word = blank == std::string_view::npos ? text : text.substr(blank + 1);
    text = blank == std::string_view::npos ? std::string_view() : text.substr(0, blank);
    text = trimRightSpaces(text);
    return word;
}

} // namespace

SystemHeader parseSystemHeader(std::string_view line) {
    SystemHeader h;
    std::string_view rest = trimRightSpaces(line);
    // A line without blanks is the name alone, with the default communication and address.
    if (rest.find(' ') == std::string_view::npos) {
        h.name = std::string(rest);
        h.communication = std::string(kDefaultCommunication);
        h.address = std::string(kDefaultAddress);
    } else {
        // With exactly two words, the first becomes the communication and the name is empty.
        h.address = std::string(takeLastWord(rest));
        h.communication = std::string(takeLastWord(rest));
        h.name = std::string(trimBlanks(rest));
    }
    // The last colon splits host from port. Without a colon the port keeps its default.
    const auto colon = h.address.rfind(':');
    if (colon == std::string::npos) {
        h.addressHost = h.address;
    } else {
        h.addressHost = h.address.substr(0, colon);
        h.addressPort =
            utf8Substr(std::string_view(h.address).substr(colon + 1), 0, kMaxAddressPortLength);
    }
    h.setupFile = h.name + std::string(kSetupFileSuffix);
    return h;
}

std::optional<std::string> sampleSettingOf(std::string_view line) {
    const auto mark = line.find(kSampleMark);
    if (mark == std::string_view::npos)
        return std::nullopt;
    const std::size_t start = mark + kSampleMark.size();
    // For "<M_S 10 5>" the result is "10 5". A mark with no '>' after it gives an empty string,
    // not nullopt.
    const auto end = line.rfind('>');
    if (end == std::string_view::npos || end < start)
        return std::string();
    return std::string(line.substr(start, end - start));
}

std::optional<std::string> tagOf(std::string_view line) {
    // Sample lines are never tags. Any other line returns the text from its last '<' to the end of
    // the line.
    if (line.find(kSampleMark) != std::string_view::npos)
        return std::nullopt;
    const auto open = line.rfind('<');
    if (open == std::string_view::npos)
        return std::nullopt;
    return std::string(line.substr(open));
}

} // namespace zr90
