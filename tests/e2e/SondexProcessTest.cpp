// Real Sondex processes against the device simulator: over loopback for the LAN system, over a
// pseudo-terminal for the meter. The test plays the main program's part: it creates the blocks,
// fills the settings of a START, raises and lowers the flags, and reads the table and the
// recording back.
#include "core/FixedText.h"
#include "core/MojPliNaglowkowyPomiarow.h"
#include "core/SetupRecord.h"
#include "core/SharedAccess.h"
#include "core/SharedBlocks.h"
#include "support/ChildProcess.h"
#include "support/RecordFile.h"
#include "support/ScratchDir.h"
#include "support/ShmNamespace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace zr90;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using test::ChildProcess;
using test::eventually;

namespace {

// The value the default calibration gives for a raw sample.
float calibrated(unsigned raw) {
    // Undoes the default calibration: raw 0 gives -1.0, 32767 gives 0.0, 65534 gives 1.0.
    return static_cast<float>(raw / 32767.0L - 1.0L);
}

// The fixture plays the main program: each test runs in a scratch directory under its own
// ShmNamespace, with a settings block created before any Sondex process starts; the data table
// appears at the first start().
class SondexProcess : public test::ScratchDir {
  protected:
    void SetUp() override {
        ScratchDir::SetUp();
        // The namespace object lives for the whole test and exists before the settings block is
        // created.
        ns = std::make_unique<test::ShmNamespace>("sondex");
        auto created = createSettingsBlock();
        ASSERT_TRUE(created.ok());
        settingsBlock = std::move(created.block);
    }
    void TearDown() override {
        // Child processes are released first, while the blocks and the scratch directory they use
        // still exist, then the table, the settings block and last the directory.
        processes.clear();
        table.reset();
        settingsBlock.reset();
        ScratchDir::TearDown();
    }

    SharedSettings& settings() { return settingsBlock->settings(); }

    // What the main program does at START, up to raising measureOn.
    void start(int channels, int frequency, int tabSize, int samples = 0) {
        auto& s = settings();
        // Clears what an earlier START left, as the signal and kill tests call start once per
        // round.
        resetSharedSettings(s);
        std::vector<std::string> inputs;
        for (int k = 1; k <= channels; ++k)
            inputs.push_back(std::to_string(k));
        const auto record = buildSetupRecord(
            {.form = SetupRecordForm::R8, .frequency = frequency, .samples = samples}, inputs);
        ASSERT_FALSE(record.refused);
        s.tabSize = tabSize;
        setFixedText(s.usbString, record.record);
        s.iloscKanalow = channels;
        // -1 when samples is 0, the open-ended measurement.
        s.iloscPomiarow = samples > 0 ? samples : -1;
        s.deltaT = deltaTFor(frequency);
        // A test can set readTimeout before start; otherwise the timeout derived from channels and
        // frequency is used.
        s.readTimeoutMs = readTimeout > 0 ? readTimeout : readTimeoutFor(channels, frequency);
        // The table is made only once, with the tabSize of the first start; later starts reuse it.
        if (!table) {
            auto t = createDataTable(tabSize);
            ASSERT_TRUE(t.ok());
            table = std::move(t.block);
        }
        recordingPath = dir_ / "measure.buf";
        MojPliNaglowkowyPomiarow header;
        // The header is written before fileName names the file.
        ASSERT_TRUE(header.writeHeader(recordingPath).ok);
        setFixedText(s.fileName, recordingPath.string());
        sharedStore(s.newFileRequest, std::uint8_t{1});
        sharedStore(s.saveRecords, std::uint8_t{1});
        // measurementSerial goes up by one on each START.
        sharedStore(s.progress.measurementSerial, s.progress.measurementSerial + 1);
        sharedStore(s.measureOn, std::uint8_t{1});
    }

    // The progress slot of a process, or null.
    const AcquisitionSlot* slotOf(const ChildProcess& p) {
        for (const auto& slot : settings().progress.systems)
            if (sharedLoad(slot.pid) == p.pid())
                return &slot;
        return nullptr;
    }

