// Decode throughput of pomiaryZR90_1 on device frames as the acquisition cycle sees them:
// 4 * N + 3 characters (leading character, counter, N channel fields, trailing character),
// the N fields decoded in place from the third character on. A set of distinct frames with
// varied samples keeps the branch predictor and the calibration honest; a realistic calibration
// (some channels quadratic, the rest linear) exercises both paths.

#include "core/NibbleHex.h"
#include "core/pomiaryZR90_1.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 256;

std::vector<std::string> makeFrames(int channels) {
    std::mt19937 rng(12345);
    std::normal_distribution<double> noise(0.0, 2000.0);
    std::vector<std::string> frames;
    frames.reserve(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        std::string frame;
        frame += 'x';
        frame += static_cast<char>(' ' + f % 95); // frame counter
        for (int k = 0; k < channels; ++k) {
            // A slow sine per channel around mid-scale plus noise, clamped to 16 bits.
            const double s = 32767.5 + 20000.0 * std::sin(0.05 * f + k) + noise(rng);
            const auto raw = static_cast<std::uint32_t>(std::clamp(s, 0.0, 65535.0));
            zr90::appendHexNibbles(frame, raw, 4);
        }
        frame += 'y';
        frames.push_back(std::move(frame));
    }
    return frames;
}

zr90::pomiaryZR90_1 calibratedDecoder() {
    zr90::pomiaryZR90_1 d;
    for (int k = 0; k < zr90::kChannelsPerRecord; ++k) {
        d.calibA[k] = (k % 4 == 3) ? 0.0125f * k : 0.0f;
        d.calibB[k] = 10.0f + k;
        d.calibC[k] = -0.5f * k;
    }
    return d;
}

template <bool Bounded> void decodeFrames(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    const std::vector<std::string> frames = makeFrames(channels);
    zr90::pomiaryZR90_1 d = calibratedDecoder();
    std::size_t f = 0;
    for (auto _ : state) {
        const std::string& frame = frames[f];
        f = (f + 1) % kFrames;
        int stored;
        if constexpr (Bounded)
            stored = d.decode(std::string_view(frame).substr(2, 4 * channels), 0, channels);
        else
            stored = d.decode(frame.c_str() + 2, 0, channels);
        benchmark::DoNotOptimize(stored);
        benchmark::DoNotOptimize(d.values);
        benchmark::ClobberMemory();
    }
    const auto frameCount = static_cast<double>(state.iterations());
    state.counters["frames"] = benchmark::Counter(frameCount, benchmark::Counter::kIsRate);
    state.counters["fields"] =
        benchmark::Counter(frameCount * channels, benchmark::Counter::kIsRate);
}

// The NUL-terminated text, as the frame text is handed over in the acquisition cycle.
void BM_decodeTerminated(benchmark::State& state) {
    decodeFrames<false>(state);
}

// The same frames decoded in place through a view of their channel fields.
void BM_decodeInPlace(benchmark::State& state) {
    decodeFrames<true>(state);
}

} // namespace

BENCHMARK(BM_decodeTerminated)->Arg(8)->Arg(16)->Arg(32);
BENCHMARK(BM_decodeInPlace)->Arg(8)->Arg(16)->Arg(32);
