// The recording exports of zr90 and the window:
//   - CSV beside numpy.savetxt of the same records (bench/savetxt_bench.py), in the same run;
//   - HDF5 and MATLAB in MB of recording read per second;
//   - HDF5 of a 4 GB recording (a sparse file) with the peak resident memory of the process.
// CSV and HDF5 format and compress on the machine's other processors, so their speed is given
// in wall-clock time ("Time" and bytes_per_second) and their work in the processor time of the
// whole process ("CPU", every thread); numpy.savetxt runs on one thread.
// The records are a 50 Hz sine with noise on 16 channels, as in the chart benchmark.
#include "core/MojPliNaglowkowyPomiarow.h"
#include "core/Tabela.h"
#include "export/RecordingExport.h"

#include "bench/SavetxtRun.h"
#include "bench/ScratchRun.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/resource.h>

namespace fs = std::filesystem;
using namespace zr90;

namespace {

constexpr std::int64_t kRecords = 1'000'000; // 144 MB of recording
constexpr int kChannels = 16;
constexpr int kFrequency = 1000;
constexpr std::uint64_t kLargeBytes = 4ull << 30;

fs::path gScratch;

MojPliNaglowkowyPomiarow benchHeader() {
    MojPliNaglowkowyPomiarow h;
    h.startTime = 46000.5;
    h.iloscKanalow = kChannels;
    h.czestoscPomiarow = kFrequency;
    h.dlugoscRekordu = kWrittenRecordLength;
    h.deltaT = 1.0 / kFrequency / 86400.0;
    return h;
}

fs::path recording() {
    static fs::path path;
    if (!path.empty())
        return path;
    path = gScratch / "export.buf";
    const auto header = benchHeader();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    std::mt19937 rng(3);
    std::normal_distribution<float> noise(0.0f, 0.02f);
    for (std::int64_t r = 0; r < kRecords; ++r) {
        Tabela t{};
        const double seconds = static_cast<double>(r) / kFrequency;
        t.time = seconds / 86400.0;
        for (int k = 0; k < kChannelsPerRecord; ++k)
            t.values[k] = static_cast<float>(std::sin(2 * M_PI * 50 * seconds + k * 0.2)) +
                          noise(rng);
        out.write(reinterpret_cast<const char*>(&t), sizeof t);
    }
    return path;
}

void runExport(benchmark::State& state, const fs::path& input, ExportFormat format,
               const char* name) {
    const fs::path output = gScratch / name;
    for (auto _ : state) {
        const auto result = exportRecording({input, output, format, {}, {}, {}});
        if (result.outcome != ExportOutcome::done) {
            state.SkipWithError(result.error.c_str());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(input)));
    state.counters["output_MB"] = static_cast<double>(fs::file_size(output)) / 1e6;
    fs::remove(output);
}

void BM_CsvExport(benchmark::State& state) {
    runExport(state, recording(), ExportFormat::csv, "out.csv");
}
BENCHMARK(BM_CsvExport)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The same records through numpy.savetxt (time and the 16 channels); the script reports the
// wall-clock seconds of its read and write, not its own start-up. On a busy machine, compare
// runs made while nothing else runs.
void BM_NumpySavetxt(benchmark::State& state) {
    const std::string python = "/usr/bin/python3";
    const fs::path output = gScratch / "numpy.txt";
    for (auto _ : state) {
        const double seconds = zr90::bench::runSavetxt(python, ZR90_SAVETXT_SCRIPT, recording(),
                                                       kChannels, output, false);
        if (seconds <= 0) {
            state.SkipWithError("the savetxt script failed (python3-numpy missing?)");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(fs::file_size(recording())));
    fs::remove(output);
}
BENCHMARK(BM_NumpySavetxt)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_Hdf5Export(benchmark::State& state) {
    runExport(state, recording(), ExportFormat::hdf5, "out.h5");
}
BENCHMARK(BM_Hdf5Export)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_MatExport(benchmark::State& state) {
    runExport(state, recording(), ExportFormat::mat, "out.mat");
}
BENCHMARK(BM_MatExport)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// 4 GB of recording as a sparse file (its records read as zeros): the memory the export needs
// does not depend on the length of the recording.
void BM_Hdf5ExportLarge(benchmark::State& state) {
    const fs::path input = gScratch / "large.buf";
    {
        const auto header = benchHeader();
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
    }
    fs::resize_file(input, kHeaderSize + kLargeBytes / kTabelaSize * kTabelaSize);
    runExport(state, input, ExportFormat::hdf5, "large.h5");
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    fs::remove(input);
}
BENCHMARK(BM_Hdf5ExportLarge)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv) {
    return zr90::bench::runInScratch(argc, argv, "zr90-export-bench", gScratch);
}
