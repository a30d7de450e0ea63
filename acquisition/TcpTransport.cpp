/*
 * Reads a line-based TCP device. connect resolves IPv4 addresses, tries each one nonblocking
 * within one shared deadline, and sets TCP_NODELAY. fill polls, then appends up to 64 KiB at end_.
 * read hands out a view of one line at start_ and keeps its length in consumed_, so the next read
 * drops that line first. beginMeasurement sends the set-up line only on the first measurement, and
 * only when nothing arrived within a second. Failures store their text in failure_ for
 * failureText.
 */
#include "acquisition/TcpTransport.h"

#include "core/FixedText.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zr90 {

namespace {

int remainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    // Clamped to 0, so poll is given no negative, endless timeout once the deadline has passed.
    return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace

TcpTransport::TcpTransport(std::string host, std::string port)
    : host_(std::move(host)), port_(std::move(port)) {}

TcpTransport::~TcpTransport() { close(); }

bool TcpTransport::connect(int timeoutMs) {
    if (fd_ >= 0)
        return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (::getaddrinfo(host_.c_str(), port_.c_str(), &hints, &list) != 0 || !list) {
        failure_ = kMsgNotConnected;
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Addresses are tried in order until one connects, and all share one deadline, so later ones
    // get only the time left.
    for (addrinfo* ai = list; ai && fd_ < 0; ai = ai->ai_next) {
        int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                          ai->ai_protocol);
        if (fd < 0)
            continue;
        int rc = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            // A poll timeout or error leaves rc nonzero, so this socket is closed and the next
            // address is tried.
            if (::poll(&p, 1, remainingMs(deadline)) == 1) {
                int error = 0;
                socklen_t len = sizeof error;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
                rc = error == 0 ? 0 : -1;
            }
        }
        if (rc == 0) {
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            fd_ = fd;
        } else {
            ::close(fd);
        }
    }
    ::freeaddrinfo(list);
    if (fd_ < 0)
        failure_ = kMsgNotConnected;
    return fd_ >= 0;
}

void TcpTransport::adopt(int fd) {
    // Any socket already held is shut and closed first.
    close();
    fd_ = fd;
}

void TcpTransport::close() {
    if (fd_ >= 0) {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        fd_ = -1;
    }
}

bool TcpTransport::fill(int timeoutMs, bool& gotBytes) {
    gotBytes = false;
    if (fd_ < 0)
        return false;
    pollfd p{fd_, POLLIN, 0};
    int rc;
    do {
        rc = ::poll(&p, 1, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    // A poll timeout returns true with gotBytes false; a poll error returns false.
    if (rc <= 0)
        return rc == 0;
    constexpr std::size_t kChunk = 64 * 1024;
    // Makes sure a full chunk fits after end_ before recv writes there.
    if (buffer_.size() < end_ + kChunk)
        buffer_.resize(end_ + kChunk); // grows only; the bytes beyond end_ are never read
    ssize_t n;
    do {
        n = ::recv(fd_, buffer_.data() + end_, kChunk, 0);
    } while (n < 0 && errno == EINTR);
    if (n > 0) {
        end_ += static_cast<std::size_t>(n);
        gotBytes = true;
        return true;
    }
    // A wakeup without data counts as success with no bytes.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return true;
    // recv returning 0 means the peer closed the stream.
    failure_ = n == 0 ? "The device " + host_ + ":" + port_ + " closed the connection."
                      : "Connection to " + host_ + ":" + port_ + " failed: " + std::strerror(errno);
    return false;
}

bool TcpTransport::beginMeasurement(SharedSettings& settings, bool firstMeasurement) {
    if (!firstMeasurement)
        return true;
    // A device that already streams has its set-up; a silent one gets the record.
    bool got = false;
    // Only when no unread bytes are buffered does it wait up to one second for the device to
    // speak; a closed or failed connection ends the measurement.
    if (end_ == start_ + consumed_ && !fill(1000, got))
        return false;
    if (end_ > start_ + consumed_)
        return true;
    // The set-up record is sent as one line of usbString's text followed by CR LF.
    const std::string line = fixedText(settings.usbString) + "\r\n";
    std::size_t sent = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sent < line.size()) {
        // MSG_NOSIGNAL makes a closed peer an error return instead of SIGPIPE.
        ssize_t n = ::send(fd_, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        // A full or interrupted send waits for room and retries while the five-second deadline
        // lasts; anything else fails.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) &&
            remainingMs(deadline) > 0) {
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, remainingMs(deadline));
            continue;
        }
        failure_ = "Sending the set-up record to " + host_ + ":" + port_ + " failed.";
        return false;
    }
    return true;
}

ReadResult TcpTransport::read(int timeoutMs) {
    // The unread bytes are buffer_[start_, end_); what the previous read handed out is dropped
    // by moving start_, and the buffer is compacted only now and then.
    start_ += consumed_;
    consumed_ = 0;
    // When everything is consumed, both offsets go back to 0, so the buffer is reused from its
    // start.
    if (start_ >= end_) {
        start_ = end_ = 0;
    } else if (start_ > 256 * 1024) {
        std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // After each fill, searched moves to the old end_, so only the new bytes are scanned for a
    // line feed.
    std::size_t searched = start_;
    while (true) {
        const char* base = buffer_.data();
        const void* found =
            end_ > searched ? std::memchr(base + searched, '\n', end_ - searched) : nullptr;
        if (found) {
            const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(found) - base);
            // The line excludes its LF, but a CR before it stays in the view. For "AB\r\n" at
            // offset 0, the view is "AB\r" and consumed_ is 4.
            if (lf - start_ <= kMaxLine) {
                consumed_ = lf + 1 - start_;
                return {ReadStatus::Data, std::string_view(base + start_, lf - start_)};
            }
        }
        // Runs when kMaxLine bytes have no line feed among them; exactly kMaxLine bytes are handed
        // out.
        if (end_ - start_ >= kMaxLine) {
            // An overlong line is cut; the rest is read as the next line.
            consumed_ = kMaxLine;
            return {ReadStatus::Data, std::string_view(buffer_.data() + start_, kMaxLine)};
        }
        searched = end_;
        bool got = false;
        if (!fill(remainingMs(deadline), got))
            return {ReadStatus::Failed, {}};
        // A fill with no bytes while time remains loops again; the call returns Timeout only once
        // the deadline has passed.
        if (!got && remainingMs(deadline) == 0)
            return {ReadStatus::Timeout, {}};
    }
}

} // namespace zr90
