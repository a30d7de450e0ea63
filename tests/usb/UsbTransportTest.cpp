// UsbTransport against emulated measurement systems: the exchange at a measurement start, the
// reads, the status codes and which device is used.
#include "acquisition/UsbTransport.h"
#include "core/FixedText.h"
#include "core/SharedSettings.h"
#include "support/usb/EmulatedFrames.h"
#include "support/usb/UsbDeviceFixture.h"

#include <gtest/gtest.h>
#include <libusb.h>

#include <cstring>
#include <string>
#include <vector>

namespace zr90 {
namespace {

using test::emulatedFrame;
using test::UsbDeviceFaults;
using test::UsbDeviceFixture;

// The first `bytes` bytes the emulated device streams for `channels` channels.
std::string expectedStream(int channels, std::size_t bytes) {
    // Frames are appended until there are enough bytes, then cut. Example: 16 channels and 320
    // bytes take 5 frames (335 bytes) cut to 320.
    std::string stream;
    for (long long s = 0; stream.size() < bytes; ++s)
        stream += emulatedFrame(s, channels);
    return stream.substr(0, bytes);
}

class UsbTransportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(UsbDeviceFixture::preloadActive())
            << "run under the umockdev preload (umockdev-wrapper)";
        resetSharedSettings(settings);
    }

    // block is declared before settings, so the buffer exists when the reference is bound into it.
    // Swapping the two declarations would bind settings to unallocated storage.
    std::vector<char> block = std::vector<char>(sizeof(SharedSettings));
    SharedSettings& settings = *reinterpret_cast<SharedSettings*>(block.data());
};

TEST_F(UsbTransportTest, measurementStartConfiguresClaimsAndSendsTheWholeSetupField) {
    UsbDeviceFixture devices(1);
    // A 46-character record; what follows its NUL in the field goes out as well.
    const std::string record = "R801;40010000000010203043320212226000102030405";
    ASSERT_EQ(record.size(), 46u);
    // Filling the field with '#' first makes visible that bytes after the record's NUL are sent as
    // they stand.
    std::memset(settings.usbString, '#', sizeof settings.usbString);
    std::memcpy(settings.usbString, record.c_str(), record.size() + 1);

    UsbTransport transport(133, 6);
    ASSERT_TRUE(transport.open(settings));
    ASSERT_TRUE(transport.beginMeasurement(settings, true)) << transport.failureText();
    EXPECT_EQ(settings.USB_errors, kUsbOk);

    const auto log = devices.log(0);
    EXPECT_EQ(log.opens, 1);
    EXPECT_EQ(log.configurations, std::vector<int>{1});
    EXPECT_EQ(log.claims, std::vector<unsigned>{0});
    ASSERT_EQ(log.outTransfers.size(), 1u);
    const std::string& sent = log.outTransfers[0];
    ASSERT_EQ(sent.size(), 100u);
    EXPECT_EQ(sent.substr(0, 46), record);
    EXPECT_EQ(sent[46], '\0');
    // 46 bytes of record, 1 NUL and 53 '#' make up the 100-byte transfer.
    EXPECT_EQ(sent.substr(47), std::string(53, '#'));
    EXPECT_EQ(log.channels, 16);

    transport.endMeasurement(settings);
    transport.close();
    // The release and close are handled on the worker thread, so the test waits for the close
    // before checking them.
    const auto after = devices.waitFor(0, [](const auto& l) { return l.closes == 1; });
    EXPECT_EQ(after.releases, std::vector<unsigned>{0});
    EXPECT_EQ(after.closes, 1);
}

TEST_F(UsbTransportTest, readsDeliverTheDeviceStreamTransferByTransfer) {
    UsbDeviceFixture devices(1);
    UsbTransport transport(133, 6);
    transport.open(settings);
    ASSERT_TRUE(transport.beginMeasurement(settings, true)) << transport.failureText();

    // 16 channels: 67-byte frames in 64-byte transfers, so every frame straddles two reads.
    std::string received;
    // Every read returns exactly one full 64-byte transfer. Five reads cover 320 bytes, cutting
    // into the fifth frame.
    for (int i = 0; i < 5; ++i) {
        const auto result = transport.read(1000);
        ASSERT_EQ(result.status, ReadStatus::Data);
        EXPECT_EQ(result.data.size(), 64u);
        received += result.data;
    }
    EXPECT_EQ(received, expectedStream(16, 5 * 64));
    EXPECT_EQ(settings.USB_errors, kUsbOk);
}

struct EndpointCase {
    int in;
    int out;
    // The transport combines its two numbers with the direction bits: the IN endpoint is used as
    // in | 0x80 and the OUT endpoint as out & 0x7F.
    bool reaches; // the emulated device has bulk IN 0x85 and bulk OUT 0x06 only
};

class UsbEndpointTest : public UsbTransportTest,
                        public ::testing::WithParamInterface<EndpointCase> {};

