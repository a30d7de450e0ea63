/*
 * Drives one USB measurement device through libusb. open takes the context and the device list
 * once. Each beginMeasurement opens, configures and claims the first matching device and sends the
 * set-up record. read pulls bulk transfers from the IN endpoint into a member buffer, and
 * endMeasurement and close undo these steps. Every failure goes through fail, which overwrites
 * USB_errors and keeps the text for failureText.
 */
#include "acquisition/UsbTransport.h"

#include "core/NumberFormat.h"
#include "core/SharedAccess.h"

#include <libusb.h>

#include <algorithm>
#include <cstring>

namespace zr90 {

namespace {

constexpr const char* kDeviceName = "USB device 03EB:2300";

std::string libusbText(int code) {
    return std::string(libusb_error_name(code));
}

// Accepts 0..255 only: "133" gives 133, while "256" and "-1" give nothing.
std::optional<int> endpointNumber(std::string_view text) {
    const auto value = parseInt(text);
    if (!value || *value < 0 || *value > 255)
        return std::nullopt;
    return value;
}

} // namespace

// Splits at the first colon and checks both sides: "133:6" gives (133, 6) and "1336" gives
// nothing.
std::optional<std::pair<int, int>> parseUsbAddress(std::string_view address) {
    const auto colon = address.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto in = endpointNumber(address.substr(0, colon));
    const auto out = endpointNumber(address.substr(colon + 1));
    if (!in || !out)
        return std::nullopt;
    return std::make_pair(*in, *out);
}

// The IN address gets the 0x80 direction bit and the OUT address loses it, so 5 and 133 both
// become IN 0x85, and 134 and 6 both become OUT 6.
UsbTransport::UsbTransport(int inEndpoint, int outEndpoint)
    : in_((inEndpoint & 0xFF) | LIBUSB_ENDPOINT_IN), out_(outEndpoint & 0x7F) {}

UsbTransport::~UsbTransport() {
    close();
}

void UsbTransport::fail(SharedSettings& settings, UsbStatus status, std::string text) {
    sharedStore(settings.USB_errors, static_cast<std::int32_t>(status));
    failure_ = std::move(text);
}

// Returns true on every path; a failure only leaves its status and text. A second call with a
// context already open does nothing, so the device list is never scanned again.
bool UsbTransport::open(SharedSettings& settings) {
    failure_.clear();
    if (context_)
        return true;
    if (const int r = libusb_init(&context_); r < 0) {
        // Null so that close does not call libusb_exit on a context that was never made;
        // deviceCount_ stays 0, so beginMeasurement then reports the device as not found.
        context_ = nullptr;
        // The loop still runs: every measurement then reports the device as missing.
        fail(settings, kUsbInitFailed, "USB library initialisation failed: " + libusbText(r));
        return true;
    }
    const ssize_t n = libusb_get_device_list(context_, &devices_);
    if (n < 0) {
        devices_ = nullptr;
        fail(settings, kUsbInitFailed,
             "USB device scan failed: " + libusbText(static_cast<int>(n)));
        return true;
    }
    deviceCount_ = static_cast<long>(n);
    return true;
}

bool UsbTransport::beginMeasurement(SharedSettings& settings, bool /*firstMeasurement*/) {
    failure_.clear();
    // Kept so that read can report its failures into the running measurement's settings.
    settings_ = &settings;
    closeDevice();

    libusb_device* device = nullptr;
    // Stops at the first match; a device whose descriptor cannot be read is passed over.
    for (long i = 0; i < deviceCount_ && !device; ++i) {
        libusb_device_descriptor descriptor{};
        if (libusb_get_device_descriptor(devices_[i], &descriptor) == 0 &&
            descriptor.idVendor == kUsbVendorId && descriptor.idProduct == kUsbProductId)
            device = devices_[i];
    }
    if (!device) {
        fail(settings, kUsbConfigurationFailed, std::string(kDeviceName) + " not found");
        return false;
    }
    if (const int r = libusb_open(device, &handle_); r < 0) {
        handle_ = nullptr;
        fail(settings, kUsbConfigurationFailed,
             std::string(kDeviceName) + " cannot be opened: " + libusbText(r));
        return false;
    }
    if (const int r = libusb_set_configuration(handle_, kUsbConfiguration); r < 0) {
        closeDevice();
        fail(settings, kUsbConfigurationFailed,
             std::string(kDeviceName) + ": setting configuration 1 failed: " + libusbText(r));
        return false;
    }
    if (const int r = libusb_claim_interface(handle_, kUsbInterface); r < 0) {
        closeDevice();
        fail(settings, kUsbClaimFailed,
             std::string(kDeviceName) + ": claiming interface 0 failed: " + libusbText(r));
        return false;
    }
    // Set only after a successful claim, so closeDevice releases the interface just when it was
    // claimed.
    claimed_ = true;

    // The whole field goes out, its NUL and whatever follows it: the device expects 100 bytes.
    std::array<unsigned char, sizeof(settings.usbString)> record{};
    std::memcpy(record.data(), settings.usbString, record.size());
    int sent = 0;
    const int r = libusb_bulk_transfer(handle_, static_cast<unsigned char>(out_), record.data(),
                                       static_cast<int>(record.size()), &sent, kUsbSetupTimeoutMs);
    // A short write counts as a failure too, and because r is then not negative the text uses the
    // IO error name. Only this failing step still returns true.
    if (r < 0 || sent != static_cast<int>(record.size())) {
        // The measurement goes on with whatever the device streams.
        fail(settings, kUsbSetupNotSent,
             std::string(kDeviceName) +
                 ": the set-up record was not sent: " + libusbText(r < 0 ? r : LIBUSB_ERROR_IO));
    }
    return true;
}

// The returned view points into buffer_ and is overwritten by the next read. Without an open
// handle the result is Failed.
ReadResult UsbTransport::read(int timeoutMs) {
    if (!handle_) {
        failure_ = std::string(kDeviceName) + " is not open";
        return {ReadStatus::Failed, {}};
    }
    int received = 0;
    // A timeout of 0 would wait for ever in libusb; the caller must get control back.
    const unsigned int timeout = static_cast<unsigned int>(std::max(timeoutMs, 1));
    const int r = libusb_bulk_transfer(handle_, static_cast<unsigned char>(in_), buffer_.data(),
                                       kUsbReadSize, &received, timeout);
    received = std::clamp(received, 0, kUsbReadSize);
    // A transfer's text ends at its first NUL: a device may pad a transfer after its frames.
    if (const void* nul = std::memchr(buffer_.data(), 0, static_cast<std::size_t>(received)))
        received = static_cast<int>(static_cast<const unsigned char*>(nul) - buffer_.data());
    // A timeout that still delivered bytes counts as data: a timeout with 200 bytes received gives
    // Data of 200 bytes, and with 0 bytes it gives Timeout.
    if (r == 0 || (r == LIBUSB_ERROR_TIMEOUT && received > 0))
        return {ReadStatus::Data, std::string_view(reinterpret_cast<const char*>(buffer_.data()),
                                                   static_cast<std::size_t>(received))};
    if (r == LIBUSB_ERROR_TIMEOUT)
        return {ReadStatus::Timeout, {}};
    // Other errors reach the shared settings only between beginMeasurement and endMeasurement,
    // while settings_ is set.
    if (settings_)
        fail(*settings_, kUsbReadFailed,
             std::string(kDeviceName) + ": read failed: " + libusbText(r));
    return {ReadStatus::Failed, {}};
}

int UsbTransport::silenceLimitMs(const SharedSettings& settings) const {
    return std::max(0, sharedLoad(settings.readTimeoutMs));
}

void UsbTransport::silenceExceeded(SharedSettings& settings) {
    fail(settings, kUsbReadFailed,
         std::string(kDeviceName) + ": read failed: nothing received for " +
             std::to_string(silenceLimitMs(settings)) + " ms");
}

void UsbTransport::endMeasurement(SharedSettings& /*settings*/) {
    closeDevice();
    settings_ = nullptr;
}

void UsbTransport::closeDevice() {
    if (!handle_)
        return;
    if (claimed_)
        libusb_release_interface(handle_, kUsbInterface);
    claimed_ = false;
    libusb_close(handle_);
    handle_ = nullptr;
}

// Closes the device handle first, then frees the device list with its devices unreferenced, and
// last exits the context they belong to. Each pointer is reset, so a second call, such as the
// destructor's, does nothing.
void UsbTransport::close() {
    closeDevice();
    settings_ = nullptr;
    if (devices_)
        libusb_free_device_list(devices_, 1);
    devices_ = nullptr;
    deviceCount_ = 0;
    if (context_)
        libusb_exit(context_);
    context_ = nullptr;
}

} // namespace zr90
