/*
 * Tests a line-oriented TCP transport against a real socket on loopback. LoopbackPeer listens on a
 * free loopback port. Connected resets the settings, builds the transport, connects it and then
 * accepts that one connection, so the test holds both ends. Each test then drives the peer and the
 * transport in turn. The tests cover when the setup record is sent, how received bytes are cut
 * into lines, and the failure texts for a closed or refused connection.
 */
#include "acquisition/TcpTransport.h"

#include "core/FixedText.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <memory>
#include <thread>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zr90;

namespace {

// A listening socket on loopback and the one connection it accepts.
class LoopbackPeer {
public:
    LoopbackPeer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Value-initialisation leaves sin_port at 0, so bind lets the kernel choose a free port;
        // getsockname then reads that port back.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener_, 1);
        // getsockname needs len set to the buffer size on entry.
        socklen_t len = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        // Kept as decimal text because TcpTransport takes its port as a string.
        port_ = std::to_string(ntohs(a.sin_port));
    }
    ~LoopbackPeer() {
        // hangUp may already have closed the peer and set it to -1, so it is not closed a second
        // time.
        if (peer_ >= 0)
            ::close(peer_);
        ::close(listener_);
    }
    const std::string& port() const { return port_; }
    // Blocks until a connection is pending. Connected calls this only after connect() has
    // returned, and the listen backlog of 1 holds that connection until then.
    void accept() { peer_ = ::accept(listener_, nullptr, nullptr); }
    // MSG_NOSIGNAL makes a send on a socket the other side has closed fail with an error instead
    // of raising SIGPIPE and ending the test process.
    void send(const std::string& s) { ::send(peer_, s.data(), s.size(), MSG_NOSIGNAL); }
    // Closing the accepted socket is what the transport sees as the peer closing the connection.
    void hangUp() {
        ::close(peer_);
        peer_ = -1;
    }
    // Waits up to timeoutMs for the first bytes, then only 50 ms for each further block, so it
    // returns soon after the transport stops sending. Returns an empty string if nothing arrives
    // in time.
    std::string received(int timeoutMs) {
        std::string got;
        pollfd p{peer_, POLLIN, 0};
        while (::poll(&p, 1, timeoutMs) == 1) {
            char buf[256];
            ssize_t n = ::recv(peer_, buf, sizeof buf, 0);
            // A return of 0 means the transport closed its end and a negative one is an error;
            // either ends the collection with what was read so far.
            if (n <= 0)
                break;
            got.append(buf, static_cast<std::size_t>(n));
            timeoutMs = 50;
        }
        return got;
    }

private:
    int listener_ = -1;
    int peer_ = -1;
    std::string port_;
};

// Member order matters: peer is built first, so its port exists before tcp is made in the
// constructor body.
struct Connected {
    LoopbackPeer peer;
    std::unique_ptr<TcpTransport> tcp;
    std::unique_ptr<SharedSettings> settings = std::make_unique<SharedSettings>();
    Connected() {
        resetSharedSettings(*settings);
        tcp = std::make_unique<TcpTransport>("127.0.0.1", peer.port());
        // EXPECT rather than ASSERT, because a fatal assertion cannot return from a constructor.
        EXPECT_TRUE(tcp->connect(2000));
        peer.accept();
    }
};

} // namespace

// The first measurement with true sends kDefaultUsbString followed by CRLF. A later call with
// false must send nothing, checked by a short 100 ms wait.
TEST(TcpTransport, aSilentDeviceGetsTheSetupRecordOnceAsALine) {
    Connected c;
    ASSERT_TRUE(c.tcp->beginMeasurement(*c.settings, true));
    EXPECT_EQ(c.peer.received(500), std::string(kDefaultUsbString) + "\r\n");
    ASSERT_TRUE(c.tcp->beginMeasurement(*c.settings, false));
    EXPECT_EQ(c.peer.received(100), "") << "later measurements send nothing";
}

// The peer sends before beginMeasurement, so the transport finds data already waiting. It sends no
// setup record and still hands that line to read(), with only the "\n" removed.
TEST(TcpTransport, aStreamingDeviceGetsNoSetupRecordAndKeepsItsData) {
    Connected c;
    c.peer.send("already streaming\r\n");
    ASSERT_TRUE(c.tcp->beginMeasurement(*c.settings, true));
    EXPECT_EQ(c.peer.received(100), "");
    const auto r = c.tcp->read(1000);
    ASSERT_EQ(r.status, ReadStatus::Data);
    EXPECT_EQ(r.data, "already streaming\r");
}

// The two sends may arrive as one block or two. Either way the lines come out as "first line\r"
// and "second\r", and "thi" is held until "rd\n" completes "third".
TEST(TcpTransport, linesAreCutFromBlocksWhateverTheirSplit) {
    Connected c;
    c.peer.send("first li");
    c.peer.send("ne\r\nsecond\r\nthi");
    auto r = c.tcp->read(1000);
    ASSERT_EQ(r.status, ReadStatus::Data);
    EXPECT_EQ(r.data, "first line\r") << "the carriage return stays in the line";
    r = c.tcp->read(1000);
    ASSERT_EQ(r.status, ReadStatus::Data);
    EXPECT_EQ(r.data, "second\r");
    r = c.tcp->read(100);
    EXPECT_EQ(r.status, ReadStatus::Timeout) << "a partial line waits";
    c.peer.send("rd\n");
    r = c.tcp->read(1000);
    ASSERT_EQ(r.status, ReadStatus::Data);
    EXPECT_EQ(r.data, "third");
}

// The line sent before the hang-up is still delivered first. Only the next read fails, and
// failureText names the closed connection.
TEST(TcpTransport, aClosedConnectionFailsTheReadWithAText) {
    Connected c;
    c.peer.send("last\n");
    c.peer.hangUp();
    auto r = c.tcp->read(1000);
    ASSERT_EQ(r.status, ReadStatus::Data);
    r = c.tcp->read(1000);
    EXPECT_EQ(r.status, ReadStatus::Failed);
    EXPECT_NE(c.tcp->failureText().find("closed the connection"), std::string::npos);
}

TEST(TcpTransport, anOverlongLineIsCutAndTheRestIsTheNextLine) {
    Connected c;
    std::string big(TcpTransport::kMaxLine + 10, 'a');
    // The send runs on its own thread because a block this large may not fit the socket buffers. A
    // blocking send on this thread could stall before read() drains the data.
    std::thread sender([&] { c.peer.send(big + "\n"); });
    auto r = c.tcp->read(5000);
    // Timeouts while the block is still arriving are simply retried.
    while (r.status == ReadStatus::Timeout)
        r = c.tcp->read(5000);
    ASSERT_EQ(r.status, ReadStatus::Data);
    // A line longer than kMaxLine comes out as kMaxLine bytes. The 10 bytes left before the "\n"
    // then form the next line.
    EXPECT_EQ(r.data.size(), TcpTransport::kMaxLine);
    r = c.tcp->read(5000);
    ASSERT_EQ(r.status, ReadStatus::Data);
    EXPECT_EQ(r.data.size(), 10u);
    sender.join();
}

TEST(TcpTransport, nobodyListeningIsNotConnected) {
    std::string port;
    {
        // Leaving the scope closes the listener, so connecting to its port is refused and
        // connect() returns false with this exact failure text.
        LoopbackPeer gone;
        port = gone.port();
    }
    TcpTransport tcp("127.0.0.1", port);
    EXPECT_FALSE(tcp.connect(1000));
    EXPECT_EQ(tcp.failureText(), "No conected");
}
