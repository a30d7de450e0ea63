// The line stream of a LAN measurement system: bytes arrive on a real socket, the transport
// cuts them into lines, and every line goes into the measurement cycle as the acquisition loop
// hands it on.

#include "CycleSetup.h"

#include "acquisition/TcpTransport.h"

#include <sys/socket.h>
#include <unistd.h>

using namespace zr90;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < fuzz::kCycleSetupBytes)
        return 0;
    fuzz::CycleSetup setup(data);
    data += fuzz::kCycleSetupBytes;
    size -= fuzz::kCycleSetupBytes;
    // Everything is written before the first read: stay within what a socket buffer holds.
    size = std::min<std::size_t>(size, 96 * 1024);

    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return 0;
    std::size_t sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(fds[1], data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    ::close(fds[1]); // the device hangs up after its last byte

    TcpTransport transport("fuzz", "0");
    transport.adopt(fds[0]);
    MeasurementCycle cycle(setup.firstChannel, setup.channels, transport.framing(),
                           TimeBase::FramesReceived, setup.ringSize);
    cycle.begin(*setup.settings, setup.table);
    bool anyRead = false;
    while (true) {
        const ReadResult read = transport.read(1000);
        if (read.status != ReadStatus::Data)
            break;
        anyRead = true;
        cycle.consume(read.data);
        if (!cycle.endOfRead())
            break;
    }
    cycle.end();
    setup.check(cycle, anyRead);
    return 0;
}
