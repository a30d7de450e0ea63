/*
 * Turns a mode string into a SerialMode. The text is trimmed, the part before the first colon
 * becomes the device path, and the rest is split at commas into lowercased fields. Each nonempty
 * field overrides its default and an empty one keeps it, so "com2:,e" gives /dev/ttyS1, 9600 baud,
 * even parity. An unknown port number, an out-of-range or unknown field value, or a sixth field
 * refuses the whole string.
 */
#include "acquisition/SerialMode.h"

#include "core/NumberFormat.h"

#include <cctype>
#include <vector>

namespace zr90 {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return std::string(s);
}

std::optional<std::string> portPath(std::string_view name) {
    const std::string l = lower(name);
    // "COM3" is lowercased to "com3" and gives /dev/ttyS2; "com0" is refused. The text "com" alone
    // is longer than nothing but not than 3, so it falls through and is used as a path.
    if (l.size() > 3 && l.compare(0, 3, "com") == 0) {
        const auto n = parseInt(std::string_view(l).substr(3));
        if (!n || *n < 1)
            return std::nullopt;
        return "/dev/ttyS" + std::to_string(*n - 1);
    }
    if (name.empty())
        return std::nullopt;
    // A path keeps its original case; the lowered copy only serves the com test.
    return std::string(name);
}

} // namespace

std::optional<SerialMode> parseSerialMode(std::string_view text) {
    const std::string whole = trim(text);
    SerialMode mode;
    const auto colon = whole.find(':');
    // With no colon, colon is npos, and substr takes the whole text as the port.
    const auto port = portPath(trim(std::string_view(whole).substr(0, colon)));
    if (!port)
        return std::nullopt;
    mode.port = *port;
    if (colon == std::string::npos)
        return mode;

    std::vector<std::string> fields;
    std::string_view rest = std::string_view(whole).substr(colon + 1);
    while (true) {
        const auto comma = rest.find(',');
        // Each field is trimmed and lowercased, so "4800, N ,8" yields "4800", "n", "8". A
        // trailing comma adds an empty field, which keeps its default.
        fields.push_back(lower(trim(rest.substr(0, comma))));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    if (fields.size() > 5)
        return std::nullopt;
    if (fields.size() > 0 && !fields[0].empty()) {
        const auto baud = parseInt(fields[0]);
        if (!baud || *baud <= 0)
            return std::nullopt;
        mode.baud = *baud;
    }
    if (fields.size() > 1 && !fields[1].empty()) {
        // The parity field must be exactly one of the letters n, e, o, m, s.
        if (fields[1].size() != 1 || std::string_view("neoms").find(fields[1][0]) == std::string_view::npos)
            return std::nullopt;
        mode.parity = fields[1][0];
    }
    if (fields.size() > 2 && !fields[2].empty()) {
        const auto bits = parseInt(fields[2]);
        if (!bits || *bits < 5 || *bits > 8)
            return std::nullopt;
        mode.dataBits = *bits;
    }
    if (fields.size() > 3 && !fields[3].empty()) {
        if (fields[3] == "1")
            mode.stopBits = 1;
        else if (fields[3] == "2")
            mode.stopBits = 2;
        else
            return std::nullopt; // 1.5 stop bits cannot be set on this platform
    }
    if (fields.size() > 4 && !fields[4].empty()) {
        if (fields[4] != "x" && fields[4] != "p")
            return std::nullopt;
        mode.handshake = fields[4][0];
    }
    return mode;
}

} // namespace zr90
