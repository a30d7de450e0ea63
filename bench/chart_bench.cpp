// The main chart's three costs a user feels:
//   - a live tick: the four slots rebuilt from a 20000-record data table through the peak
//     reducer and the on-line filter, handed to the chart widget and drawn (offscreen);
//   - a recording window: 500 records read from a 2 GB recording at several "File pointer"
//     positions, filtered, handed to the chart and drawn;
//   - the recording export as text, in MB/s of recording read, beside numpy.savetxt writing
//     the same records with the same formats (a Python script timing itself).
// The recordings live in the system temp directory for the run and are removed afterwards; the
// 2 GB one is sparse apart from the records the benchmarked windows read.
#include "core/MojPliNaglowkowyPomiarow.h"
#include "core/Tabela.h"
#include "gui/ChartWidget.h"
#include "main/charts/ChartFilters.h"
#include "main/charts/LiveDrawing.h"
#include "main/charts/RecordingTextExport.h"
#include "main/charts/RecordingWindow.h"

#include "bench/SavetxtRun.h"
#include "bench/ScratchRun.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace zr90;
namespace fs = std::filesystem;

namespace {

constexpr int kLiveRecords = 20000;
constexpr int kDynamicFrequency = 2000;
constexpr std::int64_t kBigRecords = 13'888'000; // 13800 + 13888000 x 144 bytes: 2.0 GB
constexpr std::int32_t kWindowRecords = 500;
constexpr std::int64_t kExportRecords = 200'000;
constexpr int kExportChannels = 16;

fs::path gScratch;

// A measured signal: a 50 Hz sine with noise and a spike now and then, per channel.
Tabela signalRecord(std::int64_t r, std::mt19937& rng) {
    std::normal_distribution<float> noise(0.0f, 0.02f);
    Tabela t{};
    const double seconds = static_cast<double>(r) / kDynamicFrequency;
    t.time = seconds / 86400.0;
    for (int k = 0; k < kChannelsPerRecord; ++k) {
        float v = static_cast<float>(std::sin(2 * M_PI * 50 * seconds + k * 0.2)) + noise(rng);
        if (r % 997 == 0)
            v += 5.0f;
        t.values[k] = v;
    }
    return t;
}

ChartSettings bothFilters() {
    ChartSettings settings;
    settings.dynamicFrequency = kDynamicFrequency;
    for (int s = 0; s < kChartSlots; ++s) {
        const auto u = static_cast<std::size_t>(s);
        settings.chartChannel[u] = s + 1;
        settings.filters[u] = {true, true, "100", "3 / 2"};
    }
    return settings;
}

// The chart as the main window has it, shown on the offscreen screen.
std::unique_ptr<ChartWidget> mainChart() {
    auto chart = std::make_unique<ChartWidget>();
    chart->setSeriesCount(81);
    chart->resize(1200, 420);
    chart->show();
    QApplication::processEvents();
    return chart;
}

void showCurves(ChartWidget& chart, const ChartCurves& curves) {
    for (int s = 0; s < kChartSlots; ++s) {
        const SlotCurve& slot = curves.slotCurves[static_cast<std::size_t>(s)];
        chart.setSeriesActive(s, slot.active);
        chart.setSeriesValues(s, slot.values);
    }
    chart.setPointLabels([&curves](int i) {
        return QString::fromStdString(curves.label(static_cast<std::size_t>(i)));
    });
    chart.replot();
}

void BM_LiveTick(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    std::mt19937 rng(7);
    std::vector<Tabela> table(kLiveRecords);
    for (int r = 0; r < kLiveRecords; ++r)
        table[static_cast<std::size_t>(r)] = signalRecord(r, rng);
    const ChartSettings settings = bothFilters();
    SlotFilterParameters params{};
    ChartFilters filters;
    ChartCurves curves;
    std::unique_ptr<ChartWidget> chart = draw ? mainChart() : nullptr;
    std::int64_t published = kLiveRecords;
    for (auto _ : state) {
        // 200 ms of acquisition at 2 kHz between two ticks.
        published += 400;
        const LiveDrawing live = Rysuj6Execute(
            table, liveRecords(published, kLiveRecords, table.size()), settings, params, filters,
            curves);
        benchmark::DoNotOptimize(live.records);
        if (chart)
            showCurves(*chart, curves);
    }
    state.SetItemsProcessed(state.iterations() * kLiveRecords);
}
BENCHMARK(BM_LiveTick)
    ->ArgName("replot")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

fs::path bigRecording() {
    static fs::path path;
    if (!path.empty())
        return path;
    path = gScratch / "big.buf";
    MojPliNaglowkowyPomiarow header;
    header.iloscKanalow = kChannelsPerRecord;
    header.dlugoscRekordu = kWrittenRecordLength;
    header.czestoscPomiarow = kDynamicFrequency;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
    }
    fs::resize_file(path, kHeaderSize + static_cast<std::uintmax_t>(kBigRecords) * 144);
    // Real records where the benchmarked windows read (sparse holes read as zeros cost less).
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    std::mt19937 rng(11);
    const std::int64_t dataEnd = kHeaderSize + kBigRecords * 144;
    for (int position : {0, 250, 500, 750, 1000}) {
        const RecordingWindowState w = computeRecordingWindow(
            static_cast<std::int64_t>(kHeaderSize), dataEnd, 144, position, kWindowRecords);
        const std::int64_t first = static_cast<std::int64_t>(w.firstPosition());
        out.seekp(
            static_cast<std::streamoff>(kHeaderSize + static_cast<std::uint64_t>(first) * 144));
        for (std::int64_t r = first; r <= first + kWindowRecords && r < kBigRecords; ++r) {
            const Tabela t = signalRecord(r, rng);
            out.write(reinterpret_cast<const char*>(&t), sizeof t);
        }
    }
    return path;
}

