// The device simulator as a real process: the LAN device over loopback, the meter over its
// pseudo-terminal. Every test ends the process it started; the simulator also ends by itself when
// the test's end of its standard input closes.
#include "core/SetupRecord.h"
#include "core/pomiaryZR90_1.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

// The process environment, passed whole to posix_spawn so the simulator runs with the test's own
// variables.
extern char** environ;

using namespace zr90;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;
// One bound for every wait in this file, so a simulator that hangs or stays silent fails the test
// after 10 s instead of blocking it.
constexpr auto kDeadline = 10s;

// Turns a deadline into a poll timeout in milliseconds; with 1.5 s left it gives 1500, and a
// deadline already passed gives 0, so poll only checks and the caller fails instead of waiting.
int remainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

// Reads from fd until `done` says the text is complete, the peer closes or the deadline passes.
template <typename Done>
bool readUntil(int fd, std::string& text, Done done, Clock::time_point deadline) {
    // The condition is tested before any read, so text that already holds a complete answer, such
    // as a second line kept in Client::pending, returns at once without touching fd.
    while (!done(text)) {
        pollfd p{fd, POLLIN, 0};
        // A timeout (0) and a poll error (-1) both end the wait with false; text keeps whatever
        // partial data had arrived.
        if (::poll(&p, 1, remainingMs(deadline)) <= 0)
            return false;
        char buf[4096];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // 0 is end of file, the other side having closed; a negative count is a read error.
        if (n <= 0)
            return false;
        text.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

// Runs the simulator as a child with its standard output and input on pipes and keeps its first
// printed line, which the tests use as the port for the LAN device and as the pseudo-terminal path
// for the meter. Copying is deleted because the destructor kills the child and closes both
// descriptors.
struct Simulator {
    pid_t pid = -1;
    int out = -1; // its standard output
    int in = -1;  // its standard input: closing it ends the simulator
    std::string firstLine;

    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;
    // Leaves pid at -1 when a pipe cannot be made or the spawn fails; the tests check pid before
    // anything else.
    Simulator(std::vector<std::string> args) {
        int outPipe[2], inPipe[2];
        // O_CLOEXEC keeps the child from inheriting the four pipe ends; only the dup2 copies,
        // which do not carry the flag, survive the exec. Were the write end of the input pipe
        // inherited, closing `in` could never bring the simulator an end of file.
        if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(inPipe, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, inPipe[0], STDIN_FILENO);
        args.insert(args.begin(), ZR90_SIM);
        // With this flag the simulator ends at the end of its input, which also comes when the
        // test process dies and its pipe ends are closed.
        args.push_back("--exit-on-stdin-eof");
        // The pointers point into the strings of args, which lives until the constructor returns,
        // past the spawn.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawn reports failure through its return value; pid is reset so the destructor
        // leaves it alone.
        if (posix_spawn(&pid, ZR90_SIM, &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(outPipe[1]);
        ::close(inPipe[0]);
        out = outPipe[0];
        in = inPipe[1];
        // Only the text before the first LF is kept; anything printed after it in the same read is
        // dropped. firstLine stays empty when no full line came within the deadline.
        std::string text;
        if (pid > 0 && readUntil(
                           out, text, [](const std::string& t) { return t.find('\n') != t.npos; },
                           Clock::now() + kDeadline))
            firstLine = text.substr(0, text.find('\n'));
    }

    // Kills and reaps the child unless waitForExit already reaped it and set pid to -1, so no
    // zombie is left and no reused pid is signalled.
    ~Simulator() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        for (int fd : {out, in})
            if (fd >= 0)
                ::close(fd);
    }

    // Exit status, or -1 when it does not end before the deadline.
    int waitForExit() {
        // waitpid with WNOHANG is polled every 2 ms so the wait stops at the deadline, where a
        // blocking waitpid could hang the test.
        const auto deadline = Clock::now() + kDeadline;
        while (Clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                // A death by signal is reported as 128 plus the signal number, as shells do:
                // SIGKILL gives 137, so 0 comes only from a normal exit with status 0.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            ::usleep(2000);
        }
        return -1;
    }

    bool running() {
        int status = 0;
        // waitpid with WNOHANG returns 0 for a child still running.
        return pid > 0 && ::waitpid(pid, &status, WNOHANG) == 0;
    }
};

// A TCP connection to the LAN simulator on the loopback address; pending holds bytes received past
// the last line handed out.
struct Client {
    int fd = -1;
    std::string pending;

    // fd is -1 when the connection fails, which the tests check before sending.
    explicit Client(int port) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~Client() {
        if (fd >= 0)
            ::close(fd);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool send(const std::string& text) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that would end the test process; a short write also counts as failure.
        return fd >= 0 && ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) ==
                              static_cast<ssize_t>(text.size());
    }

    // The next line without its LF (the CR stays, as the acquisition program sees it).
    std::optional<std::string> readLine() {
        if (!readUntil(
                fd, pending, [](const std::string& t) { return t.find('\n') != t.npos; },
                Clock::now() + kDeadline))
            return std::nullopt;
        // Example: pending "ab\r\ncd" gives "ab\r" and leaves "cd" for the next call.
        const auto lf = pending.find('\n');
        std::string line = pending.substr(0, lf);
        pending.erase(0, lf + 1);
        return line;
    }

    // True when the device closes the connection (after any data still on its way).
    bool closedByPeer() {
        std::string ignored;
        const auto deadline = Clock::now() + kDeadline;
        while (Clock::now() < deadline) {
            // Received data is read and thrown away until the connection ends; recv returning 0 is
            // an orderly close and ECONNRESET a reset, both counting as closed, while a timeout
            // gives false.
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, remainingMs(deadline)) <= 0)
                return false;
            char buf[4096];
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n == 0)
                return true;
            if (n < 0)
                return errno == ECONNRESET;
        }
        return false;
    }
};

