/*
 * Loads a logged text file into chart series: each line goes through Linia1MG, and every data line
 * adds one date-and-time label and one point to each of the first min(seriesCount, value count)
 * series. Each point records the index of its label in `lines`, so label() can find it again. The
 * colours are chosen once, from the value count of the file's first line.
 */
#include "main/charts/TextFileChart.h"

#include "core/Linia1MG.h"
#include "core/TextFile1250.h"

#include <algorithm>
#include <array>

namespace zr90 {

namespace {

// red, navy, lime, green, blue, olive, fuchsia, aqua, purple, teal, yellow, sky blue, maroon,
// grey, money green, silver
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x0000FF, 0x800000, 0x00FF00, 0x008000, 0xFF0000, 0x008080, 0xFF00FF, 0xFFFF00,
    0x800080, 0x808000, 0x00FFFF, 0xF0CAA6, 0x000080, 0x808080, 0xC0DCC0, 0xC0C0C0,
};

} // namespace

const std::string& TextFileChart::label(std::size_t q, std::size_t k) const {
    // A static empty string, so that the returned reference stays valid when any index is out of
    // range.
    static const std::string none;
    if (q >= series.size() || k >= series[q].lines.size())
        return none;
    const std::uint32_t line = series[q].lines[k];
    return line < lineLabels.size() ? lineLabels[line] : none;
}

std::vector<std::uint32_t> textChartColours(int valueCount) {
    // Counts up to 16 get all sixteen palette entries, whatever the count.
    if (valueCount < 17)
        return {kPalette.begin(), kPalette.end()};
    std::vector<std::uint32_t> colours;
    // Integer division; for 20 values the step is 17825792 / 20 = 891289, giving the 21 colours
    // 32, 891321, ... .
    const std::uint32_t step = 17825792u / static_cast<std::uint32_t>(valueCount);
    for (int j = 0; j <= valueCount; ++j)
        colours.push_back(32u + static_cast<std::uint32_t>(j) * step);
    return colours;
}

TextFileChart New2chart1Execute(const std::filesystem::path& file, int seriesCount) {
    TextFileChart chart;
    // A negative seriesCount gives no series at all; the loop bound below is then negative too, so
    // nothing is indexed.
    chart.series.resize(static_cast<std::size_t>(std::max(seriesCount, 0)));
    FileLines read = readLines1250(file);
    if (!read.status)
        return chart;
    chart.opened = true;

    Linia1MG parser;
    bool first = true;
    for (const std::string& line : read.lines) {
        // The parse happens before the data check, so the first line sets the colours even when it
        // is not a data line.
        const bool data = parser.parse(line);
        const int count = std::max(parser.valueCount(), 1);
        if (first) {
            chart.colours = textChartColours(count);
            first = false;
        }
        if (!data)
            continue;
        const auto lineIndex = static_cast<std::uint32_t>(chart.lineLabels.size());
        chart.lineLabels.push_back(parser.dateText() + " " + parser.timeText());
        const int columns = std::min(seriesCount, count);
        for (int q = 0; q < columns; ++q) {
            TextChartSeries& series = chart.series[static_cast<std::size_t>(q)];
            series.active = true;
            // The title is overwritten on every data line, so the last data line's name for the
            // column wins.
            series.title = parser.seriesName(q);
            series.values.push_back(parser.value(q));
            series.lines.push_back(lineIndex);
        }
    }
    return chart;
}

} // namespace zr90
