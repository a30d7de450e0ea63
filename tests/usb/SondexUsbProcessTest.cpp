// The real Sondex program against an emulated USB measurement system: the test holds the
// device and the shared blocks, the acquisition process sees the device through the preload.
#include "support/ChildProcess.h"
#include "support/RecordFile.h"
#include "support/ScratchDir.h"
#include "support/ShmNamespace.h"
#include "support/usb/EmulatedFrames.h"
#include "support/usb/UsbDeviceFixture.h"

#include "core/FixedText.h"
#include "core/MojPliNaglowkowyPomiarow.h"
#include "core/SetupRecord.h"
#include "core/SharedAccess.h"
#include "core/SharedBlocks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace zr90;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using test::ChildProcess;
using test::eventually;
using test::UsbDeviceFixture;

namespace {

// Fixture in which the test owns the shared settings block, the data table and the recording,
// while the Sondex child process owns the USB side. The emulated device is a local in each test,
// so it lives exactly as long as that test needs the child to be served.
class SondexUsb : public test::ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        ns = std::make_unique<test::ShmNamespace>("usb");
        settingsBlock = std::move(createSettingsBlock().block);
        ASSERT_TRUE(settingsBlock);
    }
    // The child is released first, so it is dealt with while the table, the settings block and the
    // scratch directory it was given still exist.
    void TearDown() override {
        sondex.reset();
        table.reset();
        settingsBlock.reset();
        ScratchDir::TearDown();
    }
    SharedSettings& settings() { return settingsBlock->settings(); }

    // Fills the settings the way a measurement start expects. measureOn is stored last, with
    // sharedStore, after every other field has been written. Example: start(4, 500, 3) sets the
    // inputs "1" to "4", a table of 500 entries, and a 3-sample R8 record at 1000 Hz.
    void start(int channels, int tabSize, int samples = 0) {
        auto& s = settings();
        std::vector<std::string> inputs;
        for (int k = 1; k <= channels; ++k)
            inputs.push_back(std::to_string(k));
        s.tabSize = tabSize;
        setFixedText(s.usbString,
                     buildSetupRecord({.form = SetupRecordForm::R8, .frequency = 1000,
                                       .samples = samples},
                                      inputs)
                         .record);
        s.iloscKanalow = channels;
        // A sample count of 0 means a continuous measurement, stored as -1. Any positive count is
        // stored as it is and also goes into the set-up record, so the device falls silent after
        // that many frames.
        s.iloscPomiarow = samples > 0 ? samples : -1;
        s.deltaT = deltaTFor(1000);
        s.readTimeoutMs = readTimeoutFor(channels, 1000);
        // Each start creates a new table block. Callers that start again must reset the old one
        // first, as the failure loop does.
        table = std::move(createDataTable(tabSize).block);
        recording = dir_ / "usb.buf";
        // The header is written before fileName is set and newFileRequest is raised, so the
        // recording already exists when the child is asked to use it.
        MojPliNaglowkowyPomiarow().writeHeader(recording);
        setFixedText(s.fileName, recording.string());
        s.newFileRequest = 1;
        sharedStore(s.measureOn, std::uint8_t{1});
    }

    // The two display variables get no value and Qt's offscreen platform is chosen. The fixture's
    // variables are then added, so the child loads the preload and finds this testbed. The
    // argument 133:6 is 0x85:0x06, the emulated bulk IN and OUT endpoints.
    void launch(const UsbDeviceFixture& devices, int channels) {
        ChildProcess::Environment env{{"DISPLAY", std::nullopt},
                                      {"WAYLAND_DISPLAY", std::nullopt},
                                      {"QT_QPA_PLATFORM", "offscreen"}};
        for (const auto& [name, value] : devices.environmentForChild())
            env.emplace_back(name, value);
        sondex = std::make_unique<ChildProcess>(
            ZR90_SONDEX, std::vector<std::string>{"0", std::to_string(channels), "USB", "133:6"},
            env, dir_.string());
        ASSERT_TRUE(sondex->started());
    }

    std::vector<Tabela> records() { return test::recordsOf(recording); }

    std::unique_ptr<test::ShmNamespace> ns;
    fs::path recording;
    std::unique_ptr<SettingsBlock> settingsBlock;
    std::unique_ptr<DataTableBlock> table;
    std::unique_ptr<ChildProcess> sondex;
};

