/*
 * Runs the LAN side of the simulator. listen binds a non-blocking TCP listener and reports its
 * port; run then accepts one client at a time and hands it to serve, using the listener that
 * listen opened. serve keeps one FrameStream per set-up, builds the next line ahead of time and
 * releases it only when the line's last sample is due by the steady clock, while it reads set-up
 * lines from the same socket. Every wait goes through the StopWatch, with a timeout until the next
 * line is due.
 */
#include "simulator/LanDevice.h"

#include "simulator/FrameStream.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zr90 {

namespace {

using Clock = std::chrono::steady_clock;

// Formats an IPv4 peer as address:port for the log, with the port converted from network byte
// order.
std::string peerName(const sockaddr_in& a) {
    char text[INET_ADDRSTRLEN] = "?";
    ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(a.sin_port));
}

// One log line for a set-up: record form, rate, channel count, the sample count or "continuous"
// when samples is 0 or less, then the mapped input numbers in row order.
std::string describeSetup(const DeviceSetup& s) {
    std::string text = s.form == SetupRecordForm::R8 ? "R8" : "R9";
    text += ", " + std::to_string(s.frequency) + " Hz, " + std::to_string(s.channels()) +
            " channels, " +
            (s.samples > 0 ? std::to_string(s.samples) + " samples" : "continuous") + ", inputs";
    for (int i : s.inputs)
        text += " " + std::to_string(i);
    return text;
}

} // namespace

LanDevice::LanDevice(LanOptions options, SimulatorLog log)
    : options_(std::move(options)), log_(log) {}

LanDevice::~LanDevice() {
    if (listener_ >= 0)
        ::close(listener_);
}

// Only the first address getaddrinfo returns is used. SO_REUSEADDR lets a restarted simulator bind
// the port again while old connections linger in TIME_WAIT.
int LanDevice::listen(std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(options_.port);
    if (int rc = ::getaddrinfo(options_.host.c_str(), port.c_str(), &hints, &found); rc != 0) {
        error = "cannot resolve " + options_.host + ": " + ::gai_strerror(rc);
        return -1;
    }
    listener_ = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                         found->ai_protocol);
    int one = 1;
    const bool ok = listener_ >= 0 &&
                    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) == 0 &&
                    ::bind(listener_, found->ai_addr, found->ai_addrlen) == 0 &&
                    ::listen(listener_, 8) == 0;
    // errno is saved before freeaddrinfo, which may change it, so the message names the error of
    // the failing socket call.
    const int savedErrno = errno;
    ::freeaddrinfo(found);
    if (!ok) {
        error = "cannot listen on " + options_.host + ":" + port + ": " + std::strerror(savedErrno);
        return -1;
    }
    // getsockname gives the port the kernel chose when port 0 was asked for.
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        error = std::string("cannot read the bound port: ") + std::strerror(errno);
        return -1;
    }
    log_("listening on " + options_.host + ":" + std::to_string(ntohs(bound.sin_port)));
    return ntohs(bound.sin_port);
}

// Connections that arrive during a session wait in the backlog of 8 until the current session
// ends.
void LanDevice::run(StopWatch& watch) {
    std::vector<pollfd> fds;
    for (;;) {
        fds.assign({{listener_, POLLIN, 0}});
        // No timeout: the loop sleeps until a connection arrives, and a false return from the
        // StopWatch ends run.
        if (!watch.wait(fds, std::nullopt))
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        // The accepted socket does not inherit O_NONBLOCK, so serve sets it.
        const int client =
            ::accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
        if (client < 0)
            continue; // the client gave up before we took it, or a transient failure
        log_("client " + peerName(peer) + " connected");
        serve(client, watch);
        ::close(client);
        log_("client " + peerName(peer) + " done");
    }
}

