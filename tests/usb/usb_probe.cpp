// A second process for the USB fixture tests: runs one measurement start through UsbTransport
// and writes what the device streams to stdout.
//   usb_probe RECORD BYTES   send RECORD as the set-up record, read until BYTES bytes arrived
// Exit 0 when they arrived; otherwise 1 and the failure text on stderr.
#include "acquisition/UsbTransport.h"
#include "core/FixedText.h"
#include "core/SharedSettings.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zr90;

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    std::vector<char> block(sizeof(SharedSettings));
    auto& settings = *reinterpret_cast<SharedSettings*>(block.data());
    resetSharedSettings(settings);
    setFixedText(settings.usbString, argv[1]);
    const std::size_t wanted = std::strtoul(argv[2], nullptr, 10);

    UsbTransport transport(133, 6);
    transport.open(settings);
    if (!transport.beginMeasurement(settings, true)) {
        std::fprintf(stderr, "%s\n", transport.failureText().c_str());
        return 1;
    }
    std::string received;
    int timeouts = 0;
    while (received.size() < wanted && timeouts < 10) {
        const auto result = transport.read(1000);
        if (result.status == ReadStatus::Failed)
            break;
        if (result.status == ReadStatus::Timeout)
            ++timeouts;
        received += result.data;
    }
    transport.endMeasurement(settings);
    transport.close();
    std::fwrite(received.data(), 1, received.size(), stdout);
    if (received.size() < wanted) {
        std::fprintf(stderr, "received %zu of %zu bytes, status %d: %s\n", received.size(), wanted,
                     settings.USB_errors, transport.failureText().c_str());
        return 1;
    }
    return 0;
}
