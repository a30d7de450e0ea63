#pragma once
// A serial port opened for one exchange with the meter (termios). The port is open only while
// an instance lives.

#include "acquisition/SerialMode.h"

#include <functional>
#include <string>

namespace zr90 {

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the port and sets the line: the mode's speed, parity, data and stop bits; no flow
    // control of any kind, no character replacement or stripping, raw bytes.
    bool open(const SerialMode& mode);
    bool isOpen() const { return fd_ >= 0; }

    // Every wait below looks at `abandon` at least every kAbandonSliceMs and gives up as soon as
    // it returns true (an empty one never does).
    using Abandon = std::function<bool()>;
    static constexpr int kAbandonSliceMs = 50;

    // Writes all bytes and waits until they left; false on a failed, short or abandoned write.
    bool writeAll(const std::string& bytes, int timeoutMs, const Abandon& abandon = {});

    // Reads up to maxBytes: ends at the first carriage return, after intervalMs without a byte
    // once something arrived, after totalMs in all, or when abandoned (what arrived so far is
    // returned).
    std::string readReply(std::size_t maxBytes, int intervalMs, int totalMs,
                          const Abandon& abandon = {});

    void close();

private:
    int fd_ = -1;
};

} // namespace zr90