void LanDevice::serve(int client, StopWatch& watch) {
    ::fcntl(client, F_SETFL, ::fcntl(client, F_GETFL) | O_NONBLOCK);
    // TCP_NODELAY sends each line at once rather than letting small writes be held back.
    int one = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

    std::optional<FrameStream> stream;
    Clock::time_point start;
    std::optional<FrameStream::Line> pending; // built, waiting until its last sample is due
    bool toldFinished = false;
    // Restarting resets the clock and discards any line already built, so the new stream's first
    // frame has counter " " and its timing counts from this set-up.
    auto begin = [&](DeviceSetup setup) {
        log_("streaming " + describeSetup(setup));
        stream.emplace(std::move(setup), options_.signals, options_.dropFrames);
        start = Clock::now();
        pending.reset();
        toldFinished = false;
    };
    // With streamBeforeSetup the default record starts streaming at once, and every later set-up
    // line is only logged.
    if (options_.streamBeforeSetup)
        begin(*parseSetupRecord(kDefaultSetupRecord).setup);

    std::string inbox;
    bool discarding = false; // inside an over-long line, until its line end
    // Removes one trailing CR, so lines ending in CR LF and in LF read alike.
    auto takeLine = [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (options_.streamBeforeSetup) {
            log_("set-up line ignored, already streaming: " + std::string(line));
            return;
        }
        SetupParseResult parsed = parseSetupRecord(line);
        if (!parsed.ok()) {
            log_(parsed.error + ": \"" + std::string(line) + "\"");
            return;
        }
        log_("set-up record \"" + std::string(line) + "\"");
        begin(std::move(*parsed.setup));
    };
    // Drains the socket until it would block. It returns false on close or on a hard error, which
    // ends the session. Bytes are split at LF, and a partial line waits in inbox across reads.
    auto receive = [&]() -> bool {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n == 0) {
                log_("client closed the connection");
                return false;
            }
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                    return true;
                log_(std::string("receive failed: ") + std::strerror(errno));
                return false;
            }
            for (char c : std::string_view(buf, static_cast<std::size_t>(n))) {
                if (c == '\n') {
                    if (!discarding)
                        takeLine(inbox);
                    inbox.clear();
                    discarding = false;
                } else if (!discarding) {
                    inbox += c;
                    // Once a line passes kMaxSetupLineLength it is dropped, and every byte up to
                    // its LF is thrown away, so the next line starts clean.
                    if (inbox.size() > kMaxSetupLineLength) {
                        log_("over-long line dropped");
                        inbox.clear();
                        discarding = true;
                    }
                }
            }
        }
    };

    // outbox holds the line being sent and outSent how much of it has gone out. lines counts fully
    // sent lines for the close and stop options.
    std::string outbox;
    std::size_t outSent = 0;
    std::uint64_t lines = 0;
    bool silent = false;
    std::vector<pollfd> fds;
    for (;;) {
        // Closing is checked before anything else, so exactly closeAfterLines whole lines are sent
        // before the session ends.
        if (options_.closeAfterLines && lines >= *options_.closeAfterLines) {
            log_("closing the connection after " + std::to_string(lines) + " lines");
            return;
        }
        if (!silent && options_.stopAfterLines && lines >= *options_.stopAfterLines) {
            log_("silent after " + std::to_string(lines) + " lines");
            silent = true;
        }

        std::optional<Clock::duration> timeout;
        // A new line is built only when the previous one is fully sent, so at most one line waits
        // at a time; silence stops building lines but still reads set-up lines.
        if (outbox.empty() && stream && !silent) {
            if (!pending && !stream->finished()) {
                pending = stream->nextLine();
                if (pending->frames == 0)
                    pending.reset(); // the last samples were all dropped
            }
            if (pending) {
                // Sample k is due k/f seconds after the start, and a line goes out when its last
                // sample, number samplesTaken - 1, is due. For example, 16 channels at 100 Hz give
                // 15 frames, samplesTaken 15, due 14/100 = 0.14 s after the start.
                const double dueSeconds =
                    static_cast<double>(pending->samplesTaken - 1) / stream->setup().frequency;
                const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(dueSeconds));
                const auto now = Clock::now();
                if (options_.fast || now >= due) {
                    outbox = std::move(pending->text);
                    outSent = 0;
                    pending.reset();
                } else {
                    // The wait sleeps only until the line is due; incoming bytes still wake it
                    // early.
                    timeout = due - now;
                }
            } else if (stream->finished() && !toldFinished) {
                log_("all " + std::to_string(stream->samplesTaken()) + " samples taken; silent");
                toldFinished = true;
            }
        }

        // POLLOUT is asked for only when there is something to send, or a writable socket would
        // wake the loop without pause.
        fds.assign({{client, static_cast<short>(POLLIN | (outbox.empty() ? 0 : POLLOUT)), 0}});
        if (!watch.wait(fds, timeout))
            return;
        const short ev = fds[0].revents;
        if (ev & POLLNVAL)
            return;
        // POLLHUP and POLLERR go through receive, whose recv reports the close or the error and
        // ends the session.
        if ((ev & (POLLIN | POLLHUP | POLLERR)) && !receive())
            return;
        if (!outbox.empty() && (ev & POLLOUT)) {
            // Sends until the kernel buffer is full. A partial send keeps outSent and resumes on
            // the next POLLOUT, and MSG_NOSIGNAL stops a closed peer from raising SIGPIPE.
            while (outSent < outbox.size()) {
                const ssize_t n = ::send(client, outbox.data() + outSent, outbox.size() - outSent,
                                         MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n < 0) {
                    if (errno == EINTR)
                        continue;
                    if (errno == EAGAIN || errno == EWOULDBLOCK)
                        break;
                    log_(std::string("send failed: ") + std::strerror(errno));
                    return;
                }
                outSent += static_cast<std::size_t>(n);
            }
            // A line counts toward the close and stop limits only when its last byte has been
            // sent.
            if (outSent == outbox.size()) {
                outbox.clear();
                ++lines;
            }
        }
    }
}

} // namespace zr90
