// A recording file (header and records) as the programs read it: the record reader, the file
// browser's description with the service lines, and the chart's drawing of a window of records
// through the slot filters.

#include "FuzzScratch.h"

#include "core/RecordingReader.h"
#include "main/charts/ChartFilters.h"
#include "main/charts/RecordingDescription.h"
#include "main/charts/RecordingWindow.h"

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace zr90;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzScratch& scratch = fuzz::FuzzScratch::instance();
    const std::filesystem::path file = scratch.write("probe.buf", data, size);

    RecordingReader reader;
    if (reader.open(file).ok()) {
        const std::int64_t count = reader.recordCount();
        std::array<Tabela, 8> records{};
        const std::size_t read = reader.readRecords(0, records);
        if (read > static_cast<std::size_t>(std::max<std::int64_t>(count, 0)))
            std::abort(); // never more records than the file holds
        if (count > 0) {
            Tabela last{};
            reader.readRecord(count - 1, last);
        }
        reader.readRecord(count, records[0]);
        reader.readRecord(-1, records[0]);
    }

    describeRecording(scratch.dir(), "probe.buf", true);

    RecordingDrawRequest request;
    request.dataDir = scratch.dir();
    request.fileName = "probe.buf";
    request.trackBarPosition = size % 1001;
    request.chartBufferSize = 50;
    ChartSettings settings;
    settings.chartChannel = {1, 17, 32, 33};
    settings.dynamicFrequency = 500;
    settings.filters[0] = {true, false, "100", ""};
    settings.filters[1] = {false, true, "", "2 / 3"};
    settings.filters[2] = {true, true, "50", "1 / 1"};
    SlotFilterParameters params{};
    ChartFilters filters;
    ChartCurves curves;
    const RecordingDrawing drawing = Rysuj41Execute(request, settings, params, filters, curves);
    if (drawing.drawn())
        recordingServiceLines(drawing.header, {0, 100, 50}, {0, 1000, 1000});
    return 0;
}
