#pragma once
// A logged text file (".dan", ".txt") drawn on the main chart: one series per value column,
// one point per data line, labelled with the line's date and time. Lines are read through the
// shared text-line parser so that the columns and names are those the presenter shows too.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zr90 {

constexpr int kMainChartSeries = 81;

struct TextChartSeries {
    bool active = false;
    std::string title;
    std::vector<double> values;
    std::vector<std::uint32_t> lines; // point k belongs to data line lines[k]
};

struct TextFileChart {
    bool opened = false;
    std::vector<std::string> lineLabels; // per data line: date text + " " + time text
    std::vector<std::uint32_t> colours;  // new colours (0x00BBGGRR) of series 0, 1, ...; the
                                         // series after them keep theirs
    std::vector<TextChartSeries> series; // all cleared and inactive, then filled from the file

    // The label of point k of series q.
    const std::string& label(std::size_t q, std::size_t k) const;
};

// The series colours chosen after the first line of a file with `valueCount` values: the
// sixteen-colour palette below 17 values, otherwise count + 1 colours spread evenly (the colour
// number 32 + j * (17825792 / count) for series j = 0 .. count).
std::vector<std::uint32_t> textChartColours(int valueCount);

// New2chart1Execute. A file that cannot be read gives all series cleared and inactive.
TextFileChart New2chart1Execute(const std::filesystem::path& file,
                                int seriesCount = kMainChartSeries);

} // namespace zr90
