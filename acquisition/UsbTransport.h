#pragma once
// The USB measurement system: vendor 0x03EB, product 0x2300, configuration 1, interface 0, a bulk
// OUT endpoint that takes the set-up record and a bulk IN endpoint on which the device streams
// its frames.
//
// The library is initialised and the device list taken once per process, when the acquisition
// loop is entered; a device plugged in later is found only by a new process. The device itself
// is opened, configured and claimed at every measurement start and released at its end, so it
// is free between measurements. Each step that fails leaves its status in USB_errors
// (UsbStatus); the status is only ever set here, never cleared.

#include "acquisition/Transport.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

namespace zr90 {

inline constexpr std::uint16_t kUsbVendorId = 0x03EB;
inline constexpr std::uint16_t kUsbProductId = 0x2300;
inline constexpr int kUsbConfiguration = 1;
inline constexpr int kUsbInterface = 0;
inline constexpr int kUsbSetupTimeoutMs = 1000;

// Bytes asked for by every read: a whole number of the device's 64-byte packets, so a transfer
// that fills its packets never overflows the buffer.
inline constexpr int kUsbReadSize = 512;

// "IN:OUT" as decimal endpoint addresses, "133:6" being IN 0x85 and OUT 6. Refuses an address
// without ":", a part that is not a whole number and a number outside 0..255.
std::optional<std::pair<int, int>> parseUsbAddress(std::string_view address);

class UsbTransport final : public Transport {
  public:
    UsbTransport(int inEndpoint, int outEndpoint);
    ~UsbTransport() override;
    UsbTransport(const UsbTransport&) = delete;
    UsbTransport& operator=(const UsbTransport&) = delete;

    Framing framing() const override { return Framing::Stream; }
    bool open(SharedSettings& settings) override;
    bool beginMeasurement(SharedSettings& settings, bool firstMeasurement) override;
    ReadResult read(int timeoutMs) override;
    void endMeasurement(SharedSettings& settings) override;
    void close() override;
    std::string failureText() const override { return failure_; }
    int silenceLimitMs(const SharedSettings& settings) const override;
    void silenceExceeded(SharedSettings& settings) override;

    // The endpoint addresses the transfers use: the IN one always with its direction bit, the
    // OUT one always without, as the device library of the protocol's origin did.
    int inEndpoint() const { return in_; }
    int outEndpoint() const { return out_; }

  private:
    void fail(SharedSettings& settings, UsbStatus status, std::string text);
    void closeDevice();

    const int in_;
    const int out_;
    libusb_context* context_ = nullptr;
    libusb_device** devices_ = nullptr; // the one scan of this process
    long deviceCount_ = 0;
    libusb_device_handle* handle_ = nullptr;
    bool claimed_ = false;
    SharedSettings* settings_ = nullptr; // of the running measurement, for read failures
    std::array<unsigned char, kUsbReadSize> buffer_{};
    std::string failure_;
};

} // namespace zr90
