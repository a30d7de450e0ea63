// The whole-recording overview of the main chart: building its pyramid from a 2 GB recording
// (the first look at a file), and the envelopes of views from the whole file down to single
// records. Memory: the pyramid is capped whatever the file's size, and the build reads in
// fixed blocks, so the process holds about the same after a 256 MB file as after a 2 GB one
// (counters pyramid_MiB and rss_growth_MiB, compare the two sizes).
//
// The recordings are sparse (a few real records among zeros) and are removed afterwards. They
// live in the memory-backed /dev/shm where it exists: there a read copies the file's bytes as
// from the page cache, as for a recording just written or viewed before. A sparse file on disk
// would instead measure the kernel zero-filling a fresh page for every 4 kB of its holes at
// every read (over 80 % of the time, measured), which no real, dense recording costs.
#include "core/MojPliNaglowkowyPomiarow.h"
#include "core/Tabela.h"
#include "main/charts/RecordingOverview.h"

#include "bench/ScratchRun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

using namespace zr90;
namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 1600; // a wide plot area in pixels
constexpr int kSlots = 4;

fs::path gScratch;

// Resident memory now, in bytes.
double residentBytes() {
    std::ifstream status("/proc/self/statm");
    long pages = 0, resident = 0;
    status >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// A sparse recording of `megabytes` MB with a peak record every 1000000 records.
fs::path recording(std::int64_t megabytes) {
    static std::map<std::int64_t, fs::path> made;
    if (auto it = made.find(megabytes); it != made.end())
        return it->second;
    const fs::path path = gScratch / ("overview-" + std::to_string(megabytes) + ".buf");
    const std::int64_t records = megabytes * 1'000'000 / 144;
    MojPliNaglowkowyPomiarow header;
    header.dlugoscRekordu = 144;
    header.iloscKanalow = 32;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        for (std::int64_t r = 0; r < records; r += 1'000'000) {
            Tabela t{};
            t.time = static_cast<double>(r) / 2000 / 86400.0;
            for (int k = 0; k < kChannelsPerRecord; ++k)
                t.values[k] = static_cast<float>(k + 1) * 10.0f;
            out.seekp(static_cast<std::streamoff>(sizeof header + r * 144));
            out.write(reinterpret_cast<const char*>(&t), sizeof t);
        }
    }
    fs::resize_file(path, sizeof header + static_cast<std::uintmax_t>(records) * 144);
    made[megabytes] = path;
    return path;
}

void BM_BuildOverview(benchmark::State& state) {
    const fs::path path = recording(state.range(0));
    const double before = residentBytes();
    RecordingOverview overview;
    for (auto _ : state) {
        if (!overview.build(path))
            state.SkipWithError("build failed");
        benchmark::DoNotOptimize(overview.recordCount());
    }
    state.counters["records"] = static_cast<double>(overview.recordCount());
    state.counters["pyramid_MiB"] = static_cast<double>(overview.memoryBytes()) / (1 << 20);
    state.counters["rss_growth_MiB"] = (residentBytes() - before) / (1 << 20);
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(fs::file_size(path)));
}
BENCHMARK(BM_BuildOverview)->Arg(256)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One view of four slots: the whole file, then narrower views around its middle down to the
// records read and drawn one by one.
void BM_ViewEnvelope(benchmark::State& state) {
    static RecordingOverview overview;
    if (overview.empty() && !overview.build(recording(2000)))
        state.SkipWithError("build failed");
    const double records = static_cast<double>(overview.recordCount());
    const double span = state.range(0) == 0 ? records : static_cast<double>(state.range(0));
    const double first = state.range(0) == 0 ? 0 : records / 2 - span / 2;
    std::size_t points = 0;
    for (auto _ : state) {
        points = 0;
        for (int k = 1; k <= kSlots; ++k)
            points += overview.points(k, first, first + span - 1, kColumns).keys.size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_ViewEnvelope)
    ->Arg(0) // the whole file
    ->Arg(1'000'000)
    ->Arg(100'000)
    ->Arg(10'000)
    ->Arg(2'000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    return zr90::bench::runInScratch(argc, argv, "zr90-overview", gScratch, base);
}
