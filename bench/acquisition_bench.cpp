// What a measurement keeps when things go wrong, with real processes: the acquisition program
// against paced LAN device simulators over loopback, recording on.
//   BM_RecordsLostPerKill/<frequency>: the master is killed (SIGKILL) at a random moment of its
//     recording, several times; lost = frames the process had filled into the table that are not
//     in the recording (the counters give the mean and the largest per kill, and one device
//     read's frames for comparison).
//   BM_TwoSystems16ChannelsAt10kHz/<seconds>: a master and a slave of 16 channels each at 10 kHz;
//     frames_lost = frame-counter gaps + frames filled but not recorded + records whose slave
//     channels are not the slave's frame of that record; cpu_* the share of one core of each
//     process; rss_growth_kb the change of each process's own resident memory (not the shared
//     table) from the first seconds to the end.
#include "core/FixedText.h"
#include "core/MojPliNaglowkowyPomiarow.h"
#include "core/SetupRecord.h"
#include "core/SharedAccess.h"
#include "core/SharedBlocks.h"
#include "support/ChildProcess.h"
#include "support/RecordFile.h"
#include "support/ShmNamespace.h"

#include "bench/ProcessCpu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

using namespace zr90;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

struct Process {
    std::unique_ptr<test::ChildProcess> sim, sondex;
};

struct Rig {
    test::ShmNamespace ns{"acqbench"};
    fs::path dir;
    std::unique_ptr<SettingsBlock> settings;
    std::unique_ptr<DataTableBlock> table;
    std::vector<Process> systems;
    fs::path recording;
    int channels;