void BM_RecordingWindow(benchmark::State& state) {
    const bool draw = state.range(1) != 0;
    RecordingDrawRequest request;
    request.dataDir = gScratch;
    request.fileName = bigRecording().filename().string();
    request.trackBarPosition = static_cast<int>(state.range(0));
    request.chartBufferSize = kWindowRecords;
    const ChartSettings settings = bothFilters();
    SlotFilterParameters params{};
    ChartFilters filters;
    ChartCurves curves;
    std::unique_ptr<ChartWidget> chart = draw ? mainChart() : nullptr;
    for (auto _ : state) {
        const RecordingDrawing d = Rysuj41Execute(request, settings, params, filters, curves);
        if (!d.drawn()) {
            state.SkipWithError("the 2 GB recording could not be read");
            break;
        }
        if (chart)
            showCurves(*chart, curves);
    }
}
BENCHMARK(BM_RecordingWindow)
    ->ArgNames({"pointer", "replot"})
    ->ArgsProduct({{0, 250, 500, 750, 1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

fs::path exportRecording() {
    static fs::path path;
    if (!path.empty())
        return path;
    path = gScratch / "export.buf";
    MojPliNaglowkowyPomiarow header;
    header.iloscKanalow = kExportChannels;
    header.dlugoscRekordu = kWrittenRecordLength;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    std::mt19937 rng(3);
    for (std::int64_t r = 0; r < kExportRecords; ++r) {
        const Tabela t = signalRecord(r, rng);
        out.write(reinterpret_cast<const char*>(&t), sizeof t);
    }
    return path;
}

std::int64_t recordingBytes() {
    return static_cast<std::int64_t>(fs::file_size(exportRecording()));
}

void BM_RecordingExport(benchmark::State& state) {
    const fs::path recording = exportRecording();
    const fs::path output = gScratch / "export.txt";
    for (auto _ : state) {
        const ExportStatus status =
            exportRecordingText(recording.parent_path(), recording.filename().string(), output);
        if (status != ExportStatus::ok) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * recordingBytes());
    state.counters["records"] = static_cast<double>(kExportRecords);
}
BENCHMARK(BM_RecordingExport)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A Python with numpy: $ZR90_PYTHON, else python3 on the PATH, else the system's own (a
// per-user Python on the PATH may lack the distribution's numpy). Empty when none has it.
std::string numpyPython() {
    std::vector<std::string> candidates;
    if (const char* chosen = std::getenv("ZR90_PYTHON"))
        candidates.emplace_back(chosen);
    candidates.emplace_back("python3");
    candidates.emplace_back("/usr/bin/python3");
    for (const auto& python : candidates)
        if (std::system(("'" + python + "' -c 'import numpy' >/dev/null 2>&1").c_str()) == 0)
            return python;
    return {};
}

// The same records through numpy.savetxt; the script reports the seconds of its read and
// write, not its own start-up.
void BM_NumpySavetxt(benchmark::State& state) {
    const std::string python = numpyPython();
    if (python.empty()) {
        state.SkipWithError("numpy is absent (python3-numpy): no savetxt figure");
        return;
    }
    const fs::path recording = exportRecording();
    const fs::path output = gScratch / "export-numpy.txt";
    for (auto _ : state) {
        const double seconds = zr90::bench::runSavetxt(python, ZR90_SAVETXT_SCRIPT, recording,
                                                       kExportChannels, output, false);
        if (seconds <= 0) {
            state.SkipWithError("the savetxt script failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * recordingBytes());
    state.counters["records"] = static_cast<double>(kExportRecords);
}
BENCHMARK(BM_NumpySavetxt)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The offscreen platform says at every show that it cannot pass size hints on: not news here.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || text.contains("propagateSizeHints"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int main(int argc, char** argv) {
    // The chart is drawn without a display.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);
    return zr90::bench::runInScratch(argc, argv, "zr90-chart-bench", gScratch);
}
