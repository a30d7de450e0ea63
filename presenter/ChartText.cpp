/*
 * Builds the text export of the chart and writes it to a file. One pass picks the channels, builds
 * the header and chooses a reference series. A second pass writes a line for each visible point of
 * that series. The reference supplies the labels, and each chosen channel adds a value column.
 */
#include "presenter/ChartText.h"

#include "core/NumberFormat.h"

#include <algorithm>

namespace zr90 {

std::vector<std::string> chartTextLines(const ChartSource& chart, const MojPresenterOptions& o,
                                        std::string_view signature) {
    std::vector<int> channels;
    std::string header(signature);
    for (int ch = 1; ch <= kPresenterChannels; ++ch) {
        if (o.channelActive[ch - 1] && o.channelOnChart[ch - 1]) {
            channels.push_back(ch);
            header += " k" + std::to_string(ch) + " ";
        }
    }
    std::vector<std::string> lines{header};
    if (channels.empty())
        return lines;

    // Starts at the lowest chosen channel and only moves on a strictly larger last visible index,
    // which keeps the first series on a tie.
    int reference = channels.front() - 1;
    for (int ch : channels)
        if (chart.lastVisible(ch - 1) > chart.lastVisible(reference))
            reference = ch - 1;

    // Both ends are clamped to the reference's own points. An empty series gives first 0 and last
    // -1, so no data lines are written.
    const int first = std::max(0, chart.firstVisible(reference));
    const int last = std::min(chart.lastVisible(reference), chart.pointCount(reference) - 1);
    for (int i = first; i <= last; ++i) {
        std::string line(chart.label(reference, i));
        for (int ch : channels) {
            line += ' ';
            if (i < chart.pointCount(ch - 1))
                line += formatPattern(chart.y(ch - 1, i), "#0.0000");
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

FileStatus saveChartAsText(const std::filesystem::path& file, const ChartSource& chart,
                           MojPresenterOptions& o, std::string_view signature) {
    // The save directory is recorded before the write, so it changes even when the write then
    // fails.
    o.setSaveDir(file.parent_path().string());
    return writeLines1250(file, chartTextLines(chart, o, signature));
}

} // namespace zr90