// Builds an R8 set-up record for the given frequency, sample count and inputs and ends it with CR
// LF as the line sent to the device. With a sample count of 0 the tests expect an endless stream;
// with 20, twenty samples.
std::string r8(int frequency, int samples, std::vector<std::string> inputs) {
    return buildSetupRecord({SetupRecordForm::R8, frequency, samples, 0, 0}, inputs).record +
           "\r\n";
}

struct Frame {
    char counter;
    float channel0;
    int width;
};

// Frames of a line as the acquisition program cuts them, channel 0 decoded with a calibration
// that gives the raw sample itself.
std::vector<Frame> framesOf(const std::string& line, int channels) {
    pomiaryZR90_1 decoder;
    decoder.calibB[0] = 32767.0f;
    decoder.calibC[0] = 0.0f;
    // Each channel takes 4 characters and a frame adds 3: 7 bytes for 1 channel, 19 for 4, 67 for
    // 16, so a 1024-byte read holds 146, 53 or 15 whole frames.
    const std::size_t width = 4 * static_cast<std::size_t>(channels) + 3;
    std::vector<Frame> frames;
    // Only whole frames are cut, leaving out the trailing CR: a 4-channel line of 53·19+1 bytes
    // gives 53 frames.
    for (std::size_t at = 0; at + width <= line.size(); at += width) {
        // The byte at `at` and the last byte of the frame are not decoded; the counter sits at
        // at+1 and the 4·channels sample characters follow from at+2.
        decoder.decode(std::string_view(line).substr(at + 2, width - 3), 0, channels);
        frames.push_back({line[at + 1], decoder.values[0], static_cast<int>(width)});
    }
    return frames;
}

// The counter runs through the printable characters from space to tilde and wraps: '~' is followed
// by ' ', '$' by '%'.
char nextCounter(char c) {
    return c == '~' ? ' ' : static_cast<char>(c + 1);
}

} // namespace