// Maps the raw count onto -1 to 1 in long double, then narrows to float. Example: raw 32767 gives
// 0.0f, raw 0 gives -1.0f.
float calibrated(unsigned raw) { return static_cast<float>(raw / 32767.0L - 1.0L); }

} // namespace

// At 16 channels every frame is 4·16+3 = 67 bytes, so each frame is split over two 64-byte
// transfers.
TEST_F(SondexUsb, framesAcrossTransfersReachTableAndRecordingOnce) {
    UsbDeviceFixture devices(1);
    start(16, 500); // 67-byte frames: none fits in one 64-byte transfer
    launch(devices, 16);
    ASSERT_TRUE(eventually([&] { return sharedLoad(settings().writeIndex) > 400; }, 20s))
        << sondex->errorText();
    // Clearing measureOn is the STOP of a running measurement.
    sharedStore(settings().measureOn, std::uint8_t{0});
    // The released interface is the device's sign that the child has left the measurement. The
    // recording is read only after that.
    ASSERT_TRUE(eventually([&] { return devices.log(0).releases.size() == 1; }, 10s));

    const auto rec = records();
    ASSERT_GT(rec.size(), 400u);
    for (std::size_t s = 0; s < rec.size(); ++s) {
        // Times and values are checked against the record index. A frame that was lost, doubled or
        // joined wrongly across transfers shifts every later record.
        ASSERT_DOUBLE_EQ(rec[s].time, static_cast<double>(s) * settings().deltaT) << s;
        for (int k = 0; k < 16; ++k)
            ASSERT_EQ(rec[s].values[k], calibrated(test::emulatedRawValue(static_cast<long>(s), k)))
                << s << "/" << k;
    }
    EXPECT_EQ(settings().measure_errors, 0);
    EXPECT_EQ(settings().USB_errors, kUsbOk);
    EXPECT_EQ(settings().measureOn, 0);
    const auto& sent = devices.log(0).outTransfers;
    ASSERT_EQ(sent.size(), 1u);
    // Exactly one set-up transfer per start. It carries the full 100-byte field, not only the
    // record up to its NUL.
    EXPECT_EQ(sent[0].size(), 100u) << "the whole set-up field";

    // quitRequest is the only way this child is asked to exit. Exit status 0 is expected.
    sharedStore(settings().quitRequest, std::uint8_t{1});
    EXPECT_EQ(sondex->waitForExit(5s), 0) << sondex->errorText();
}

// Each case gets its own emulated device with one fault. The expected measureOn tells a read
// failure, which clears it, from a start failure, which leaves the 1 that start() stored.
TEST_F(SondexUsb, deviceFailuresLeaveTheirStatusAndEndTheProcess) {
    // A failed read ends the measurement as STOP would: measureOn is 0 afterwards, so nothing
    // goes on looking like a running measurement. A device that never got going leaves it.
    struct Case {
        test::UsbDeviceFaults faults;
        int status;
        int measureOn;
    } cases[] = {
        {{.refuseConfiguration = true}, kUsbConfigurationFailed, 1},
        {{.refuseClaim = true}, kUsbClaimFailed, 1},
        {{.vanishAfterTransfers = 20}, kUsbReadFailed, 0},
    };
    for (const auto& c : cases) {
        UsbDeviceFixture devices(1);
        devices.setFaults(0, c.faults);
        // The settings block is shared by all cases, so the previous case's status and flags are
        // cleared first.
        resetSharedSettings(settings());
        table.reset();
        start(4, 500);
        launch(devices, 4);
        const auto exit = sondex->waitForExit(10s);
        ASSERT_TRUE(exit.has_value());
        EXPECT_NE(*exit, 0);
        EXPECT_EQ(settings().USB_errors, c.status) << sondex->errorText();
        EXPECT_EQ(settings().measureOn, c.measureOn);
        // The child is released before this iteration's fixture is destroyed at the end of the
        // loop body, because only a living fixture answers its requests.
        sondex.reset();
    }
}

