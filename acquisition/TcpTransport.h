#pragma once
// A measurement system on the LAN: a TCP server that takes the set-up record as one CR LF line
// and streams lines of frames. Lines are cut from a receive buffer filled by block reads.

#include "acquisition/Transport.h"

#include <string>
#include <vector>

namespace zr90 {

inline constexpr const char* kMsgNotConnected = "No conected";

class TcpTransport : public Transport {
public:
    TcpTransport(std::string host, std::string port);
    ~TcpTransport() override;

    // Connects within timeoutMs. False: the caller shows kMsgNotConnected.
    bool connect(int timeoutMs = 5000);
    bool connected() const { return fd_ >= 0; }
    // Takes over a connected stream socket made elsewhere (a socket pair in a test); the
    // transport closes it.
    void adopt(int fd);

    Framing framing() const override { return Framing::Lines; }
    bool open(SharedSettings&) override { return connected(); }
    bool beginMeasurement(SharedSettings& settings, bool firstMeasurement) override;
    ReadResult read(int timeoutMs) override;
    void endMeasurement(SharedSettings&) override {}
    void close() override;
    std::string failureText() const override { return failure_; }
    int silenceLimitMs(const SharedSettings&) const override { return 0; }
    bool keepsTableBetweenMeasurements() const override { return true; }

    static constexpr std::size_t kMaxLine = 1000000;

private:
    // Waits up to timeoutMs for bytes and appends them to the buffer. False: closed or failed.
    bool fill(int timeoutMs, bool& gotBytes);

    std::string host_, port_;
    int fd_ = -1;
    std::vector<char> buffer_;
    std::size_t end_ = 0;      // bytes of buffer_ holding received data
    std::size_t start_ = 0;    // first unread byte of buffer_
    std::size_t consumed_ = 0; // bytes from start_ handed out by the previous read
    std::string failure_;
};

} // namespace zr90