    // Starts a program in the scratch directory with DISPLAY and WAYLAND_DISPLAY removed and
    // QT_QPA_PLATFORM set to offscreen, so any Qt window it opens needs no screen. EXPECT rather
    // than ASSERT, as a fatal assertion cannot return the reference.
    ChildProcess& launch(const std::string& program, std::vector<std::string> args) {
        processes.push_back(std::make_unique<ChildProcess>(
            program, std::move(args),
            ChildProcess::Environment{{"DISPLAY", std::nullopt},
                                      {"WAYLAND_DISPLAY", std::nullopt},
                                      {"QT_QPA_PLATFORM", "offscreen"}},
            dir_.string()));
        EXPECT_TRUE(processes.back()->started());
        return *processes.back();
    }

    // Keeps the first line, the port or the terminal path; empty when none came within 10 s.
    ChildProcess& simulator(std::vector<std::string> args, std::string& firstLine) {
        args.push_back("--exit-on-stdin-eof");
        auto& sim = launch(ZR90_SIM, std::move(args));
        firstLine = sim.readLine(10s).value_or("");
        return sim;
    }

    std::string lanAddress(const std::string& port) { return "127.0.0.1:" + port; }

    std::vector<Tabela> recording() { return test::recordsOf(recordingPath); }

    // Bytes of the recording past its first 13800; records count 144 bytes each here, so 3000
    // records need 432000.
    int recordedBytes() {
        std::error_code ec;
        return static_cast<int>(fs::file_size(recordingPath, ec)) - 13800;
    }

    // STOP, then wait until the master has recorded what was pending.
    void stopAndSettle() {
        sharedStore(settings().measureOn, std::uint8_t{0});
        int last = -1;
        eventually(
            [&] {
                const int now = recordedBytes();
                const bool steady = now == last;
                last = now;
                ::usleep(300 * 1000);
                return steady;
            },
            10s);
    }

    std::unique_ptr<test::ShmNamespace> ns;
    int readTimeout = 0; // 0: as the main program computes it
    fs::path recordingPath;
    std::unique_ptr<SettingsBlock> settingsBlock;
    std::unique_ptr<DataTableBlock> table;
    std::vector<std::unique_ptr<ChildProcess>> processes;
};

} // namespace

// Four channels at 2000 Hz: input 1 counts samples and input 3 holds 0.5. After at least 3000
// records each one is checked for time, value and order, then quitRequest must end the process
// with status 0.
TEST_F(SondexProcess, masterRecordsEverySampleOnceInOrderAndEndsOnQuit) {
    std::string port;
    simulator({"lan", "--port", "0", "--input", "1=index:0", "--input", "3=const:0.5"}, port);
    ASSERT_FALSE(port.empty());
    start(4, 2000, 1000);
    auto& sondex = launch(ZR90_SONDEX, {"0", "4", "IP", lanAddress(port)});

    ASSERT_TRUE(eventually([&] { return recordedBytes() >= 3000 * 144; }, 20s))
        << sondex.errorText();
    EXPECT_EQ(settings().lastFirstChannel, 0);
    stopAndSettle();

    const auto rec = recording();
    ASSERT_GE(rec.size(), 3000u);
    const double dt = settings().deltaT;
    for (std::size_t i = 0; i < rec.size(); ++i) {
        // Record i carries (i+1)·deltaT, so the first record's time is deltaT, not 0.
        ASSERT_EQ(rec[i].time, static_cast<double>(i + 1) * dt) << i;
        // values[0] is the calibrated sample number; the & 0xFFFF keeps it to the 16 bits of a raw
        // sample.
        ASSERT_EQ(rec[i].values[0], calibrated(static_cast<unsigned>(i) & 0xFFFF)) << i;
        // values[2] is channel 3; the constant comes through the calibration only within 1e-4.
        ASSERT_NEAR(rec[i].values[2], 0.5f, 1e-4) << i;
    }
    EXPECT_EQ(settings().measure_errors, 0);

    // The table holds the newest records, the one before writeIndex being the last recorded.
    const int w = sharedLoad(settings().writeIndex);
    // With tabSize 1000, (w + 999) % 1000 is the slot before w: w 0 gives 999, w 17 gives 16.
    const auto& newest = table->records()[static_cast<std::size_t>((w + 999) % 1000)];
    EXPECT_EQ(newest.time, rec.back().time);

    sharedStore(settings().quitRequest, std::uint8_t{1});
    EXPECT_EQ(sondex.waitForExit(5s), 0) << sondex.errorText();
}

