/*
 * Runs one termios serial exchange. open maps the baud rate to a speed constant and opens the port
 * nonblocking. It then switches to raw mode, clears the flow-control, parity-check and frame flags
 * before setting the mode's own values, and flushes. writeAll and readReply loop on nonblocking
 * write and read and wait through pollSliced. pollSliced polls in slices of kAbandonSliceMs, so
 * the abandon callback is checked between slices, and gives up at the deadline.
 */
#include "acquisition/SerialPort.h"

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace zr90 {

namespace {

speed_t speedOf(int baud) {
    switch (baud) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    // Rates not listed map to B0, which open refuses.
    default: return B0;
    }
}

int msLeft(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    // Clamped to 0 so poll is never given a negative, endless timeout.
    return left > 0 ? static_cast<int>(left) : 0;
}

// poll() for at most `waitMs`, in slices, looking at `abandon` between them. Returns poll's
// result, 0 on a timeout, -2 when abandoned.
int pollSliced(int fd, short events, int waitMs, const SerialPort::Abandon& abandon) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (true) {
        if (abandon && abandon())
            return -2;
        const int left = msLeft(deadline);
        pollfd p{fd, events, 0};
        // A waitMs of 120 polls for 50, then 50, then the last 20 or so milliseconds.
        const int rc = ::poll(&p, 1, std::min(left, SerialPort::kAbandonSliceMs));
        // An interrupted poll is retried; the deadline still bounds the total wait.
        if (rc < 0 && errno == EINTR)
            continue;
        // Returns on readiness or error, or on a timeout in a slice that covered all the time
        // left.
        if (rc != 0 || left <= SerialPort::kAbandonSliceMs)
            return rc;
    }
}

} // namespace

SerialPort::~SerialPort() { close(); }

bool SerialPort::open(const SerialMode& mode) {
    close();
    const speed_t speed = speedOf(mode.baud);
    if (speed == B0)
        return false;
    // O_NONBLOCK keeps open from blocking on the line; O_NOCTTY keeps the port from becoming the
    // controlling terminal.
    int fd = ::open(mode.port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        ::close(fd);
        return false;
    }
    ::cfmakeraw(&tio);
    // The mode's handshake is not applied: software and hardware flow control are both cleared
    // here.
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | PARMRK | IGNPAR);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CMSPAR);
    tio.c_cflag |= CLOCAL | CREAD;
    switch (mode.dataBits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    default: tio.c_cflag |= CS8; break;
    }
    switch (mode.parity) {
    case 'e': tio.c_cflag |= PARENB; break;
    case 'o': tio.c_cflag |= PARENB | PARODD; break;
    // Mark parity: CMSPAR with PARODD makes the parity bit always 1; space parity, without PARODD,
    // makes it always 0.
    case 'm': tio.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 's': tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    if (mode.stopBits == 2)
        tio.c_cflag |= CSTOPB;
    // With VMIN and VTIME both 0, read returns at once with whatever is buffered; all waiting is
    // done by poll.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0 ||
        ::tcsetattr(fd, TCSANOW, &tio) != 0) {
        ::close(fd);
        return false;
    }
    ::tcflush(fd, TCIOFLUSH);
    fd_ = fd;
    return true;
}

bool SerialPort::writeAll(const std::string& bytes, int timeoutMs, const Abandon& abandon) {
    if (fd_ < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        // When write returns 0, EAGAIN or EINTR, the loop waits for room. A poll timeout, error or
        // abandon makes the write fail.
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (pollSliced(fd_, POLLOUT, msLeft(deadline), abandon) <= 0)
            return false;
    }
    ::tcdrain(fd_);
    return true;
}

std::string SerialPort::readReply(std::size_t maxBytes, int intervalMs, int totalMs,
                                  const Abandon& abandon) {
    std::string reply;
    if (fd_ < 0)
        return reply;
    const auto total = std::chrono::steady_clock::now() + std::chrono::milliseconds(totalMs);
    while (reply.size() < maxBytes) {
        int wait = msLeft(total);
        // Once bytes have arrived, the wait is the shorter of intervalMs and the time left. With
        // totalMs 2000 and intervalMs 100, 100 ms of silence after the first byte ends the reply.
        if (!reply.empty())
            wait = std::min(wait, intervalMs);
        if (wait == 0)
            break;
        const int rc = pollSliced(fd_, POLLIN, wait, abandon);
        if (rc <= 0)
            break;
        char buf[256];
        // Never reads past maxBytes, so the reply size stays within the limit.
        const std::size_t want = std::min(sizeof buf, maxBytes - reply.size());
        ssize_t n = ::read(fd_, buf, want);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            break;
        reply.append(buf, static_cast<std::size_t>(n));
        // The chunk holding the carriage return is kept whole, so bytes after the CR in that chunk
        // stay in the reply.
        if (reply.find('\r') != std::string::npos)
            break;
    }
    return reply;
}

void SerialPort::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace zr90