// Input 1 counts samples from 0, so channel 0 of consecutive frames reads 0, 1, 2 and so on; over
// five lines, 265 frames are checked for value and counter, with no gap or repeat across line
// ends.
TEST(LanSimulator, streamsEverySampleOfTheIndexInputOnceAndInOrder) {
    Simulator sim({"lan", "--port", "0", "--input", "1=index:0"});
    ASSERT_GT(sim.pid, 0);
    const int port = std::stoi(sim.firstLine);
    ASSERT_GT(port, 0);
    Client client(port);
    ASSERT_GE(client.fd, 0);
    ASSERT_TRUE(client.send(r8(2000, 0, {"1", "2", "3", "4"})));

    float expected = 0.0f;
    char counter = ' ';
    for (int n = 0; n < 5; ++n) {
        const auto line = client.readLine();
        ASSERT_TRUE(line);
        // 53 frames of 19 bytes is 1007 bytes; the CR makes 1008.
        ASSERT_EQ(line->size(), 53u * 19 + 1) << *line; // 1024 div 19 frames, then the CR
        EXPECT_EQ(line->back(), '\r');
        for (const Frame& f : framesOf(*line, 4)) {
            EXPECT_EQ(f.channel0, expected);
            EXPECT_EQ(f.counter, counter);
            expected += 1.0f;
            counter = nextCounter(counter);
        }
    }
}

// The index input starts at 100 and frame 5 is dropped, so the first line jumps from frame 4
// (counter '$', value 104) to counter '&' and value 106: counter and value skip together. After
// two lines the device closes the connection.
TEST(LanSimulator, aDroppedFrameShowsAsACounterGapAndTheNextClientStartsAfresh) {
    Simulator sim({"lan", "--port", "0", "--fast", "--input", "1=index:100", "--drop-frame", "5",
                   "--close-after-lines", "2"});
    ASSERT_GT(sim.pid, 0);
    const int port = std::stoi(sim.firstLine);
    {
        Client client(port);
        ASSERT_TRUE(client.send(r8(500, 0, {"1"})));
        const auto line = client.readLine();
        ASSERT_TRUE(line);
        const auto frames = framesOf(*line, 1);
        // One channel gives 7-byte frames, 1024 div 7 = 146 to a line.
        ASSERT_EQ(frames.size(), 146u);
        EXPECT_EQ(frames[4].counter, '$');
        EXPECT_EQ(frames[4].channel0, 104.0f);
        EXPECT_EQ(frames[5].counter, '&'); // frame 5 never came
        EXPECT_EQ(frames[5].channel0, 106.0f);
        ASSERT_TRUE(client.readLine());
        EXPECT_TRUE(client.closedByPeer());
    }
    // A new connection after the close starts again from counter ' ' and value 100, with nothing
    // carried over from the first client.
    Client next(port);
    ASSERT_TRUE(next.send(r8(500, 0, {"1"})));
    const auto line = next.readLine();
    ASSERT_TRUE(line);
    const auto frames = framesOf(*line, 1);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].counter, ' ');
    EXPECT_EQ(frames[0].channel0, 100.0f);
}

// Three clients in turn connect, take a line and close while the stream runs; the device process
// must still be running afterwards.
TEST(LanSimulator, aClientThatGoesAwayMidStreamLeavesTheDeviceServing) {
    Simulator sim({"lan", "--port", "0", "--fast"});
    ASSERT_GT(sim.pid, 0);
    const int port = std::stoi(sim.firstLine);
    for (int round = 0; round < 3; ++round) {
        Client client(port);
        ASSERT_GE(client.fd, 0) << round;
        ASSERT_TRUE(client.send(r8(1000, 0, {"1", "2"})));
        ASSERT_TRUE(client.readLine()) << round;
        // Closing with unread data resets the connection while the device is writing.
    }
    EXPECT_TRUE(sim.running());
}