    Rig(int systemCount, int channelsPerSystem, int frequency, int tabSize)
        : channels(channelsPerSystem) {
        dir = fs::temp_directory_path() / ("zr90-acqbench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        settings = std::move(createSettingsBlock().block);
        auto& s = settings->settings();
        std::vector<std::string> inputs;
        for (int k = 1; k <= channels; ++k)
            inputs.push_back(std::to_string(k));
        const auto r =
            buildSetupRecord({.form = SetupRecordForm::R8, .frequency = frequency}, inputs);
        s.tabSize = tabSize;
        setFixedText(s.usbString, r.record);
        s.iloscKanalow = channels;
        s.iloscPomiarow = -1;
        s.deltaT = deltaTFor(frequency);
        s.readTimeoutMs = readTimeoutFor(channels, frequency);
        table = std::move(createDataTable(s.tabSize).block);
        recording = dir / "bench.buf";
        MojPliNaglowkowyPomiarow().writeHeader(recording);
        setFixedText(s.fileName, recording.string());
        s.newFileRequest = 1;
        s.saveRecords = 1;
        for (int i = 0; i < systemCount; ++i) {
            Process p;
            p.sim = std::make_unique<test::ChildProcess>(
                ZR90_SIM, std::vector<std::string>{"lan", "--port", "0", "--input", "1=index:0",
                                                   "--exit-on-stdin-eof"});
            const std::string port = p.sim->readLine(10s).value_or("0");
            p.sondex = std::make_unique<test::ChildProcess>(
                ZR90_SONDEX,
                std::vector<std::string>{std::to_string(i * channels), std::to_string(channels),
                                         "IP", "127.0.0.1:" + port},
                test::ChildProcess::Environment{{"DISPLAY", std::nullopt},
                                                {"WAYLAND_DISPLAY", std::nullopt},
                                                {"QT_QPA_PLATFORM", "offscreen"}});
            systems.push_back(std::move(p));
        }
        test::eventually([&] { return slotOf(systems.size() - 1) != nullptr; }, 10s);
        sharedStore(s.progress.measurementSerial, s.progress.measurementSerial + 1);
        sharedStore(s.measureOn, std::uint8_t{1});
    }

    SharedSettings& shared() { return settings->settings(); }

    const AcquisitionSlot* slotOf(std::size_t system) {
        const auto pid = systems[system].sondex->pid();
        for (const auto& slot : shared().progress.systems)
            if (sharedLoad(slot.pid) == pid)
                return &slot;
        return nullptr;
    }

    long long recordedFrames() {
        std::error_code ec;
        return (static_cast<long long>(fs::file_size(recording, ec)) - 13800) / 144;
    }

    std::string proc(std::size_t system, const char* file) {
        std::ifstream in("/proc/" + std::to_string(systems[system].sondex->pid()) + "/" + file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    double cpuSeconds(std::size_t system) {
        return zr90::bench::processCpuSeconds(systems[system].sondex->pid());
    }

    // Resident memory of the process's own (anonymous) pages: the shared table's pages, which
    // the process touches as it first fills them, are not its growth.
    long rssKb(std::size_t system) {
        const std::string status = proc(system, "status");
        const auto at = status.find("RssAnon:");
        return at == std::string::npos ? 0 : std::stol(status.substr(at + 8));
    }

    // STOP; returns the frames lost: frame-counter gaps of every system and frames the master
    // filled that are not in the recording.
    long long stop() {
        sharedStore(shared().measureOn, std::uint8_t{0});
        test::eventually([&] { return sharedLoad(shared().measurementEnded) == 1; }, 10s);
        long long lost = 0;
        for (std::size_t i = 0; i < systems.size(); ++i)
            if (const auto* slot = slotOf(i))
                lost += sharedLoad(slot->framesLost);
        if (const auto* master = slotOf(0))
            lost += std::max(0LL, static_cast<long long>(sharedLoad(master->framesFilled)) -
                                      recordedFrames());
        sharedStore(shared().quitRequest, std::uint8_t{1});
        for (auto& p : systems)
            p.sondex->waitForExit(5s);
        return lost;
    }

    ~Rig() {
        systems.clear();
        table.reset();
        settings.reset();
        fs::remove_all(dir);
    }
};

void BM_RecordsLostPerKill(benchmark::State& state) {
    const int frequency = static_cast<int>(state.range(0));
    const int channels = frequency >= 10000 ? 16 : 4;
    std::mt19937 random(12345);
    long long total = 0, largest = 0, kills = 0;
    for (auto _ : state) {
        Rig rig(1, channels, frequency, 400);
        test::eventually([&] { return rig.recordedFrames() > 0; }, 10s);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 1500)(random)));
        const AcquisitionSlot* slot = rig.slotOf(0);
        ::kill(rig.systems[0].sondex->pid(), SIGKILL);
        rig.systems[0].sondex->waitForExit(5s);
        const long long lost =
            std::max(0LL, static_cast<long long>(sharedLoad(slot->framesFilled)) -
                              rig.recordedFrames());
        total += lost;
        largest = std::max(largest, lost);
        ++kills;
    }
    state.counters["lost_mean"] = static_cast<double>(total) / static_cast<double>(kills);
    state.counters["lost_max"] = static_cast<double>(largest);
    state.counters["frames_per_read"] = 1024 / (4 * channels + 3);
}
BENCHMARK(BM_RecordsLostPerKill)
    ->Arg(500)
    ->Arg(10000)
    ->ArgName("hz")
    ->Iterations(8)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_TwoSystems16ChannelsAt10kHz(benchmark::State& state) {
    const auto seconds = std::chrono::seconds(state.range(0));
    for (auto _ : state) {
        Rig rig(2, 16, 10000, 60000);
        test::eventually([&] { return rig.recordedFrames() > 0; }, 10s);
        std::this_thread::sleep_for(3s);
        const long rss0[] = {rig.rssKb(0), rig.rssKb(1)};
        const double cpu0[] = {rig.cpuSeconds(0), rig.cpuSeconds(1)};
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(seconds);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["cpu_master"] = (rig.cpuSeconds(0) - cpu0[0]) / wall;
        state.counters["cpu_slave"] = (rig.cpuSeconds(1) - cpu0[1]) / wall;
        state.counters["rss_growth_kb_master"] = static_cast<double>(rig.rssKb(0) - rss0[0]);
        state.counters["rss_growth_kb_slave"] = static_cast<double>(rig.rssKb(1) - rss0[1]);
        const long long lost = rig.stop();
        const auto rec = test::recordsOf(rig.recording);
        long long outOfStep = 0;
        for (std::size_t i = 0; i < rec.size(); ++i) {
            const long master = std::lround((rec[i].values[0] + 1.0) * 32767.0);
            const long slave = std::lround((rec[i].values[16] + 1.0) * 32767.0);
            if (master != static_cast<long>(i & 0xFFFF) || slave != master)
                ++outOfStep;
        }
        state.counters["records"] = static_cast<double>(rec.size());
        state.counters["frames_lost"] = static_cast<double>(lost + outOfStep);
    }
}
BENCHMARK(BM_TwoSystems16ChannelsAt10kHz)
    ->Arg(60)
    ->ArgName("s")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
