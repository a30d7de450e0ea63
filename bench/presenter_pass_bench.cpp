// One measurement pass of the presenter: the copy of a 20000-record data table and of the
// settings block, then 64 active channels computed over the whole table, two of them power
// channels (the single-phase analysis over voltage/current inputs).
#include "presenter/ChannelFunction.h"
#include "presenter/MonitoringLoop.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace zr90;

namespace {

void BM_PresenterPass(benchmark::State& state) {
    constexpr int kRecords = 20000;
    auto settings = std::make_unique<SharedSettings>();
    resetSharedSettings(*settings);
    settings->tabSize = kRecords;
    settings->iloscKanalow = 16;
    settings->deltaT = deltaTFor(2000);
    settings->writeIndex = 12345;
    std::vector<Tabela> table(kRecords);
    for (int r = 0; r < kRecords; ++r) {
        const double t = r / 2000.0;
        table[r].time = r * settings->deltaT;
        for (int k = 0; k < 16; ++k)
            table[r].values[k] = static_cast<float>(std::sin(2 * M_PI * 50 * t + k * 0.3));
    }

    auto options = std::make_unique<MojPresenterOptions>();
    for (int ch = 1; ch <= 64; ++ch) {
        const int s = ch - 1;
        options->channelActive[s] = 1;
        options->inputNumber[s] = 1 + s % 16;
        options->bufferLength[s] = 0; // the whole table
        options->decimalPlaces[s] = 2;
        options->calibration[s] = 1;
        options->functionIndex[s] =
            static_cast<int>(s % 2 == 0 ? ChannelFunction::Mean : ChannelFunction::Rms);
    }
    options->functionIndex[10] = static_cast<int>(ChannelFunction::P);
    options->inputNumber[10] = 1;
    options->functionIndex[11] = static_cast<int>(ChannelFunction::Q);
    options->inputNumber[11] = 3;
    options->setPeriodText("00:00:01.000");
    options->setSaveEveryText("1");

    MonitoringLoop loop;
    const LiveBlocks live{settings.get(), std::span<const Tabela>(table)};
    PassSettings pass;
    pass.saveEveryText = "1";
    pass.lineLimitText = "0";
    pass.chartCoefficientText = "1";
    settings->measureOn = 1;
    for (auto _ : state) {
        // A running measurement: new records between two passes.
        settings->progress.recordsPublished += 100;
        auto result = loop.measure(live, *options, pass);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_PresenterPass)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