// 16 channels make 67-byte frames, 15 to a line, so 20 samples arrive as a line of 15 frames and a
// line of 5 ending with sample 19.
TEST(LanSimulator, aFiniteSetUpSendsItsSamplesThenFallsSilentOnAnOpenConnection) {
    Simulator sim({"lan", "--port", "0", "--fast", "--input", "1=index:0"});
    ASSERT_GT(sim.pid, 0);
    Client client(std::stoi(sim.firstLine));
    ASSERT_TRUE(client.send(r8(1000, 20, std::vector<std::string>(16, "1"))));
    const auto first = client.readLine();
    const auto last = client.readLine();
    ASSERT_TRUE(first && last);
    EXPECT_EQ(framesOf(*first, 16).size(), 15u);
    const auto tail = framesOf(*last, 16);
    ASSERT_EQ(tail.size(), 5u);
    EXPECT_EQ(tail.back().channel0, 19.0f);
    // A new set-up on the same connection starts again from sample 0; had the device gone on
    // after its 20 samples (it sends as fast as it can), more 16-channel lines would come first.
    ASSERT_TRUE(client.send(r8(1000, 1, {"1"})));
    const auto again = client.readLine();
    ASSERT_TRUE(again);
    // A one-channel, one-sample set-up: one 7-byte frame and the CR, so no frame of the earlier
    // 16-channel set-up came before it.
    EXPECT_EQ(*again, "x 0000x\r");
}

TEST(LanSimulator, holdsALineUntilItsLastSampleIsTaken) {
    Simulator sim({"lan", "--port", "0"});
    ASSERT_GT(sim.pid, 0);
    Client client(std::stoi(sim.firstLine));
    ASSERT_TRUE(client.send(r8(10, 0, {"1"}))); // 146 frames at 10 Hz: the first line in 14.5 s
    pollfd p{client.fd, POLLIN, 0};
    // With the line still incomplete, poll must time out after 200 ms: no part of it is sent
    // early.
    EXPECT_EQ(::poll(&p, 1, 200), 0);
}

// With --stream-before-setup the device streams 16-channel lines without waiting; the R8 line sent
// afterwards changes nothing, and values run on unbroken from 15, the first line having carried 0
// to 14.
TEST(LanSimulator, streamsTheDefaultSetUpAtOnceAndIgnoresALaterSetUpLine) {
    Simulator sim({"lan", "--port", "0", "--stream-before-setup", "--input", "1=index:0"});
    ASSERT_GT(sim.pid, 0);
    Client client(std::stoi(sim.firstLine));
    auto line = client.readLine();
    ASSERT_TRUE(line);
    ASSERT_EQ(line->size(), 15u * 67 + 1); // 16 channels
    ASSERT_TRUE(client.send(r8(2000, 0, {"1"})));
    float expected = 15.0f;
    for (int n = 0; n < 10; ++n) {
        line = client.readLine();
        ASSERT_TRUE(line);
        ASSERT_EQ(line->size(), 15u * 67 + 1) << n;
        for (const Frame& f : framesOf(*line, 16)) {
            EXPECT_EQ(f.channel0, expected);
            expected += 1.0f;
        }
    }
}

// For each device and each way of ending it, a fresh simulator must exit with status 0; the LAN
// one is ended while streaming to a connected client.
TEST(Simulator, endsCleanlyOnSigtermSigintAndTheEndOfItsInput) {
    enum class End { Term, Int, StdinClosed };
    for (const char* device : {"lan", "meter"}) {
        for (End end : {End::Term, End::Int, End::StdinClosed}) {
            Simulator sim({device});
            ASSERT_FALSE(sim.firstLine.empty()) << device;
            std::optional<Client> client;
            if (std::string(device) == "lan") { // mid-stream, with a client connected
                client.emplace(std::stoi(sim.firstLine));
                ASSERT_TRUE(client->send(r8(1000, 0, {"1"})));
                ASSERT_TRUE(client->readLine());
            }
            if (end == End::StdinClosed) {
                ::close(sim.in);
                sim.in = -1;
            } else {
                ::kill(sim.pid, end == End::Term ? SIGTERM : SIGINT);
            }
            EXPECT_EQ(sim.waitForExit(), 0) << device << " " << static_cast<int>(end);
        }
    }
}