TEST_F(SondexProcess, endedBySignalWhileMeasuringItWritesItsLastRecordsAndSaysSo) {
    // SIGTERM is how VastelMP ends the process it started last; SIGINT and SIGHUP come from a
    // terminal or a session that ends.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // Each signal gets its own round with a fresh simulator and Sondex; processes.clear() at
        // the end of the round releases both before the next START.
        SCOPED_TRACE(strsignal(signal));
        std::string port;
        simulator({"lan", "--port", "0", "--input", "1=index:0"}, port);
        start(1, 2000, 1000);
        auto& sondex = launch(ZR90_SONDEX, {"0", "1", "IP", lanAddress(port)});
        ASSERT_TRUE(eventually([&] { return recordedBytes() >= 2000 * 144; }, 20s))
            << sondex.errorText();
        // measurementEnded stays 0 while the measurement runs and must be 1 after the signal.
        EXPECT_EQ(sharedLoad(settings().measurementEnded), 0);
        const AcquisitionSlot* slot = slotOf(sondex);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(sharedLoad(slot->state), kAcquisitionMeasuring);
        EXPECT_EQ(sharedLoad(slot->channels), 1);

        ::kill(sondex.pid(), signal);
        EXPECT_EQ(sondex.waitForExit(5s), 0) << sondex.errorText();
        EXPECT_EQ(sharedLoad(settings().measurementEnded), 1);
        EXPECT_EQ(slotOf(sondex), nullptr) << "the slot is free again";

        // The recording runs without a gap up to the newest record of the table.
        const auto rec = recording();
        ASSERT_GE(rec.size(), 2000u);
        for (std::size_t i = 0; i < rec.size(); ++i)
            ASSERT_EQ(rec[i].time, static_cast<double>(i + 1) * settings().deltaT) << i;
        const int w = sharedLoad(settings().writeIndex);
        EXPECT_EQ(table->records()[static_cast<std::size_t>((w + 999) % 1000)].time,
                  rec.back().time);
        // recordsSaved must equal the number of records actually in the file.
        EXPECT_EQ(sharedLoad(settings().progress.recordsSaved), static_cast<long>(rec.size()));
        processes.clear();
    }
}

// After SIGKILL the process cannot tidy up, so its slot in the shared settings is read afterwards:
// at most one device read may be missing from the recording, and no record may be half written.
TEST_F(SondexProcess, aKilledMasterLosesAtMostTheDeviceReadInProgress) {
    struct Case {
        int channels;
        int frequency;
    } cases[] = {{4, 500}, {16, 10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frequency);
        std::string port;
        simulator({"lan", "--port", "0", "--input", "1=index:0"}, port);
        start(c.channels, c.frequency, 400);
        auto& sondex =
            launch(ZR90_SONDEX, {"0", std::to_string(c.channels), "IP", lanAddress(port)});
        ASSERT_TRUE(eventually([&] { return recordedBytes() >= 1000 * 144; }, 20s))
            << sondex.errorText();
        const AcquisitionSlot* slot = slotOf(sondex);
        // slot points into the settings block, which outlives the killed process, so it can still
        // be read below.
        ASSERT_NE(slot, nullptr);
        ::kill(sondex.pid(), SIGKILL);
        // Only that the process ended is checked, not its status.
        ASSERT_TRUE(sondex.waitForExit(5s).has_value());

        // The killed process's slot still tells how far it had filled the table.
        const auto filled = sharedLoad(slot->framesFilled);
        const auto rec = recording();
        // Frames in one 1024-byte read: 53 for 4 channels, 15 for 16.
        const long framesPerRead = 1024 / (4 * c.channels + 3);
        EXPECT_GE(static_cast<long>(rec.size()), sharedLoad(settings().progress.recordsPublished))
            << "everything published is recorded";
        // Frames filled into the table but not recorded may be at most one read.
        EXPECT_LE(filled - static_cast<long>(rec.size()), framesPerRead);
        EXPECT_EQ(recordedBytes() % 144, 0) << "no record cut";
        for (std::size_t i = 0; i < rec.size(); ++i)
            ASSERT_EQ(rec[i].time, static_cast<double>(i + 1) * settings().deltaT) << i;
        processes.clear();
    }
}

