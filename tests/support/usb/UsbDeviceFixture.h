#pragma once
// Emulated USB measurement systems for tests, without hardware: a umockdev testbed with devices
// 03EB:2300 (configuration 1, interface 0, bulk IN 0x85, bulk OUT 0x06, 64-byte packets) whose
// usbfs requests are answered here. Real libusb code opens, configures, claims, sends its
// set-up record and reads frames as from a device.
//
// The emulated device takes the set-up record on 0x06, reads its channel and sample counts from
// it, and then streams the frames of EmulatedFrames.h back to back on 0x85, one transfer of at
// most 64 bytes per IN request, so a frame longer than that straddles transfers. With a sample
// count m > 0 it falls silent after m frames; a new set-up record starts the stream again at
// sample 0.
//
// Only a process that calls libusb itself needs the umockdev preload library (LD_PRELOAD); the
// process holding the fixture does not. The requests are answered on the testbed's own worker
// thread, so the code under test may block in libusb on any thread of this process, or in a
// child process started with environmentForChild() while this one waits for it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zr90::test {

struct UsbDeviceFaults {
    bool refuseConfiguration = false; // SETCONFIGURATION fails
    bool refuseClaim = false;         // CLAIMINTERFACE fails with EBUSY
    bool stallSetup = false;          // the OUT endpoint stalls every transfer
    bool silent = false;              // takes requests, never sends data
    bool padWithNul = false;          // each IN transfer: the whole frames that fit, then NUL
                                      // bytes up to 64 (frames wider than 64 bytes: one frame)
    int vanishAfterTransfers = -1;    // after this many IN transfers with data every IN request
                                      // fails with ENODEV (unplugged); < 0: never
};

// What one device has seen so far.
struct UsbDeviceLog {
    int opens = 0;                         // opens of its device node
    int closes = 0;                        // closes of its device node
    std::vector<int> configurations;       // values of successful SETCONFIGURATION requests
    std::vector<unsigned> claims;          // interfaces claimed
    std::vector<unsigned> releases;        // interfaces released
    std::vector<std::string> outTransfers; // bytes of every transfer to endpoint 0x06
    std::vector<int> unexpectedEndpoints;  // transfers refused: no such bulk endpoint
    int inTransfers = 0;                   // IN transfers that carried data
    long long framesSent = 0;              // frames started since the last set-up record
    int channels = 16;                     // frame width in use
    std::vector<unsigned long> unknownRequests;
};

class UsbDeviceFixture {
  public:
    static constexpr std::uint16_t kVendor = 0x03EB;
    static constexpr std::uint16_t kProduct = 0x2300;
    static constexpr int kTransferSize = 64;

    // `devices` devices with the measurement system's ids on bus 1, at addresses 2, 3, ...
    // Throws std::runtime_error when the testbed cannot be built.
    explicit UsbDeviceFixture(int devices = 1);
    ~UsbDeviceFixture();
    UsbDeviceFixture(const UsbDeviceFixture&) = delete;
    UsbDeviceFixture& operator=(const UsbDeviceFixture&) = delete;

    // Plugs in one more device at the next address and returns its index.
    int addDevice(std::uint16_t vendor = kVendor, std::uint16_t product = kProduct);

    int deviceCount() const;
    int busNumber() const { return 1; }
    int deviceAddress(int device) const; // 2 for device 0
    std::string devnode(int device) const;

    void setFaults(int device, const UsbDeviceFaults& faults);
    UsbDeviceLog log(int device) const;

    // The log once `condition` holds for it, or when `limit` has passed (the caller checks the
    // log again). For what the device learns after the client has moved on, such as a close, and
    // for devices used by a child process.
    UsbDeviceLog waitFor(int device, const std::function<bool(const UsbDeviceLog&)>& condition,
                         std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

    // The variables (name, value) to set for a child process that is to see these devices: the
    // preload library and the testbed directory (and, in a sanitizer build, what AddressSanitizer
    // needs to accept the preload). The requests of the child are answered by this process for
    // as long as the fixture lives.
    std::vector<std::pair<std::string, std::string>> environmentForChild() const;

    // Whether this process runs with the umockdev preload library.
    static bool preloadActive();

    // For the main() of a test program: when the preload is missing, starts the program again
    // with it (never returns then). Lets the program run directly and under test discovery.
    static void ensurePreloaded(char** argv);

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

} // namespace zr90::test
