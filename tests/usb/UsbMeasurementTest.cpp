// A whole USB measurement of the master process: UsbTransport reads the emulated device and the
// measurement cycle cuts, decodes, time-stamps and records its frames.
#include "acquisition/MeasurementCycle.h"
#include "acquisition/UsbTransport.h"
#include "core/FixedText.h"
#include "core/NibbleHex.h"
#include "core/SharedSettings.h"
#include "core/Tabela.h"
#include "support/usb/EmulatedFrames.h"
#include "support/usb/UsbDeviceFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace zr90 {
namespace {

using test::emulatedRawValue;
using test::UsbDeviceFixture;

// reads is the number of 64-byte transfers the whole finite measurement takes.
struct MeasurementCase {
    int channels;
    int reads;
};

class UsbMeasurementTest : public ::testing::TestWithParam<MeasurementCase> {
  protected:
    void SetUp() override {
        // This test calls libusb itself, so this process must run with the preload.
        ASSERT_TRUE(UsbDeviceFixture::preloadActive());
        std::string pattern = (std::filesystem::temp_directory_path() / "zr90-usb-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path dir_;
};

TEST_P(UsbMeasurementTest, storesEveryStreamedSampleWithItsCounterTime) {
    const auto c = GetParam();
    // Example: 16 channels and 110 reads give 110·64/67 = 105 whole frames. 5 channels and 40
    // reads give 2560/23 = 111.
    const int frameLength = 4 * c.channels + 3;
    const int frames = c.reads * UsbDeviceFixture::kTransferSize / frameLength;
    ASSERT_GT(frames, 95) << "the counter must wrap at least once";

    UsbDeviceFixture devices(1);
    // SharedSettings lives in a plain byte buffer, as in a shared block, and resetSharedSettings
    // gives it its initial values.
    std::vector<char> block(sizeof(SharedSettings));
    auto& settings = *reinterpret_cast<SharedSettings*>(block.data());
    resetSharedSettings(settings);
    settings.iloscKanalow = c.channels;
    settings.iloscPomiarow = frames; // a finite measurement of this many samples
    settings.tabSize = 200;
    settings.measureOn = 1;
    settings.saveRecords = 1;
    // Continuous R8 record at 436 Hz for the channel count; the device reads its width from it.
    setFixedText(settings.usbString, "R801;40" + hexNibbles(c.channels, 3) + "0000" +
                                         "0001020304050607101112131415161720");
    const auto recording = dir_ / "pomiar.buf";
    setFixedText(settings.fileName, recording.string());
    // All 32 calibration slots are set, including those beyond the channel count.
    for (int k = 0; k < 32; ++k) {
        settings.calibA[k] = 0.0f;
        settings.calibB[k] = 32767.0f; // calibrated value = raw value
        settings.calibC[k] = 0.0f;
    }

    UsbTransport transport(133, 6);
    ASSERT_TRUE(transport.open(settings));
    MeasurementCycle cycle(0, c.channels, Framing::Stream, TimeBase::DeviceCounter,
                           settings.ringSize);
    // Two measurements: the device is opened again and restarts its stream at the second
    // set-up record, which must not count as a gap.
    for (int measurement = 0; measurement < 2; ++measurement) {
        SCOPED_TRACE(measurement);
        // A new zero-filled table each time, so entries the measurement never wrote read as 0.
        std::vector<Tabela> table(static_cast<std::size_t>(settings.tabSize));
        // The recording is removed, so the size check below counts only this measurement.
        std::filesystem::remove(recording);
        ASSERT_TRUE(transport.beginMeasurement(settings, measurement == 0))
            << transport.failureText();
        cycle.begin(settings, table);
        int reads = 0;
        // Reads continue while endOfRead() is true. The loop ends on the read that completes the
        // last frame, 110 for 16 channels because 109·64 = 6976 < 105·67 = 7035.
        while (true) {
            const auto result = transport.read(1000);
            ASSERT_EQ(result.status, ReadStatus::Data) << transport.failureText();
            ++reads;
            cycle.consume(result.data);
            if (!cycle.endOfRead())
                break;
        }
        cycle.end();
        transport.endMeasurement(settings);

        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(settings.USB_errors, kUsbOk);
        EXPECT_EQ(settings.measure_errors, 0) << "gaps";
        // The expected number of counter wraps is frames/95, which is 1 for both cases.
        EXPECT_EQ(cycle.wrapCount(), static_cast<double>(frames / 95));
        EXPECT_EQ(settings.writeIndex, frames);
        for (int s = 0; s < frames; ++s) {
            const Tabela& record = table[static_cast<std::size_t>(s)];
            ASSERT_DOUBLE_EQ(record.time, s * settings.deltaT) << "sample " << s;
            for (int k = 0; k < c.channels; ++k)
                ASSERT_NEAR(record.values[k], emulatedRawValue(s, k), 0.01)
                    << "sample " << s << " channel " << k;
            for (int k = c.channels; k < 32; ++k)
                ASSERT_EQ(record.values[k], 0.0f);
        }
        // tabSize 200 exceeds both frame counts, so index `frames` is inside the table and must be
        // untouched.
        EXPECT_EQ(table[static_cast<std::size_t>(frames)].time, 0.0) << "nothing beyond";
        EXPECT_EQ(std::filesystem::file_size(recording),
                  static_cast<std::uintmax_t>(frames) * sizeof(Tabela))
            << "every record reaches the recording once";
    }
    // Each measurement opens the device and sends one set-up record. The second close may reach
    // the device late, so it is waited for.
    const auto log = devices.waitFor(0, [](const auto& l) { return l.closes == 2; });
    EXPECT_EQ(log.opens, 2);
    EXPECT_EQ(log.closes, 2);
    EXPECT_EQ(log.outTransfers.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Widths, UsbMeasurementTest,
                         ::testing::Values(
                             // 67-byte frames: each straddles two transfers
                             MeasurementCase{16, 110},
                             // 23-byte frames: two whole ones and a piece per transfer
                             MeasurementCase{5, 40}),
                         [](const auto& info) {
                             return std::to_string(info.param.channels) + "Channels";
                         });

} // namespace
} // namespace zr90
