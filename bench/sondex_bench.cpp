// What one acquisition process sustains from the LAN device simulator over loopback.
//   BM_SondexThroughput/<channels>/<recording>: the simulator streams as fast as it is read; the
//     counters give the frames per second stored, and lost = frame-counter gaps + frames that
//     did not reach the recording (recording on).
//   BM_SondexCpuAt10kHz: the simulator paced at 10 kHz with 16 channels, recording on; the
//     counter cpu_share is the acquisition process's share of one core.
#include "core/FixedText.h"
#include "core/MojPliNaglowkowyPomiarow.h"
#include "core/SetupRecord.h"
#include "core/SharedAccess.h"
#include "core/SharedBlocks.h"
#include "support/ChildProcess.h"
#include "support/ShmNamespace.h"

#include "bench/ProcessCpu.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace zr90;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Sets up one acquisition run: a shared-memory namespace, the settings block and data table, an
// empty recording file, then the simulator and the acquisition process as children. Measurement is
// switched on only after both children are started. The namespace is declared first, so it is
// destroyed after every other member.
struct Rig {
    test::ShmNamespace ns{"bench"};
    fs::path dir;
    std::unique_ptr<SettingsBlock> settings;
    std::unique_ptr<DataTableBlock> table;
    std::unique_ptr<test::ChildProcess> sim, sondex;
    fs::path recording;

    Rig(int channels, int frequency, bool record, bool fast) {
        dir = fs::temp_directory_path() / ("zr90-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        settings = std::move(createSettingsBlock().block);
        auto& s = settings->settings();
        std::vector<std::string> inputs;
        for (int k = 1; k <= channels; ++k)
            inputs.push_back(std::to_string(k));
        // One setup record of form R8 at the given frequency, with inputs named "1" to the channel
        // count. Its text goes into usbString below.
        const auto r = buildSetupRecord({.form = SetupRecordForm::R8, .frequency = frequency},
                                        inputs);
        // The data table is a ring of 60000 records. frames() relies on the same size to find the
        // newest record.
        s.tabSize = 60000;
        setFixedText(s.usbString, r.record);
        s.iloscKanalow = channels;
        s.iloscPomiarow = -1;
        s.deltaT = deltaTFor(frequency);
        table = std::move(createDataTable(s.tabSize).block);
        recording = dir / "bench.buf";
        MojPliNaglowkowyPomiarow().writeHeader(recording);
        setFixedText(s.fileName, recording.string());
        // The new-file request goes out together with saveRecords, so with recording on the
        // records go to the header-only file written just above.
        s.newFileRequest = 1;
        s.saveRecords = record ? 1 : 0;

        // With port 0 the simulator prints the port it got as its first line, read below. If no
        // line arrives within 10 s, the address falls back to port "0".
        std::vector<std::string> simArgs{"lan", "--port", "0", "--exit-on-stdin-eof"};
        if (fast)
            simArgs.push_back("--fast");
        sim = std::make_unique<test::ChildProcess>(ZR90_SIM, simArgs);
        const std::string port = sim->readLine(10s).value_or("0");
        // DISPLAY is removed and the Qt platform set to offscreen, so the acquisition process
        // starts without a display.
        sondex = std::make_unique<test::ChildProcess>(
            ZR90_SONDEX,
            std::vector<std::string>{"0", std::to_string(channels), "IP", "127.0.0.1:" + port},
            test::ChildProcess::Environment{{"DISPLAY", std::nullopt},
                                            {"QT_QPA_PLATFORM", "offscreen"}});
        sharedStore(s.measureOn, std::uint8_t{1});
    }

    // Frames stored so far: the TCP time base counts the frames received.
    long long frames() {
        auto& s = settings->settings();
        // writeIndex is the next slot to fill, so the newest record is the one before it. For
        // example, w = 0 gives slot 59999.
        const int w = sharedLoad(s.writeIndex);
        const auto& newest = table->records()[static_cast<std::size_t>((w + s.tabSize - 1) % s.tabSize)];
        // The record time divided by deltaT, rounded, gives the frame count. For example, a time
        // of 250 deltaT gives 250.
        return std::llround(newest.time / s.deltaT);
    }

    long long recordedFrames() {
        std::error_code ec;
        // 13800 header bytes come first, then 144 bytes per record. For example, 13800 + 1440
        // bytes gives 10 frames.
        return (static_cast<long long>(fs::file_size(recording, ec)) - 13800) / 144;
    }

    double cpuSeconds() { return zr90::bench::processCpuSeconds(sondex->pid()); }

    void stop() {
        auto& s = settings->settings();
        sharedStore(s.measureOn, std::uint8_t{0});
        // Gives the acquisition process 500 ms after measureOn drops before the quit request is
        // set.
        std::this_thread::sleep_for(500ms);
        sharedStore(s.quitRequest, std::uint8_t{1});
        sondex->waitForExit(5s);
    }

    // The children go first, then the shared blocks they used, then the scratch directory.
    ~Rig() {
        sondex.reset();
        sim.reset();
        table.reset();
        settings.reset();
        fs::remove_all(dir);
    }
};

void BM_SondexThroughput(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    const bool record = state.range(1) != 0;
    long long frames = 0, lost = 0;
    double seconds = 0;
    for (auto _ : state) {
        // A fresh rig for each iteration, with the simulator unpaced at a nominal 1 MHz. Timing
        // starts only after the first frame is seen.
        Rig rig(channels, 1000000, record, true);
        test::eventually([&] { return rig.frames() > 0; }, 10s);
        const long long before = rig.frames();
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(2s);
        const long long after = rig.frames();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += after - before;
        rig.stop();
        lost += rig.settings->settings().measure_errors;
        if (record)
            lost += rig.frames() - rig.recordedFrames();
    }
    // Frames over the measured wall time. For example, 2,000,000 frames in 2.0 s gives 1,000,000.
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames) / seconds);
    state.counters["lost"] = static_cast<double>(lost);
}
BENCHMARK(BM_SondexThroughput)
    ->ArgsProduct({{4, 16, 32}, {0, 1}})
    ->ArgNames({"channels", "recording"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_SondexCpuAt10kHz(benchmark::State& state) {
    double share = 0;
    long long lost = 0;
    for (auto _ : state) {
        // Paced simulator (no --fast) at 10 kHz with 16 channels, recording on.
        Rig rig(16, 10000, true, false);
        test::eventually([&] { return rig.frames() > 0; }, 10s);
        const double cpu0 = rig.cpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(3s);
        const double cpu = rig.cpuSeconds() - cpu0;
        // Process CPU seconds over wall seconds. For example, 0.3 s of CPU in 3.0 s gives a
        // cpu_share of 0.1.
        share = cpu / std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        rig.stop();
        lost = rig.settings->settings().measure_errors + rig.frames() - rig.recordedFrames();
    }
    state.counters["cpu_share"] = share;
    state.counters["lost"] = static_cast<double>(lost);
}
BENCHMARK(BM_SondexCpuAt10kHz)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
