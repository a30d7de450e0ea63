/*
 * Runs MeterPoller against a meter simulated on a pseudo-terminal and checks what it publishes
 * into SharedSettings. PtyMeter opens the terminal pair and answers queries with a fixed text on a
 * background thread. The poller opens the slave side through a mode string such as
 * path:4800,n,8,2,p. Every test starts from settings whose meterCount is 99, so an unchanged 99
 * shows that nothing was published. The later tests check that a silent meter, a port that cannot
 * be opened, or a stop request each end poll without publishing.
 */
#include "acquisition/MeterPoller.h"
#include "core/SharedAccess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace zr90;

namespace {

// The meter's side of a pseudo-terminal: answers every query with a fixed reply.
class PtyMeter {
public:
    explicit PtyMeter(std::string reply) : reply_(std::move(reply)) {
        // grantpt and unlockpt must be called before the slave named by ptsname can be opened.
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ::grantpt(master_);
        ::unlockpt(master_);
        termios tio{};
        ::tcgetattr(master_, &tio);
        ::cfmakeraw(&tio); // before the slave is opened, or the terminal echoes the query
        ::tcsetattr(master_, TCSANOW, &tio);
        slave_ = ::ptsname(master_);
        // Keep the slave open so that the master does not see a hang-up between polls.
        keep_ = ::open(slave_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        // The worker starts last, once the descriptors and the reply are set. The destructor stops
        // and joins it before closing the descriptors it reads.
        worker_ = std::thread([this] { serve(); });
    }
    ~PtyMeter() {
        stop_ = true;
        worker_.join();
        ::close(keep_);
        ::close(master_);
    }
    const std::string& slave() const { return slave_; }
    int queries() const { return queries_; }

private:
    // Bytes are gathered until the query text appears; then the query is counted, the buffer
    // cleared and the reply written back unless it is empty. Polling in 20 ms steps lets the loop
    // see stop_ soon after it is set.
    void serve() {
        std::string got;
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) != 1)
                continue;
            char buf[64];
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0)
                continue;
            got.append(buf, static_cast<std::size_t>(n));
            if (got.find(kMeterQuery) != std::string::npos) {
                got.clear();
                ++queries_;
                if (!reply_.empty())
                    [[maybe_unused]] auto w = ::write(master_, reply_.data(), reply_.size());
            }
        }
    }
    std::string reply_, slave_;
    int master_ = -1, keep_ = -1;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::atomic<int> queries_{0};
};

std::unique_ptr<SharedSettings> freshSettings() {
    auto s = std::make_unique<SharedSettings>();
    resetSharedSettings(*s);
    // Left at 99 when poll publishes nothing; a published reply replaces it with its own reading
    // count.
    s->meterCount = 99;
    return s;
}

} // namespace

TEST(MeterPoller, aReplyIsPublishedInOrder) {
    PtyMeter meter("V 1.25 -3.5 00\r");
    auto settings = freshSettings();
    MeterPoller poller(meter.slave() + ":4800,n,8,2,p");
    const auto result = poller.poll(*settings);
    EXPECT_TRUE(result.published);
    EXPECT_TRUE(result.message.empty());
    EXPECT_EQ(meter.queries(), 1);
    // The reply's three readings replace the marker count, in reply order.
    ASSERT_EQ(settings->meterCount, 3);
    EXPECT_EQ(settings->meterValues[0], 1.25f);
    EXPECT_EQ(settings->meterValues[1], -3.5f);
    EXPECT_EQ(settings->meterValues[2], 0.0f);
}

TEST(MeterPoller, aSilentMeterPublishesNothingAndTheWaitIsBounded) {
    PtyMeter meter("");
    auto settings = freshSettings();
    MeterPoller poller(meter.slave() + ":9600,n,8,1");
    const auto started = std::chrono::steady_clock::now();
    const auto result = poller.poll(*settings);
    // The 8-second bound shows that poll gives up on its own when no reply comes.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
    EXPECT_FALSE(result.published);
    EXPECT_EQ(settings->meterCount, 99) << "the last readings stay";
}

TEST(MeterPoller, aPortThatCannotBeOpenedIsReportedAtEveryPoll) {
    auto settings = freshSettings();
    // The second address fails on its mode string rather than on the device, yet the same message
    // and caption come back.
    for (std::string address : {"/nonexistent/tty:4800,n,8,2,p", "com1:fast"}) {
        MeterPoller poller(address);
        const auto result = poller.poll(*settings);
        EXPECT_EQ(result.message, "Błąd otwarcia portu COM");
        EXPECT_EQ(result.caption, "Bląd");
    }
}

TEST(MeterPoller, quitStopAndSignalEndTheWaitForASilentMeter) {
    // The reply timeout (5 s) stays; what ends the wait early is one of these.
    std::atomic<bool> signalled{false};
    struct Case {
        const char* what;
        std::function<void(SharedSettings&)> trigger;
    } cases[] = {
        {"quitRequest", [](SharedSettings& s) { sharedStore(s.quitRequest, std::uint8_t{1}); }},
        {"STOP", [](SharedSettings& s) { sharedStore(s.measureOn, std::uint8_t{0}); }},
        {"SIGTERM", [&](SharedSettings&) { signalled = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PtyMeter meter("");
        auto settings = freshSettings();
        settings->measureOn = 1;
        signalled = false;
        MeterPoller poller(meter.slave() + ":4800,n,8,2,p");
        // Waits until the meter has seen a query, so poll is already waiting for the reply, then
        // fires 100 ms later.
        std::thread trigger([&] {
            while (meter.queries() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            c.trigger(*settings);
        });
        const auto started = std::chrono::steady_clock::now();
        // The callback reports the flag set by the SIGTERM case; poll must return early once it is
        // true.
        const auto result = poller.poll(*settings, [&] { return signalled.load(); });
        const auto took = std::chrono::steady_clock::now() - started;
        trigger.join();
        EXPECT_FALSE(result.published);
        EXPECT_LT(took, std::chrono::milliseconds(2500)) << "not the whole reply timeout";
    }
}
