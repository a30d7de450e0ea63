/*
 * Exercises New2chart1Execute, which reads a code-page-1250 text file into a TextFileChart of
 * series, per-point labels and colours. Each test writes lines into the ScratchDir with
 * writeLines1250, parses them and checks the result. The cases cover a header line that names the
 * columns, headerless lines of differing lengths, the palette taken from the first line, and a
 * file that cannot be read.
 */
#include "main/charts/TextFileChart.h"

#include "core/TextFile1250.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

using namespace zr90;
using namespace zr90::test;

namespace {

// ScratchDir supplies the scratch directory and the file() paths used below.
class TextFileChartTest : public ScratchDir {};

TEST_F(TextFileChartTest, oneSeriesPerColumnNamedByTheHeaderAndLabelledByDateAndTime) {
    ASSERT_TRUE(writeLines1250(file("log.dan"), {
                                                    "KOVA k1 U I",
                                                    "2013-05-06 12:00:00.000 1.5 2.5 -1",
                                                    "2013-05-06 12:00:00.500 1.75 2 0",
                                                }));
    const TextFileChart chart = New2chart1Execute(file("log.dan"));
    ASSERT_TRUE(chart.opened);
    // The chart always holds 81 series, however many columns the file has.
    ASSERT_EQ(chart.series.size(), 81u);
    EXPECT_EQ(chart.series[0].title, "k1");
    EXPECT_EQ(chart.series[1].title, "U");
    EXPECT_EQ(chart.series[2].title, "I");
    // Series 1 takes the second value of each data line: 2.5 from the first line and 2 from the
    // second.
    EXPECT_EQ(chart.series[1].values, (std::vector<double>{2.5, 2}));
    EXPECT_EQ(chart.series[2].values, (std::vector<double>{-1, 0}));
    EXPECT_FALSE(chart.series[3].active);
    // label(series, point) returns the date and time of the line that gave that point. Point 1
    // comes from the second data line.
    EXPECT_EQ(chart.label(1, 1), "2013-05-06 12:00:00.500");
}

TEST_F(TextFileChartTest, linesWithFewerValuesAddPointsOnlyToTheirColumns) {
    ASSERT_TRUE(writeLines1250(file("log.txt"), {
                                                    "12:00:01.500 3.25 -1",
                                                    "12:00:02.000 4",
                                                    "17 0.5 0.25",
                                                }));
    const TextFileChart chart = New2chart1Execute(file("log.txt"));
    // Series 0 gets a point from every line. Series 1 gets points only from the lines that carry a
    // second value, so its point 1 comes from the third line.
    EXPECT_EQ(chart.series[0].values, (std::vector<double>{3.25, 4, 0.5}));
    EXPECT_EQ(chart.series[1].values, (std::vector<double>{-1, 0.25}));
    // Labels of headerless lines keep a leading space.
    EXPECT_EQ(chart.label(0, 1), " 12:00:02.000");
    EXPECT_EQ(chart.label(1, 1), " 17"); // the number line's label, point 1 of series 2
    // Without a header, series 0 still gets the title k1.
    EXPECT_EQ(chart.series[0].title, "k1");
}

TEST_F(TextFileChartTest, coloursComeFromTheFirstLineThePaletteBelowSeventeenValues) {
    // With a first line of three words, the colours are the fixed 16-entry palette.
    ASSERT_TRUE(writeLines1250(file("small.txt"), {"1 2 3"}));
    TextFileChart chart = New2chart1Execute(file("small.txt"));
    ASSERT_EQ(chart.colours.size(), 16u);
    EXPECT_EQ(chart.colours[0], 0x0000FFu);  // red
    EXPECT_EQ(chart.colours[11], 0xF0CAA6u); // sky blue RGB(166, 202, 240)
    EXPECT_EQ(chart.colours[14], 0xC0DCC0u); // money green

    std::string wide = "0";
    for (int i = 1; i <= 20; ++i)
        wide += " " + std::to_string(i);
    ASSERT_TRUE(writeLines1250(file("wide.txt"), {wide}));
    chart = New2chart1Execute(file("wide.txt"));
    // The 21 words of the first line exceed sixteen, so there is one colour per word. Colour j = 0
    // is 32, and each later colour adds the same integer step.
    ASSERT_EQ(chart.colours.size(), 21u);
    for (std::uint32_t j = 0; j < 21; ++j)
        EXPECT_EQ(chart.colours[j], 32u + j * (17825792u / 20u)) << j;
    // The leading 0 is the line's label, so the values are 1 to 20 and series 19 holds 20.
    EXPECT_EQ(chart.series[19].values, std::vector<double>{20});
}

TEST_F(TextFileChartTest, aHeaderFirstLineTakesThePaletteWhateverTheColumns) {
    std::string wide = "0";
    for (int i = 1; i <= 20; ++i)
        wide += " " + std::to_string(i);
    // Only the first line sets the palette. A header there keeps the fixed 16 colours even though
    // the data line has 21 words.
    ASSERT_TRUE(writeLines1250(file("wide.dan"), {"KOVA", wide}));
    EXPECT_EQ(New2chart1Execute(file("wide.dan")).colours.size(), 16u);
}

TEST_F(TextFileChartTest, aFileThatCannotBeReadLeavesEverySeriesClearedAndInactive) {
    // With no file, opened stays false and every one of the 81 series is inactive and empty.
    const TextFileChart chart = New2chart1Execute(file("missing.dan"));
    EXPECT_FALSE(chart.opened);
    EXPECT_EQ(chart.series.size(), 81u);
    for (const TextChartSeries& s : chart.series) {
        EXPECT_FALSE(s.active);
        EXPECT_TRUE(s.values.empty());
    }
    EXPECT_TRUE(chart.colours.empty());
}

} // namespace