namespace {

struct Tty {
    int fd = -1;
    // raw false: the port is used in whatever mode the meter left it.
    explicit Tty(const std::string& path, bool raw = true) {
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios tio{};
        if (raw && fd >= 0 && ::tcgetattr(fd, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(fd, TCSANOW, &tio);
        }
    }
    ~Tty() {
        if (fd >= 0)
            ::close(fd);
    }
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;

    // Writes the whole query and collects input until a CR, returning all of it with the CR;
    // nullopt on a short write, a close or the deadline.
    std::optional<std::string> ask(const std::string& query) {
        if (::write(fd, query.data(), query.size()) != static_cast<ssize_t>(query.size()))
            return std::nullopt;
        std::string reply;
        if (!readUntil(
                fd, reply, [](const std::string& t) { return t.find('\r') != t.npos; },
                Clock::now() + kDeadline))
            return std::nullopt;
        return reply;
    }
};

// A directory made by mkdtemp under the system temporary directory and removed with its contents
// when the object ends; path stays empty if mkdtemp fails, and then nothing is removed.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& prefix) {
        // mkdtemp fills in the six X's in place, hence the writable copy.
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX"));
        if (::mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~TempDir() {
        // The error_code overload keeps remove_all from throwing out of the destructor.
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

TEST(MeterSimulator, answersEachQueryWithItsReplyAndCarriageReturn) {
    const TempDir dir("zr90-sim-meter-");
    const std::string link = (dir.path / "ttyMeter").string();
    {
        Simulator sim({"meter", "--link", link});
        ASSERT_FALSE(sim.firstLine.empty());
        // The link given with --link points to the pseudo-terminal path the simulator prints
        // first.
        EXPECT_EQ(std::filesystem::read_symlink(link).string(), sim.firstLine);
        {
            // Used in whatever mode the meter left it: its raw mode holds before anyone opens
            // the port, so the CR is not turned into a line feed and nothing is echoed.
            Tty tty(link, false);
            ASSERT_GE(tty.fd, 0);
            EXPECT_EQ(tty.ask(" ?DAT &"), "V 1.25 -3.5 00\r");
            EXPECT_EQ(tty.ask(" ?DAT &"), "V 1.25 -3.5 00\r"); // nothing left over
        }
        Tty reopened(sim.firstLine); // a poll opens the port afresh
        EXPECT_EQ(reopened.ask(" ?DAT &"), "V 1.25 -3.5 00\r");
        ::kill(sim.pid, SIGTERM);
        EXPECT_EQ(sim.waitForExit(), 0);
        EXPECT_FALSE(std::filesystem::is_symlink(link)); // it removes its link
    }
    {
        // The chosen reply comes back with the CR added; the 30 ms delay stays well inside the
        // read deadline.
        Simulator sim({"meter", "--reply", "V 12.5", "--delay-ms", "30"});
        Tty tty(sim.firstLine);
        EXPECT_EQ(tty.ask(" ?DAT &"), "V 12.5\r");
    }
}

// A silent meter takes the query yet sends nothing: poll sees no input for 300 ms and the process
// is still alive.
TEST(MeterSimulator, aSilentMeterReadsQueriesAndNeverAnswers) {
    Simulator sim({"meter", "--silent"});
    Tty tty(sim.firstLine);
    ASSERT_GE(tty.fd, 0);
    ASSERT_EQ(::write(tty.fd, " ?DAT &", 7), 7);
    pollfd p{tty.fd, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 300), 0);
    EXPECT_TRUE(sim.running());
}
