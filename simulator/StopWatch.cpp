/*
 * Gathers every reason to stop the simulator behind one poll call. The constructor installs a
 * handler that only sets a flag, then blocks SIGTERM and SIGINT. wait() unblocks them only for the
 * length of ppoll, so a signal that arrives between the stop check and the poll is held until
 * ppoll and then wakes it instead of being missed.
 */
#include "simulator/StopWatch.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace zr90 {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int) {
    stopSignal = 1;
}

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

StopWatch::StopWatch(bool watchStdin) : watchStdin_(watchStdin) {
    // A client that goes away must not kill the device; writes report EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);
    // Without SA_RESTART a delivered signal ends ppoll with EINTR; the handler only stores to a
    // volatile sig_atomic_t flag.
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    const sigset_t set = stopSignals();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

StopWatch::~StopWatch() {
    const sigset_t set = stopSignals();
    // A signal still pending when the mask is lifted is then delivered to the handler, which is
    // still installed.
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

bool StopWatch::stopRequested() const {
    return stopSignal != 0 || stdinEnded_ || pollFailed_;
}

bool StopWatch::wait(std::vector<pollfd>& fds, std::optional<std::chrono::nanoseconds> timeout) {
    const std::size_t callerFds = fds.size();
    // revents are cleared before the early return, so a false result always leaves them 0.
    for (pollfd& p : fds)
        p.revents = 0;
    if (stopRequested())
        return false;
    // Standard input goes after the caller's entries and is popped again afterwards, so the
    // caller's indices are unchanged.
    if (watchStdin_)
        fds.push_back({STDIN_FILENO, POLLIN, 0});

    sigset_t during;
    sigprocmask(SIG_SETMASK, nullptr, &during);
    sigdelset(&during, SIGTERM);
    sigdelset(&during, SIGINT);

    timespec ts{};
    if (timeout) {
        // A negative timeout polls without waiting; 1.5 s becomes 1 s and 500000000 ns.
        const auto ns = std::max(std::chrono::nanoseconds::zero(), *timeout);
        ts.tv_sec = static_cast<time_t>(ns.count() / 1'000'000'000);
        ts.tv_nsec = static_cast<long>(ns.count() % 1'000'000'000);
    }
    const int n = ::ppoll(fds.data(), fds.size(), timeout ? &ts : nullptr, &during);

    if (n > 0 && watchStdin_ && fds.back().revents != 0) {
        char buf[256];
        // The bytes read are dropped. Only end of file or a read error other than EINTR or EAGAIN
        // ends the simulator.
        const ssize_t got = ::read(STDIN_FILENO, buf, sizeof buf);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
            stdinEnded_ = true;
    }
    if (watchStdin_)
        fds.pop_back();
    // EINTR is not a failure here: it means a signal arrived, and the stop flag reports it below.
    if (n < 0 && errno != EINTR)
        pollFailed_ = true; // a poll that fails cannot wait any more: end rather than spin
    if (stopRequested()) {
        for (std::size_t k = 0; k < callerFds; ++k)
            fds[k].revents = 0;
        return false;
    }
    return true;
}

} // namespace zr90