TEST_P(UsbEndpointTest, endpointsComeFromTheAddress) {
    const auto c = GetParam();
    UsbDeviceFixture devices(1);
    UsbTransport transport(c.in, c.out);
    transport.open(settings);
    ASSERT_TRUE(transport.beginMeasurement(settings, true));
    const auto result = transport.read(1000);
    const auto log = devices.log(0);
    if (c.reaches) {
        EXPECT_EQ(settings.USB_errors, kUsbOk);
        EXPECT_EQ(log.outTransfers.size(), 1u);
        EXPECT_EQ(result.status, ReadStatus::Data);
        EXPECT_TRUE(log.unexpectedEndpoints.empty());
    } else {
        EXPECT_TRUE(log.outTransfers.empty());
        EXPECT_EQ(result.status, ReadStatus::Failed);
        EXPECT_EQ(settings.USB_errors, kUsbReadFailed);
        // For {129, 2}: 2 & 0x7F = 2 and 129 | 0x80 = 0x81, neither of which the device has.
        EXPECT_EQ(log.unexpectedEndpoints, (std::vector<int>{c.out & 0x7F, c.in | 0x80}));
    }
}

INSTANTIATE_TEST_SUITE_P(Addresses, UsbEndpointTest,
                         ::testing::Values(EndpointCase{133, 6, true},
                                           // the direction bits are set as each transfer needs
                                           EndpointCase{5, 134, true}, EndpointCase{129, 2, false}),
                         [](const auto& info) {
                             return "In" + std::to_string(info.param.in) + "Out" +
                                    std::to_string(info.param.out);
                         });

// programGoesOn is what beginMeasurement is expected to return, and claimed is whether interface 0
// was claimed before the failing step.
struct StartFailure {
    const char* name;
    int devices;
    UsbDeviceFaults faults;
    bool programGoesOn;
    std::int32_t status;
    bool claimed;
};

class UsbStartFailureTest : public UsbTransportTest,
                            public ::testing::WithParamInterface<StartFailure> {};