// The master, first argument 0, fills values[0] and values[1]; the slave, first argument 2, fills
// values[2] and values[3], as the checks below show. Both must yield the same sample number in
// each record.
TEST_F(SondexProcess, aLateSlaveStaysInStepAndEveryFrameOfItIsRecorded) {
    std::string portA, portB;
    simulator({"lan", "--port", "0", "--input", "1=index:0"}, portA);
    simulator({"lan", "--port", "0", "--input", "1=index:0", "--input", "2=const:-0.25"}, portB);
    auto& master = launch(ZR90_SONDEX, {"0", "2", "IP", lanAddress(portA)});
    auto& slave = launch(ZR90_SONDEX, {"2", "2", "IP", lanAddress(portB)});
    // Both processes hold a progress slot before the START is given.
    ASSERT_TRUE(eventually([&] { return slotOf(master) && slotOf(slave); }, 10s));

    // The slave is scheduled late: it sees the START well after the master has begun, though
    // within its read timeout.
    ::kill(slave.pid(), SIGSTOP);
    // Set before start so it is written into the settings; 3000 ms leaves the 150 ms stop well
    // inside it.
    readTimeout = 3000;
    start(2, 1000, 2000);
    ::usleep(150 * 1000);
    ::kill(slave.pid(), SIGCONT);

    ASSERT_TRUE(eventually([&] { return recordedBytes() >= 2500 * 144; }, 20s))
        << master.errorText() << slave.errorText();
    stopAndSettle();

    const auto rec = recording();
    ASSERT_GE(rec.size(), 2500u);
    // Inverse of calibrated: -1.0 gives 0, 0.0 gives 32767.
    auto sampleOf = [](float v) { return static_cast<long>(std::lround((v + 1.0) * 32767.0)); };
    // Both devices number their samples from their set-up record: one record, one sample number,
    // up to the master's last record.
    for (std::size_t i = 0; i < rec.size(); ++i) {
        ASSERT_EQ(sampleOf(rec[i].values[0]), static_cast<long>(i)) << i << " of " << rec.size();
        ASSERT_EQ(sampleOf(rec[i].values[2]), static_cast<long>(i)) << i << " of " << rec.size();
        ASSERT_NEAR(rec[i].values[3], -0.25f, 1e-4) << i;
        ASSERT_EQ(rec[i].time, static_cast<double>(i + 1) * settings().deltaT) << i;
    }
    EXPECT_EQ(sharedLoad(settings().progress.recordsSaved), static_cast<long>(rec.size()));

    sharedStore(settings().quitRequest, std::uint8_t{1});
    EXPECT_EQ(master.waitForExit(5s), 0);
    EXPECT_EQ(slave.waitForExit(5s), 0);
}

// At 1000 Hz with a table of 20000, the master must keep recording while the slave is stopped:
// recordsSaved has to rise by 3000 within 15 s.
TEST_F(SondexProcess, aStalledSlaveHoldsTheRecordingBackOnlyForItsHoldBack) {
    std::string portA, portB;
    simulator({"lan", "--port", "0", "--input", "1=index:0"}, portA);
    simulator({"lan", "--port", "0", "--input", "1=index:0"}, portB);
    start(2, 1000, 20000);
    auto& master = launch(ZR90_SONDEX, {"0", "2", "IP", lanAddress(portA)});
    auto& slave = launch(ZR90_SONDEX, {"2", "2", "IP", lanAddress(portB)});
    const auto& saved = settings().progress.recordsSaved;
    ASSERT_TRUE(eventually([&] { return sharedLoad(saved) >= 500; }, 20s))
        << master.errorText() << slave.errorText();

    ::kill(slave.pid(), SIGSTOP);
    const auto before = sharedLoad(saved);
    // Held back for the read timeout (1 s) plus a second, then recorded without the slave.
    EXPECT_TRUE(eventually([&] { return sharedLoad(saved) >= before + 3000; }, 15s));
    ::kill(slave.pid(), SIGCONT);
    sharedStore(settings().quitRequest, std::uint8_t{1});
    EXPECT_EQ(master.waitForExit(10s), 0);
    EXPECT_EQ(slave.waitForExit(10s), 0);
}