// With no device the child exits with status 1. Its error text names the ids it looked for.
TEST_F(SondexUsb, noDeviceIsStatusOne) {
    UsbDeviceFixture devices(0);
    start(4, 500);
    launch(devices, 4);
    EXPECT_EQ(sondex->waitForExit(10s), 1);
    EXPECT_EQ(settings().USB_errors, kUsbConfigurationFailed);
    EXPECT_NE(sondex->errorText().find("03EB:2300"), std::string::npos);
}

TEST_F(SondexUsb, nulBytesAfterTheFramesOfATransferAreNotData) {
    UsbDeviceFixture devices(1);
    // 8 channels give 4·8+3 = 35-byte frames, so each padded transfer holds one frame and 64-35 =
    // 29 NUL bytes.
    devices.setFaults(0, {.padWithNul = true}); // one 35-byte frame and 29 NUL per transfer
    start(8, 500);
    launch(devices, 8);
    ASSERT_TRUE(eventually([&] { return sharedLoad(settings().writeIndex) > 200; }, 20s))
        << sondex->errorText();
    sharedStore(settings().measureOn, std::uint8_t{0});
    ASSERT_TRUE(eventually([&] { return devices.log(0).releases.size() == 1; }, 10s));

    const auto rec = records();
    ASSERT_GT(rec.size(), 200u);
    // No more records than frames the device started. Records made from NUL padding would push the
    // count above framesSent.
    EXPECT_LE(static_cast<long long>(rec.size()), devices.log(0).framesSent);
    for (std::size_t s = 0; s < rec.size(); ++s) {
        ASSERT_DOUBLE_EQ(rec[s].time, static_cast<double>(s) * settings().deltaT) << s;
        // The last channel is checked because it ends each frame, right before the padding.
        ASSERT_EQ(rec[s].values[7], calibrated(test::emulatedRawValue(static_cast<long>(s), 7)))
            << s;
    }
    EXPECT_EQ(settings().measure_errors, 0);
    sharedStore(settings().quitRequest, std::uint8_t{1});
    EXPECT_EQ(sondex->waitForExit(5s), 0) << sondex->errorText();
}

// With 3 samples the device goes silent after 3 frames. The child must notice on its own that the
// measurement is complete, clear measureOn, set measurementEnded, and keep running without sending
// a second set-up record.
TEST_F(SondexUsb, aFiniteMeasurementEndsItselfAndWaitsForTheNextStart) {
    UsbDeviceFixture devices(1);
    start(4, 500, 3);
    launch(devices, 4);
    ASSERT_TRUE(eventually([&] { return sharedLoad(settings().measureOn) == 0; }, 10s))
        << sondex->errorText();
    ASSERT_TRUE(eventually([&] { return devices.log(0).releases.size() == 1; }, 10s));
    EXPECT_EQ(records().size(), 3u);
    EXPECT_EQ(sharedLoad(settings().measurementEnded), 1);
    EXPECT_EQ(settings().USB_errors, kUsbOk);
    EXPECT_EQ(devices.log(0).outTransfers.size(), 1u) << "no measurement started by itself";
    EXPECT_TRUE(sondex->running());

    sharedStore(settings().quitRequest, std::uint8_t{1});
    EXPECT_EQ(sondex->waitForExit(5s), 0) << sondex->errorText();
}