TEST_P(UsbStartFailureTest, failedStepLeavesItsStatus) {
    const auto c = GetParam();
    UsbDeviceFixture devices(c.devices);
    // Faults can only be set on a device that exists.
    if (c.devices > 0)
        devices.setFaults(0, c.faults);
    UsbTransport transport(133, 6);
    ASSERT_TRUE(transport.open(settings));
    EXPECT_EQ(transport.beginMeasurement(settings, true), c.programGoesOn);
    EXPECT_EQ(settings.USB_errors, c.status);
    if (!c.programGoesOn) {
        EXPECT_NE(transport.failureText(), "");
    }
    // With no device there is nothing to open or close, so only the failure text is checked.
    if (c.devices == 0) {
        EXPECT_EQ(transport.failureText(), "USB device 03EB:2300 not found");
        return;
    }
    if (c.programGoesOn) {
        // A set-up record that did not go out does not stop the measurement.
        EXPECT_EQ(transport.read(1000).status, ReadStatus::Data);
        transport.endMeasurement(settings);
    }
    // Whatever step failed, every open of the device is matched by a close.
    const auto log = devices.waitFor(0, [](const auto& l) { return l.closes == l.opens; });
    EXPECT_EQ(log.claims.size(), c.claimed ? 1u : 0u);
    EXPECT_EQ(log.closes, log.opens) << "the device is closed again";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UsbStartFailureTest,
    ::testing::Values(
        StartFailure{"NoDevice", 0, {}, false, kUsbConfigurationFailed, false},
        StartFailure{"ConfigurationRefused",
                     1,
                     {.refuseConfiguration = true},
                     false,
                     kUsbConfigurationFailed,
                     false},
        StartFailure{"ClaimRefused", 1, {.refuseClaim = true}, false, kUsbClaimFailed, false},
        StartFailure{"SetupStalled", 1, {.stallSetup = true}, true, kUsbSetupNotSent, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UsbTransportTest, deviceWithOtherIdsIsNotTaken) {
    UsbDeviceFixture devices(0);
    // Only the product id differs. The transport must not even open that device node.
    devices.addDevice(0x03EB, 0x2301);
    UsbTransport transport(133, 6);
    transport.open(settings);
    EXPECT_FALSE(transport.beginMeasurement(settings, true));
    EXPECT_EQ(settings.USB_errors, kUsbConfigurationFailed);
    EXPECT_EQ(devices.log(0).opens, 0);
}

TEST_F(UsbTransportTest, vanishedDeviceFailsTheReadWithStatus4) {
    UsbDeviceFixture devices(1);
    // Two IN transfers carry data, and every later one fails as if the device were unplugged.
    devices.setFaults(0, {.vanishAfterTransfers = 2});
    UsbTransport transport(133, 6);
    transport.open(settings);
    ASSERT_TRUE(transport.beginMeasurement(settings, true));
    EXPECT_EQ(transport.read(1000).status, ReadStatus::Data);
    EXPECT_EQ(transport.read(1000).status, ReadStatus::Data);
    // The status stays kUsbOk until a read actually fails.
    EXPECT_EQ(settings.USB_errors, kUsbOk);
    EXPECT_EQ(transport.read(1000).status, ReadStatus::Failed);
    EXPECT_EQ(settings.USB_errors, kUsbReadFailed);
    EXPECT_NE(transport.failureText(), "");
    transport.endMeasurement(settings);
    EXPECT_EQ(devices.waitFor(0, [](const auto& l) { return l.closes == 1; }).closes, 1);
}

// A silent device only makes reads time out. Declaring a failure is left to the caller, via
// silenceLimitMs and silenceExceeded.
TEST_F(UsbTransportTest, silentDeviceTimesOutUntilTheCallersLimit) {
    UsbDeviceFixture devices(1);
    devices.setFaults(0, {.silent = true});
    settings.readTimeoutMs = 1500;
    UsbTransport transport(133, 6);
    transport.open(settings);
    ASSERT_TRUE(transport.beginMeasurement(settings, true));
    EXPECT_EQ(transport.read(20).status, ReadStatus::Timeout);
    EXPECT_EQ(transport.read(20).status, ReadStatus::Timeout);
    EXPECT_EQ(settings.USB_errors, kUsbOk) << "a read that times out is not yet a failure";
    // The silence limit is taken from settings.readTimeoutMs, not from the per-read timeout.
    EXPECT_EQ(transport.silenceLimitMs(settings), 1500);
    transport.silenceExceeded(settings);
    EXPECT_EQ(settings.USB_errors, kUsbReadFailed);
    EXPECT_NE(transport.failureText(), "");

    // The device was idle, not gone: a timed-out transfer is taken back cleanly and the
    // device answers again once it talks.
    devices.setFaults(0, {});
    // Once the fault is lifted, the same open transport reads data again.
    EXPECT_EQ(transport.read(1000).status, ReadStatus::Data);
}

// beginMeasurement sets a status only when a step fails. It does not clear an earlier one.
TEST_F(UsbTransportTest, successfulStartLeavesAnEarlierStatus) {
    UsbDeviceFixture devices(1);
    settings.USB_errors = kUsbReadFailed;
    UsbTransport transport(133, 6);
    transport.open(settings);
    ASSERT_TRUE(transport.beginMeasurement(settings, true));
    EXPECT_EQ(settings.USB_errors, kUsbReadFailed);
}

// Bus number and address of the first device with the measurement system's ids, in the order
// libusb lists them.
std::pair<int, int> firstInListOrder() {
    libusb_context* context = nullptr;
    libusb_device** list = nullptr;
    // {-1, -1} is returned when libusb cannot start or no device has the ids.
    std::pair<int, int> found{-1, -1};
    if (libusb_init(&context) != 0)
        return found;
    // A negative count is a libusb error code. The loop then does not run, and the list is not
    // freed because none was allocated.
    const auto n = libusb_get_device_list(context, &list);
    for (ssize_t i = 0; i < n && found.first < 0; ++i) {
        libusb_device_descriptor d{};
        if (libusb_get_device_descriptor(list[i], &d) == 0 && d.idVendor == kUsbVendorId &&
            d.idProduct == kUsbProductId)
            found = {libusb_get_bus_number(list[i]), libusb_get_device_address(list[i])};
    }
    if (n >= 0)
        libusb_free_device_list(list, 1);
    libusb_exit(context);
    return found;
}

TEST_F(UsbTransportTest, firstOfTwoDevicesIsUsedAndTheSecondNeverOpened) {
    UsbDeviceFixture devices(2);
    // libusb's list order need not follow the device addresses, so the address found is mapped
    // back to a fixture index.
    const auto [bus, address] = firstInListOrder();
    ASSERT_EQ(bus, devices.busNumber());
    const int first = address == devices.deviceAddress(0) ? 0 : 1;
    ASSERT_EQ(devices.deviceAddress(first), address);
    const int second = 1 - first;

    UsbTransport transport(133, 6);
    transport.open(settings);
    for (int measurement = 0; measurement < 2; ++measurement) {
        // Both measurements must go to the same device, the one that comes first in the list.
        ASSERT_TRUE(transport.beginMeasurement(settings, measurement == 0));
        EXPECT_EQ(transport.read(1000).status, ReadStatus::Data);
        transport.endMeasurement(settings);
    }
    EXPECT_EQ(devices.log(first).opens, 2);
    EXPECT_EQ(devices.log(first).outTransfers.size(), 2u);
    EXPECT_EQ(devices.log(second).opens, 0);
}

// The first transport was opened before the device was attached and does not find it. A transport
// opened after the attach does.
TEST_F(UsbTransportTest, deviceAttachedAfterTheScanIsFoundOnlyByANewProcess) {
    UsbDeviceFixture devices(0);
    UsbTransport early(133, 6);
    early.open(settings);
    devices.addDevice();
    EXPECT_FALSE(early.beginMeasurement(settings, true));
    EXPECT_EQ(settings.USB_errors, kUsbConfigurationFailed);

    // Without this reset, the kUsbConfigurationFailed left by the first transport would remain,
    // because a successful start does not clear it.
    resetSharedSettings(settings);
    UsbTransport later(133, 6);
    later.open(settings);
    EXPECT_TRUE(later.beginMeasurement(settings, true));
    EXPECT_EQ(settings.USB_errors, kUsbOk);
}

} // namespace
} // namespace zr90
