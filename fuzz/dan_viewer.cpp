// A logged file (.dan, static log, text export) loaded by the presenter's viewer in both ways,
// and by the main program's text-file chart.

#include "FuzzScratch.h"

#include "main/charts/TextFileChart.h"
#include "presenter/MojPresenterOptions.h"
#include "presenter/ViewerFileLoader.h"

#include <memory>

using namespace zr90;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzScratch& scratch = fuzz::FuzzScratch::instance();
    const std::filesystem::path file = scratch.write("probe.dan", data, size);
    auto options = std::make_unique<MojPresenterOptions>();
    options->applyFirstStartDefaults();
    options->chartType = size % 2; // line and bar charts
    for (ViewerLoadKind kind : {ViewerLoadKind::WholeFile, ViewerLoadKind::AccordingToSets}) {
        ViewerFileLoader loader(file, *options, kind);
        while (!loader.finished())
            loader.step(7);
        loader.chart();
        loader.barView();
    }
    const TextFileChart chart = New2chart1Execute(file);
    for (std::size_t q = 0; q < chart.series.size(); ++q)
        chart.label(q, 0);
    return 0;
}
