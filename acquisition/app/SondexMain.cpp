// Sondex: one acquisition process per measurement system.
//   Sondex SLOT FIRST_CHANNEL CHANNELS TRANSPORT ADDRESS [POLL_PERIOD]
// TRANSPORT is USB (ADDRESS "in:out" endpoints), IP ("host:port"), ZX770 (serial mode string,
// POLL_PERIOD "hh:mm:ss"), or RS / anything else (idle until asked to quit).
#include "MessageSinks.h"

#include "acquisition/AcquisitionLoop.h"
#include "acquisition/MeterPoller.h"
#include "acquisition/ProgressSlot.h"
#include "acquisition/SondexArguments.h"
#include "acquisition/Termination.h"
#include "acquisition/TcpTransport.h"
#include "acquisition/UsbTransport.h"
#include "core/NumberFormat.h"
#include "core/ProgramInfo.h"
#include "core/SharedAccess.h"
#include "core/SharedBlocks.h"

#include <chrono>
#include <clocale>
#include <csignal>
#include <memory>
#include <thread>

using namespace zr90;

namespace {

// Null until the settings block is attached, so until then only a termination signal counts as a
// quit request.
SharedSettings* g_settings = nullptr;

// Also serves as the abandon check of the message boxes, so a box closes when the process is asked
// to end.
bool quitRequested() {
    return terminationRequested() || (g_settings && sharedLoad(g_settings->quitRequest) != 0);
}

int idleUntilQuit() {
    while (!quitRequested())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}

int pollMeter(const SondexArguments& args, SharedSettings& settings, MessageSink& messages) {
    MeterPoller poller(args.address);
    const auto period = std::chrono::milliseconds(args.pollIntervalMs);
    // The first poll runs one period after start, not at once. The 20 ms sleep lets a quit request
    // end the loop within about that time, plus any poll in progress.
    auto next = std::chrono::steady_clock::now() + period;
    while (!quitRequested()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= next) {
            const auto result = poller.poll(settings, terminationRequested);
            if (!result.message.empty())
                messages.show(result.message, result.caption);
            next += period;
            // A poll that overran its period restarts the schedule from now instead of firing
            // catch-up polls: with a 10 s period and a 25 s poll, the next poll comes 10 s after
            // the late one ends.
            if (next < std::chrono::steady_clock::now())
                next = std::chrono::steady_clock::now() + period;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

} // namespace

constexpr std::string_view kUsage =
    R"(usage: Sondex SLOT FIRST_CHANNEL CHANNELS TRANSPORT ADDRESS [POLL_PERIOD]
       Sondex --help | --version

One acquisition process of a measurement: VastelMP starts one per active measurement system,
after it has created the shared blocks of the measurement.
  SLOT           program-name slot, "0"
  FIRST_CHANNEL  first channel of the shared record this system fills
  CHANNELS       number of channels of this system
  TRANSPORT      USB (ADDRESS "in:out" endpoints), IP (ADDRESS "host:port"),
                 ZX770 (serial meter: ADDRESS a mode string such as "com1:4800,n,8,2,p" or a
                 device path, POLL_PERIOD "hh:mm:ss"), RS or anything else (idle until quit)
The shared blocks are found in the namespace named by ZR90_SHM_NAMESPACE when it is set.
)";

// Apart from the help and version answers, exits with 2 for bad arguments or addresses and 1 when
// the settings block cannot be opened or the LAN connection fails. Otherwise it returns the result
// of the acquisition or polling loop.
int main(int argc, char** argv) {
    // Only the first position is looked at: the later ones carry values.
    if (const auto answered = answerInfoRequest(argc, argv, "Sondex", kUsage, InfoScan::firstArgument))
        return *answered;
    // The C locale keeps number parsing and formatting independent of the user's locale settings.
    std::setlocale(LC_ALL, "C");
    // Writing to a closed connection then returns an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    installTerminationHandler();

    // Chosen before the arguments are parsed, so argument errors are shown the same way as later
    // messages.
    std::unique_ptr<MessageSink> messages;
    if (displayAvailable())
        messages = std::make_unique<BoxMessageSink>(argc, argv, quitRequested);
    else
        messages = std::make_unique<StderrMessageSink>();

    std::vector<std::string> argList(argv, argv + argc);
    const auto parsed = parseSondexArguments(argList);
    if (!parsed.arguments) {
        messages->show(parsed.message, parsed.caption);
        return 2;
    }
    const SondexArguments& args = *parsed.arguments;

    auto attached = openSettingsBlock();
    if (!attached.ok()) {
        for (const auto& m : attached.messages)
            messages->show(m, "Sondex");
        return 1;
    }
    SharedSettings& settings = attached.block->settings();
    // From here on quitRequested also watches quitRequest in the shared settings.
    g_settings = &settings;
    sharedStore(settings.lastFirstChannel, args.firstChannel);
    // Only the USB and LAN transports fill channels of the table.
    const bool fillsTable = args.kind == TransportKind::Usb || args.kind == TransportKind::Ip;
    // Other transports get a slot with no channels.
    ProgressSlot slot(settings, args.firstChannel, fillsTable ? args.systemChannels : 0);

    switch (args.kind) {
    case TransportKind::Usb: {
        const auto endpoints = parseUsbAddress(args.address);
        if (!endpoints) {
            messages->show("'" + args.address + "' is not a USB address (IN:OUT endpoints).",
                           "Sondex");
            return 2;
        }
        // Lives only in this block; its destructor closes the device and libusb after the loop
        // returns.
        UsbTransport usb(endpoints->first, endpoints->second);
        return AcquisitionLoop(args, settings, usb, *messages, &slot).run();
    }
    case TransportKind::Ip: {
        const auto hostPort = splitAddress(args.address);
        // Only the port is checked to be a whole number; the host is taken as given.
        if (!hostPort || !parseInt(hostPort->second)) {
            messages->show("'" + args.address + "' is not a LAN address (host:port).", "Sondex");
            return 2;
        }
        TcpTransport tcp(hostPort->first, hostPort->second);
        // The connection is made once, before the loop, and failing it ends the process.
        if (!tcp.connect()) {
            messages->show(kMsgNotConnected, "Sondex");
            return 1;
        }
        return AcquisitionLoop(args, settings, tcp, *messages, &slot).run();
    }
    case TransportKind::Zx770:
        return pollMeter(args, settings, *messages);
    case TransportKind::Rs:
    case TransportKind::None:
        return idleUntilQuit();
    }
    // Reached only for a kind outside the listed cases.
    return 0;
}
