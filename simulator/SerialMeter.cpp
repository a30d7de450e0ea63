/*
 * Plays a serial meter on a pseudo-terminal. open creates a raw-mode pseudo-terminal, can link a
 * fixed path to it, and returns the device name a client opens. run then reads the master side,
 * counts queries with a MeterQueryScanner and answers each one, CR-terminated, after the
 * configured delay. Replies are queued by due time and written while the master is writable, so
 * neither a slow client nor a burst of queries blocks the loop.
 */
#include "simulator/SerialMeter.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace zr90 {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

SerialMeter::SerialMeter(MeterOptions options, SimulatorLog log)
    : options_(std::move(options)), log_(log) {}

// The link is removed only if open created it.
SerialMeter::~SerialMeter() {
    if (linked_)
        ::unlink(options_.link.c_str());
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

std::string SerialMeter::open(std::string& error) {
    auto fail = [&](const char* what) {
        error = std::string(what) + ": " + std::strerror(errno);
        return std::string();
    };
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0)
        return fail("cannot open a pseudo-terminal");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        return fail("cannot unlock the pseudo-terminal");
    termios tio{};
    if (::tcgetattr(master_, &tio) != 0)
        return fail("cannot read the pseudo-terminal's mode");
    ::cfmakeraw(&tio);
    if (::tcsetattr(master_, TCSANOW, &tio) != 0)
        return fail("cannot put the pseudo-terminal into raw mode");
    const char* name = ::ptsname(master_);
    if (name == nullptr)
        return fail("cannot name the pseudo-terminal");
    const std::string path = name;
    // Holding the slave open stops the master from reporting a hang-up while no client has the
    // device open.
    slave_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0)
        return fail("cannot hold the pseudo-terminal open");
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

    // An existing symlink at the path is replaced. Any other file there is refused with EEXIST, so
    // open deletes nothing but a link.
    if (!options_.link.empty()) {
        struct stat st {};
        if (::lstat(options_.link.c_str(), &st) == 0) {
            if (!S_ISLNK(st.st_mode)) {
                errno = EEXIST;
                return fail(("will not replace " + options_.link + ", not a link").c_str());
            }
            ::unlink(options_.link.c_str());
        }
        if (::symlink(path.c_str(), options_.link.c_str()) != 0)
            return fail(("cannot link " + options_.link).c_str());
        linked_ = true;
    }
    log_("meter on " + path + (linked_ ? " (" + options_.link + ")" : std::string()));
    return path;
}

void SerialMeter::run(StopWatch& watch) {
    MeterQueryScanner scanner;
    std::deque<Clock::time_point> due; // one entry per reply still to give
    std::string outbox;
    std::vector<pollfd> fds;
    const std::string reply = options_.reply + '\r';
    for (;;) {
        const auto now = Clock::now();
        // Moves every reply whose time has come into outbox; since every delay is the same, they
        // leave in query order.
        while (!due.empty() && due.front() <= now) {
            outbox += reply;
            due.pop_front();
        }
        std::optional<Clock::duration> timeout;
        // The wait wakes when the earliest reply falls due; with none pending it has no timeout.
        if (!due.empty())
            timeout = due.front() - now;
        fds.assign({{master_, static_cast<short>(POLLIN | (outbox.empty() ? 0 : POLLOUT)), 0}});
        if (!watch.wait(fds, timeout))
            return;
        const short ev = fds[0].revents;
        // With our own slave descriptor open a hang-up cannot come from a client.
        if ((ev & (POLLERR | POLLNVAL)) || (ev & (POLLHUP | POLLIN)) == POLLHUP) {
            log_("the pseudo-terminal failed");
            return;
        }
        if (ev & POLLIN) {
            char buf[256];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) {
                const int queries =
                    scanner.feed(std::string_view(buf, static_cast<std::size_t>(n)));
                for (int q = 0; q < queries; ++q) {
                    log_(options_.silent ? "query, not answered" : "query");
                    // In silent mode queries are logged but never answered.
                    if (!options_.silent)
                        due.push_back(Clock::now() + std::chrono::milliseconds(options_.delayMs));
                }
            }
        }
        if (!outbox.empty() && (ev & POLLOUT)) {
            // A partial write leaves the rest at the front of outbox for the next POLLOUT.
            const ssize_t n = ::write(master_, outbox.data(), outbox.size());
            if (n > 0) {
                outbox.erase(0, static_cast<std::size_t>(n));
                if (outbox.empty())
                    log_("replied");
            }
        }
    }
}

} // namespace zr90
