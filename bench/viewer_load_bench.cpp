// Loading a logged file of 100,000 lines into the presenter's viewer: the whole file, and one
// step of the size the window loads between two turns of its event loop (the longest the window
// stays without answering while a large file loads).
#include "presenter/ViewerFileLoader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

using namespace zr90;

namespace {

constexpr int kLines = 100000;
constexpr std::size_t kLinesPerStep = 2000; // as the window loads

class LoggedFile {
  public:
    LoggedFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zr90-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        dir_ = pattern;
        std::ofstream out(path(), std::ios::binary);
        out << "opis_pliku U I P cos \r\n";
        for (int i = 0; i < kLines; ++i)
            out << "2013-05-06 12:" << (i / 600) % 60 << ":" << (i / 10) % 60 << ".000 "
                << 229.8 + i % 7 << " 4.71 1082.4 0.98\r\n";
    }
    ~LoggedFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path path() const { return dir_ / "wyniki.dan"; }

  private:
    std::filesystem::path dir_;
};

const LoggedFile& loggedFile() {
    static const LoggedFile file;
    return file;
}

void BM_ViewerLoadWholeFile(benchmark::State& state) {
    auto options = std::make_unique<MojPresenterOptions>();
    for (auto _ : state) {
        ViewerFileLoader loader(loggedFile().path(), *options, ViewerLoadKind::WholeFile);
        loader.finish();
        benchmark::DoNotOptimize(loader.chart().dataLines());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ViewerLoadWholeFile)->Unit(benchmark::kMillisecond);

void BM_ViewerLoadOneStep(benchmark::State& state) {
    auto options = std::make_unique<MojPresenterOptions>();
    std::unique_ptr<ViewerFileLoader> loader;
    for (auto _ : state) {
        state.PauseTiming();
        if (!loader || loader->finished())
            loader = std::make_unique<ViewerFileLoader>(loggedFile().path(), *options,
                                                        ViewerLoadKind::WholeFile);
        state.ResumeTiming();
        benchmark::DoNotOptimize(loader->step(kLinesPerStep));
    }
}
BENCHMARK(BM_ViewerLoadOneStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
