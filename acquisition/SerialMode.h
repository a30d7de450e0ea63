#pragma once
// The serial port description of a meter, in the classic mode-string form
// "com1:4800,n,8,2,p": port, baud rate, parity, data bits, stop bits, handshake.
// The port is the text before the first ":": "comN" names /dev/ttyS(N-1); anything else (a
// device path such as /dev/ttyUSB0 or a pseudo-terminal) is used as it is.

#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

struct SerialMode {
    std::string port;       // the device path that is opened
    int baud = 9600;
    char parity = 'n';      // n, e, o, m, s
    int dataBits = 8;       // 5..8
    int stopBits = 1;       // 1 or 2
    char handshake = 0;     // 0 none, 'x' xon/xoff, 'p' hardware (flow control is forced off)
};

// nullopt when the text is not a mode string this port can be set to.
std::optional<SerialMode> parseSerialMode(std::string_view text);

} // namespace zr90