TEST_F(SondexProcess, stopAndQuitAreSeenWhileTheDeviceIsSilent) {
    std::string port;
    // After five lines the device goes silent with the connection open.
    simulator({"lan", "--port", "0", "--stop-after-lines", "5"}, port);
    start(4, 1000, 500);
    auto& sondex = launch(ZR90_SONDEX, {"0", "4", "IP", lanAddress(port)});
    // writeIndex above 0 shows data arrived; the 300 ms pause lets the rest of the five lines be
    // taken.
    ASSERT_TRUE(eventually([&] { return sharedLoad(settings().writeIndex) > 0; }, 10s));
    ::usleep(300 * 1000);
    sharedStore(settings().measureOn, std::uint8_t{0});
    sharedStore(settings().quitRequest, std::uint8_t{1});
    EXPECT_EQ(sondex.waitForExit(3s), 0) << "a silent device never holds the process";
    // Five lines of 53 four-channel frames: 265 records.
    EXPECT_EQ(recording().size(), 5u * (1024 / 19)) << "every frame received was recorded";
}

TEST_F(SondexProcess, aClosedConnectionIsReportedAndEndsTheProcess) {
    std::string port;
    // After three lines the device closes; Sondex must exit non-zero, say so on its error output
    // and keep the 159 records received.
    simulator({"lan", "--port", "0", "--close-after-lines", "3"}, port);
    start(4, 1000, 500);
    auto& sondex = launch(ZR90_SONDEX, {"0", "4", "IP", lanAddress(port)});
    const auto status = sondex.waitForExit(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    EXPECT_NE(sondex.errorText().find("closed the connection"), std::string::npos);
    EXPECT_EQ(recording().size(), 3u * (1024 / 19)) << "what arrived was recorded";
}

// Each command line must end the process with a non-zero status and an error text containing the
// given part.
TEST_F(SondexProcess, refusedCommandLinesAndUnreachableDevices) {
    struct Case {
        std::vector<std::string> args;
        std::string text;
    } cases[] = {
        {{"33", "4", "IP", "127.0.0.1:1"}, "Waring: To many chanels >64, close aplication."},
        {{"0", "4", "IP", "127.0.0.1:1"}, "No conected"},
        {{"0", "4", "IP", "no-port-here"}, "is not a LAN address"},
        {{"0", "4", "USB", "1336"}, "is not a USB address"},
    };
    for (const auto& c : cases) {
        auto& sondex = launch(ZR90_SONDEX, c.args);
        const auto status = sondex.waitForExit(10s);
        ASSERT_TRUE(status.has_value());
        EXPECT_NE(*status, 0);
        EXPECT_NE(sondex.errorText().find(c.text), std::string::npos) << sondex.errorText();
    }
}

TEST_F(SondexProcess, withoutASettingsBlockTheProcessSaysSoAndEnds) {
    // Releasing the fixture's block before the launch leaves Sondex no settings block; it must
    // exit with status 1 and say so.
    settingsBlock.reset();
    auto& sondex = launch(ZR90_SONDEX, {"0", "4", "IP", "127.0.0.1:1"});
    ASSERT_EQ(sondex.waitForExit(10s), 1);
    EXPECT_NE(sondex.errorText().find("Nie udało się utworzyć uchwytu do ustawien"),
              std::string::npos);
}

// The RS transport and the lower-case usb form must idle until quitRequest and then exit with 0.
TEST_F(SondexProcess, idleTransportsWaitForQuit) {
    auto& rs = launch(ZR90_SONDEX, {"0", "4", "RS", "x"});
    auto& lower = launch(ZR90_SONDEX, {"0", "4", "usb", "133:6"});
    ::usleep(300 * 1000);
    EXPECT_TRUE(rs.running());
    EXPECT_TRUE(lower.running());
    sharedStore(settings().quitRequest, std::uint8_t{1});
    EXPECT_EQ(rs.waitForExit(3s), 0);
    EXPECT_EQ(lower.waitForExit(3s), 0);
}

TEST_F(SondexProcess, meterReadingsArePublishedFromASerialPort) {
    std::string slavePath;
    simulator({"meter", "--reply", "V 1.25 -3.5 00"}, slavePath);
    ASSERT_FALSE(slavePath.empty());
    // Reset so the wait below sees the count the process publishes.
    settings().meterCount = 0;
    auto& sondex =
        launch(ZR90_SONDEX, {"0", "1", "ZX770", slavePath + ":4800,n,8,2,p", "00:00:01"});
    // The reply's three numbers, 1.25, -3.5 and 00, land in meterValues in that order.
    ASSERT_TRUE(eventually([&] { return sharedLoad(settings().meterCount) == 3; }, 10s))
        << sondex.errorText();
    EXPECT_EQ(settings().meterValues[0], 1.25f);
    EXPECT_EQ(settings().meterValues[1], -3.5f);
    EXPECT_EQ(settings().meterValues[2], 0.0f);
    sharedStore(settings().quitRequest, std::uint8_t{1});
    EXPECT_EQ(sondex.waitForExit(3s), 0);
}

TEST_F(SondexProcess, aSilentMeterNeverDelaysTheEnd) {
    // The meter's reply may take 5 s; quitRequest and SIGTERM are seen while it is awaited.
    for (const bool bySignal : {false, true}) {
        // Each round starts a silent meter with --verbose and a new Sondex; quitRequest is cleared
        // first because the previous round set it in the same settings block.
        SCOPED_TRACE(bySignal ? "SIGTERM" : "quitRequest");
        sharedStore(settings().quitRequest, std::uint8_t{0});
        std::string slavePath;
        auto& meter = simulator({"meter", "--silent", "--verbose"}, slavePath);
        auto& sondex =
            launch(ZR90_SONDEX, {"0", "1", "ZX770", slavePath + ":4800,n,8,2,p", "00:00:01"});
        // The meter's "not answered" message shows Sondex is already waiting for a reply when the
        // end is asked for.
        ASSERT_TRUE(eventually(
            [&] { return meter.errorText().find("not answered") != std::string::npos; }, 10s));
        if (bySignal)
            ::kill(sondex.pid(), SIGTERM);
        else
            sharedStore(settings().quitRequest, std::uint8_t{1});
        EXPECT_EQ(sondex.waitForExit(1s), 0) << "well within the reply timeout";
        processes.clear();
    }
}

// Under xvfb-run Sondex has a display, so the failed connection opens a message box; the process
// must keep running while the box is open, yet quitRequest must still end it with status 1.
TEST_F(SondexProcess, onADisplayAMessageBoxWaitsButNotPastQuit) {
    if (!fs::exists("/usr/bin/xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed";
    // QT_QPA_PLATFORM is removed so Qt uses the virtual display rather than offscreen.
    processes.push_back(std::make_unique<ChildProcess>(
        "/usr/bin/xvfb-run",
        std::vector<std::string>{"-a", "-s", "-screen 0 800x600x24", ZR90_SONDEX, "0", "4", "IP",
                                 "127.0.0.1:1"},
        ChildProcess::Environment{{"QT_QPA_PLATFORM", std::nullopt}}, dir_.string()));
    auto& sondex = *processes.back();
    ASSERT_TRUE(eventually(
        [&] { return sondex.errorText().find("No conected") != std::string::npos; }, 20s));
    ::usleep(500 * 1000);
    EXPECT_TRUE(sondex.running()) << "the box waits for its click";
    sharedStore(settings().quitRequest, std::uint8_t{1});
    EXPECT_EQ(sondex.waitForExit(10s), 1) << sondex.errorText();
}
